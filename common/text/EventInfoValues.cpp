/*
 * One mutex guards the shared values; whole structs are copied under it, so readers never see half
 * an update.
 */
#include "text/EventInfoValues.h"

#include <mutex>

namespace {

std::mutex g_mutex;
EventInfoValues g_current;

} // namespace

EventInfoValues EventInfoValues::current()
{
    std::lock_guard lock(g_mutex);
    return g_current;
}

void EventInfoValues::setCurrent(const EventInfoValues& values)
{
    std::lock_guard lock(g_mutex);
    g_current = values;
}
