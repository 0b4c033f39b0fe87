#pragma once

#include <QtGlobal>

#include <memory>

/**
 * Where the program reads the time for the ages it keeps (a prefetched frame, a photo, a close
 * request, the last screenshot and broadcast). Tests put a clock of their own in its place.
 */
class Clock
{
public:
    virtual ~Clock() = default;

    /** Milliseconds from a fixed start; never goes back. */
    virtual qint64 tickMs() const = 0;
    /** Seconds since 1970. */
    virtual qint64 secondsSinceEpoch() const = 0;

    /** The system's clock, shared by everything that is not given another. */
    static std::shared_ptr<Clock> system();
};
