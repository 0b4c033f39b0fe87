/*
 * Builds the main window by hand and links it to the hub controller in both directions. Reports
 * from the controller arrive in showReport(), and menu and button slots pass the operator's
 * choices back. The printer, purge, status log and report commands share one pattern: read the
 * settings, run a modal dialog, read the settings again, change the dialog's own fields and store
 * them. The controls sit at computed places inside m_client, which LayoutMainWindow() works out
 * anew on each resize. The menu and controls must exist before OnInitDialog() runs, because it
 * fills them from the settings.
 */
#include "HarborlineDlg.h"

#include "OnlineHelp.h"
#include "core/HubController.h"
#include "core/HubVersionText.h"
#include "core/WindowTexts.h"
#include "printing/PrinterSlots.h"
#include "purge/PurgeStatusLine.h"
#include "ui/AboutDlg.h"
#include "ui/DeviceListView.h"
#include "ui/EventInfoDialog.h"
#include "ui/printing/PrinterSetupDialog.h"
#include "ui/reports/SharingLogsDialog.h"
#include "ui/reports/StatsDialog.h"
#include "ui/reports/SurveyDialog.h"
#include "ui/settings/PreferencesDialog.h"
#include "ui/settings/PurgeSettingsDialog.h"
#include "ui/settings/StatusLogSettingsDialog.h"
#include "ui/SvgIcon.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The margin is the devices list's left edge; the other fixed places follow it.
constexpr int kMargin = 11;
constexpr QSize kButtonSize{90, 25};
constexpr QSize kInitialWindowSize{640, 480};
const QString& kDisplayName = WindowTexts::kDisplayName;

// The titles stand in the order in which RefreshDeviceList fills the cells. Column widths are
// stored by index up to HubSettings::kColumnCount, so adding or moving a title means changing
// those places too.
const QStringList kDeviceColumns = {
    QStringLiteral("Name"),    QStringLiteral("IP Addr"), QStringLiteral("Status"),   QStringLiteral("Battery"),
    QStringLiteral("Storage"), QStringLiteral("Id"),      QStringLiteral("Username"),
};

// The parent owns the new widget and deletes it; callers keep a plain pointer.
template<typename Widget>
Widget* createControl(QWidget* parent, const char* id)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

const QString kHubIconResource = QStringLiteral(":/harborline/harborline.svg");

// Compares first, so a report that repeats the same text leaves the label alone.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

CHarborlineDlg::CHarborlineDlg(HubController& hub, QWidget* parent)
    : QDialog(parent)
    , m_hub(hub)
{
    setObjectName(QStringLiteral("102"));
    setSizeGripEnabled(true);

    auto* menuBar = new QMenuBar(this);
    CreateMenu(menuBar);
    // The menu bar goes into the layout's own menu slot, so m_client starts below it and the fixed
    // places of the controls need no allowance for the menu's height.
    m_client = new QWidget(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setMenuBar(menuBar);
    frame->addWidget(m_client);
    CreateControls();

    OnInitDialog();
}

// Child widgets are deleted by the base class after this body, so OnDestroy() can still read the
// column widths from the list.
CHarborlineDlg::~CHarborlineDlg()
{
    OnDestroy();
}

void CHarborlineDlg::CreateMenu(QMenuBar* menuBar)
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Preferences..."), this, &CHarborlineDlg::OnPreferences)
        ->setObjectName(QStringLiteral("32773"));
    file->addAction(QStringLiteral("Printer Setup..."), this, &CHarborlineDlg::OnPrinterSetup)
        ->setObjectName(QStringLiteral("32772"));
    file->addAction(QStringLiteral("Event info..."), this, &CHarborlineDlg::OnEventInfo)
        ->setObjectName(QStringLiteral("32774"));
    m_purgeSettings = file->addAction(QStringLiteral("File purging settings..."), this, &CHarborlineDlg::OnPurgeSettings);
    m_purgeSettings->setObjectName(QStringLiteral("32784"));
    // A click flips the check mark of a checkable entry before its slot runs. The mark is meant to
    // show the stored setting, so the slot ends with UpdateMenuChecks(), which puts it right: with
    // purging off, opening the dialog and cancelling would otherwise leave the entry ticked.
    m_purgeSettings->setCheckable(true);
    m_statusLogSettings =
        file->addAction(QStringLiteral("Log status messages..."), this, &CHarborlineDlg::OnStatusLogSettings);
    m_statusLogSettings->setObjectName(QStringLiteral("32786"));
    m_statusLogSettings->setCheckable(true);
    // Read again at each opening, so the marks follow settings changed elsewhere, such as in the
    // preferences.
    connect(file, &QMenu::aboutToShow, this, &CHarborlineDlg::UpdateMenuChecks);
    // Exit, the Close button and a quit signal all end in reject(), which ends exec(); the
    // settings are then saved by the destructor.
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QDialog::reject);
    exit->setObjectName(QStringLiteral("32771"));

    QMenu* tools = menuBar->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("Sharing log files..."), this, &CHarborlineDlg::OnSharingLogs)
        ->setObjectName(QStringLiteral("32780"));
    tools->addAction(QStringLiteral("Survey data..."), this, &CHarborlineDlg::OnSurveyData)
        ->setObjectName(QStringLiteral("32783"));
    tools->addAction(QStringLiteral("Stats..."), this, &CHarborlineDlg::OnStats)
        ->setObjectName(QStringLiteral("32782"));

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("View help online"), this, &OpenOnlineHelp)
        ->setObjectName(QStringLiteral("32778"));
    help->addAction(QStringLiteral("&About ") + kDisplayName + QStringLiteral("..."), this,
                    &CHarborlineDlg::OnAppAbout)
        ->setObjectName(QStringLiteral("32777"));
}

