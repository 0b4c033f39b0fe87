#include "HarborlineDlg.h"

#include "OnlineHelp.h"
#include "app/VersionText.h"
#include "core/HubTemplates.h"
#include "core/SendingStatus.h"
#include "core/StatusLog.h"
#include "core/WindowTexts.h"
#include "ui/EventInfoDialog.h"
#include "eventinfo/EventInfoRegistry.h"
#include "link/AcceptThread.h"
#include "ui/DeviceListView.h"
#include "link/DiscoveryLink.h"
#include "platform/RegistryKey.h"
#include "sharing/SenderThread.h"
#include "text/EventInfoValues.h"
#include "text/ServiceHosts.h"
#include "ui/AboutDlg.h"

#include <QCheckBox>
#include <QDateTime>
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

#include <algorithm>

namespace {

// The margin is the devices list's left edge; the other fixed places follow it.
constexpr int kMargin = 11;
constexpr QSize kButtonSize{90, 25};
constexpr QSize kInitialWindowSize{640, 480};

const QStringList kDeviceColumns = {
    QStringLiteral("Name"),    QStringLiteral("IP Addr"), QStringLiteral("Status"),   QStringLiteral("Battery"),
    QStringLiteral("Storage"), QStringLiteral("Id"),      QStringLiteral("Username"),
};

template<typename Widget>
Widget* createControl(QWidget* parent, const char* id)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

CHarborlineDlg::CHarborlineDlg(BroadcastAddresses broadcastAddresses, QWidget* parent)
    : QDialog(parent)
    , m_state(std::make_shared<HubState>(std::move(broadcastAddresses)))
    , m_workers(m_state)
{
    setObjectName(QStringLiteral("102"));
    setSizeGripEnabled(true);

    auto* menuBar = new QMenuBar(this);
    CreateMenu(menuBar);
    m_client = new QWidget(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setMenuBar(menuBar);
    frame->addWidget(m_client);
    CreateControls();

    OnInitDialog();
}

CHarborlineDlg::~CHarborlineDlg()
{
    OnDestroy();
}

const std::shared_ptr<HubState>& CHarborlineDlg::State() const
{
    return m_state;
}

void CHarborlineDlg::CreateMenu(QMenuBar* menuBar)
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Event info..."), this, &CHarborlineDlg::OnEventInfo)
        ->setObjectName(QStringLiteral("32774"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QDialog::reject);
    exit->setObjectName(QStringLiteral("32771"));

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
    m_devicesHeader->setGeometry(kMargin, kMargin + 62, 360, 17);

    m_devicesList = createControl<QTreeWidget>(m_client, "1000");
    m_devicesList->setColumnCount(HubSettings::kColumnCount);
    m_devicesList->setHeaderLabels(kDeviceColumns);
    m_devicesList->setRootIsDecorated(false);
    m_devicesList->setUniformRowHeights(true);
    m_devicesList->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_help = createControl<QPushButton>(m_client, "1035");
    m_help->setText(QStringLiteral("Help"));
    m_help->resize(kButtonSize);
    m_help->setAutoDefault(false);
    connect(m_help, &QPushButton::clicked, this, &OpenOnlineHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &OpenOnlineHelp);

    m_startStop->setAutoDefault(false);
    m_client->installEventFilter(this);
}

void CHarborlineDlg::OnInitDialog()
{
    setWindowTitle(kDisplayName + QStringLiteral(" v") + HubVersionText());
    setMinimumSize(3 * kButtonSize.width(), 12 * kButtonSize.height());

    HubSettings settings;
    for (int column = 0; column < HubSettings::kColumnCount; ++column)
        m_devicesList->setColumnWidth(column, HubSettings::kDefaultColumnWidths[column]);

    resize(kInitialWindowSize);
    const RegistryKey key(HubSettings::kRegistryKey);
    if (settings.read(key)) {
        if (settings.window)
            RestorePlacement(*settings.window);
        for (int column = 0; column < HubSettings::kColumnCount; ++column)
            m_devicesList->setColumnWidth(column, settings.columnWidths[column]);
    }
    m_state->SetSettings(settings);
    ServiceHosts hosts = ServiceHosts::current();
    hosts.mapToAlternateViewer = settings.map2QuillonRavaz;
    ServiceHosts::setCurrent(hosts);
    m_state->SetSendingEnabled(settings.sendEmailsAndTextsAtStartup);

    m_stayOnTop->setChecked(settings.stayOnTop);
    ApplyStayOnTop(settings.stayOnTop);

    m_discovery = std::make_unique<DiscoveryLink>(
        AdapterScan::broadcastDestinations(m_state->BroadcastAddressList()), settings.rxPort);
    m_eventInfoKey = std::make_unique<RegistryKey>(EventInfoRegistry::kKeyPath);
    m_clock.start();

    m_timer.setInterval(kTimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CHarborlineDlg::OnTimer);
    m_timer.start();

    LayoutMainWindow();
    UpdateSendingStatus();

    m_state->AddLogLine(kDisplayName + QStringLiteral(" v") + HubVersionText() + QStringLiteral(" started"));
    StartWorkerThreads();
}

// As the system does with a stored placement: a window that would lie on no screen any more
// (a monitor was removed) keeps its size but opens where new windows open.
void CHarborlineDlg::RestorePlacement(const QRect& placement)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool visible = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().intersects(placement);
    });
    if (visible)
        setGeometry(placement);
    else
        resize(placement.size());
}

