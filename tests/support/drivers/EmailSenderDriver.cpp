// Runs the hub's sender thread alone with the hub's stored settings and a fast rhythm, so
// tests can kill it at any moment of a sending pass and start it again.
#include "core/HubSettings.h"
#include "core/HubState.h"
#include "platform/RegistryKey.h"
#include "sharing/SenderThread.h"

#include <QCoreApplication>
#include <QTextStream>

#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    HubSettings settings;
    settings.read(RegistryKey(HubSettings::kRegistryKey));
    auto state = std::make_shared<HubState>();
    state->SetSettings(settings);
    state->SetSendingEnabled(true);
    state->SetRunning(true);
    std::thread printer([state] {
        QTextStream out(stdout);
        while (state->WaitWhileRunning(std::chrono::milliseconds(100))) {
            for (const QString& line : state->TakeLogLines())
                out << line << Qt::endl;
        }
    });
    RunSenderThread(state, SenderSteps{}, SenderTiming{1, std::chrono::milliseconds(50), 0});
    printer.join();
    return 0;
}
