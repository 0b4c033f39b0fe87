/*
 * Builds the discovery JSON and turns it into the bytes of the datagram.
 */
#include "link/PingMessage.h"

#include <nlohmann/json.hpp>

QString PingMessage::json() const
{
    // Keeps insertion order, so the order of these assignments is the order sent.
    nlohmann::ordered_json ping;
    ping["msg"] = "PING";
    ping["serverName"] = serverName.toStdString();
    ping["version"] = kVersion;
    // Wraps past 2147483647: 3000000000 is sent as -1294967296.
    ping["serverTime"] = qint32(quint32(quint64(serverTime) & 0xFFFFFFFFu));
    ping["printingAvailable"] = printingAvailable;
    ping["emailingAvailable"] = false;
    ping["textingAvailable"] = false;
    ping["replyPort"] = replyPort;
    ping["syncPort"] = syncPort;
    ping["printCounter"] = printCounter;
    ping["eventName"] = eventName.toStdString();
    for (size_t i = 0; i < eventStrings.size(); ++i)
        ping["eventString" + std::to_string(i + 1)] = eventStrings[i].toStdString();
    return QString::fromStdString(ping.dump());
}

QByteArray PingMessage::datagram() const
{
    const QString text = json();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first: "A" (U+0041) becomes 41 00.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}
