/*
 * Names, copies and lists the logo pictures of an images folder.
 */
#include "printlayout/LayoutFiles.h"

#include "text/SortStringArray.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString LayoutFiles::ImportedLogoName(const QString& chosenPath)
{
    const QString name = QFileInfo(chosenPath).fileName();
    // "Logo1.png" stays as it is and "cat.png" becomes "logo_cat.png", so LogoFiles() can find it
    // by its prefix.
    if (name.left(4).compare(QLatin1String("logo"), Qt::CaseInsensitive) == 0)
        return name;
    return QStringLiteral("logo_") + name;
}

bool LayoutFiles::IsSameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    // The canonical path of a missing file is empty; without this test two missing files would
    // count as the same.
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

bool LayoutFiles::CopyOver(const QString& source, const QString& destination)
{
    if (IsSameFile(source, destination))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Copies in pieces of one mebibyte, so a large picture is never held in memory whole.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0) {
            out.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

QStringList LayoutFiles::LogoFiles(const QString& folder)
{
    // QDir takes an empty path as the current directory, whose files would be listed instead.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    CSortStringArray files;
    files << dir.entryList({QStringLiteral("logo*.png")}, QDir::Files, QDir::Name);
    files << dir.entryList({QStringLiteral("logo*.jpg")}, QDir::Files, QDir::Name);
    files.Sort();
    return files;
}
