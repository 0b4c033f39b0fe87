#pragma once

#include "core/Clock.h"

#include <atomic>

/** A clock that stands still until the test moves it. */
class ManualClock : public Clock
{
public:
    qint64 tickMs() const override { return m_ms; }
    qint64 secondsSinceEpoch() const override { return m_epochStart + m_ms / 1000; }

    void advanceMs(qint64 ms) { m_ms += ms; }

private:
    std::atomic<qint64> m_ms{1000000};
    qint64 m_epochStart = 1700000000;
};
