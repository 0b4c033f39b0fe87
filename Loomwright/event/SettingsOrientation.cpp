#include "event/SettingsOrientation.h"

#include "text/SortStringArray.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace {

// Names of regular files matching the pattern in any case, ordered by name ignoring case.
QStringList filesMatching(const QDir& folder, const QString& pattern)
{
    CSortStringArray names;
    names.append(folder.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name));
    names.Sort();
    return names;
}

// Landscape or portrait from an image larger than 100 x 100; nothing from a smaller or unreadable one.
std::optional<bool> orientationOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QSize size = QImageReader(path).size();
    if (size.width() <= 100 || size.height() <= 100)
        return std::nullopt;
    return size.height() < size.width();
}

bool isScreenName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.contains(u"ready") || lower.contains(u"standby") || lower.contains(u"share");
}

} // namespace

bool DetectSettingsOrientation(const QString& settingsPath)
{
    const QDir folder = QFileInfo(settingsPath).absoluteDir();
    for (const QString& name : filesMatching(folder, QStringLiteral("*.png"))) {
        if (!isScreenName(name))
            continue;
        if (const auto landscape = orientationOf(folder.filePath(name)))
            return *landscape;
    }
    for (const QString& name : filesMatching(folder, QStringLiteral("*.jpg"))) {
        if (const auto landscape = orientationOf(folder.filePath(name)))
            return *landscape;
    }
    return true;
}
