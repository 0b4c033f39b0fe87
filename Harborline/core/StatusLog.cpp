#include "StatusLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool appendStatusLog(const QString& path, const QStringList& lines)
{
    // The log may be the first file in its folder (the downloads have not created it yet).
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size();
}
