/*
 * Runs each worker body on its own thread and tracks it by an alive flag in the shared state. Stop
 * clears the run flag, gives the bodies a bounded time to return, then joins or detaches each
 * thread.
 */
#include "WorkerThreads.h"

#include <exception>

WorkerThreads::WorkerThreads(std::shared_ptr<HubState> state)
    : m_state(std::move(state))
{
}

WorkerThreads::~WorkerThreads()
{
    // A std::thread destroyed while joinable ends the program, so each is joined or detached
    // first.
    Stop();
}

void WorkerThreads::Start(HubWorker worker, WorkerBody body)
{
    // Set before the thread exists, so a stop that comes first still waits for it.
    m_state->SetAlive(worker, true);
    // The lambda holds the state and not this, so a detached thread can outlive the object.
    m_threads.emplace_back(worker, std::thread([state = m_state, worker, body = std::move(body)] {
        try {
            body(state);
        } catch (const std::exception& error) {
            state->AddLogLine(QString::fromUtf8(error.what()));
        }
        state->SetAlive(worker, false);
    }));
}

bool WorkerThreads::Stop()
{
    if (m_threads.empty())
        return true;
    m_state->SetRunning(false);
    for (int step = 0; step < kStopWaitSteps && m_state->AnyAlive(); ++step)
        std::this_thread::sleep_for(kStopWaitStep);

    bool allEnded = true;
    for (auto& [worker, thread] : m_threads) {
        if (m_state->IsAlive(worker)) {
            thread.detach();
            allEnded = false;
        } else {
            thread.join();
        }
    }
    m_threads.clear();
    return allEnded;
}

void IdleWorker(const std::shared_ptr<HubState>& state)
{
    while (state->WaitWhileRunning(std::chrono::milliseconds(500))) {
    }
}
