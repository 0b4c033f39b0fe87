#pragma once

#include "fs/ConfinedFolder.h"
#include "process/RunCommand.h"

#include <QString>

#include <functional>

class FileDataSpool;
class FileMessageStream;
class QTcpSocket;

/** What one file exchange needs of the hub's settings, taken when the connection starts. */
struct FileReceiverSettings
{
    static constexpr qint64 kDefaultMaxMessageBytes = qint64(4) << 30;

    QString downloadDir;
    QString password; // stored (enciphered) form; empty = no password
    bool print = false;
    bool runCommandOnDownloadedFiles = false;
    QString cmdline;
    qint64 maxMessageBytes = kDefaultMaxMessageBytes;
    QString spoolFolder; // where arriving bytes wait until the file is checked
};

/** Where a file exchange reports to. */
struct FileReceiverSinks
{
    std::function<void(const QString& line)> addLogLine;
    std::function<void(const QString& path)> queuePrintJob;
    /** Starts the operator's command on a received file without waiting. */
    std::function<CommandResult(const CommandLine& command)> runCommand;
};

/**
 * Receives one FILE message from a tablet, checks it, stores the file below the download
 * folder and answers "OK" or the error text (Windows-1252, one zero byte after it).
 *
 * The file's bytes are decoded and digested as they arrive and wait in the spool folder; the
 * checked file is renamed into place, so readers never see half a file. Its folder is reached
 * below the download root without following any symbolic link (ConfinedFolder), and folders
 * made for a store that then fails are removed again. The receive ends as soon as the message
 * is complete or can no longer become valid, when the peer closes, after 20 pauses of 200 ms in
 * a row, when after the first 3 s fewer than 4 KiB a second arrived on average (a peer that
 * trickles bytes to hold its connection), or when the message exceeds its size limit.
 */
class FileReceiver
{
public:
    /** Members other than "data" are held in memory up to this size. */
    static constexpr qsizetype kMaxHeldBytes = 1024 * 1024;
    static constexpr int kPauseMs = 200;
    static constexpr int kMaxPauses = 20;
    static constexpr int kRateGraceMs = 3000;
    static constexpr qint64 kMinBytesPerSecond = 4096;

    FileReceiver(FileReceiverSettings settings, FileReceiverSinks sinks);

    /** One whole exchange on an accepted connection, closing it at the end. */
    void ReceiveFileConnection(QTcpSocket& socket);

private:
    /** Reads the message and stores its file; returns the reply text. */
    QString receive(QTcpSocket& socket);
    /** The checks and the storing of a complete message. */
    QString store(const FileMessageStream& message, FileDataSpool& data);
    static ConfinedFolder::Move moveIntoPlace(FileDataSpool& data, const ConfinedFolder& folder, const QString& name);
    void queueIfPhotoSummary(const ConfinedFolder& folder, const QString& name, const QString& file, QString& reply);
    void runCommand(const QString& name, const QString& id, const QString& file);
    void reply(QTcpSocket& socket, const QString& text);

    FileReceiverSettings m_settings;
    FileReceiverSinks m_sinks;
};
