#pragma once

#include "MailPeers.h"
#include "PeerProcess.h"

#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <vector>

class RegistryKey;

/**
 * The media server and the messaging service over HTTPS, and the short-link service over HTTP,
 * as one local peer whose answers the test sets (text_services.py describes the plan).
 */
class TextServicesFake
{
public:
    explicit TextServicesFake(const TestAuthority& authority);
    bool isListening() const { return m_listening; }
    QByteArray output() { return m_peer.output(); }

    QString mediaHost() const;        // "127.0.0.1:<port>"
    QString twilioApiBase() const;    // "https://127.0.0.1:<port>"
    QString shortenerEndpoint() const;
    static QString shortHost() { return QStringLiteral("sho.rt"); }

    /** Points this process's ServiceHosts at the fake. */
    void useInThisProcess() const;
    /** Stores the fake's addresses in a key, as a hub started later reads them. */
    void storeIn(RegistryKey& key) const;

    /** Merged over the fake's defaults for the next requests. */
    void setPlan(const nlohmann::json& plan);
    /** Every request so far, oldest first; of one kind ("media", "sms", "short") when given. */
    std::vector<nlohmann::json> requests(const std::string& kind = {}) const;

private:
    QTemporaryDir m_folder;
    PeerProcess m_peer;
    quint16 m_shortPort = 0;
    bool m_listening = false;
};

/** A file of tests/fixtures/Harborline/texting. */
QString TextingFixture(const QString& name);
