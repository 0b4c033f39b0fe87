/*
 * Finds the folder, the pixel size and the number for a new survey screen. The size and the number
 * are read from the files already in a folder, with fallbacks where it holds nothing useful.
 * SurveyScreenName gives the one spelling shared by the file search, the catalogue lookup and the
 * generator.
 */
#include "survey/SurveyScreenSetup.h"

#include "model/PhotoboothSettings.h"
#include "text/SortStringArray.h"
#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

constexpr int HighestRecognisedSurvey = 99;

bool isReadyScreenFile(const QString& name)
{
    const QFileInfo info(name);
    const QString extension = info.suffix().toLower();
    if (extension != u"jpg" && extension != u"png")
        return false;
    if (info.completeBaseName().startsWith(u'.'))
        return false;
    const QString lower = name.toLower();
    // "ready2.png" passes but "_ready2.png" does not, as the second form needs the dot right after
    // the word.
    return lower.startsWith(u"ready") || lower.startsWith(u"_ready.");
}

} // namespace

QString SurveyScreenFolder(const CPhotoboothSettings& settings)
{
    const QString folder = ScreenFolderOf(settings);
    if (!folder.isEmpty() || settings.settingsPath.isEmpty())
        return folder;
    // Works on a copy, so the caller's settings keep their own screenFolder.
    CPhotoboothSettings here = settings;
    here.screenFolder = QStringLiteral(".");
    return ScreenFolderOf(here);
}

QSize SurveyScreenSize(const CPhotoboothSettings& settings, const QString& folder)
{
    if (!folder.isEmpty()) {
        CSortStringArray names;
        names.append(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted));
        names.Sort();
        for (const QString& name : names) {
            if (!isReadyScreenFile(name))
                continue;
            // The header is enough for the size; nothing is decoded.
            QImageReader reader(QDir(folder).filePath(name));
            const QSize size = reader.size();
            // An unreadable header gives an invalid size, and the search goes on to the next name.
            if (size.width() > 0 && size.height() > 0)
                return size;
        }
    }
    return CanvasSizeOf(settings.screenAspectRatio, settings.isLandscape);
}

int NextSurveyNumber(const QString& folder)
{
    int next = 1;
    if (folder.isEmpty())
        return next;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        const QString lower = name.toLower();
        if (!lower.startsWith(u"survey") || !lower.endsWith(u"_keyboard.xml"))
            continue;
        for (int n = 1; n <= HighestRecognisedSurvey; ++n) {
            // Whole names are compared, so "survey07_keyboard.xml" does not count as 7. Gaps are
            // not filled: files for 1 and 3 give 4.
            if (lower == SurveyScreenName(n) + QStringLiteral(".xml")) {
                next = std::max(next, n + 1);
                break;
            }
        }
    }
    return next;
}

bool IsKnownSurveyNumber(int number)
{
    return (LookupScreen(SurveyScreenName(number) + QStringLiteral("_lowercase.png")).mask & KeyboardScreenMask) != 0;
}

QString UnknownSurveyNumberMessage(int number)
{
    int highest = 0;
    // Counts up from 1 to the first unknown number, so known numbers after a gap would not be
    // seen.
    while (IsKnownSurveyNumber(highest + 1))
        ++highest;
    return QStringLiteral("Survey screen %1 cannot be added: the tablet knows survey screens 1 to %2 only. Remove a "
                          "survey keyboard file (surveyN_keyboard.xml) from the screen folder to use its number again.")
        .arg(number)
        .arg(highest);
}

QString SurveyBaseName(int number)
{
    return QStringLiteral("survey%1").arg(number);
}

QString SurveyScreenName(int number)
{
    // Must stay lower case, because NextSurveyNumber compares it with lowered file names.
    return SurveyBaseName(number) + QStringLiteral("_keyboard");
}
