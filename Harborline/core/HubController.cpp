/*
 * Ties the shared hub state to the threads that work on it and to the registry. The constructor
 * publishes the stored settings in HubState; start() launches the timer thread before the workers,
 * and stop() ends them in the same order, so that one last log drain catches what the workers
 * wrote while finishing. Commands act by replacing the settings or the sending flag in HubState,
 * and some also write the registry. beginPreferences() and finishPreferences() belong together:
 * the first keeps the paused sending state in members for the second.
 */
#include "HubController.h"

#include "core/HubTimerSteps.h"
#include "crypto/StoredSecretCipher.h"
#include "core/HubVersionText.h"
#include "core/WindowTexts.h"
#include "eventinfo/EventInfoRegistry.h"
#include "link/AcceptThread.h"
#include "platform/RegistryKey.h"
#include "printing/PrintThread.h"
#include "printing/PrinterSlots.h"
#include "purge/PurgeStatusLine.h"
#include "purge/PurgeThread.h"
#include "sharing/SenderThread.h"
#include "text/ServiceHosts.h"

HubController::HubController(BroadcastAddresses broadcastAddresses, QObject* parent)
    : QObject(parent)
    , m_state(std::make_shared<HubState>(std::move(broadcastAddresses)))
    , m_purgeStatus(std::make_shared<PurgeStatusLine>())
    , m_workers(m_state)
    , m_steps(std::make_unique<HubTimerSteps>(m_state))
{
    m_timerThread.setObjectName(QStringLiteral("hub timer"));
    // Queued, so the report is emitted again on the controller's own thread and not on the timer
    // thread that produced it.
    connect(m_steps.get(), &HubTimerSteps::reported, this, &HubController::reported, Qt::QueuedConnection);
    loadSettings();
}

HubController::~HubController()
{
    stop();
}

const std::shared_ptr<HubState>& HubController::state() const
{
    return m_state;
}

HubSettings HubController::settings() const
{
    return m_state->Settings();
}

void HubController::loadSettings()
{
    // A settings file that cannot be read is set aside; the log says where it went.
    RegistryKey::setReporter([state = std::weak_ptr(m_state)](const QString& line) {
        // The reporter is set for the whole class and may outlive this controller, so it holds the
        // state weakly and drops lines that come later.
        if (const auto owner = state.lock())
            owner->AddLogLine(line);
    });
    HubSettings settings;
    // Without a key read() returns false: the defaults are published below and no printer settings
    // are loaded.
    if (settings.read(RegistryKey(HubSettings::kRegistryKey)))
        PrinterSlots::Application().LoadPrinterSettings(1);
    m_state->SetSettings(settings);
    ServiceHosts hosts = ServiceHosts::current();
    hosts.mapToAlternateViewer = settings.map2QuillonRavaz;
    ServiceHosts::setCurrent(hosts);
    m_state->SetSendingEnabled(settings.sendEmailsAndTextsAtStartup);
    // Called for its side effect: the sending rule may override the start-up flag just set.
    currentSendingStatus();
}

void HubController::start()
{
    // The flag is not cleared by stop(), so a controller runs once.
    if (m_started)
        return;
    m_started = true;
    m_steps->moveToThread(&m_timerThread);
    m_timerThread.start();
    // begin() must run on the timer thread, which will own the timer and sockets. Blocking means
    // they exist before the workers start; a call from the timer thread itself would deadlock.
    QMetaObject::invokeMethod(m_steps.get(), &HubTimerSteps::begin, Qt::BlockingQueuedConnection);

    m_state->AddLogLine(WindowTexts::kDisplayName + QStringLiteral(" v") + HubVersionText()
                        + QStringLiteral(" started"));
    startWorkerThreads();
}

void HubController::startWorkerThreads()
{
    // Set before any worker starts, because WaitWhileRunning() returns false at once while the
    // flag is clear.
    m_state->SetRunning(true);
    m_workers.Start(HubWorker::Accept, AcceptThread);
    m_workers.Start(HubWorker::Print, PrintThreadProc);
    m_workers.Start(HubWorker::Sender, SendEmailsAndTextsThread);
    m_workers.Start(HubWorker::Purge, [status = m_purgeStatus](const std::shared_ptr<HubState>& state) {
        PurgeThread(state, status);
    });
}

void HubController::stop()
{
    if (m_timerThread.isRunning()) {
        // The timer has to be deleted on its own thread, while that thread's event loop still
        // runs; hence end() before quit().
        QMetaObject::invokeMethod(m_steps.get(), &HubTimerSteps::end, Qt::BlockingQueuedConnection);
        m_timerThread.quit();
        m_timerThread.wait();
    }
    m_workers.Stop();
    // Runs on the caller's thread, which is possible only because the timer thread has ended by
    // now.
    m_steps->drainLog(m_state->Settings());
}