void CHarborlineDlg::CreateControls()
{
    m_startStop = createControl<QPushButton>(m_client, "1030");
    m_startStop->setGeometry(kMargin, kMargin, 130, kButtonSize.height());
    connect(m_startStop, &QPushButton::clicked, this, &CHarborlineDlg::OnStartStopSending);

    m_sendingStatus = createControl<QLabel>(m_client, "1031");
    m_sendingStatus->setGeometry(kMargin + 140, kMargin + 4, 360, 17);

    m_stayOnTop = createControl<QCheckBox>(m_client, "1001");
    m_stayOnTop->setText(QStringLiteral("Stay on top"));
    m_stayOnTop->move(kMargin, kMargin + 34);
    m_stayOnTop->adjustSize();
    connect(m_stayOnTop, &QCheckBox::clicked, this, &CHarborlineDlg::OnStayOnTop);

    m_devicesHeader = createControl<QLabel>(m_client, "1002");
    m_devicesHeader->setText(QStringLiteral("Connected devices:"));
    // Top 73 and height 17 put the lower edge at 90, from which LayoutMainWindow() works out the
    // places of the list and the log.
    m_devicesHeader->setGeometry(kMargin, kMargin + 62, 360, 17);

    m_devicesList = createControl<QTreeWidget>(m_client, "1000");
    m_devicesList->setColumnCount(HubSettings::kColumnCount);
    m_devicesList->setHeaderLabels(kDeviceColumns);
    m_devicesList->setRootIsDecorated(false);
    m_devicesList->setUniformRowHeights(true);
    m_devicesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A stretched last column would take its width from the window, and OnDestroy() would then
    // save that width in place of the one the operator set.
    m_devicesList->header()->setStretchLastSection(false);
    m_devicesList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_logLabel = createControl<QLabel>(m_client, "1004");
    m_logLabel->setText(QStringLiteral("Log:"));

    m_logList = createControl<QListWidget>(m_client, "1003");
    m_logList->setUniformItemSizes(true);

    m_purgeStatus = createControl<QLabel>(m_client, "1029");

    m_close = createControl<QPushButton>(m_client, "2");
    m_close->setText(QStringLiteral("Close"));
    m_close->resize(kButtonSize);
    // Push buttons in a dialog are auto-default, so Enter could press one of them. It is turned
    // off for Close, Help and Start/Stop, so that a stray Enter neither closes the window nor
    // switches sending.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_help = createControl<QPushButton>(m_client, "1035");
    m_help->setText(QStringLiteral("Help"));
    m_help->resize(kButtonSize);
    m_help->setAutoDefault(false);
    connect(m_help, &QPushButton::clicked, this, &OpenOnlineHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &OpenOnlineHelp);

    m_startStop->setAutoDefault(false);
    // Installed last, when all controls exist, because each resize of m_client from here on moves
    // them.
    m_client->installEventFilter(this);
}

