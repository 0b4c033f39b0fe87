/*
 * Runs one exchange from first byte to closed socket. The receiving step pumps socket bytes into a
 * stream parser whose callbacks send the file data to a spool, and a completed message goes on to
 * be checked and stored. Failures travel back as plain texts, and the same text is logged and sent
 * to the peer; "OK" stands for success. The spool lives as long as the receiving step, so storing
 * must move the file out before that step returns.
 */
#include "link/FileReceiver.h"

#include "fs/ConfinedFolder.h"
#include "fs/SafePath.h"
#include "link/FileDataSpool.h"
#include "link/FileMessageStream.h"
#include "link/DownloadPath.h"
#include "link/PasswordProof.h"
#include "net/NetworkText.h"
#include "net/ReceiveDeadline.h"
#include "text/PlaceholderTokens.h"
#include "text/Windows1252.h"

#include <QFile>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <pugixml.hpp>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kReadChunk = 256 * 1024;
constexpr int kDrainMs = 1000;

// What the log shows of a command that could not be started.
constexpr int kCommandNotStarted = 2;

// The folder part below the tablet's folder without empty and "." levels; false for "..".
bool cleanFolderPart(const QString& folderPart, QString& cleaned)
{
    // "a//./b/" gives "a/b/". A ".." is refused even where it would stay inside, as in "a/../b".
    QStringList kept;
    for (const QString& level : folderPart.split(u'/', Qt::SkipEmptyParts)) {
        if (level == u"..")
            return false;
        if (level != u".")
            kept.append(level);
    }
    // The closing "/" lets the caller append a file name directly; with no levels left the result
    // is empty, so no leading "/" appears.
    cleaned = kept.isEmpty() ? QString() : kept.join(u'/') + u'/';
    return true;
}

// The folder's path for texts, ending in "/".
QString joinedFolder(const QString& root, const QStringList& levels)
{
    QString folder = root.endsWith(u'/') ? root : root + u'/';
    for (const QString& level : levels)
        folder += level + u'/';
    return folder;
}

} // namespace

FileReceiver::FileReceiver(FileReceiverSettings settings, FileReceiverSinks sinks)
    : m_settings(std::move(settings))
    , m_sinks(std::move(sinks))
{
}

// Whatever is thrown while receiving or storing becomes a reply text, so the peer still gets an
// answer and the socket is still closed. "OK" is not logged here because store() has already
// logged the download.
void FileReceiver::ReceiveFileConnection(QTcpSocket& socket)
{
    QString text;
    try {
        text = receive(socket);
    } catch (...) {
        text = QStringLiteral("Unexpected error receiving file");
    }
    text = ReplyText(text);
    if (text != u"OK")
        m_sinks.addLogLine(text);
    reply(socket, text);
}

QString FileReceiver::receive(QTcpSocket& socket)
{
    // Caps what Qt buffers at two chunks (512 KiB). When the buffer is full, TCP flow control
    // holds the sender back, so memory stays bounded for large files.
    socket.setReadBufferSize(2 * kReadChunk);
    FileDataSpool spool(m_settings.spoolFolder);
    // The callbacks hold references to the spool, so it has to be declared before the stream and
    // outlive it.
    FileMessageStream stream({[&spool] { spool.restart(); },
                              [&spool](const char* chars, qsizetype length) { spool.append(chars, length); }},
                             kMaxHeldBytes);
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    qint64 received = 0;
    bool tooLarge = false;
    ReceiveDeadline deadline(kMaxPauses * kPauseMs, kRateGraceMs, kMinBytesPerSecond);
    while (!deadline.expired()) {
        // Waits for one pause or the time left, whichever is shorter, so the loop gets back to the
        // deadline check promptly.
        const int waitMs = int(std::min<qint64>(kPauseMs, deadline.remainingMs()));
        // Buffered bytes are looked for first because waitForReadyRead() waits for new ones. This
        // also lets the rest of a message be read after the peer has closed; the connection state
        // counts only once nothing is left.
        if (socket.bytesAvailable() <= 0 && !socket.waitForReadyRead(waitMs)) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        const qint64 count = socket.read(chunk.data(), chunk.size());
        if (count <= 0) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        deadline.received(count);
        received += count;
        // Counts raw bytes, JSON syntax and "data" included, before they are parsed. A message of
        // exactly the maximum size still passes.
        if (received > m_settings.maxMessageBytes) {
            tooLarge = true;
            break;
        }
        if (stream.feed(QByteArrayView(chunk.constData(), count)) != FileMessageStream::State::Incomplete)
            break;
    }

    if (tooLarge || stream.state() == FileMessageStream::State::TooLarge) {
        // The shift turns bytes into units of 1024 * 1024: the default of 4 << 30 bytes shows as
        // 4096.
        return QStringLiteral("Message too large: more than %1 MB").arg(m_settings.maxMessageBytes >> 20);
    }
    if (received == 0)
        return QStringLiteral("Empty message received");
    // A syntax error, a lost connection and an expired deadline all end here with the same text.
    if (stream.state() != FileMessageStream::State::Complete) {
        return QStringLiteral("Incomplete message received: msg type missing");
    }
    return store(stream, spool);
}