void HubController::saveSettings(const QRect& window, const std::array<int, HubSettings::kColumnCount>& columnWidths)
{
    // Works on a copy: the placement and widths go to the registry but not into the shared state.
    HubSettings settings = m_state->Settings();
    settings.window = window;
    settings.columnWidths = columnWidths;
    RegistryKey key(HubSettings::kRegistryKey);
    settings.write(key);
    key.sync();
}

void HubController::storeSettings(const HubSettings& settings)
{
    m_state->SetSettings(settings);
    RegistryKey key(HubSettings::kRegistryKey);
    settings.write(key);
    key.sync();
}

HubSettings HubController::beginPreferences()
{
    // Three copies are in play: the original switches go to members, a paused version to the
    // workers, and the original with readable secrets to the dialog. With emails on, texts off and
    // the flag on, the workers see all three off while the dialog still shows emails on.
    HubSettings shown = m_state->Settings();
    m_pausedSendEmails = shown.sendEmails;
    m_pausedSendTexts = shown.sendTexts;
    m_pausedSendingEnabled = m_state->SendingEnabled();

    HubSettings paused = shown;
    paused.sendEmails = false;
    paused.sendTexts = false;
    m_state->SetSettings(paused);
    m_state->SetSendingEnabled(false);

    shown.password = DecryptStoredSecret(shown.password);
    shown.emailPassword = DecryptStoredSecret(shown.emailPassword);
    shown.MmsTwilioAuthToken = DecryptStoredSecret(shown.MmsTwilioAuthToken);
    return shown;
}

void HubController::finishPreferences(const std::optional<HubSettings>& edited)
{
    // The edited settings bring their own email and text switches, so the remembered ones matter
    // only on Cancel.
    if (edited) {
        HubSettings settings = *edited;
        settings.password = EncryptStoredSecret(settings.password);
        settings.emailPassword = EncryptStoredSecret(settings.emailPassword);
        settings.MmsTwilioAuthToken = EncryptStoredSecret(settings.MmsTwilioAuthToken);
        storeSettings(settings);
    } else {
        // Starts from the current settings, so a change made meanwhile, such as setStayOnTop(),
        // survives Cancel. The secrets there were never deciphered.
        HubSettings settings = m_state->Settings();
        settings.sendEmails = m_pausedSendEmails;
        settings.sendTexts = m_pausedSendTexts;
        m_state->SetSettings(settings);
    }
    // Restored after the switches, so that the rule applied next judges the flag against their
    // final values.
    m_state->SetSendingEnabled(m_pausedSendingEnabled);
    currentSendingStatus();
}

PurgeStatusLine& HubController::purgeStatusLine() const
{
    return *m_purgeStatus;
}

SendingStatus HubController::currentSendingStatus()
{
    const HubSettings settings = m_state->Settings();
    const SendingStatus status = SendingStatus::of(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled());
    // Asking for the status also stores it, so the flag the workers share agrees with what the
    // window shows.
    m_state->SetSendingEnabled(status.sendingEnabled);
    return status;
}

void HubController::toggleSending()
{
    const HubSettings settings = m_state->Settings();
    m_state->SetSendingEnabled(
        SendingStatus::toggled(settings.sendEmails, settings.sendTexts, m_state->SendingEnabled()));
}

// Changes the shared settings only; the registry gets the value with the next write.
void HubController::setStayOnTop(bool onTop)
{
    HubSettings settings = m_state->Settings();
    settings.stayOnTop = onTop;
    m_state->SetSettings(settings);
}

EventInfoValues HubController::eventInfoForEditing()
{
    EventInfoValues values = EventInfoValues::current();
    RegistryKey key(EventInfoRegistry::kKeyPath);
    EventInfoRegistry::ReadEventInfo(key, values);
    EventInfoValues::setCurrent(values);
    return values;
}

void HubController::storeEditedEventInfo(const EventInfoValues& shown, const EventInfoValues& edited)
{
    EventInfoValues values = EventInfoValues::current();
    values.eventName = edited.eventName;
    values.eventStrings = edited.eventStrings;
    // Compared with what the dialog first showed, not with the current count. If it showed 10 and
    // prints have since raised it to 12, an untouched 10 leaves 12 in place, while a typed 0 is
    // stored.
    const bool counterChanged = edited.printCounter != shown.printCounter;
    if (counterChanged)
        values.printCounter = edited.printCounter;
    EventInfoValues::setCurrent(values);
    EventInfoRegistry::WriteEventInfo(values, counterChanged);
}