void CHarborlineDlg::OnInitDialog()
{
    setWindowTitle(kDisplayName + QStringLiteral(" v") + HubVersionText());
    setWindowIcon(SvgIcon(kHubIconResource));
    // This comes to 270 by 300 pixels.
    setMinimumSize(3 * kButtonSize.width(), 12 * kButtonSize.height());

    const HubSettings settings = m_hub.settings();
    // The default size goes first; a stored placement, if there is one, replaces it.
    resize(kInitialWindowSize);
    if (settings.window)
        RestorePlacement(*settings.window);
    for (int column = 0; column < HubSettings::kColumnCount; ++column)
        m_devicesList->setColumnWidth(column, settings.columnWidths[column]);

    // setChecked() does not emit clicked(), so OnStayOnTop() is not run and nothing is stored
    // back; the window flag therefore has to be applied by the next call.
    m_stayOnTop->setChecked(settings.stayOnTop);
    ApplyStayOnTop(settings.stayOnTop);

    connect(&m_hub, &HubController::reported, this, &CHarborlineDlg::showReport);
    // Queued, so the label is set from the window's event loop and not inside the emitting call,
    // whichever thread that call runs on.
    connect(&m_hub.purgeStatusLine(), &PurgeStatusLine::changed, m_purgeStatus, &QLabel::setText,
            Qt::QueuedConnection);
    UpdateMenuChecks();
    LayoutMainWindow();
    UpdateSendingStatus();
}

// As the system does with a stored placement: a window that would lie on no screen any more
// (a monitor was removed) keeps its size but opens where new windows open.
void CHarborlineDlg::RestorePlacement(const QRect& placement)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Any overlap with a screen's free area is enough. If the one screen left covers x 0 to 1919,
    // a window stored at x 1920 overlaps nothing, and just its size is used.
    const bool visible = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().intersects(placement);
    });
    if (visible)
        setGeometry(placement);
    else
        resize(placement.size());
}

void CHarborlineDlg::OnDestroy()
{
    m_hub.stop();
    std::array<int, HubSettings::kColumnCount> columnWidths{};
    for (int column = 0; column < HubSettings::kColumnCount; ++column)
        columnWidths[column] = m_devicesList->columnWidth(column);
    // For a maximized or minimized window the normal geometry is saved, so the next start opens at
    // the size it would have been restored to. Both calls leave out the window frame, as
    // setGeometry() in RestorePlacement() does, so the window does not creep by the height of its
    // title bar from run to run.
    m_hub.saveSettings(isMaximized() || isMinimized() ? normalGeometry() : geometry(), columnWidths);
}

// Watches m_client and not the dialog, because the places are worked out from m_client's size,
// which is already the new one when its resize event arrives. The event is passed on, so m_client
// still handles it.
bool CHarborlineDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        LayoutMainWindow();
    return QDialog::eventFilter(watched, event);
}

