#pragma once

#include "link/LinkProof.h"
#include "link/LinkSecrets.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

/**
 * A booth tablet on loopback speaking the link's framing: JSON texts ended by a zero byte.
 * The event loop runs while it waits, so a window in the same thread goes on working.
 */
class TestTablet
{
public:
    /** Connects, trying again while the program's listener is not up yet. */
    bool connectTo(quint16 port)
    {
        return QTest::qWaitFor(
            [&] {
                m_socket.abort();
                m_socket.connectToHost(QHostAddress::LocalHost, port);
                return m_socket.waitForConnected(200);
            },
            10000);
    }

    void send(const QByteArray& json)
    {
        m_socket.write(json + QByteArray(1, '\0'));
        m_socket.flush();
    }

    void sendRaw(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    /** The next message from the program, or empty when none comes in time. */
    QByteArray next(int timeoutMs = 5000)
    {
        (void)QTest::qWaitFor(
            [&] {
                m_pending.append(m_socket.readAll());
                return m_pending.contains('\0') || m_socket.state() != QAbstractSocket::ConnectedState;
            },
            timeoutMs);
        const qsizetype zero = m_pending.indexOf('\0');
        if (zero < 0)
            return {};
        const QByteArray message = m_pending.left(zero);
        m_pending.remove(0, zero + 1);
        return message;
    }

    /** Sends a Connect with the right proof; true when the program answers that it is authorised. */
    bool authorise(const QString& id = QStringLiteral("pad"))
    {
        const QString seed = QStringLiteral("s1");
        const QString hash = LinkProof::Sha1HexUpper(QString::fromLatin1(LinkSecrets::proofPrefix()) + seed +
                                                     QString::fromLatin1(LinkSecrets::proofConstant()) + id);
        send(R"({"cmd":"Connect","seed":")" + seed.toLatin1() + R"(","id":")" + id.toUtf8() + R"(","hash":")" +
             hash.toLatin1() + "\"}");
        return next() == R"({"msg":"authorised"})";
    }

    QTcpSocket& socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_pending;
};
