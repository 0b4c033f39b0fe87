/*
 * Supplies the shared system clock: ticks come from a timer started when the first call to
 * system() creates the object, epoch seconds from the wall clock.
 */
#include "core/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { m_start.start(); }

    qint64 tickMs() const override { return m_start.elapsed(); }
    qint64 secondsSinceEpoch() const override { return QDateTime::currentSecsSinceEpoch(); }

private:
    QElapsedTimer m_start;
};

} // namespace

std::shared_ptr<Clock> Clock::system()
{
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