// Works from the bottom up: the buttons are fixed to the lower right corner, then the devices list
// and the log share the height between the header and the button row.
void CHarborlineDlg::LayoutMainWindow()
{
    // A call before the controls are created does nothing.
    if (!m_devicesList)
        return;
    const int m = kMargin;
    const int width = m_client->width();
    const int height = m_client->height();
    const int buttonHeight = m_close->height();

    m_help->move(width - m - m_help->width(), height - m - m_help->height());
    // Lines up the lower edges of the two buttons, even if their heights differ.
    m_close->move(m_help->x() - m - m_close->width(), m_help->y() + m_help->height() - buttonHeight);

    const QRect header = m_devicesHeader->geometry();
    const int headerBottom = header.top() + header.height();
    // Without the devices list the log label moves up to just below the header, at 90 + 11 = 101,
    // and the log takes the whole height.
    int labelTop = headerBottom + m;
    if (m_hub.settings().enableSyncService) {
        const int top = headerBottom + m / 2;
        // Halfway between the header's top and the end of the log area, so both lists get about
        // the same height. With a client height of 480 and buttons 25 high: bottom is (73 + 422) /
        // 2 = 247 and top is 95, so the devices list is 152 high; the log runs from 280 to 433,
        // which is 153.
        const int bottom = (header.top() + (height - (3 * m + buttonHeight))) / 2;
        // The lower bound of 0 keeps a very small window from giving negative sizes.
        m_devicesList->setGeometry(m, top, std::max(width - 2 * m, 0), std::max(bottom - top, 0));
        m_devicesList->show();
        labelTop = bottom + m;
    } else {
        m_devicesList->hide();
    }

    m_logLabel->setGeometry(m, labelTop, std::max(width - 2 * m, 0), header.height());
    const int logTop = labelTop + header.height() + m / 2;
    const int logBottom = height - (2 * m + buttonHeight);
    m_logList->setGeometry(m, logTop, std::max(width - 2 * m, 0), std::max(logBottom - logTop, 0));

    // Uses what is left beside Close. With a client width of 640, Close starts at 438, so the line
    // is 405 wide and ends 22 pixels before the button.
    m_purgeStatus->setGeometry(m, m_close->y(), std::max(m_close->x() - 2 * m - m, 0), buttonHeight);
    update();
}

void CHarborlineDlg::UpdateSendingStatus()
{
    const SendingStatus status = m_hub.currentSendingStatus();
    m_startStop->setText(status.buttonText);
    m_startStop->setEnabled(status.buttonEnabled);
    m_sendingStatus->setText(status.statusText);
}

// A report carries just what it has to say: an unset field leaves its control as it is, which is
// not the same as a field set to an empty text or list.
void CHarborlineDlg::showReport(const HubReport& report)
{
    if (!report.logLines.isEmpty()) {
        m_logList->addItems(report.logLines);
        // Making the newest row current scrolls the log to it; a report without log lines leaves
        // the operator's scroll position alone.
        m_logList->setCurrentRow(m_logList->count() - 1);
    }
    if (report.title && windowTitle() != *report.title)
        setWindowTitle(*report.title);
    if (report.logLabel)
        setTextIfChanged(m_logLabel, *report.logLabel);
    if (report.devices)
        RefreshDeviceList(*m_devicesList, *report.devices);
    if (report.devicesHeader)
        setTextIfChanged(m_devicesHeader, *report.devicesHeader);
}

void CHarborlineDlg::OnStartStopSending()
{
    m_hub.toggleSending();
    // showReport() does not touch the button or the sending text, so they are refreshed here.
    UpdateSendingStatus();
}

void CHarborlineDlg::OnStayOnTop()
{
    m_hub.setStayOnTop(m_stayOnTop->isChecked());
    ApplyStayOnTop(m_stayOnTop->isChecked());
}

void CHarborlineDlg::ApplyStayOnTop(bool onTop)
{
    // Setting the flag again would cost a needless change of the window.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    QWindow* window = windowHandle();
    if (!window) {
        // Not shown yet: the flag is taken when the window is created; keep the place and size.
        const QRect placement = geometry();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        setGeometry(placement);
        return;
    }
    // setWindowFlag() would re-create the window and hide it on the way, and a hidden dialog ends its
    // exec(); the window system is told directly instead, so the window stays where and as it is.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    // This changes just the flags the widget remembers, which the test at the top reads next time;
    // the call on the window handle makes the real change. Both are needed to keep the two in
    // step.
    overrideWindowFlags(flags);
    window->setFlags(flags);
}

void CHarborlineDlg::OnAppAbout()
{
    AboutInfo info{kDisplayName, HubVersionText()};
    info.icon = SvgIconPixmap(kHubIconResource, 64);
    CAboutDlg about(info, this);
    about.exec();
}

