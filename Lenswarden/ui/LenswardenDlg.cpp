/*
 * Runs the main window and ties it to the tablet link, which works on its own thread. Clicks
 * become commands queued in the shared link state; news comes back as bridge signals, and a timer
 * polls the state for the action list, buttons, screenshot and camera detection. OnInitDialog must
 * run before exec, as it creates the camera, detector, worker and command server and starts the
 * timer. Closing takes two steps: RequestClose clears the run flag, and a later tick ends the
 * dialog once the worker has stopped or the wait has run out.
 */
#include "ui/LenswardenDlg.h"

#include "app/BuildDate.h"
#include "app/VersionText.h"
#include "bridge/WindowBridge.h"
#include "camera/CameraAccess.h"
#include "camera/CameraBackend.h"
#include "camera/CameraDetector.h"
#include "camera/DownloadedImage.h"
#include "commands/LocalCommandServer.h"
#include "commands/TabletCommands.h"
#include "core/Clock.h"
#include "core/DisplayTitle.h"
#include "core/Log.h"
#include "link/LinkState.h"
#include "link/TabletLink.h"
#include "text/Numbers.h"
#include "ui/AboutDlg.h"
#include "ui/ColorBar.h"
#include "ui/LenswardenIcon.h"
#include "ui/LoginDialog.h"
#include "ui/ScreenshotDialog.h"
#include "ui/SyncDialog.h"
#include "ui/UserPrompts.h"
#include "ui/WrapLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

CLenswardenDlg::CLenswardenDlg(LenswardenSetup setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
    , m_state(std::make_shared<CLinkState>())
    , m_bridge(std::make_shared<CWindowBridge>())
{
    // Set before CameraAccess takes it; the link is later given the same clock.
    if (!m_setup.clock)
        m_setup.clock = Clock::system();
    m_camera = std::make_shared<CameraAccess>(m_setup.clock);
    setObjectName(QStringLiteral("102"));
    setWindowIcon(LenswardenIcon::icon());
    m_controls.build(this);

    connect(m_controls.refreshInterval, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_settings.screenshotRefreshInterval = text; });
    // Uses clicked and not toggled, so setChecked from code does not run the handler and its
    // question.
    connect(m_controls.enableCamera, &QCheckBox::clicked, this, &CLenswardenDlg::OnEnableCameraClicked);
    connect(m_controls.send, &QPushButton::clicked, this, &CLenswardenDlg::OnSend);
    connect(m_controls.screenshot, &QPushButton::clicked, this, &CLenswardenDlg::OnScreenshot);
    connect(m_controls.login, &QPushButton::clicked, this, &CLenswardenDlg::OnLogin);
    connect(m_controls.sync, &QPushButton::clicked, this, &CLenswardenDlg::OnSync);
    connect(m_controls.test, &QPushButton::clicked, this,
            [this] { m_state->QueueCommand(QStringLiteral("paymentCancelled"), false); });
    connect(m_controls.close, &QPushButton::clicked, this, &CLenswardenDlg::RequestClose);

    // The window system has no menu of the window's own here: the About item is on its context menu.
    auto* about = new QAction(QStringLiteral("&About ") + LenswardenTitle() + QStringLiteral("..."), this);
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, &CLenswardenDlg::OnSysCommandAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connectBridge();
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CLenswardenDlg::OnTimer);
}

CLenswardenDlg::~CLenswardenDlg()
{
    // Cut first: a worker still running holds the bridge, and its late signals must not reach a
    // window being destroyed.
    m_bridge->disconnect(this);
    m_state->setRunning(false);
    m_camera->deleteCamera();
    m_detector.reset();
    // A worker that has not ended by now is left to end with the process.
    if (m_worker.joinable()) {
        // A std::thread that is still joinable when destroyed ends the program, so it is joined or
        // detached. It is joined when no longer alive, to keep a stuck worker from blocking the
        // exit. A detached one still has its link, state, camera and bridge, as it shares their
        // ownership.
        if (m_state->isAlive())
            m_worker.detach();
        else
            m_worker.join();
    }
}

void CLenswardenDlg::connectBridge()
{
    // With Qt's default connection type a signal raised on another thread is queued, and its slot
    // runs on the window's thread, where widgets may be touched.
    CWindowBridge* bridge = m_bridge.get();
    connect(bridge, &CWindowBridge::textChanged, this, &CLenswardenDlg::showText);
    connect(bridge, &CWindowBridge::barLevelChanged, this, &CLenswardenDlg::showBarLevel);
    connect(bridge, &CWindowBridge::barColourChanged, this, &CLenswardenDlg::showBarColour);
    connect(bridge, &CWindowBridge::cameraLost, this, &CLenswardenDlg::OnCameraLost);
    connect(bridge, &CWindowBridge::imageDownloaded, this, &CLenswardenDlg::OnImageDownloaded);
    connect(bridge, &CWindowBridge::cameraOpened, this, &CLenswardenDlg::OnCameraOpened);
}

