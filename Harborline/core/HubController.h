#pragma once

#include "HubReport.h"
#include "HubSettings.h"
#include "HubState.h"
#include "SendingStatus.h"
#include "WorkerThreads.h"
#include "text/EventInfoValues.h"

#include <QObject>
#include <QThread>

#include <memory>

class HubTimerSteps;
class PurgeStatusLine;

/**
 * The hub without its window: the settings, the state shared with the worker threads, the
 * workers themselves and the 100 ms timer steps, which run on a thread of their own. The
 * window shows what reported() brings and forwards the operator's commands here.
 *
 * Construction reads the settings; start() starts the timer thread and the workers, stop()
 * ends them (waiting about 2 s at most for the workers) and writes the last log lines.
 */
class HubController : public QObject
{
    Q_OBJECT

public:
    explicit HubController(BroadcastAddresses broadcastAddresses = {}, QObject* parent = nullptr);
    ~HubController() override;

    const std::shared_ptr<HubState>& state() const;
    HubSettings settings() const;

    /** Logs the start-up line, starts the timer thread and then the worker threads. */
    void start();
    /** Stops the timer thread and the workers; lines logged after the last tick still reach the status log. */
    void stop();
    /** Writes every setting back, with the window's placement and the devices list's column widths. */
    void saveSettings(const QRect& window, const std::array<int, HubSettings::kColumnCount>& columnWidths);
    /** Takes settings a dialog changed and writes them to the registry at once. */
    void storeSettings(const HubSettings& settings);

    /**
     * The settings as the Preferences dialog edits them, the hub password, the email password and
     * the auth token deciphered; email and text sending pause until finishPreferences().
     */
    HubSettings beginPreferences();
    /**
     * Ends the Preferences dialog: with edited settings (OK) the secrets are enciphered and the
     * settings stored at once; without (Cancel) sending goes back to what it was. In both cases the
     * sending flag is put back and the sending rule applied.
     */
    void finishPreferences(const std::optional<HubSettings>& edited);

    /** The purge thread's status line; connect to changed() through a queued connection. */
    PurgeStatusLine& purgeStatusLine() const;

    /** The Start/Stop button and sending status for the settings and the sending flag (which it may force off). */
    SendingStatus currentSendingStatus();
    /** The Start/Stop button was pressed. */
    void toggleSending();
    void setStayOnTop(bool onTop);

    /** The event info as the Event Info dialog shows it, read afresh from its key. */
    EventInfoValues eventInfoForEditing();
    /**
     * Stores what the dialog edited; the print counter only when the operator changed it, so that
     * prints counted by others while the dialog was open are not undone.
     */
    void storeEditedEventInfo(const EventInfoValues& shown, const EventInfoValues& edited);

signals:
    /** Queued from the timer thread after each tick that has something new. */
    void reported(const HubReport& report);

private:
    void loadSettings();
    void startWorkerThreads();

    std::shared_ptr<HubState> m_state;
    std::shared_ptr<PurgeStatusLine> m_purgeStatus;
    WorkerThreads m_workers;
    QThread m_timerThread;
    std::unique_ptr<HubTimerSteps> m_steps;
    bool m_started = false;
    // What sending was before the Preferences dialog paused it.
    bool m_pausedSendEmails = false;
    bool m_pausedSendTexts = false;
    bool m_pausedSendingEnabled = false;
};
