#pragma once

#include <QString>

#include <optional>

/**
 * Why a purge may not run below this (expanded) base folder: it is empty or not a full path,
 * or it is, also through links, the root folder or the user's home or documents folder itself.
 * nullopt when the folder may be purged. The dialog and the purge thread both ask.
 */
std::optional<QString> PurgeBaseFolderRefusal(const QString& folder);
