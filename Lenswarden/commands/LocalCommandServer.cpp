/*
 * Takes text commands over a local socket and emits each non-empty one as a signal; a blocking
 * client function sends them from another process. A new connection passes the user check in
 * accept, its bytes gather in m_pending until a zero byte comes, then answer replies, moves the
 * socket to m_answered and starts closing it. Both containers are keyed by socket and lose their
 * entry when the socket is destroyed.
 */
#include "commands/LocalCommandServer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kClientWaitMs = 5000;

} // namespace

CLocalCommandServer::CLocalCommandServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // The socket file is reachable by its owner only.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CLocalCommandServer::accept);
}

CLocalCommandServer::~CLocalCommandServer() = default;

QString CLocalCommandServer::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/lenswarden-commands");
}

bool CLocalCommandServer::listen(const QString& path, QString& error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only one copy of the program runs per user, so a socket found here is a former run's.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        error = m_server->errorString();
        return false;
    }
    return true;
}

void CLocalCommandServer::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The pointer serves only as a key here; without this removal a later socket at the same
        // address would count as already answered.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            m_pending.remove(socket);
            m_answered.remove(socket);
        });
        if (!fromThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them.
        read(socket);
    }
}

void CLocalCommandServer::read(QLocalSocket* socket)
{
    if (m_answered.contains(socket)) {
        socket->readAll();
        return;
    }
    QByteArray& pending = m_pending[socket];
    // Reads at most 4096 bytes in total: a text of 4095 bytes and its zero byte fit, while 4096
    // bytes without a zero are refused.
    pending.append(socket->read(kMaxCommandBytes + 1 - pending.size()));
    const qsizetype zero = pending.indexOf('\0');
    if (zero < 0) {
        if (pending.size() > kMaxCommandBytes)
            answer(socket, QByteArrayLiteral("The command is too long."));
        return;
    }
    // Copied before answer runs, since that removes the m_pending entry which pending refers to.
    const QString text = QString::fromUtf8(pending.left(zero));
    // The reply confirms receipt only, as it is written before the signal goes out; an empty
    // command also gets OK.
    answer(socket, QByteArrayLiteral("OK"));
    if (!text.isEmpty())
        emit touchCommand(text);
}

bool CLocalCommandServer::fromThisUser(QLocalSocket* socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel fills in the user of the connecting process; a failed query counts as another
    // user.
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::getuid();
}

void CLocalCommandServer::answer(QLocalSocket* socket, const QByteArray& text)
{
    // One command per client: whatever it sends after this is dropped.
    m_pending.remove(socket);
    m_answered.insert(socket);
    socket->write(text + QByteArray(1, '\0'));
    // Closing waits until the reply has been written.
    socket->disconnectFromServer();
}

bool SendLocalTouchCommand(const QString& path, const QString& text, QString& error)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > CLocalCommandServer::kMaxCommandBytes) {
        error = QStringLiteral("The command is longer than %1 bytes.").arg(CLocalCommandServer::kMaxCommandBytes);
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kClientWaitMs)) {
        const bool absent = socket.error() == QLocalSocket::ServerNotFoundError ||
                            socket.error() == QLocalSocket::ConnectionRefusedError;
        error = absent ? QStringLiteral("Lenswarden is not running.")
                       : QStringLiteral("Lenswarden cannot be reached: ") + socket.errorString();
        return false;
    }
    socket.write(bytes + QByteArray(1, '\0'));
    QByteArray reply;
    // The reply may come in pieces, and each wait has its own limit of 5000 ms; a timeout or a
    // disconnect ends the loop too.
    while (!reply.contains('\0') && socket.waitForReadyRead(kClientWaitMs))
        reply.append(socket.readAll());
    reply.append(socket.readAll());
    const qsizetype zero = reply.indexOf('\0');
    if (zero < 0) {
        error = QStringLiteral("Lenswarden did not answer.");
        return false;
    }
    if (reply.left(zero) != "OK") {
        error = QString::fromUtf8(reply.left(zero));
        return false;
    }
    return true;
}
