#include "HubController.h"

#include "app/VersionText.h"
#include "core/HubTimerSteps.h"
#include "core/WindowTexts.h"
#include "eventinfo/EventInfoRegistry.h"
#include "link/AcceptThread.h"
#include "platform/RegistryKey.h"
#include "text/ServiceHosts.h"

HubController::HubController(BroadcastAddresses broadcastAddresses, QObject* parent)
    : QObject(parent)
    , m_state(std::make_shared<HubState>(std::move(broadcastAddresses)))
    , m_workers(m_state)
    , m_steps(std::make_unique<HubTimerSteps>(m_state))
{
    m_timerThread.setObjectName(QStringLiteral("hub timer"));
    connect(m_steps.get(), &HubTimerSteps::reported, this, &HubController::reported, Qt::QueuedConnection);
    LoadSettings();
}

HubController::~HubController()
{
    Stop();
}

const std::shared_ptr<HubState>& HubController::State() const
{
    return m_state;
}

HubSettings HubController::Settings() const
{
    return m_state->Settings();
}

void HubController::LoadSettings()
{
    HubSettings settings;
    settings.read(RegistryKey(HubSettings::kRegistryKey));
    m_state->SetSettings(settings);
    ServiceHosts hosts = ServiceHosts::current();
    hosts.mapToAlternateViewer = settings.map2QuillonRavaz;
    ServiceHosts::setCurrent(hosts);
    m_state->SetSendingEnabled(settings.sendEmailsAndTextsAtStartup);
    CurrentSendingStatus();
}

void HubController::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_steps->moveToThread(&m_timerThread);
    m_timerThread.start();
    QMetaObject::invokeMethod(m_steps.get(), &HubTimerSteps::Begin, Qt::BlockingQueuedConnection);

    m_state->AddLogLine(WindowTexts::kDisplayName + QStringLiteral(" v") + HubVersionText()
                        + QStringLiteral(" started"));
    StartWorkerThreads();
}

void HubController::StartWorkerThreads()
{
    m_state->SetRunning(true);
    m_workers.Start(HubWorker::Accept, AcceptThread);
    m_workers.Start(HubWorker::Print, IdleWorker);
    m_workers.Start(HubWorker::Sender, IdleWorker);
    m_workers.Start(HubWorker::Purge, IdleWorker);
}

void HubController::Stop()
{
    if (m_timerThread.isRunning()) {
        QMetaObject::invokeMethod(m_steps.get(), &HubTimerSteps::End, Qt::BlockingQueuedConnection);
        m_timerThread.quit();
        m_timerThread.wait();
    }
    m_workers.Stop();
    m_steps->DrainLog(m_state->Settings());
}

void HubController::SaveSettings(const QRect& window, const std::array<int, HubSettings::kColumnCount>& columnWidths)
{
    HubSettings settings = m_state->Settings();
    settings.window = window;
    settings.columnWidths = columnWidths;
    RegistryKey key(HubSettings::kRegistryKey);
    settings.write(key);
    key.sync();
}

SendingStatus HubController::CurrentSendingStatus()
{
    const HubSettings settings = m_state->Settings();
    const SendingStatus status = SendingStatus::For(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled());
    m_state->SetSendingEnabled(status.sendingEnabled);
    return status;
}

void HubController::ToggleSending()
{
    const HubSettings settings = m_state->Settings();
    m_state->SetSendingEnabled(
        SendingStatus::Toggled(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled()));
}

void HubController::SetStayOnTop(bool onTop)
{
    HubSettings settings = m_state->Settings();
    settings.stayOnTop = onTop;
    m_state->SetSettings(settings);
}

EventInfoValues HubController::EventInfoForEditing()
{
    EventInfoValues values = EventInfoValues::current();
    RegistryKey key(EventInfoRegistry::kKeyPath);
    EventInfoRegistry::ReadEventInfo(key, values);
    EventInfoValues::setCurrent(values);
    return values;
}

void HubController::StoreEditedEventInfo(const EventInfoValues& shown, const EventInfoValues& edited)
{
    EventInfoValues values = EventInfoValues::current();
    values.eventName = edited.eventName;
    values.eventStrings = edited.eventStrings;
    const bool counterChanged = edited.printCounter != shown.printCounter;
    if (counterChanged)
        values.printCounter = edited.printCounter;
    EventInfoValues::setCurrent(values);
    EventInfoRegistry::WriteEventInfo(values, counterChanged);
}