// The checks run in a fixed order, and the first that fails decides the reply. Nothing is created
// below the download root until the fields, path, password, checksum and spool have all passed.
QString FileReceiver::store(const FileMessageStream& message, FileDataSpool& data)
{
    if (!message.hasMsg())
        return QStringLiteral("Incomplete message received: msg type missing");
    const QString msg = message.msg();
    if (msg != u"FILE")
        return QStringLiteral("Invalid message: ") + msg;
    const QString name = message.name();
    const QString id = message.id();
    const QString path = message.path();
    const QString md5 = message.md5();
    const QString incomplete = QStringLiteral("Incomplete message received, msg=") + msg;
    if (name.isEmpty())
        return incomplete + QStringLiteral(", name field missing");
    if (id.isEmpty())
        return incomplete + QStringLiteral(", id field missing");
    if (path.isEmpty())
        return incomplete + QStringLiteral(", path field missing");
    if (md5.isEmpty())
        return incomplete + QStringLiteral(", chksum field missing");
    if (message.dataLength() == 0)
        return incomplete + QStringLiteral(", data field missing");

    // Brings Windows paths to one form: "C:\Photos\a.JPG" becomes "C:/Photos/a.JPG", then
    // "/Photos/a.JPG". The drive must go before the path is split, or "C:" would count as a folder
    // level.
    QString relative = path;
    relative.replace(u'\\', u'/');
    if (relative.size() >= 2 && relative.at(1) == u':' && relative.at(0).isLetter())
        relative.remove(0, 2);
    // Without a slash the index is -1, so the whole text is the file name and the folder part is
    // empty.
    const qsizetype slash = relative.lastIndexOf(u'/');
    const QString fileName = relative.mid(slash + 1);
    // The last dot counts, in lower case: "a.b.JPG" gives ".jpg". A name without a dot gives an
    // empty extension, which is not in the list and is refused.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot).toLower() : QString();
    static const QStringList kAccepted = {QStringLiteral(".xml"), QStringLiteral(".jpg"), QStringLiteral(".gif"),
                                          QStringLiteral(".mp4"), QStringLiteral(".txt")};
    if (!kAccepted.contains(extension))
        return QStringLiteral("ERROR: only XML, JPEG, GIF, MP4 and TXT files allowed, path: ") + path;
    const QString outsideFolder = QStringLiteral("ERROR: folders above the tablet's folder are not allowed, path: ") + path;
    QString folderPart;
    if (!cleanFolderPart(relative.left(slash + 1), folderPart))
        return outsideFolder;

    // The proof includes the MD5 the message claims, and the checksum test below holds the
    // received bytes to that same MD5. A proof therefore fits only the content it was made for,
    // which is why both tests are needed.
    if (!m_settings.password.isEmpty() && !ProofMatches(ExpectedProof(m_settings.password, md5), message.key()))
        return QStringLiteral("Incorrect password downloading ") + path + QStringLiteral(" from ") + name;
    if (!data.finish())
        return QStringLiteral("Error reading file data");
    // An exact comparison, letter case included, unlike that of the proof.
    if (data.md5Hex() != md5)
        return QStringLiteral("Checksum error downloading ") + path + QStringLiteral(" from ") + name;

    // The levels below the download root: the template's tablet folders, then the path's.
    const std::optional<QStringList> below = SafePathSegments(SanitizeFilePath(folderPart + fileName));
    QString tabletFolders;
    const DownloadFolder download = SplitDownloadPath(m_settings.downloadDir, name, id, path);
    if (!below || !cleanFolderPart(download.below, tabletFolders))
        return outsideFolder;
    // With tablet folders "T/" and a path of "a/x.jpg" the levels are T, a, x.jpg; taking the last
    // leaves T, a as folders and x.jpg as the stored name.
    QStringList levels = tabletFolders.split(u'/', Qt::SkipEmptyParts) + *below;
    const QString storedName = levels.takeLast();
    const QString folder = joinedFolder(download.root, levels);
    const QString target = folder + storedName;

    const QString from = path + QStringLiteral(" from ") + name + QStringLiteral(" to ") + target;
    // Spool write errors are reported only now because the text names the target, which has just
    // been worked out.
    if (!data.writeOk())
        return QStringLiteral("Error writing ") + from;
    // Nothing is made for a path that the file system cannot hold.
    if (!ConfinedFolder::fits(download.root, levels))
        return QStringLiteral("Error creating folder: ") + folder;
    if (!ConfinedFolder::fits(download.root, levels, storedName))
        return QStringLiteral("Error saving ") + from;
    // Creates missing folders and keeps the opened folder, so the move and the later XML read go
    // through it and do not resolve the path text again.
    ConfinedFolder stored = ConfinedFolder::openRoot(download.root, true).below(levels, true);
    if (!stored.isOpen())
        return QStringLiteral("Error creating folder: ") + folder;
    const ConfinedFolder::Move moved = moveIntoPlace(data, stored, storedName);
    if (moved != ConfinedFolder::Move::Done) {
        // A failed move must not leave behind empty folders that were made just for this file.
        stored.removeCreatedFolders();
        const bool shortWrite = moved == ConfinedFolder::Move::ShortWrite;
        return (shortWrite ? QStringLiteral("Error writing ") : QStringLiteral("Error saving ")) + from;
    }
    m_sinks.addLogLine(QStringLiteral("Downloaded ") + path + QStringLiteral(" from ") + name + QStringLiteral(" -> ")
                       + target);

    QString reply = QStringLiteral("OK");
    // From here on the file is stored and stays, even if the reply turns into an error. An XML
    // file that cannot be read changes the reply and so also keeps the command from running.
    if (extension == u".xml" && m_settings.print)
        queueIfPhotoSummary(stored, storedName, target, reply);
    if (reply == u"OK" && m_settings.runCommandOnDownloadedFiles)
        runCommand(name, id, target);
    return reply;
}

