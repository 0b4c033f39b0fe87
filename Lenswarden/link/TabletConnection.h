#pragma once

#include <QByteArray>

#include <memory>

class QTcpSocket;

/**
 * The accepted tablet socket, used with blocking calls on the link's worker thread.
 * Received bytes wait in a buffer until taken, so a payload that follows its header in the
 * same segment is read by its exact length. A peer that vanishes without closing is noticed
 * through TCP keep-alive and a limit on unacknowledged sends.
 */
class TabletConnection
{
public:
    /** How long a payload read or a send may stall before the link counts as broken. */
    static constexpr int kStallLimitMs = 10000;

    explicit TabletConnection(std::unique_ptr<QTcpSocket> socket);
    ~TabletConnection();
    TabletConnection(const TabletConnection&) = delete;
    TabletConnection& operator=(const TabletConnection&) = delete;

    bool isConnected() const;
    /** Waits up to timeoutMs for bytes; true when some are buffered. */
    bool waitForData(int timeoutMs);
    bool hasBufferedData() const { return m_readPos < m_input.size(); }
    /** Takes one buffered byte. */
    char takeByte();

    /** Reads exactly count bytes; false when the link broke or stalled first. */
    bool readExact(qint64 count, QByteArray& out);
    /** Reads and throws away exactly count bytes. */
    bool skipExact(qint64 count);

    /** Sends the bytes and waits until the system took them; false on a broken link. */
    bool send(const QByteArray& bytes);
    /** Sends a JSON message text followed by its zero byte. */
    bool sendMessage(const QByteArray& jsonText);
    /** A JSON header with its zero byte and then a payload, in one write. */
    bool sendMessageWithPayload(const QByteArray& jsonText, const char* payload, qint64 size);

    /** Closes, waiting up to 500 ms for the close to go out. */
    void close();

private:
    bool fill(int timeoutMs);
    bool flush();

    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_input;
    qsizetype m_readPos = 0;
    bool m_broken = false;
};
