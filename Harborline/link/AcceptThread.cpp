/*
 * Listens for file connections and passes them to a FileReceiver while the hub is running.
 * AcceptThread sets up the listener, clears leftover spool files and then stays in serve(), with
 * ReceiveFileConnection as the handler. The shared HubState supplies the settings and takes log
 * lines and print jobs; the handlers hold it by shared pointer, so it lives as long as they do.
 */
#include "link/AcceptThread.h"

#include "core/HubState.h"
#include "link/FileDataSpool.h"
#include "link/FileReceiver.h"
#include "net/TcpListener.h"

#include <QStandardPaths>
#include <QTextStream>

namespace {

// 0 stands for "no valid port", and the callers test for it; 70000 gives 0 here, where a bare cast
// would wrap to 4464.
quint16 portOf(int setting)
{
    return setting > 0 && setting <= 65535 ? quint16(setting) : 0;
}

void reportBindFailure(HubState& state, int port, const QString& error)
{
    QTextStream(stdout) << error << '\n';
    state.AddLogLine(QStringLiteral("Error: unable to receive files on port %1: %2").arg(port).arg(error));
}

QString spoolFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/QuillonSystems/Harborline/incoming");
}

} // namespace

void ReceiveFileConnection(const std::shared_ptr<HubState>& state, QTcpSocket& socket)
{
    // A copy made per connection: a changed setting counts from the next connection on, while one
    // in progress keeps its values.
    const HubSettings hub = state->Settings();
    FileReceiverSettings settings;
    settings.downloadDir = hub.downloadDir;
    settings.password = hub.password;
    settings.print = hub.print;
    settings.runCommandOnDownloadedFiles = hub.runCommandOnDownloadedFiles;
    settings.cmdline = hub.cmdline;
    // Megabytes to bytes, with 1 MB as the least: a setting of 0 gives 1048576. The cast comes
    // before the shift because 2048 MB no longer fits a 32-bit int.
    settings.maxMessageBytes = qint64(std::max(hub.maxFileMessageMB, 1)) << 20;
    settings.spoolFolder = spoolFolder();

    FileReceiverSinks sinks;
    sinks.addLogLine = [state](const QString& line) { state->AddLogLine(line); };
    sinks.queuePrintJob = [state](const QString& path) { state->QueuePrintJob(path); };
    sinks.runCommand = [](const CommandLine& command) { return RunCommandCapture(command, false); };
    FileReceiver(settings, sinks).ReceiveFileConnection(socket);
}

void AcceptThread(const std::shared_ptr<HubState>& state)
{
    // The connection limit is taken from this copy once; the port is looked up again in
    // wantedPort.
    const HubSettings settings = state->Settings();
    TcpListener listener([state](QTcpSocket& socket) { ReceiveFileConnection(state, socket); },
                         settings.maxSyncConnections);
    const quint16 port = portOf(settings.syncPort);
    if (port == 0 || !listener.listen(port)) {
        reportBindFailure(*state, settings.syncPort, port ? listener.errorString() : QStringLiteral("invalid port"));
        return;
    }
    // Receives cut off by the end of a hub (a crash, kill -9, a power cut) leave their spool
    // files behind, unlocked.
    FileDataSpool::removeAbandoned(spoolFolder());
    // A setting that is no port leaves the listener where it is.
    const auto wantedPort = [&state, &listener] {
        const quint16 wanted = portOf(state->Settings().syncPort);
        return wanted ? wanted : listener.port();
    };
    // serve() gets functions instead of values, so it can ask for the running state and the wanted
    // port as they are at that moment.
    listener.serve([&state] { return state->IsRunning(); }, wantedPort,
                   [&state, &listener](const QString& error) { reportBindFailure(*state, listener.port(), error); });
}
