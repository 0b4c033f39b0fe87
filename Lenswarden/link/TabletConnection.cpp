/*
 * Wraps the tablet's socket in blocking reads and writes with a stall limit. fill() moves bytes
 * from the socket into m_input, and the readers take them from m_readPos on, so message bytes and
 * payloads come from one buffer in order. The sends go through send(), which waits in flush()
 * until the socket's write buffer is empty. Once m_broken is set it stays set, and isConnected()
 * is false from then on.
 */
#include "link/TabletConnection.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

constexpr int kKeepAliveIdleSeconds = 5;
constexpr int kKeepAliveIntervalSeconds = 2;
constexpr int kKeepAliveProbes = 3;
constexpr qsizetype kCompactAbove = 64 * 1024;

void setOption(qintptr descriptor, int level, int name, int value)
{
    ::setsockopt(static_cast<int>(descriptor), level, name, &value, sizeof value);
}

} // namespace

TabletConnection::TabletConnection(std::unique_ptr<QTcpSocket> socket)
    : m_socket(std::move(socket))
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // The socket must already be connected here, as these options are set on its native
    // descriptor.
    const qintptr descriptor = m_socket->socketDescriptor();
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPCNT, kKeepAliveProbes);
    // Counted in milliseconds, unlike the idle and interval times above. It limits how long sent
    // data may stay unacknowledged.
    setOption(descriptor, IPPROTO_TCP, TCP_USER_TIMEOUT, kStallLimitMs);
}

// Defined here because the header only forward-declares QTcpSocket, and unique_ptr needs the full
// type to delete it.
TabletConnection::~TabletConnection() = default;

bool TabletConnection::isConnected() const
{
    return !m_broken && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool TabletConnection::fill(int timeoutMs)
{
    // waitForReadyRead waits for new data only, so bytes the socket already holds are checked
    // first.
    if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(timeoutMs))
        return false;
    // Taken bytes are removed only after more than 64 KB of them, which saves shifting the buffer
    // on each read.
    if (m_readPos > kCompactAbove) {
        m_input.remove(0, m_readPos);
        m_readPos = 0;
    }
    m_input.append(m_socket->readAll());
    return hasBufferedData();
}

bool TabletConnection::waitForData(int timeoutMs)
{
    if (hasBufferedData())
        return true;
    // Everything has been taken at this point, so the buffer can be emptied without losing bytes.
    m_input.clear();
    m_readPos = 0;
    return fill(timeoutMs);
}

char TabletConnection::takeByte()
{
    // The caller must have seen hasBufferedData() return true.
    return m_input.at(m_readPos++);
}

bool TabletConnection::readExact(qint64 count, QByteArray& out)
{
    out.clear();
    out.reserve(count);
    QElapsedTimer stalled;
    stalled.start();
    while (out.size() < count) {
        const qint64 buffered = m_input.size() - m_readPos;
        if (buffered > 0) {
            const qint64 take = std::min(buffered, count - out.size());
            out.append(m_input.constData() + m_readPos, take);
            m_readPos += take;
            // Each piece restarts the clock, so a slow payload may take longer than 10 seconds in
            // all as long as it keeps moving.
            stalled.restart();
            continue;
        }
        if (!isConnected() || stalled.elapsed() > kStallLimitMs) {
            // A payload cut short leaves the stream at an unknown place, so the link cannot go on
            // to the next message.
            m_broken = true;
            return false;
        }
        fill(100);
    }
    return true;
}

// Works like readExact but keeps nothing, so the announced size costs no memory of its own.
bool TabletConnection::skipExact(qint64 count)
{
    QElapsedTimer stalled;
    stalled.start();
    while (count > 0) {
        const qint64 buffered = m_input.size() - m_readPos;
        if (buffered > 0) {
            const qint64 take = std::min(buffered, count);
            m_readPos += take;
            count -= take;
            stalled.restart();
            continue;
        }
        if (!isConnected() || stalled.elapsed() > kStallLimitMs) {
            m_broken = true;
            return false;
        }
        fill(100);
    }
    return true;
}

bool TabletConnection::flush()
{
    QElapsedTimer stalled;
    stalled.start();
    while (m_socket->bytesToWrite() > 0) {
        const qint64 before = m_socket->bytesToWrite();
        if (!m_socket->waitForBytesWritten(100)) {
            if (!isConnected() || stalled.elapsed() > kStallLimitMs) {
                m_broken = true;
                return false;
            }
        }
        // Only a shrinking write buffer counts as progress and restarts the stall clock.
        if (m_socket->bytesToWrite() < before)
            stalled.restart();
    }
    return true;
}

bool TabletConnection::send(const QByteArray& bytes)
{
    if (!isConnected() || m_socket->write(bytes) != bytes.size())
        return false;
    return flush();
}

bool TabletConnection::sendMessage(const QByteArray& jsonText)
{
    QByteArray bytes = jsonText;
    bytes.append('\0');
    return send(bytes);
}

bool TabletConnection::sendMessageWithPayload(const QByteArray& jsonText, const char* payload, qint64 size)
{
    QByteArray bytes;
    bytes.reserve(jsonText.size() + 1 + size);
    bytes.append(jsonText);
    bytes.append('\0');
    bytes.append(payload, size);
    return send(bytes);
}

void TabletConnection::close()
{
    m_socket->disconnectFromHost();
    // The close may already be complete, and then there is nothing to wait for.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(500);
}
