#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

/** The camera part of the discovery datagram. */
struct DiscoveryCamera
{
    QString model;
    QString serialNumber;
    QString artist;
};

/** What one "CAMS" discovery datagram announces. */
struct DiscoveryContent
{
    QString versionText;
    QString buildDate;
    QString computerName; // left out when empty
    quint16 port = 5010;
    std::int32_t time = 0;
    QString connectedTo; // left out when empty
    std::optional<DiscoveryCamera> camera;
};

/** The datagram's JSON text, members in the order the tablet expects. */
QByteArray BuildDiscoveryDatagram(const DiscoveryContent& content);
