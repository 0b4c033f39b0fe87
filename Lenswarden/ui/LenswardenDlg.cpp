#include "ui/LenswardenDlg.h"

#include "app/BuildDate.h"
#include "app/VersionText.h"
#include "camera/CameraAccess.h"
#include "camera/CameraBackend.h"
#include "camera/CameraDetector.h"
#include "camera/DownloadedImage.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "link/LinkState.h"
#include "link/TabletLink.h"
#include "ui/ColorBar.h"
#include "ui/ScreenshotDialog.h"
#include "ui/WindowBridge.h"
#include "ui/WrapLabel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

const QString CLenswardenDlg::kDisplayTitle = QStringLiteral("Lenswarden");

CLenswardenDlg::CLenswardenDlg(LenswardenSetup setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
    , m_state(std::make_shared<CLinkState>())
    , m_bridge(std::make_shared<CWindowBridge>(this))
{
    if (!m_setup.clock)
        m_setup.clock = Clock::system();
    m_camera = std::make_shared<CameraAccess>(m_setup.clock);
    setObjectName(QStringLiteral("102"));
    m_controls.build(this);
    connect(m_controls.refreshInterval, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_settings.screenshotRefreshInterval = text; });
    connect(m_controls.enableCamera, &QCheckBox::toggled, this,
            [this](bool checked) { m_settings.enableCameraConnection = checked; });
    connect(m_controls.close, &QPushButton::clicked, this, &CLenswardenDlg::RequestClose);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CLenswardenDlg::OnTimer);
}

CLenswardenDlg::~CLenswardenDlg()
{
    m_bridge->detach();
    m_state->setRunning(false);
    m_camera->deleteCamera();
    m_detector.reset();
    // A worker that has not ended by now is left to end with the process.
    if (m_worker.joinable()) {
        if (m_state->isAlive())
            m_worker.detach();
        else
            m_worker.join();
    }
}

void CLenswardenDlg::OnInitDialog()
{
    m_timer.start();
    m_controls.tabletText->clear();
    m_screenshot = new CScreenshotDialog(this);

    m_setup.backend->initialise();
    m_camera->setCamera(std::make_shared<CCanonCamera>(m_setup.backend, m_camera->sharedLock(), m_bridge.get()));
    m_detector = std::make_unique<CameraDetector>(m_camera, m_bridge);

    m_versionText = VersionText::format(VersionText::buildVersion());
    setWindowTitle(kDisplayTitle + QStringLiteral(" v") + m_versionText);

    m_settings.load();
    Log::setLogToFile(m_settings.logErrorsAndWarningsToFile);
    m_controls.enableCamera->setChecked(m_settings.enableCameraConnection);
    const int interval = m_controls.refreshInterval->findText(m_settings.screenshotRefreshInterval);
    m_controls.refreshInterval->setCurrentIndex(interval < 0 ? 0 : interval);
    m_settings.screenshotRefreshInterval = m_controls.refreshInterval->currentText();

    LogMessage(QStringLiteral("Startup"));

    m_state->setRunning(true);
    m_state->setAlive(false);
    TabletLinkSetup linkSetup;
    linkSetup.broadcastDestinations = m_setup.broadcastDestinations;
    linkSetup.versionText = m_versionText;
    linkSetup.buildDate = GetBuildDate();
    linkSetup.tcpPort = m_setup.tcpPort;
    linkSetup.udpPort = m_setup.udpPort;
    linkSetup.clock = m_setup.clock;
    auto link = std::make_shared<CTabletLink>(linkSetup, m_state, m_camera, m_bridge);
    m_worker = std::thread([link] { link->TabletLinkThread(); });
}

void CLenswardenDlg::OnDestroy()
{
    m_timer.stop();
    if (!m_settings.save())
        DebugTrace(QStringLiteral("Settings could not be written"));
    LogMessage(QStringLiteral("Shutdown"));
}

void CLenswardenDlg::RequestClose()
{
    m_state->setRunning(false);
    if (!m_closeRequested) {
        m_closeRequested = true;
        m_closeRequestedMs = m_setup.clock->tickMs();
    }
}

void CLenswardenDlg::reject()
{
    RequestClose();
}

void CLenswardenDlg::closeEvent(QCloseEvent* event)
{
    RequestClose();
    event->ignore();
}

void CLenswardenDlg::OnTimer()
{
    if (m_closeRequested &&
        (m_setup.clock->tickMs() - m_closeRequestedMs > kCloseWaitMs || !m_state->isAlive())) {
        finishClose();
        return;
    }
    m_camera->expirePhoto(kPhotoKeepMs);
    detectCamera();
}

void CLenswardenDlg::finishClose()
{
    m_timer.stop();
    m_camera->deleteCamera();
    m_detector.reset();
    delete m_screenshot;
    m_screenshot = nullptr;
    done(QDialog::Rejected);
}

void CLenswardenDlg::detectCamera()
{
    if (!m_detector || !m_camera->hasCamera())
        return;
    const bool open = m_camera->isOpen();
    if (!m_settings.enableCameraConnection && !open) {
        m_controls.cameraText->setText(QStringLiteral("Camera disabled"));
        return;
    }
    // A camera slow to answer is still being opened: wait for that attempt.
    if (open || m_detector->isDetecting())
        return;
    m_detectionCounter = (m_detectionCounter + 1) % 4;
    m_controls.cameraText->setText(QStringLiteral("Detecting camera") + QString(m_detectionCounter, QLatin1Char('.')));
    m_detector->detect();
}

void CLenswardenDlg::OnCameraOpened(const QString& model, const QString& serialNumber)
{
    m_controls.cameraText->setText(QStringLiteral("Camera: ") + model + QStringLiteral(", S/N: ") + serialNumber);
    LogMessage(QStringLiteral("Connected to ") + model + QStringLiteral(", S/N: ") + serialNumber);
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
    return m_controls.statusText;
}

void CLenswardenDlg::showText(TabletDisplay::Text which, const QString& text)
{
    label(which)->setText(text.left(kMaxShownText));
}

void CLenswardenDlg::showBarLevel(TabletDisplay::Bar which, int percent)
{
    (which == TabletDisplay::Bar::Battery ? m_controls.batteryBar : m_controls.storageBar)->SetPercent(percent);
}

void CLenswardenDlg::showBarColour(TabletDisplay::Bar which, QRgb colour)
{
    (which == TabletDisplay::Bar::Battery ? m_controls.batteryBar : m_controls.storageBar)->SetColour(colour);
}

void CLenswardenDlg::showScreenshot(const QImage& image)
{
    if (m_screenshot)
        m_screenshot->OnScreenshotReady(image);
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
    m_camera->holdPhoto(image);
    LogMessage(QStringLiteral("Image downloaded from camera"));
}
