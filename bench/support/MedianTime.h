#pragma once

#include <functional>

/** The median wall time of rounds runs of work, in milliseconds. */
double medianMs(int rounds, const std::function<void()>& work);
