/*
 * Keeps one clock from construction on; received() moves both limits, and remainingMs() takes the
 * earlier.
 */
#include "net/ReceiveDeadline.h"

#include <algorithm>

// A minimum rate below 1 is raised to 1, which rules out a division by zero.
ReceiveDeadline::ReceiveDeadline(int maxIdleMs, int graceMs, qint64 minBytesPerSecond)
    : m_maxIdleMs(maxIdleMs)
    , m_graceMs(graceMs)
    , m_minBytesPerSecond(std::max<qint64>(minBytesPerSecond, 1))
{
    m_clock.start();
}

void ReceiveDeadline::received(qint64 bytes)
{
    if (bytes <= 0)
        return;
    m_total += bytes;
    m_lastBytesMs = m_clock.elapsed();
}

qint64 ReceiveDeadline::remainingMs() const
{
    // Every byte buys its share of time at the minimum rate.
    const qint64 rateEnd = m_graceMs + m_total * 1000 / m_minBytesPerSecond;
    // With 5000 ms of grace and 1000 bytes per second, 20000 bytes put the rate limit at 25000 ms.
    const qint64 end = std::min<qint64>(m_lastBytesMs + m_maxIdleMs, rateEnd);
    return std::max<qint64>(end - m_clock.elapsed(), 0);
}
