#pragma once

#include "sync/SyncServerState.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

/**
 * The editor's local sync server: owns the listen thread and the state it shares with the
 * connection threads.
 *
 * Start() runs the listen loop on its own thread unless one is alive; RequestStop() lets the
 * loop end at its next pass (within about half a second); Stop() ends it for good: it clears
 * the run flag, joins the listen thread, whose listener closes the port, and waits a bounded
 * time for transfers under way, which end at their next step. A connection still running after
 * that keeps its share of the state, so it never touches freed memory.
 */
class LocalSyncServer
{
public:
    /** How many running copies of the editor have an events file open, this one included. */
    using EditorCount = std::function<int()>;

    static constexpr int kMaxConnections = 64;
    static constexpr std::chrono::milliseconds kConnectionStopWait{2000};

    explicit LocalSyncServer(EditorCount countEditorsWithEventsOpen);
    ~LocalSyncServer();
    LocalSyncServer(const LocalSyncServer&) = delete;
    LocalSyncServer& operator=(const LocalSyncServer&) = delete;

    const std::shared_ptr<SyncServerState>& State() const { return m_state; }

    void Start();
    void RequestStop();
    void Stop();

private:
    std::shared_ptr<SyncServerState> m_state;
    EditorCount m_countEditors;
    std::thread m_thread;
};

/**
 * The listen loop: binds SyncPort (TcpListener::kBacklog), accepts in 500 ms waits with at
 * most 64 connections at once on the listener's reused worker threads, and binds again when SyncPort changes. A failed bind, first or after
 * a change, ends the loop with its error text and a retry time, never as listening.
 */
void SyncServerListenLoop(const std::shared_ptr<SyncServerState>& state,
                          const LocalSyncServer::EditorCount& countEditorsWithEventsOpen);
