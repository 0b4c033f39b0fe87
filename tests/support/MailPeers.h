#pragma once

#include "PeerProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <vector>

/**
 * A certificate authority made for one test run, with a server certificate for 127.0.0.1 and
 * localhost. trust() points SSL_CERT_FILE at it, so the programs trust it and nothing else.
 */
class TestAuthority
{
public:
    TestAuthority();
    bool isValid() const { return m_valid; }
    QString caFile() const;
    QString certFile() const;
    QString keyFile() const;
    void trust() const;

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
};

/** A real SMTP server on loopback (aiosmtpd): STARTTLS or implicit TLS, optional AUTH. */
class SmtpTestServer
{
public:
    struct Options
    {
        QString user;
        QString password;
        QStringList refused;
        bool implicitTls = false;
        quint16 port = 0; // any free one
    };

    SmtpTestServer(const TestAuthority& authority, const Options& options);
    bool isListening() const { return m_listening; }
    quint16 port() const { return m_peer.port(); }
    QByteArray output() { return m_peer.output(); }
    void stop() { m_peer.stop(); }

    /** The messages stored so far, oldest first (raw MIME). */
    QStringList messageFiles() const;
    int messageCount() const { return int(messageFiles().size()); }
    /** Envelope of a stored message: {"mail_from":..., "rcpt_tos":[...]}. */
    nlohmann::json envelope(const QString& messageFile) const;

private:
    QTemporaryDir m_folder;
    PeerProcess m_peer;
    bool m_listening = false;
};

/** An HTTPS stand-in for Gmail's token endpoint and send call whose answers the test sets. */
class GmailFake
{
public:
    explicit GmailFake(const TestAuthority& authority);
    bool isListening() const { return m_listening; }
    QByteArray output() { return m_peer.output(); }
    QString baseUrl() const;

    /** The answers to the next requests: {"token": {"status":..., "body":...}, "send": {...}}. */
    void setPlan(const nlohmann::json& plan);
    /** Every request so far, oldest first. */
    std::vector<nlohmann::json> requests() const;

private:
    QTemporaryDir m_folder;
    PeerProcess m_peer;
    bool m_listening = false;
};

/** What Python's email package reads from a message: subject, from, to, cc, html, inline, attachments. */
nlohmann::json ParseMail(const QString& messageFile);
nlohmann::json ParseMailBytes(const QByteArray& message);

/** A program of this build, by its path below the build folder ("Harborline/harborline"). */
QString BuiltProgram(const QString& relativePath);

/** A file of tests/fixtures/Harborline/email. */
QString EmailFixture(const QString& name);
