#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QLocalServer;
class QLocalSocket;

/**
 * Touch commands from other programs of the same user, through a local socket in the user's
 * runtime folder. A client sends the command's UTF-8 text and one zero byte; it is answered
 * "OK", or an error text, with one zero byte. Texts of 4096 bytes or more are refused, and so
 * is any client of another user.
 */
class CLocalCommandServer : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxCommandBytes = 4095;

    explicit CLocalCommandServer(QObject* parent = nullptr);
    ~CLocalCommandServer() override;

    /** The socket's place for this user: "lenswarden-commands" in the runtime folder. */
    static QString defaultPath();

    /** Listens at path, replacing a socket a former run left there; false with the reason in error. */
    bool listen(const QString& path, QString& error);

signals:
    /** A client sent this command (not empty). */
    void touchCommand(const QString& text);

private:
    void accept();
    void read(QLocalSocket* socket);
    static bool fromThisUser(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QByteArray& text);

    QLocalServer* m_server;
    // What each client sent so far, until its zero byte.
    QHash<QLocalSocket*, QByteArray> m_pending;
    QSet<QLocalSocket*> m_answered;
};

/** Sends a touch command to the running program; false with the reason in error. */
bool SendLocalTouchCommand(const QString& path, const QString& text, QString& error);
