/*
 * Cuts paths into name, title and extension and tests names for keyboards and named areas. Title,
 * extension and keyboard name all start from FileNameOf, so a dot or underscore in a folder name
 * has no effect on them.
 */
#include "touchscreen/ScreenNames.h"

#include <algorithm>

QString FileNameOf(const QString& path)
{
    // Without a slash both searches give -1, and mid(0) returns the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString FileTitle(const QString& path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString FileExtension(const QString& path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

bool ContainsAfterFirst(const QString& text, QLatin1String needle)
{
    return text.indexOf(needle, 1) >= 1;
}

bool IsKeyboardName(const QString& name)
{
    return name.contains(QLatin1String("keyboard_"))
        || (name.startsWith(QLatin1String("survey")) && ContainsAfterFirst(name, QLatin1String("_keyboard")));
}

QString KeyboardNameOf(const QString& path)
{
    const QString title = FileTitle(path);
    // Starting at 10 passes the "_" at index 8 of "keyboard_email_lowercase" and finds the one at
    // 14. "survey_1_keyboard_lower" is cut at 17, giving "survey_1_keyboard".
    const qsizetype cut = title.indexOf(u'_', 10);
    return cut < 0 ? title : title.left(cut);
}

bool IsUsableKeyboardName(const QString& keyboard)
{
    return !keyboard.isEmpty() && !keyboard.contains(u':');
}

bool IsNamedAreaName(const QString& name)
{
    return name.indexOf(u' ', 1) >= 1;
}
