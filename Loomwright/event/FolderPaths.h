#pragma once

#include <QString>

#include <optional>

/** Folder and name rules shared by the event dialogs, the copy dialogs and the wizard. */

/** folder + "/" + name with exactly one separator between them, whatever folder ends with; name alone for no folder. */
QString JoinFolder(const QString& folder, const QString& name);

/** The folder without trailing separators ("/" stays "/"). */
QString WithoutTrailingSeparators(const QString& folder);

/** True when name holds one of the characters a folder name cannot hold: \ / : * ? " < > | */
bool HasForbiddenFolderCharacter(const QString& name);

/**
 * The path of file relative to folder, with "/" separators, when the file lies below the folder:
 * both are compared as canonical paths (links resolved), and the folder counts with a separator
 * after it, so ".../Party2/x" is not below ".../Party". Nothing when the file is elsewhere or
 * either does not exist.
 */
std::optional<QString> RelativeBelowFolder(const QString& folder, const QString& file);
