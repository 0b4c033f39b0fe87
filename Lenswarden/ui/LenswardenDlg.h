#pragma once

#include "core/LenswardenSettings.h"
#include "link/TabletDisplay.h"
#include "ui/MainWindowControls.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <memory>
#include <thread>

class CameraAccess;
class CameraBackend;
class CameraDetector;
class Clock;
class CDownloadedImage;
class CLinkState;
class CLocalCommandServer;
class CScreenshotDialog;
class CWindowBridge;
class QLabel;

/** What the main window is started with. */
struct LenswardenSetup
{
    std::shared_ptr<CameraBackend> backend;
    QList<quint32> broadcastDestinations;
    quint16 tcpPort = 5010;
    quint16 udpPort = 5500;
    /** Where other programs reach the window; the user's runtime folder when empty. */
    QString commandSocketPath;
    std::shared_ptr<Clock> clock; // the system's when not set
};

/**
 * The main window, owner of the program's state for the whole run: the settings, the
 * tablet link's worker thread, the camera and its detection, the display of the link and
 * the operator's commands to the tablet.
 */
class CLenswardenDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTimerMs = 1005;
    static constexpr qint64 kCloseWaitMs = 2000;
    static constexpr qint64 kPhotoKeepMs = 10000;
    /** The longest text of the tablet's that a label of the window is given. */
    static constexpr qsizetype kMaxShownText = 1024;

    explicit CLenswardenDlg(LenswardenSetup setup, QWidget* parent = nullptr);
    ~CLenswardenDlg() override;

    /** Reads the settings, creates the camera, starts the tablet link and the command socket. */
    void OnInitDialog();
    /** Writes the settings back; the window's last step. */
    void OnDestroy();

    /** Clears the run flag; the timer ends the window once the worker is done or 2 s passed. */
    void RequestClose();
    void OnTimer();

    std::shared_ptr<CLinkState> linkState() const { return m_state; }
    std::shared_ptr<CameraAccess> cameraAccess() const { return m_camera; }
    CScreenshotDialog* screenshotWindow() const { return m_screenshot; }
    const CLenswardenSettings& settings() const { return m_settings; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectBridge();
    void updateActionList();
    void updateButtons();
    void refreshScreenshot();
    void detectCamera();
    void finishClose();

    void OnSend();
    void OnScreenshot();
    void OnLogin();
    void OnSync();
    void OnEnableCameraClicked(bool checked);
    void OnSysCommandAbout();
    void OnCameraLost();
    void OnImageDownloaded(const std::shared_ptr<CDownloadedImage>& image);
    void OnCameraOpened(const QString& model, const QString& serialNumber);
    void OnTouchCommand(const QString& text);

    void showText(TabletDisplay::Text which, const QString& text);
    void showBarLevel(TabletDisplay::Bar which, int percent);
    void showBarColour(TabletDisplay::Bar which, QRgb colour);
    QLabel* label(TabletDisplay::Text which) const;

    LenswardenSetup m_setup;
    CLenswardenSettings m_settings;
    QString m_versionText;
    std::shared_ptr<CLinkState> m_state;
    std::shared_ptr<CameraAccess> m_camera;
    std::shared_ptr<CWindowBridge> m_bridge;
    std::unique_ptr<CameraDetector> m_detector;
    std::thread m_worker;
    QTimer m_timer;
    qint64 m_closeRequestedMs = 0;
    bool m_closeRequested = false;
    int m_detectionCounter = 0;

    CMainWindowControls m_controls;
    CScreenshotDialog* m_screenshot = nullptr;
    CLocalCommandServer* m_commands = nullptr;
};
