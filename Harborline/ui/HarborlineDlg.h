#pragma once

#include <QDialog>

class HubController;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTreeWidget;
struct HubReport;

/**
 * The hub's main window: the connected tablets, the running log, the Start/Stop of email and
 * text sending, and the menus. It shows what the hub controller reports on every tick and
 * forwards the operator's commands to it.
 *
 * Construction lays the window out from the controller's settings; destruction stops the
 * controller (waiting about 2 s at most for the workers) and writes every setting back.
 * Each control's objectName is its control id.
 */
class CHarborlineDlg : public QDialog
{
    Q_OBJECT

public:
    /** The controller must outlive the window. */
    explicit CHarborlineDlg(HubController& hub, QWidget* parent = nullptr);
    ~CHarborlineDlg() override;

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
    void OnDestroy();

    void showReport(const HubReport& report);

    void OnPreferences();
    void OnPrinterSetup();
    void OnEventInfo();
    void OnPurgeSettings();
    void OnStatusLogSettings();
    void OnSharingLogs();
    void OnSurveyData();
    void OnStats();
    void UpdateMenuChecks();

    void OnStartStopSending();
    void OnStayOnTop();
    void ApplyStayOnTop(bool onTop);
    void OnAppAbout();

    HubController& m_hub;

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
    QAction* m_purgeSettings = nullptr;
    QAction* m_statusLogSettings = nullptr;
};
