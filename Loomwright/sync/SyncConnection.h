#pragma once

#include <memory>

class QTcpSocket;
class SyncServerState;

/**
 * Answers one request of a tablet on an accepted connection: reads its first line (within
 * about 1 s, at most 8 KiB), sends the file it names below the events root with its header,
 * or the 17-byte refusal, then half-closes, drops what the tablet still sends and closes.
 *
 * The body goes out with sendfile, exactly as many bytes as the header announces; a tablet
 * that goes away ends the transfer without a signal reaching the program. Only a file sent
 * whole is counted as served. A transfer under way stops when the state's run flag clears.
 */
void ServeSyncRequest(const std::shared_ptr<SyncServerState>& state, QTcpSocket& socket);
