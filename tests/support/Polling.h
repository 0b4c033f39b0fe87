#pragma once

#include <functional>

/**
 * Waits for a condition that another thread makes true, checking it every few milliseconds
 * without running the event loop (QTest::qWaitFor runs it). Returns the condition's last value.
 */
bool pollUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
