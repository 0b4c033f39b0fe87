/*
 * Collects one steady-clock sample for each run and picks the middle one, so a few slow runs
 * barely move the result.
 */
#include "MedianTime.h"

#include <algorithm>
#include <chrono>
#include <vector>

double medianMs(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element has to land in its sorted place: for 60 rounds that is index 30, the
    // upper of the two middle samples.
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[size_t(rounds / 2)];
}
