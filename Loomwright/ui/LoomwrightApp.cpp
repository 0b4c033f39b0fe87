#include "ui/LoomwrightApp.h"

#include "app/QuitSignals.h"
#include "net/NetworkText.h"
#include "ui/LoomwrightDlg.h"

int CLoomwrightApp::InitInstance()
{
    // Found once, before any worker starts, and kept for the whole run.
    GetLocalIpAddress();

    CLoomwrightDlg dialog;
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &dialog, &QDialog::reject);
    dialog.exec();
    return 0;
}
