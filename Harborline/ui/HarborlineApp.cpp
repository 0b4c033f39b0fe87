#include "HarborlineApp.h"

#include "app/QuitSignals.h"
#include "platform/AdapterScan.h"
#include "ui/HarborlineDlg.h"

#include <QDateTime>

#include <cstdlib>

int CHarborlineApp::InitInstance()
{
    const BroadcastAddresses broadcastAddresses = AdapterScan::broadcastAddresses(AdapterScan::localAdapters());
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));

    CHarborlineDlg dialog(broadcastAddresses);
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &dialog, &QDialog::reject);
    dialog.exec();
    return 0;
}
