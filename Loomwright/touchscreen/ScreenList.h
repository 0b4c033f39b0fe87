#pragma once

#include <QString>
#include <QStringList>

/**
 * Which files of a screen folder are screens: ".jpg" and ".png" files (extension in any case),
 * except hidden titles, "default_background.png", the prefixes of overlays, backgrounds, filters and
 * props, and keyboard images other than the PNGs of the email, text, sync and survey keyboards.
 */
bool IsScreenFileName(const QString& name);

/** The screen files of the folder, ascending ignoring case; empty when it cannot be read. */
QStringList ListScreenFiles(const QString& folder);

/**
 * The background a PNG screen is drawn over, by its name: "ready.jpg" for "ready_overlay.png",
 * the keyboard's own background for keyboard and survey images, none for "aibg_overlay".
 */
struct BackgroundChoice
{
    enum Kind {
        None, // no background: its name becomes empty
        Keep, // nothing is loaded and the background name stays
        Load, // the named file (or the default background when it is missing)
    };
    Kind kind = Keep;
    QString name;
};
BackgroundChoice ChooseBackground(const QString& screen, bool showBackground, const QString& currentBackground);

/** The background of screens that have none of their own. */
inline const QString DefaultBackgroundName = QStringLiteral("default_background.jpg");
