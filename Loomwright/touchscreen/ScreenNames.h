#pragma once

#include <QString>

/** Name tests shared by the screen list, the catalogues and the keyboard items. */

/** The part of a path after its last "/" or "\". */
QString FileNameOf(const QString& path);

/** The file name without its extension (the part from its last "."). */
QString FileTitle(const QString& path);

/** The extension of the file name with its ".", as written; empty when there is none. */
QString FileExtension(const QString& path);

/** Whether needle occurs in text at index 1 or later (compared with case). */
bool ContainsAfterFirst(const QString& text, QLatin1String needle);

/**
 * Whether a screen name or an item's keyboard part names a keyboard: it holds "keyboard_", or it
 * begins with "survey" and holds "_keyboard" after its first character. The one test by which
 * keyboard files are read, written and their items removed.
 */
bool IsKeyboardName(const QString& name);

/**
 * The keyboard a screen image or keyboard file belongs to: its title cut before the first "_" at
 * index 10 or later ("keyboard_email_lowercase.png" gives "keyboard_email").
 */
QString KeyboardNameOf(const QString& path);

/** Whether a keyboard name can be written into an item text: not empty and without ":". */
bool IsUsableKeyboardName(const QString& keyboard);

/** A named area stands for a settings rectangle; its name holds a blank after the first character. */
bool IsNamedAreaName(const QString& name);
