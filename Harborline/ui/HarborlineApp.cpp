#include "HarborlineApp.h"

#include "app/QuitSignals.h"
#include "core/HubController.h"
#include "platform/AdapterScan.h"
#include "ui/HarborlineDlg.h"

#include <QDateTime>

#include <cstdlib>

int CHarborlineApp::InitInstance()
{
    // Caught before any worker runs: a stop request from now on closes the window the normal way.
    QuitSignals quitSignals;
    const BroadcastAddresses broadcastAddresses = AdapterScan::broadcastAddresses(AdapterScan::localAdapters());
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));

    HubController hub(broadcastAddresses);
    CHarborlineDlg dialog(hub);
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &dialog, &QDialog::reject);
    hub.start();
    dialog.exec();
    return 0;
}
