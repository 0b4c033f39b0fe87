/*
 * Stamps each message with the local time, writes it to standard error and, when switched on,
 * appends LogMessage's lines to a file in the documents folder. The switch is atomic and read
 * without the lock, so messages that stay out of the file never wait for it.
 */
#include "core/Log.h"

#include "platform/KnownFolders.h"

#include <QDateTime>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<bool> g_logToFile{false};
// Guards the log file path and every write to the file.
std::mutex g_logLock;
// Empty until the first line meant for the file finds the documents folder; while that fails, each
// such message tries again.
QString g_logFilePath;

void writeDebugOutput(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

namespace Log {

void setLogToFile(bool enabled)
{
    g_logToFile = enabled;
}

} // namespace Log

void LogMessage(const QString& text)
{
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss: ")) + text;
    // Text that already ends in a line break gets no second one.
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    writeDebugOutput(bytes);
    if (!g_logToFile)
        return;

    std::lock_guard lock(g_logLock);
    if (g_logFilePath.isEmpty()) {
        const QString documents = KnownFolders::documents();
        if (documents.isEmpty())
            return;
        g_logFilePath = documents + QStringLiteral("/Lenswarden.log");
    }
    // Opened anew for each message; a failure to open drops the line from the file only.
    QFile file(g_logFilePath);
    // The log file keeps Windows line ends, every line break written as CR LF.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QByteArray(bytes).replace('\n', "\r\n"));
}

void DebugTrace(const QString& text)
{
    const QString line =
        QDateTime::currentDateTime().time().toString(QStringLiteral("HH:mm:ss.zzz: ")) + text + QLatin1Char('\n');
    writeDebugOutput(line.toUtf8());
}