void CHarborlineDlg::OnPrinterSetup()
{
    const HubSettings shown = m_hub.settings();
    CPrinterSetupDialog dialog(PrinterSlots::Application(), shown.Printer2Filter, shown.Printer3Filter, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Events go on being handled while the dialog is open, so other settings may have changed
    // since the first copy. Taking a fresh copy and setting the two filters in it avoids writing
    // old values over them; the other dialogs do the same.
    HubSettings settings = m_hub.settings();
    settings.Printer2Filter = dialog.printer2Filter();
    settings.Printer3Filter = dialog.printer3Filter();
    m_hub.storeSettings(settings);
}

void CHarborlineDlg::OnEventInfo()
{
    const EventInfoValues shown = m_hub.eventInfoForEditing();
    CEventInfoDialog dialog(shown, this);
    // The controller gets the values the dialog opened with beside the edited ones, so it can
    // compare the two.
    if (dialog.exec() == QDialog::Accepted)
        m_hub.storeEditedEventInfo(shown, dialog.values());
}

void CHarborlineDlg::UpdateMenuChecks()
{
    const HubSettings settings = m_hub.settings();
    m_purgeSettings->setChecked(settings.purgeFiles);
    m_statusLogSettings->setChecked(settings.logStatusMsgs);
}

void CHarborlineDlg::OnPreferences()
{
    CPreferencesDialog dialog(m_hub.beginPreferences(), this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Called after a cancel too, with no settings, so each beginPreferences() gets its matching
    // end.
    m_hub.finishPreferences(accepted ? std::optional(dialog.settings()) : std::nullopt);
    UpdateSendingStatus();
    // The sync-service setting decides whether the devices list is shown, and it may have changed
    // just now.
    LayoutMainWindow();
}

void CHarborlineDlg::OnPurgeSettings()
{
    const HubSettings shown = m_hub.settings();
    CPurgeSettingsDialog dialog(PurgeSettingsValues{shown.purgeFiles, shown.purgeAgeInHours, shown.purgeBaseDir}, this);
    if (dialog.exec() == QDialog::Accepted) {
        HubSettings settings = m_hub.settings();
        settings.purgeFiles = dialog.values().purgeFiles;
        settings.purgeAgeInHours = dialog.values().purgeAgeInHours;
        settings.purgeBaseDir = dialog.values().purgeBaseDir;
        m_hub.storeSettings(settings);
    }
    // Outside the branch on purpose: after a cancel the click has still flipped the check mark.
    UpdateMenuChecks();
}

void CHarborlineDlg::OnStatusLogSettings()
{
    const HubSettings shown = m_hub.settings();
    CStatusLogSettingsDialog dialog(shown.logStatusMsgs, shown.statusLogPath, this);
    if (dialog.exec() == QDialog::Accepted) {
        HubSettings settings = m_hub.settings();
        settings.logStatusMsgs = dialog.logStatusMsgs();
        settings.statusLogPath = dialog.statusLogPath();
        m_hub.storeSettings(settings);
    }
    // Needed after a cancel too, as for the purge entry.
    UpdateMenuChecks();
}

// The report's folder goes back into its setting however the dialog ended.
void CHarborlineDlg::OnSharingLogs()
{
    CSharingLogsDialog dialog(m_hub.settings().sharingDir, this);
    dialog.exec();
    HubSettings settings = m_hub.settings();
    settings.sharingDir = dialog.baseFolder();
    m_hub.storeSettings(settings);
}

void CHarborlineDlg::OnSurveyData()
{
    const HubSettings shown = m_hub.settings();
    CSurveyDialog dialog(shown.surveyDir, shown.surveyIncludeQRStrings, this);
    // The result of exec() is not looked at: the folder and the QR string choice are kept however
    // the dialog was closed.
    dialog.exec();
    HubSettings settings = m_hub.settings();
    settings.surveyDir = dialog.baseFolder();
    settings.surveyIncludeQRStrings = dialog.includeQrStrings();
    m_hub.storeSettings(settings);
}

void CHarborlineDlg::OnStats()
{
    CStatsDialog dialog(m_hub.settings().statsDir, this);
    // As with the other reports, the folder is kept whatever exec() returns.
    dialog.exec();
    HubSettings settings = m_hub.settings();
    settings.statsDir = dialog.baseFolder();
    m_hub.storeSettings(settings);
}