void CLenswardenDlg::OnInitDialog()
{
    m_timer.start();
    m_controls.tabletText->clear();
    m_screenshot = new CScreenshotDialog(this);
    connect(m_bridge.get(), &CWindowBridge::screenshotReady, m_screenshot, &CScreenshotDialog::OnScreenshotReady);

    // The backend is initialised before the camera is built on it, and the camera is in place
    // before the detector and the link's thread get to use it.
    m_setup.backend->initialise();
    m_camera->setCamera(std::make_shared<CCanonCamera>(m_setup.backend, m_camera->sharedLock(), m_bridge.get()));
    m_detector = std::make_unique<CameraDetector>(m_camera, m_bridge);

    m_versionText = VersionText::format(VersionText::buildVersion());
    setWindowTitle(LenswardenTitle() + QStringLiteral(" v") + m_versionText);

    m_settings.load();
    // Set ahead of the first message, so that "Startup" already follows the setting.
    Log::setLogToFile(m_settings.logErrorsAndWarningsToFile);
    m_controls.enableCamera->setChecked(m_settings.enableCameraConnection);
    const int interval = m_controls.refreshInterval->findText(m_settings.screenshotRefreshInterval);
    m_controls.refreshInterval->setCurrentIndex(interval < 0 ? 0 : interval);
    // setCurrentIndex raises no signal when the index stays the same. Without this copy, an
    // interval that is not in the list would remain in the settings while the box shows its first
    // entry.
    m_settings.screenshotRefreshInterval = m_controls.refreshInterval->currentText();

    LogMessage(QStringLiteral("Startup"));

    // Must be set before the thread starts, since the link's loops end as soon as they find the
    // flag cleared.
    m_state->setRunning(true);
    m_state->setAlive(false);
    TabletLinkSetup linkSetup;
    linkSetup.broadcastDestinations = m_setup.broadcastDestinations;
    linkSetup.versionText = m_versionText;
    linkSetup.buildDate = GetBuildDate();
    linkSetup.tcpPort = m_setup.tcpPort;
    linkSetup.udpPort = m_setup.udpPort;
    linkSetup.clock = m_setup.clock;
    // The thread's lambda holds its own reference to the link, so the link outlives the window if
    // the worker has to be detached.
    auto link = std::make_shared<CTabletLink>(linkSetup, m_state, m_camera, m_bridge);
    m_worker = std::thread([link] { link->TabletLinkThread(); });

    m_commands = new CLocalCommandServer(this);
    connect(m_commands, &CLocalCommandServer::touchCommand, this, &CLenswardenDlg::OnTouchCommand);
    const QString path =
        m_setup.commandSocketPath.isEmpty() ? CLocalCommandServer::defaultPath() : m_setup.commandSocketPath;
    QString error;
    // Not fatal: the window and the tablet link work without commands from other programs.
    if (!m_commands->listen(path, error))
        LogMessage(QStringLiteral("Commands from other programs are not taken: ") + error);
}

void CLenswardenDlg::OnDestroy()
{
    m_timer.stop();
    if (!m_settings.save())
        DebugTrace(QStringLiteral("Settings could not be written"));
    LogMessage(QStringLiteral("Shutdown"));
}

// Asks for the close without ending the dialog, which gives the worker time to close its
// connection and switch live view off. Repeated requests keep the first one's time, so they do not
// lengthen the wait.
void CLenswardenDlg::RequestClose()
{
    m_state->setRunning(false);
    if (!m_closeRequested) {
        m_closeRequested = true;
        m_closeRequestedMs = m_setup.clock->tickMs();
    }
}

// Escape arrives here; QDialog's own reject would end exec at once, with the worker still running.
void CLenswardenDlg::reject()
{
    RequestClose();
}

void CLenswardenDlg::closeEvent(QCloseEvent* event)
{
    RequestClose();
    // Keeps the window open until finishClose ends the dialog.
    event->ignore();
}