void CHarborlineDlg::StartWorkerThreads()
{
    m_state->SetRunning(true);
    m_workers.Start(HubWorker::Accept, AcceptThread);
    m_workers.Start(HubWorker::Print, IdleWorker);
    m_workers.Start(HubWorker::Sender, SendEmailsAndTextsThread);
    m_workers.Start(HubWorker::Purge, IdleWorker);
}

void CHarborlineDlg::OnDestroy()
{
    m_timer.stop();
    m_workers.Stop();
    // Lines the workers logged after the last tick still reach the status log.
    DrainLog(m_state->Settings());
    SaveSettings();
}

void CHarborlineDlg::SaveSettings()
{
    HubSettings settings = m_state->Settings();
    settings.window = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    for (int column = 0; column < HubSettings::kColumnCount; ++column)
        settings.columnWidths[column] = m_devicesList->columnWidth(column);
    RegistryKey key(HubSettings::kRegistryKey);
    settings.write(key);
    key.sync();
}

bool CHarborlineDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        LayoutMainWindow();
    return QDialog::eventFilter(watched, event);
}

void CHarborlineDlg::LayoutMainWindow()
{
    if (!m_devicesList)
        return;
    const int m = kMargin;
    const int width = m_client->width();
    const int height = m_client->height();
    const int buttonHeight = m_close->height();

    m_help->move(width - m - m_help->width(), height - m - m_help->height());
    m_close->move(m_help->x() - m - m_close->width(), m_help->y() + m_help->height() - buttonHeight);

    const QRect header = m_devicesHeader->geometry();
    const int headerBottom = header.top() + header.height();
    int labelTop = headerBottom + m;
    if (m_state->Settings().enableSyncService) {
        const int top = headerBottom + m / 2;
        const int bottom = (header.top() + (height - (3 * m + buttonHeight))) / 2;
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

    m_purgeStatus->setGeometry(m, m_close->y(), std::max(m_close->x() - 2 * m - m, 0), buttonHeight);
    update();
}

void CHarborlineDlg::UpdateSendingStatus()
{
    const HubSettings settings = m_state->Settings();
    const SendingStatus status =
        SendingStatus::For(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled());
    m_state->SetSendingEnabled(status.sendingEnabled);
    m_startStop->setText(status.buttonText);
    m_startStop->setEnabled(status.buttonEnabled);
    m_sendingStatus->setText(status.statusText);
}

void CHarborlineDlg::OnTimer()
{
    const HubSettings settings = m_state->Settings();
    DrainLog(settings);
    ReadEventInfo();
    UpdateTitle(settings);
    UpdateLogLabel(settings);
    ReceiveStatus(settings);
    UpdateDevicesHeader(settings);
    BroadcastIfDue(settings);
}

void CHarborlineDlg::DrainLog(const HubSettings& settings)
{
    const QStringList lines = m_state->TakeLogLines();
    if (lines.isEmpty())
        return;
    m_logList->addItems(lines);
    m_logList->setCurrentRow(m_logList->count() - 1);
    if (!settings.logStatusMsgs)
        return;

    // The path is expanded for every line, so a date in the template starts a new file when it changes;
    // lines bound for the same file are written together.
    QString path;
    QStringList pending;
    for (const QString& line : lines) {
        const QString linePath = ExpandHubPath(settings.statusLogPath);
        if (linePath != path && !pending.isEmpty()) {
            AppendStatusLog(path, pending);
            pending.clear();
        }
        path = linePath;
        pending.append(line);
    }
    AppendStatusLog(path, pending);
}

void CHarborlineDlg::UpdateTitle(const HubSettings& settings)
{
    const QString title = WindowTexts::title(HubVersionText(), ExpandHubTemplate(settings.serverName));
    if (windowTitle() != title)
        setWindowTitle(title);
}

void CHarborlineDlg::UpdateLogLabel(const HubSettings& settings)
{
    const int printCounter = EventInfoValues::current().printCounter;
    setTextIfChanged(m_logLabel, WindowTexts::logLabel(m_state->Counters(), settings, printCounter));
}

void CHarborlineDlg::UpdateDevicesHeader(const HubSettings& settings)
{
    setTextIfChanged(m_devicesHeader,
                     WindowTexts::devicesHeader(settings.enableSyncService, m_devicesList->topLevelItemCount()));
}

void CHarborlineDlg::OnStartStopSending()
{
    const HubSettings settings = m_state->Settings();
    m_state->SetSendingEnabled(
        SendingStatus::Toggled(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled()));
    UpdateSendingStatus();
}

void CHarborlineDlg::OnStayOnTop()
{
    HubSettings settings = m_state->Settings();
    settings.stayOnTop = m_stayOnTop->isChecked();
    m_state->SetSettings(settings);
    ApplyStayOnTop(settings.stayOnTop);
}

void CHarborlineDlg::ApplyStayOnTop(bool onTop)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flag re-creates the window; keep its place and size.
    const bool visible = isVisible();
    const QRect placement = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    setGeometry(placement);
    if (visible)
        show();
}