ConfinedFolder::Move FileReceiver::moveIntoPlace(FileDataSpool& data, const ConfinedFolder& folder, const QString& name)
{
    const QString spooled = data.fileName();
    // Set while the file is still in the spool, so it already has these permissions when it
    // appears under its final name.
    QFile::setPermissions(spooled, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const ConfinedFolder::Move moved = folder.moveFileIn(spooled, name);
    // The spool gives up the file only after a successful move; after a failure it is still
    // responsible for it.
    if (moved == ConfinedFolder::Move::Done)
        data.release();
    return moved;
}

void FileReceiver::queueIfPhotoSummary(const ConfinedFolder& folder, const QString& name, const QString& file,
                                       QString& reply)
{
    // Read through the folder it was stored in, like the store itself.
    QFile stored;
    const int fd = folder.openForReading(name);
    pugi::xml_document document;
    // Once open() succeeds, AutoCloseHandle makes the QFile close the descriptor. If it fails, the
    // descriptor is still ours and has to be closed by hand.
    if (fd < 0 || !stored.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        reply = QStringLiteral("Unable to read XML file: ") + file;
        return;
    }
    const QByteArray text = stored.readAll();
    if (!document.load_buffer(text.constData(), size_t(text.size()))) {
        reply = QStringLiteral("Unable to read XML file: ") + file;
        return;
    }
    const pugi::xml_node root = document.document_element();
    // Well-formed XML with another root, or without that child, is no error: it is just not queued
    // and the reply stays "OK".
    if (std::string_view(root.name()) == "quillon_systems_photobooth" && root.child("photo_information"))
        m_sinks.queuePrintJob(file);
}

void FileReceiver::runCommand(const QString& name, const QString& id, const QString& file)
{
    TokenMap map;
    BuildTokenMap(map);
    map.insertLiteral(QStringLiteral("{ipadName}"), name);
    map.insertLiteral(QStringLiteral("{ipadId}"), id);
    CommandLine command = CommandLine::expand(m_settings.cmdline, map);
    if (command.isEmpty())
        return;
    // Appended after expansion, so braces in a file path are not taken for tokens, and the path
    // stays one argument even with spaces in it.
    command.arguments.append(file);
    // The outcome only reaches the log; the tablet is told "OK" even when the command could not be
    // started.
    const CommandResult result = m_sinks.runCommand(command);
    if (result.started)
        m_sinks.addLogLine(QStringLiteral("Running command: ") + command.displayText());
    else
        m_sinks.addLogLine(QStringLiteral("Error %1 running editor command:\n").arg(kCommandNotStarted)
                           + command.displayText());
}

void FileReceiver::reply(QTcpSocket& socket, const QString& text)
{
    QByteArray bytes = ToWindows1252(text);
    bytes.append('\0');
    socket.write(bytes);
    // The 2 seconds apply to each wait, not to the whole reply; a wait without progress ends the
    // loop.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
    }
    if (socket.state() == QAbstractSocket::ConnectedState) {
        // Bytes of the peer's that arrive after a plain close would reset the connection and could
        // cost it the reply: stop our side, then read and drop its rest until it closes too.
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
        QElapsedTimer drain;
        drain.start();
        while (drain.elapsed() < kDrainMs && socket.state() == QAbstractSocket::ConnectedState) {
            if (socket.waitForReadyRead(int(kDrainMs - drain.elapsed())))
                socket.readAll();
        }
    }
    socket.disconnectFromHost();
    // disconnectFromHost() may already have finished the close, and waiting on an unconnected
    // socket is an error in Qt.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(50);
}
