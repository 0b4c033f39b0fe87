#pragma once

#include <QString>
#include <QStringList>

/** Names the copy-profile dialog shows and suggests. */

/**
 * "Copy profile: " + source + "\nto: " + destination, both without the leading folders they
 * share (compared exactly, folder by folder).
 */
QString CopyProfileText(const QString& sourceSettingsPath, const QString& destinationFolder);

/**
 * The name of the settings file's folder without its extension ("landscape" for
 * ".../landscape/settings.xml"), when eventFolder has no entry of that name; else empty.
 */
QString SuggestedProfileSubfolder(const QString& sourceSettingsPath, const QString& eventFolder);

/** The sub-folders of a folder, hidden ones left out, in name order. */
QStringList SubfolderNames(const QString& folder);