void CHarborlineDlg::OnAppAbout()
{
    CAboutDlg about(AboutInfo{kDisplayName, HubVersionText()}, this);
    about.exec();
}

void CHarborlineDlg::ReadEventInfo()
{
    EventInfoValues values = EventInfoValues::current();
    EventInfoRegistry::ReadEventInfo(*m_eventInfoKey, values);
    EventInfoValues::setCurrent(values);
}

void CHarborlineDlg::ReceiveStatus(const HubSettings& settings)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const bool changed = settings.enableSyncService && m_discovery->ReceiveStatus(settings, m_devices, now);
    if (m_discovery->RefreshDue(m_clock.elapsed()) || changed)
        RefreshDeviceList(*m_devicesList, m_devices, now);
}

void CHarborlineDlg::BroadcastIfDue(const HubSettings& settings)
{
    m_discovery->BroadcastIfDue(settings, m_clock.elapsed(), [this](const QString& line) { m_state->AddLogLine(line); });
}

void CHarborlineDlg::OnEventInfo()
{
    ReadEventInfo();
    const EventInfoValues shown = EventInfoValues::current();
    CEventInfoDialog dialog(shown, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    EventInfoValues values = EventInfoValues::current();
    const EventInfoValues edited = dialog.values();
    values.eventName = edited.eventName;
    values.eventStrings = edited.eventStrings;
    const bool counterChanged = edited.printCounter != shown.printCounter;
    if (counterChanged)
        values.printCounter = edited.printCounter;
    EventInfoValues::setCurrent(values);
    EventInfoRegistry::WriteEventInfo(values, counterChanged);
}
