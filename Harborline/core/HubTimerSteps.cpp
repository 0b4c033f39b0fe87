/*
 * Runs the hub's periodic work on the timer thread and reports just what is new. begin() creates
 * the timer, the discovery link and the registry key on that thread, and end() destroys them
 * there. Between the two, each tick takes one settings snapshot, passes it through the steps and
 * collects their results in a HubReport, which is emitted unless empty. drainLog() depends on none
 * of those objects, so it also works before begin() and after end().
 */
#include "HubTimerSteps.h"

#include "core/HubState.h"
#include "core/HubTemplates.h"
#include "core/HubVersionText.h"
#include "core/StatusLog.h"
#include "core/WindowTexts.h"
#include "eventinfo/EventInfoRegistry.h"
#include "link/DiscoveryLink.h"
#include "platform/RegistryKey.h"
#include "text/EventInfoValues.h"

#include <QDateTime>
#include <QTimer>

namespace {

// The text when it differs from the one last reported.
std::optional<QString> changed(QString& last, const QString& text)
{
    // The remembered texts start empty, so the first tick reports each text that is not empty.
    if (text == last)
        return std::nullopt;
    last = text;
    return text;
}

} // namespace

HubTimerSteps::HubTimerSteps(std::shared_ptr<HubState> state)
    : m_state(std::move(state))
{
}

HubTimerSteps::~HubTimerSteps() = default;

void HubTimerSteps::begin()
{
    const HubSettings settings = m_state->Settings();
    m_discovery = std::make_unique<DiscoveryLink>(
        AdapterScan::broadcastDestinations(m_state->BroadcastAddressList()), settings.rxPort);
    m_eventInfoKey = std::make_unique<RegistryKey>(EventInfoRegistry::kKeyPath);
    m_clock.start();

    // Created here and not in the constructor, so that it belongs to the thread its ticks run on.
    m_timer = new QTimer(this);
    m_timer->setInterval(kTimerIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const HubReport report = tick();
        if (!report.isEmpty())
            emit reported(report);
    });
    m_timer->start();
}

void HubTimerSteps::end()
{
    // The timer goes first, so no tick can reach the link or key once they are reset.
    delete m_timer;
    m_timer = nullptr;
    m_discovery.reset();
    m_eventInfoKey.reset();
}

HubReport HubTimerSteps::tick()
{
    const HubSettings settings = m_state->Settings();
    HubReport report;
    // Drained first, so a line logged by the broadcast at the end of this tick waits for the next
    // one.
    report.logLines = drainLog(settings);
    readEventInfo();
    report.title = changed(m_title, WindowTexts::title(HubVersionText(), ExpandHubTemplate(settings.serverName)));
    report.logLabel = changed(
        m_logLabel, WindowTexts::logLabel(m_state->Counters(), settings, EventInfoValues::current().printCounter));
    // Comes before the header, whose device count must include tablets heard from in this tick.
    receiveStatus(settings, report);
    report.devicesHeader = changed(
        m_devicesHeader, WindowTexts::devicesHeader(settings.enableSyncService, int(m_devices.clients().size())));
    m_discovery->BroadcastIfDue(settings, m_clock.elapsed(),
                                [this](const QString& line) { m_state->AddLogLine(line); });
    return report;
}

QStringList HubTimerSteps::drainLog(const HubSettings& settings)
{
    const QStringList lines = m_state->TakeLogLines();
    // With file logging off the lines still go back to the caller for display.
    if (lines.isEmpty() || !settings.logStatusMsgs)
        return lines;

    // The path is expanded for every line, so a date in the template starts a new file when it changes;
    // lines bound for the same file are written together.
    QString path;
    QStringList pending;
    for (const QString& line : lines) {
        const QString linePath = ExpandHubPath(settings.statusLogPath);
        // A changed path flushes the group so far: for paths A, A, B the loop writes two lines to
        // A, and the call after it writes the last to B.
        if (linePath != path && !pending.isEmpty()) {
            appendStatusLog(path, pending);
            pending.clear();
        }
        path = linePath;
        pending.append(line);
    }
    appendStatusLog(path, pending);
    return lines;
}

void HubTimerSteps::readEventInfo()
{
    // Repeated each tick so that changes others make in the key, such as the print counter, reach
    // the log label.
    EventInfoValues values = EventInfoValues::current();
    EventInfoRegistry::ReadEventInfo(*m_eventInfoKey, values);
    EventInfoValues::setCurrent(values);
}

void HubTimerSteps::receiveStatus(const HubSettings& settings, HubReport& report)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const bool changedTable = settings.enableSyncService && m_discovery->ReceiveStatus(settings, m_devices, now);
    // RefreshDue() stands first so that it is asked on every tick, even when the table changed.
    // With the sync service off nothing is received, but the periodic refresh goes on.
    if (m_discovery->RefreshDue(m_clock.elapsed()) || changedTable) {
        // Aged before copying, so the reported list shows the devices' state as of now.
        m_devices.Age(now);
        report.devices = m_devices.clients();
    }
}
