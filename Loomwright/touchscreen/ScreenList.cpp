/*
 * Decides by name which files of a folder are offered as screens and which picture lies under a
 * given one. ListScreenFiles reads the folder and puts each name through IsScreenFileName, while
 * ChooseBackground is asked about one screen and returns a decision without loading anything.
 * Extensions are compared without case, prefixes and keyboard names with it.
 */
#include "touchscreen/ScreenList.h"

#include "touchscreen/ScreenNames.h"

#include "text/SortStringArray.h"

#include <QDir>

namespace {

const char* const SkippedPrefixes[] = {"gif_overlay", "gif_background", "video_overlay", "video_background",
                                       "filter",      "prop",           "background",    "overlay",
                                       "slideshow_gif", "processed_photo", "gallery_play", "live_view_overlay"};

QString keyboardBackground(const QString& screen, const QString& current)
{
    if (screen.startsWith(u"keyboard_email"))
        return QStringLiteral("keyboard_email_background.png");
    if (screen.startsWith(u"keyboard_text"))
        return QStringLiteral("keyboard_text_background.png");
    if (screen.startsWith(u"keyboard_sync"))
        return QStringLiteral("keyboard_sync_background.png");
    // "survey_1_keyboard_lower.png" holds "_keyboard_" at index 8, which gives
    // "survey_1_keyboard_background.png". A survey image without that part falls through to the
    // current background.
    const qsizetype cut = screen.indexOf(u"_keyboard_", 1);
    if (screen.startsWith(u"survey") && cut >= 1)
        return screen.left(cut) + QStringLiteral("_keyboard_background.png");
    return current;
}

} // namespace

bool IsScreenFileName(const QString& name)
{
    const QString extension = FileExtension(name).toLower();
    if (extension != u".jpg" && extension != u".png")
        return false;
    if (FileTitle(name).startsWith(u'.'))
        return false;
    if (name.compare(u"default_background.png", Qt::CaseInsensitive) == 0)
        return false;
    // Only the start of the name counts: "overlay_1.png" is dropped, but "ready_overlay.png"
    // remains a screen.
    for (const char* prefix : SkippedPrefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return false;
    }
    if (name.contains(u"keyboard")) {
        if (extension == u".jpg")
            return false;
        return name.contains(u"keyboard_email") || name.contains(u"keyboard_text") || name.contains(u"keyboard_sync")
            || name.startsWith(u"survey");
    }
    return true;
}

QStringList ListScreenFiles(const QString& folder)
{
    CSortStringArray listed;
    // An empty path would make QDir list the working directory, and ScreenFolderOf returns one for
    // a refused setting.
    if (folder.isEmpty())
        return listed;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (IsScreenFileName(name))
            listed.append(name);
    }
    listed.Sort();
    return listed;
}

BackgroundChoice ChooseBackground(const QString& screen, bool showBackground, const QString& currentBackground)
{
    // Tested before showBackground, so these screens lose the background name even while
    // backgrounds are hidden.
    if (screen.contains(u"aibg_overlay"))
        return {BackgroundChoice::None, {}};
    if (!showBackground)
        return {BackgroundChoice::Keep, currentBackground};
    if (!screen.startsWith(u"keyboard") && !screen.startsWith(u"survey")) {
        QString name = screen;
        // Without regard to case, so "Ready_overlay.PNG" leads to "Ready.JPG" as on Windows.
        name.remove(QStringLiteral("_overlay"), Qt::CaseInsensitive);
        name.replace(QStringLiteral(".png"), QStringLiteral(".jpg"), Qt::CaseInsensitive);
        return {BackgroundChoice::Load, name};
    }
    // The screen is itself a keyboard's background picture, so no other is loaded beneath it.
    if (screen.contains(u"background"))
        return {BackgroundChoice::Keep, currentBackground};
    return {BackgroundChoice::Load, keyboardBackground(screen, currentBackground)};
}
