/*
 * Keeps the link's state behind one mutex so that threads can share it, each method locking it
 * once and the getters returning copies. Two calls in a row are therefore not one step; where
 * reading and clearing belong together, a single take method does both. Commands wait in a single
 * slot that is filled only while a connection is set, and the touchscreen actions carry a flag
 * that says a change is still to be collected.
 */
#include "link/LinkState.h"

#include "core/Log.h"
#include "link/LogMasking.h"

bool CLinkState::isRunning() const
{
    std::lock_guard lock(m_lock);
    return m_running;
}

void CLinkState::setRunning(bool running)
{
    std::lock_guard lock(m_lock);
    m_running = running;
}

bool CLinkState::isAlive() const
{
    std::lock_guard lock(m_lock);
    return m_alive;
}

void CLinkState::setAlive(bool alive)
{
    std::lock_guard lock(m_lock);
    m_alive = alive;
}

bool CLinkState::hasConnection() const
{
    std::lock_guard lock(m_lock);
    return m_connection;
}

void CLinkState::setConnection(bool connected)
{
    std::lock_guard lock(m_lock);
    m_connection = connected;
    // A command meant for the tablet that went away must not reach the next one.
    if (!connected)
        m_command.clear();
}

quint16 CLinkState::listeningPort() const
{
    std::lock_guard lock(m_lock);
    return m_listeningPort;
}

void CLinkState::setListeningPort(quint16 port)
{
    std::lock_guard lock(m_lock);
    m_listeningPort = port;
}

void CLinkState::QueueCommand(const QString& text, bool mustBeDefined)
{
    // Traced before the lock is taken, so log output does not hold up other callers; a command
    // dropped below is traced too.
    DebugTrace(QStringLiteral("QueueCommand: ") + MaskSecretsForLog(text));
    std::lock_guard lock(m_lock);
    if (!m_connection)
        return;
    // There is one slot: a second command queued before the first is taken replaces it.
    m_command = text;
    m_mustBeDefined = mustBeDefined;
}

std::pair<QString, bool> CLinkState::TakeQueuedCommand()
{
    std::lock_guard lock(m_lock);
    // An empty text means nothing is waiting, and the flag beside it then has no meaning.
    std::pair<QString, bool> command{m_command, m_mustBeDefined};
    m_command.clear();
    return command;
}

bool CLinkState::hasQueuedCommand() const
{
    std::lock_guard lock(m_lock);
    return !m_command.isEmpty();
}

void CLinkState::UpdateTouchscreenActions(const QStringList& actions)
{
    std::lock_guard lock(m_lock);
    // An equal list raises no flag, but a raised one stays: going from A to B and back to A before
    // a take still reports A.
    if (m_actionsChanged || actions != m_actions) {
        m_actions = actions;
        m_actionsChanged = true;
    }
}

QStringList CLinkState::touchscreenActions() const
{
    std::lock_guard lock(m_lock);
    return m_actions;
}

std::optional<QStringList> CLinkState::takeChangedActions()
{
    std::lock_guard lock(m_lock);
    // Clears the flag as it reads it, so one change is handed out once.
    if (!std::exchange(m_actionsChanged, false))
        return std::nullopt;
    return m_actions;
}

QString CLinkState::signedInAs() const
{
    std::lock_guard lock(m_lock);
    return m_signedInAs;
}

void CLinkState::setSignedInAs(const QString& value)
{
    std::lock_guard lock(m_lock);
    m_signedInAs = value;
}

QString CLinkState::dropboxAccount() const
{
    std::lock_guard lock(m_lock);
    return m_dropboxAccount;
}

void CLinkState::setDropboxAccount(const QString& value)
{
    std::lock_guard lock(m_lock);
    m_dropboxAccount = value;
}

QString CLinkState::tabletStatus() const
{
    std::lock_guard lock(m_lock);
    return m_tabletStatus;
}

void CLinkState::setTabletStatus(const QString& value)
{
    std::lock_guard lock(m_lock);
    m_tabletStatus = value;
}

qint64 CLinkState::lastScreenshotTime() const
{
    std::lock_guard lock(m_lock);
    return m_lastScreenshotTime;
}

void CLinkState::setLastScreenshotTime(qint64 value)
{
    std::lock_guard lock(m_lock);
    m_lastScreenshotTime = value;
}
