#pragma once

#include "HubState.h"

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

/** The body of a long-lived worker; it shares ownership of the state and returns when the run flag is cleared. */
using WorkerBody = std::function<void(const std::shared_ptr<HubState>&)>;

/**
 * Starts the hub's long-lived workers and stops them at exit.
 *
 * A worker's alive flag is set before its thread starts and cleared by the thread as its last
 * act, also when the body throws. Stop() waits a bounded time; a thread still running then is
 * detached and keeps its share of the state, so it can never touch freed memory.
 */
class WorkerThreads
{
public:
    static constexpr int kStopWaitSteps = 100;
    static constexpr std::chrono::milliseconds kStopWaitStep{20};

    explicit WorkerThreads(std::shared_ptr<HubState> state);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void Start(HubWorker worker, WorkerBody body);

    /**
     * Clears the run flag and waits up to 100 x 20 ms for every alive flag to clear.
     * Returns true when all workers ended; the others are left running on their own.
     */
    bool Stop();

private:
    std::shared_ptr<HubState> m_state;
    std::vector<std::pair<HubWorker, std::thread>> m_threads;
};

/** A worker with nothing to do yet: waits in 500 ms steps while the run flag is set. */
void IdleWorker(const std::shared_ptr<HubState>& state);
