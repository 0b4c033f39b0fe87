/*
 * Reads the command line into options and carries the program from start-up to exit. InitInstance
 * takes the instance lock, chooses the camera backend and then drives the window in a fixed order:
 * OnInitDialog, exec, OnDestroy.
 */
#include "ui/LenswardenApp.h"

#include "core/DisplayTitle.h"
#include "core/InstanceLock.h"
#include "ui/LenswardenDlg.h"
#include "app/QuitSignals.h"
#include "camera/GPhoto2Backend.h"
#include "platform/AdapterScan.h"
#include "ui/UserPrompts.h"

#include <QCommandLineParser>

bool LenswardenOptions::parse(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tethered camera for one booth tablet"));
    parser.addHelpOption();
    const QCommandLineOption simulated(QStringLiteral("simulated-camera"),
                                       QStringLiteral("Drive a simulated camera instead of an attached one."));
    const QCommandLineOption model(QStringLiteral("simulated-model"), QStringLiteral("Product name of the simulated camera."),
                                   QStringLiteral("name"));
    const QCommandLineOption serial(QStringLiteral("simulated-serial"),
                                    QStringLiteral("Serial number of the simulated camera."), QStringLiteral("text"));
    const QCommandLineOption artist(QStringLiteral("simulated-artist"),
                                    QStringLiteral("Artist of the simulated camera."), QStringLiteral("text"));
    const QCommandLineOption sendTouchOption(
        QStringLiteral("send-touch"),
        QStringLiteral("Hand a touchscreen command to the running program, which sends it to its tablet."),
        QStringLiteral("name"));
    parser.addOptions({simulated, model, serial, artist, sendTouchOption});
    // Unlike process(), parse() reports an error instead of ending the program, so the caller
    // chooses the message and exit code.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // showHelp ends the process, so nothing below runs after it.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    // Left unset when the option is absent, which lets the caller tell that from an empty name.
    if (parser.isSet(sendTouchOption))
        sendTouch = parser.value(sendTouchOption);
    // The model, serial and artist options have an effect just together with this one; those not
    // given keep the setup's defaults.
    if (parser.isSet(simulated)) {
        SimulatedCameraSetup setup;
        if (parser.isSet(model))
            setup.model = parser.value(model);
        if (parser.isSet(serial))
            setup.serialNumber = parser.value(serial);
        if (parser.isSet(artist))
            setup.artist = parser.value(artist);
        simulatedCamera = setup;
    }
    return true;
}

CLenswardenApp::CLenswardenApp(LenswardenOptions options)
    : m_options(std::move(options))
{
}

int CLenswardenApp::InitInstance()
{
    const QList<quint32> destinations =
        AdapterScan::broadcastDestinations(AdapterScan::broadcastAddresses(AdapterScan::localAdapters()));

    // A local of this function, so it lives until the window is done.
    InstanceLock instance;
    if (!instance.acquire()) {
        UserPrompts::message(nullptr, QMessageBox::Critical, LenswardenTitle(),
                             QStringLiteral("ERROR: Another instance is already running."));
        return 1;
    }

    LenswardenSetup setup;
    if (m_options.simulatedCamera)
        setup.backend = std::make_shared<SimulatedBackend>(*m_options.simulatedCamera);
    else
        setup.backend = std::make_shared<GPhoto2Backend>();
    setup.broadcastDestinations = destinations;

    CLenswardenDlg window(setup);
    // Declared after the window and so destroyed before it; a quit request cannot reach a window
    // that is gone.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, &CLenswardenDlg::RequestClose);
    // Must run before exec: it starts the timer, and exec returns when a timer tick finishes the
    // closing.
    window.OnInitDialog();
    window.exec();
    // Writes the settings, so it follows exec, when the user can change them no more.
    window.OnDestroy();
    return 0;
}
