/*
 * Runs the Python servers and scripts that mail tests work with. A TestAuthority writes its
 * certificates to a temporary folder and the servers are started with those paths, so it has to be
 * valid before they are made. Tests then exchange data with a running server through files in that
 * object's own folder: stored messages and envelopes for SMTP, a plan and a request log for Gmail.
 * JSON that does not parse gives a discarded value, not an exception.
 */
#include "MailPeers.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

TestAuthority::TestAuthority()
{
    // The checks stop at the first failure, so the script does not run without a folder, and an
    // exit code of 0 without a ca.pem still counts as invalid.
    m_valid = m_folder.isValid()
        && TestEnvironment::runProgram(SystemPython(), {EmailFixture(QStringLiteral("make_ca.py")), m_folder.path()}) == 0
        && QFile::exists(caFile());
}

QString TestAuthority::caFile() const
{
    return m_folder.filePath(QStringLiteral("ca.pem"));
}

QString TestAuthority::certFile() const
{
    return m_folder.filePath(QStringLiteral("server.pem"));
}

QString TestAuthority::keyFile() const
{
    return m_folder.filePath(QStringLiteral("server.key"));
}

void TestAuthority::trust() const
{
    // This changes the environment of the test process itself, so child programs must be started
    // afterwards to inherit it.
    qputenv("SSL_CERT_FILE", QFile::encodeName(caFile()));
}

SmtpTestServer::SmtpTestServer(const TestAuthority& authority, const Options& options)
{
    QStringList arguments{EmailFixture(QStringLiteral("smtp_server.py")),
                          QStringLiteral("--cert"),
                          authority.certFile(),
                          QStringLiteral("--key"),
                          authority.keyFile(),
                          QStringLiteral("--out"),
                          m_folder.path(),
                          QStringLiteral("--port"),
                          QString::number(options.port)};
    if (!options.user.isEmpty())
        arguments << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
    for (const QString& refused : options.refused)
        arguments << QStringLiteral("--refuse") << refused;
    if (options.implicitTls)
        arguments << QStringLiteral("--implicit-tls");
    m_listening = m_peer.start(SystemPython(), arguments);
}

QStringList SmtpTestServer::messageFiles() const
{
    QStringList files;
    for (const QString& name : QDir(m_folder.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        files.append(m_folder.filePath(name));
    return files;
}

nlohmann::json SmtpTestServer::envelope(const QString& messageFile) const
{
    // Drops the four characters of ".eml", so "a/1.eml" leads to "a/1.json" beside it.
    QFile file(messageFile.chopped(4) + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

GmailFake::GmailFake(const TestAuthority& authority)
{
    // Written before the peer starts, so that the file it is pointed to exists and holds a
    // recognisable 500 until a test sets its own plan.
    setPlan({{"token", {{"status", 500}, {"body", "no plan"}}}, {"send", {{"status", 500}, {"body", "no plan"}}}});
    m_listening = m_peer.start(SystemPython(), {EmailFixture(QStringLiteral("gmail_fake.py")), QStringLiteral("--cert"),
                                                authority.certFile(), QStringLiteral("--key"), authority.keyFile(),
                                                QStringLiteral("--plan"), m_folder.filePath(QStringLiteral("plan.json")),
                                                QStringLiteral("--log"), m_folder.filePath(QStringLiteral("log.jsonl"))});
}

QString GmailFake::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_peer.port());
}

void GmailFake::setPlan(const nlohmann::json& plan)
{
    // QSaveFile puts the new text in place only on commit(), so the running peer finds either the
    // old plan or the new one, not half of one.
    QSaveFile file(m_folder.filePath(QStringLiteral("plan.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(plan.dump()));
        file.commit();
    }
}

std::vector<nlohmann::json> GmailFake::requests() const
{
    std::vector<nlohmann::json> lines;
    QFile file(m_folder.filePath(QStringLiteral("log.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const nlohmann::json line = nlohmann::json::parse(file.readLine().toStdString(), nullptr, false);
        // A line that does not parse, such as one still being written, is left out; the next call
        // reads the log again from its start.
        if (!line.is_discarded())
            lines.push_back(line);
    }
    return lines;
}

nlohmann::json ParseMail(const QString& messageFile)
{
    QByteArray output;
    // A failed script gives an object with the printed text under "error", so a test's comparison
    // shows the reason.
    if (TestEnvironment::runProgram(SystemPython(), {EmailFixture(QStringLiteral("parse_mail.py")), messageFile},
                                    &output)
        != 0)
        return {{"error", output.toStdString()}};
    return nlohmann::json::parse(output.toStdString(), nullptr, false);
}

nlohmann::json ParseMailBytes(const QByteArray& message)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(message);
    // Closing flushes the bytes before the script opens the file by name. The file is removed when
    // this function returns, after ParseMail() has finished.
    file.close();
    return ParseMail(file.fileName());
}

QString BuiltProgram(const QString& relativePath)
{
    // Test programs lie in the build folder's tests/.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + relativePath);
}

QString EmailFixture(const QString& name)
{
    return TestEnvironment::fixture(QStringLiteral("Harborline/email/") + name);
}
