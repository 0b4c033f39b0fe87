#include "StatusLog.h"

#include <QFile>

bool AppendStatusLog(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size();
}
