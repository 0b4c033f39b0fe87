#pragma once

#include "core/HubState.h"
#include "core/WorkerThreads.h"
#include "link/DeviceTable.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class DiscoveryLink;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class RegistryKey;

/**
 * The hub's main window: the connected tablets, the running log, the Start/Stop of email and
 * text sending, and the menus. It owns the state it shares with the worker threads and runs the
 * 100 ms timer that moves their output onto the screen and into the status log file.
 *
 * Construction reads the settings and starts the workers; destruction stops them (waiting about
 * 2 s at most) and writes every setting back. Each control's objectName is its control id.
 */
class CHarborlineDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTimerIntervalMs = 100;
    static inline const QString kDisplayName = QStringLiteral("Quillon Hub");

    explicit CHarborlineDlg(BroadcastAddresses broadcastAddresses = {}, QWidget* parent = nullptr);
    ~CHarborlineDlg() override;

    /** The state shared with the worker threads. */
    const std::shared_ptr<HubState>& State() const;

    /** Places the controls for the client size and the sync-service setting. */
    void LayoutMainWindow();
    /** Shows the Start/Stop button and the sending status for the settings and the sending flag. */
    void UpdateSendingStatus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenu(QMenuBar* menuBar);
    void OnInitDialog();
    void RestorePlacement(const QRect& placement);
    void StartWorkerThreads();
    void OnDestroy();
    void SaveSettings();

    void OnTimer();
    void DrainLog(const HubSettings& settings);
    void UpdateTitle(const HubSettings& settings);
    void UpdateLogLabel(const HubSettings& settings);
    void UpdateDevicesHeader(const HubSettings& settings);
    void ReadEventInfo();
    void ReceiveStatus(const HubSettings& settings);
    void BroadcastIfDue(const HubSettings& settings);

    void OnPrinterSetup();
    void OnEventInfo();

    void OnStartStopSending();
    void OnStayOnTop();
    void ApplyStayOnTop(bool onTop);
    void OnAppAbout();

    std::shared_ptr<HubState> m_state;
    WorkerThreads m_workers;
    QTimer m_timer;

    QWidget* m_client = nullptr;
    QCheckBox* m_stayOnTop = nullptr;
    QPushButton* m_startStop = nullptr;
    QLabel* m_sendingStatus = nullptr;
    QLabel* m_devicesHeader = nullptr;
    QTreeWidget* m_devicesList = nullptr;
    QLabel* m_logLabel = nullptr;
    QListWidget* m_logList = nullptr;
    QLabel* m_purgeStatus = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;

    // Tablet link of the timer: the UDP sockets, the tablets heard from and the event info key.
    std::unique_ptr<DiscoveryLink> m_discovery;
    DeviceTable m_devices;
    std::unique_ptr<RegistryKey> m_eventInfoKey;
    QElapsedTimer m_clock;
};
