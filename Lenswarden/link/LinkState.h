#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <utility>

/**
 * What the window and the tablet-link worker share under the window lock: the run and
 * alive flags, whether a tablet is connected, the one pending command, and the tablet's
 * touchscreen actions. Both sides hold it by shared ownership.
 */
class CLinkState
{
public:
    bool isRunning() const;
    void setRunning(bool running);
    bool isAlive() const;
    void setAlive(bool alive);
    bool hasConnection() const;
    void setConnection(bool connected);
    /** The TCP port the link listens on; 0 while it does not. */
    quint16 listeningPort() const;
    void setListeningPort(quint16 port);

    /** Replaces the command not yet sent; dropped while no tablet is connected. */
    void QueueCommand(const QString& text, bool mustBeDefined);
    /** The pending command (text and mustBeDefined), which is emptied. */
    std::pair<QString, bool> TakeQueuedCommand();
    bool hasQueuedCommand() const;

    void UpdateTouchscreenActions(const QStringList& actions);
    QStringList touchscreenActions() const;
    /** The list when it changed since last asked, in one lock turn with clearing the changed flag. */
    std::optional<QStringList> takeChangedActions();

    // What the tablet reported last; kept when a report lacks it and when the tablet goes.
    QString signedInAs() const;
    void setSignedInAs(const QString& value);
    QString dropboxAccount() const;
    void setDropboxAccount(const QString& value);
    QString tabletStatus() const;
    void setTabletStatus(const QString& value);

    /** Seconds since 1970 at which the last screenshot arrived; 0 before the first. */
    qint64 lastScreenshotTime() const;
    void setLastScreenshotTime(qint64 value);

private:
    mutable std::mutex m_lock;
    bool m_running = false;
    bool m_alive = false;
    bool m_connection = false;
    quint16 m_listeningPort = 0;
    QString m_command;
    bool m_mustBeDefined = false;
    QStringList m_actions;
    bool m_actionsChanged = false;
    QString m_signedInAs;
    QString m_dropboxAccount;
    QString m_tabletStatus;
    qint64 m_lastScreenshotTime = 0;
};
