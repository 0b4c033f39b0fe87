#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

/**
 * How long a receive may still wait for its peer, following the bytes that actually arrive:
 * it is over after maxIdleMs without a byte and, once the first graceMs have passed, as soon
 * as fewer than minBytesPerSecond arrived on average since the start. A peer that trickles
 * bytes to hold its connection is cut off after a few seconds; a tablet sending at any usable
 * speed never notices.
 */
class ReceiveDeadline
{
public:
    ReceiveDeadline(int maxIdleMs, int graceMs, qint64 minBytesPerSecond);

    void received(qint64 bytes);
    /** Milliseconds the receive may wait for its next bytes; 0 once it is over. */
    qint64 remainingMs() const;
    bool expired() const { return remainingMs() == 0; }

private:
    QElapsedTimer m_clock;
    qint64 m_lastBytesMs = 0;
    qint64 m_total = 0;
    int m_maxIdleMs;
    int m_graceMs;
    qint64 m_minBytesPerSecond;
};
