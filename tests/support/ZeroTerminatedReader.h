#pragma once

#include <QByteArray>

class QIODevice;

/**
 * Reads the messages a peer ends with a zero byte (the hub's replies, the camera program's JSON)
 * from a socket, with blocking waits, keeping what arrived beyond the current message for the next.
 */
class ZeroTerminatedReader
{
public:
    explicit ZeroTerminatedReader(QIODevice& device);

    /** The next message without its zero byte; empty when none is complete within waitMs of quiet. */
    QByteArray next(int waitMs = 2000);

    /** The next size bytes as they are (a payload after a message); fewer when the peer goes quiet. */
    QByteArray take(qsizetype size, int waitMs = 2000);

    /** Bytes received but not yet taken. */
    const QByteArray& pending() const { return m_pending; }

private:
    bool readMore(int waitMs);

    QIODevice& m_device;
    QByteArray m_pending;
};