void CLenswardenDlg::OnTimer()
{
    // Ends as soon as the worker is no longer alive, or at the first tick more than kCloseWaitMs
    // after the request. The return matters, as the steps below work with objects that finishClose
    // has removed.
    if (m_closeRequested &&
        (m_setup.clock->tickMs() - m_closeRequestedMs > kCloseWaitMs || !m_state->isAlive())) {
        finishClose();
        return;
    }
    // Comes before updateButtons, which enables sending by the number of entries in the box.
    updateActionList();
    m_camera->expirePhoto(kPhotoKeepMs);
    updateButtons();
    refreshScreenshot();
    detectCamera();
}

void CLenswardenDlg::finishClose()
{
    m_timer.stop();
    m_camera->deleteCamera();
    m_detector.reset();
    // Deleted now and not left to the parent, so that it takes no further commands while the
    // program winds down.
    delete m_commands;
    m_commands = nullptr;
    delete m_screenshot;
    m_screenshot = nullptr;
    // Makes exec return, after which OnDestroy saves the settings.
    done(QDialog::Rejected);
}

void CLenswardenDlg::updateActionList()
{
    // No value means the list has not changed and the box is left alone; an empty list is a change
    // and clears it.
    std::optional<QStringList> actions = m_state->takeChangedActions();
    if (!actions)
        return;
    QComboBox* combo = m_controls.actions;
    // Remembered before the box is cleared, so that the user's choice survives a new list.
    const QString selected = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    combo->clear();
    // A sorted list: alphabetical, ignoring case.
    std::stable_sort(actions->begin(), actions->end(), [](const QString& left, const QString& right) {
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    });
    combo->addItems(*actions);
    if (combo->count() == 0)
        return;
    // MatchFixedString ignores case, so a chosen "print" is found again as "PRINT". A choice no
    // longer in the list falls back to the first entry.
    const int index = selected.isEmpty() ? -1 : combo->findText(selected, Qt::MatchFixedString);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void CLenswardenDlg::updateButtons()
{
    const bool connected = m_state->hasConnection();
    m_controls.screenshot->setEnabled(connected);
    m_controls.sync->setEnabled(connected);
    const bool actions = connected && m_controls.actions->count() > 0;
    m_controls.send->setEnabled(actions);
    m_controls.actions->setEnabled(actions);
    m_controls.login->setEnabled(connected);
    // OnLogin tests the same value, so the button's text matches what a click does.
    const QString login = m_state->signedInAs().isEmpty() ? QStringLiteral("Login...") : QStringLiteral("Logout");
    if (m_controls.login->text() != login)
        m_controls.login->setText(login);
}

void CLenswardenDlg::refreshScreenshot()
{
    // An interval that does not begin with a digit switches the automatic refresh off, as does a
    // hidden screenshot window.
    const QString& interval = m_settings.screenshotRefreshInterval;
    if (!m_screenshot || !m_screenshot->isVisible() || interval.isEmpty() || interval.at(0) < QLatin1Char('0') ||
        interval.at(0) > QLatin1Char('9'))
        return;
    // With 10 seconds and a last screenshot at 1000, requests are queued from 1010 on.
    const int seconds = ParseLeadingInt(interval.toLatin1().constData());
    // Asked again at every tick until a screenshot arrives.
    if (m_setup.clock->secondsSinceEpoch() >= m_state->lastScreenshotTime() + seconds)
        m_state->QueueCommand(QStringLiteral("SCREEN"), false);
}

void CLenswardenDlg::detectCamera()
{
    if (!m_detector || !m_camera->hasCamera())
        return;
    const bool open = m_camera->isOpen();
    // Switching the setting off stops new attempts, but a camera already open stays in use.
    if (!m_settings.enableCameraConnection && !open) {
        m_controls.cameraText->setText(QStringLiteral("Camera disabled"));
        return;
    }
    // A camera slow to answer is still being opened: wait for that attempt.
    if (open || m_detector->isDetecting())
        return;
    // Runs through 0 to 3, so the text ends in none to three dots and changes with each attempt.
    m_detectionCounter = (m_detectionCounter + 1) % 4;
    m_controls.cameraText->setText(QStringLiteral("Detecting camera") + QString(m_detectionCounter, QLatin1Char('.')));
    m_detector->detect();
}

void CLenswardenDlg::OnSend()
{
    // An index of -1 means nothing is chosen. Actions from the list are sent with mustBeDefined
    // true, unlike the window's other commands.
    if (m_controls.actions->currentIndex() >= 0)
        m_state->QueueCommand(m_controls.actions->currentText(), true);
}

void CLenswardenDlg::OnScreenshot()
{
    // The screenshot window shows itself when the picture arrives.
    m_state->QueueCommand(QStringLiteral("SCREEN"), false);
}

void CLenswardenDlg::OnLogin()
{
    // One button serves both ways: a signed-in user is logged out at once, without a dialog.
    if (!m_state->signedInAs().isEmpty()) {
        m_state->QueueCommand(TabletCommands::logout(), false);
        return;
    }
    CLoginDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        m_state->QueueCommand(TabletCommands::login(dialog.userName(), dialog.password()), false);
}

void CLenswardenDlg::OnSync()
{
    const QString dropboxAccount = m_state->dropboxAccount();
    // The first choice is kept even when the dialog is cancelled.
    if (m_settings.method.isEmpty())
        m_settings.method = dropboxAccount.isEmpty() ? QStringLiteral("Get") : QStringLiteral("Dropbox");
    CSyncDialog dialog(this);
    dialog.setValues(m_settings, dropboxAccount);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Taken after acceptance, so cancelling leaves the remaining settings as they were.
    dialog.takeValues(m_settings);
    const QString command = TabletCommands::sync(m_settings);
    // An empty command means there is nothing to ask of the tablet.
    if (!command.isEmpty())
        m_state->QueueCommand(command, false);
}

void CLenswardenDlg::OnEnableCameraClicked(bool checked)
{
    m_settings.enableCameraConnection = checked;
    // With no camera open the new setting is enough, as detectCamera reads it at its next tick.
    if (checked || !m_camera->isOpen())
        return;
    const QString title = LenswardenTitle();
    const QString question = title +
                             QStringLiteral(" must close to disable the camera connection.\nDo you wish to disable "
                                            "the camera connection and close ") +
                             title + QLatin1Char('?');
    if (UserPrompts::message(this, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes) {
        // The setting stays off and is saved on the way out, so the next start does not open the
        // camera.
        RequestClose();
        return;
    }
    // The click has already changed box and setting, so a refusal puts both back.
    m_controls.enableCamera->setChecked(true);
    m_settings.enableCameraConnection = true;
}

void CLenswardenDlg::OnSysCommandAbout()
{
    AboutInfo info{LenswardenTitle(), m_versionText, QStringLiteral("1023"), QStringLiteral("1024"),
                   LenswardenIcon::pixmap(48)};
    CAboutDlg about(info, this);
    about.exec();
}

void CLenswardenDlg::OnCameraOpened(const QString& model, const QString& serialNumber)
{
    m_controls.cameraText->setText(QStringLiteral("Camera: ") + model + QStringLiteral(", S/N: ") + serialNumber);
    LogMessage(QStringLiteral("Connected to ") + model + QStringLiteral(", S/N: ") + serialNumber);
}

void CLenswardenDlg::OnCameraLost()
{
    m_controls.cameraText->setText(QStringLiteral("Camera connection lost"));
    LogMessage(QStringLiteral("Camera connection lost"));
}

void CLenswardenDlg::OnImageDownloaded(const std::shared_ptr<CDownloadedImage>& image)
{
    if (!image)
        return;
    // Replaces no file: the picture is held in memory access shared with the link until
    // expirePhoto, called at each tick, lets it go by age.
    m_camera->holdPhoto(image);
    LogMessage(QStringLiteral("Image downloaded from camera"));
}

void CLenswardenDlg::OnTouchCommand(const QString& text)
{
    // An empty text is ignored, since the link would take it as no command.
    if (!text.isEmpty())
        m_state->QueueCommand(text, false);
}

QLabel* CLenswardenDlg::label(TabletDisplay::Text which) const
{
    switch (which) {
    case TabletDisplay::Text::Status:
        return m_controls.statusText;
    case TabletDisplay::Text::Tablet:
        return m_controls.tabletText;
    case TabletDisplay::Text::Battery:
        return m_controls.batteryText;
    case TabletDisplay::Text::Storage:
        return m_controls.storageText;
    }
    // Reached for a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new enumerator is not handled.
    return m_controls.statusText;
}

void CLenswardenDlg::showText(TabletDisplay::Text which, const QString& text)
{
    // Cut to a fixed length because the text can contain names the tablet sent.
    label(which)->setText(text.left(kMaxShownText));
}

// Any bar other than Battery is shown as storage; SetPercent clamps the level.
void CLenswardenDlg::showBarLevel(TabletDisplay::Bar which, int percent)
{
    (which == TabletDisplay::Bar::Battery ? m_controls.batteryBar : m_controls.storageBar)->SetPercent(percent);
}

void CLenswardenDlg::showBarColour(TabletDisplay::Bar which, QRgb colour)
{
    (which == TabletDisplay::Bar::Battery ? m_controls.batteryBar : m_controls.storageBar)->SetColour(colour);
}
