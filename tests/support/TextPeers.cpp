/*
 * Runs text_services.py as a child process and talks to it through one temporary folder: the test
 * writes the plan there and reads the request log back. The HTTPS port comes from PeerProcess and
 * the short-link port from the script's output. Addresses are built from these ports, so
 * isListening() has to be true before they are handed to this process or stored in a key.
 */
#include "TextPeers.h"

#include "TestEnvironment.h"
#include "platform/RegistryKey.h"
#include "text/ServiceHosts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

TextServicesFake::TextServicesFake(const TestAuthority& authority)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("uploads"));
    m_listening = m_peer.start(SystemPython(),
                               {TextingFixture(QStringLiteral("text_services.py")), QStringLiteral("--cert"),
                                authority.certFile(), QStringLiteral("--key"), authority.keyFile(),
                                QStringLiteral("--plan"), m_folder.filePath(QStringLiteral("plan.json")),
                                QStringLiteral("--log"), m_folder.filePath(QStringLiteral("log.jsonl")),
                                QStringLiteral("--uploads"), m_folder.filePath(QStringLiteral("uploads"))});
    const QByteArray text = m_peer.output();
    // For "SHORT 8081\n" at position 0 the newline is at 10, so 10 - 0 - 6 = 4 characters are
    // taken: "8081".
    const qsizetype at = text.indexOf("SHORT ");
    if (at >= 0)
        m_shortPort = quint16(text.mid(at + 6, text.indexOf('\n', at) - at - 6).trimmed().toUInt());
    // A missing or non-numeric port stays 0, and the fake then counts as not listening even if the
    // process started.
    m_listening = m_listening && m_shortPort != 0;
}

QString TextServicesFake::mediaHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_peer.port());
}

QString TextServicesFake::twilioApiBase() const
{
    return QStringLiteral("https://") + mediaHost();
}

QString TextServicesFake::shortenerEndpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/api-create.php").arg(m_shortPort);
}

void TextServicesFake::useInThisProcess() const
{
    // Starting from the defaults keeps any host that is not replaced below.
    ServiceHosts hosts = ServiceHosts::defaults();
    hosts.mediaHost = mediaHost();
    hosts.twilioApiBase = twilioApiBase();
    hosts.shortenerHost = shortHost();
    hosts.shortenerEndpoint = shortenerEndpoint();
    ServiceHosts::setCurrent(hosts);
}

void TextServicesFake::storeIn(RegistryKey& key) const
{
    key.setString(QStringLiteral("mediaHost"), mediaHost());
    key.setString(QStringLiteral("twilioApiBase"), twilioApiBase());
    key.setString(QStringLiteral("shortenerHost"), shortHost());
    key.setString(QStringLiteral("shortenerEndpoint"), shortenerEndpoint());
}

void TextServicesFake::setPlan(const nlohmann::json& plan)
{
    // QSaveFile puts the new file in place only on commit, so a reader finds the old plan or the
    // new one, not half of one.
    QSaveFile file(m_folder.filePath(QStringLiteral("plan.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(plan.dump()));
        file.commit();
    }
}

std::vector<nlohmann::json> TextServicesFake::requests(const std::string& kind) const
{
    std::vector<nlohmann::json> lines;
    QFile file(m_folder.filePath(QStringLiteral("log.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        // With exceptions off, a line that does not parse, such as one half written, comes back
        // discarded and is skipped.
        const nlohmann::json line = nlohmann::json::parse(file.readLine().toStdString(), nullptr, false);
        if (!line.is_discarded() && (kind.empty() || line.value("kind", "") == kind))
            lines.push_back(line);
    }
    return lines;
}

QString TextingFixture(const QString& name)
{
    return TestEnvironment::fixture(QStringLiteral("Harborline/texting/") + name);
}
