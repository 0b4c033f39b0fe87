#pragma once

#include <memory>

class HubState;
class QTcpSocket;

/**
 * The accept thread's body: listens on syncPort (backlog 25, 500 ms waits) until the run flag
 * is cleared, binds again within about half a second when syncPort changes, and runs one file
 * receive per connection on its own thread. Once bound, it removes the spool files that no
 * receive holds, left by a hub that ended mid-receive. A failed first bind is written to
 * standard output and the log, and ends the thread.
 */
void AcceptThread(const std::shared_ptr<HubState>& state);

/** One file exchange on an accepted connection, with the settings of this moment. */
void ReceiveFileConnection(const std::shared_ptr<HubState>& state, QTcpSocket& socket);
