/*
 * Runs a listener on its own thread and hands every accepted socket to ServeSyncRequest. The
 * object and its thread talk only through the shared state: flags and the wanted port go in, the
 * bound port and error text come out. Once Stop has cleared the run flag, Start does nothing.
 */
#include "sync/LocalSyncServer.h"

#include "net/TcpListener.h"
#include "sync/SyncConnection.h"
#include "sync/SyncStatusText.h"

#include <QTcpSocket>

#include <system_error>

LocalSyncServer::LocalSyncServer(EditorCount countEditorsWithEventsOpen)
    : m_state(std::make_shared<SyncServerState>())
    , m_countEditors(std::move(countEditorsWithEventsOpen))
{
}

LocalSyncServer::~LocalSyncServer()
{
    Stop();
}

void LocalSyncServer::Start()
{
    // BeginLoop also withdraws a pending stop request, so calling this while the loop is alive
    // keeps that loop going.
    if (!m_state->KeepRunning() || !m_state->BeginLoop())
        return;
    // A loop that ended has given up its port once its thread is joined.
    if (m_thread.joinable())
        m_thread.join();
    try {
        m_thread = std::thread(&SyncServerListenLoop, m_state, m_countEditors);
    } catch (const std::system_error&) {
        // BeginLoop has already marked the loop alive; without this, every later Start would be
        // turned away.
        m_state->EndLoopWithBindError(SyncBindErrorText(QAbstractSocket::UnknownSocketError, 0, m_state->SyncPort()));
    }
}

void LocalSyncServer::RequestStop()
{
    m_state->RequestStop();
}

void LocalSyncServer::Stop()
{
    // The flag must clear before the join, since the loop ends by seeing it.
    m_state->SetKeepRunning(false);
    if (m_thread.joinable())
        m_thread.join();
    m_state->WaitForConnections(kConnectionStopWait);
}

void SyncServerListenLoop(const std::shared_ptr<SyncServerState>& state,
                          const LocalSyncServer::EditorCount& countEditorsWithEventsOpen)
{
    TcpListener listener([state](QTcpSocket& socket) { ServeSyncRequest(state, socket); },
                         LocalSyncServer::kMaxConnections);
    // An exchange holds a request line and a few paths; the file goes out with sendfile.
    listener.setReleaseMemoryAfterEachConnection(false);
    const auto bind = [&](int port) {
        // The range is checked before the narrowing cast, which would turn 65616 into port 80.
        if (port >= 0 && port <= 65535 && listener.listen(quint16(port))) {
            state->SetListening(true, listener.boundPort());
            return true;
        }
        const QAbstractSocket::SocketError error =
            port >= 0 && port <= 65535 ? listener.error() : QAbstractSocket::UnsupportedSocketOperationError;
        // Copies are counted only for a taken port, the one error whose text depends on the
        // number.
        const int editors =
            error == QAbstractSocket::AddressInUseError && countEditorsWithEventsOpen ? countEditorsWithEventsOpen() : 0;
        state->EndLoopWithBindError(SyncBindErrorText(error, editors, port));
        return false;
    };

    int bound = state->SyncPort();
    if (!bind(bound))
        return;
    while (!state->EndLoopIfStopped()) {
        if (listener.acceptNext())
            continue;
        // A changed port is noticed only after acceptNext returns false, so accepted connections
        // can put the switch off.
        const int wanted = state->SyncPort();
        if (wanted != bound) {
            state->SetListening(false, 0);
            listener.close();
            bound = wanted;
            if (!bind(bound))
                return;
        }
    }
}
