#pragma once

#include "copying/CopyControl.h"

#include <QString>

class ConfinedFolder;

/**
 * Copies an event's or a profile's folder into a new folder, for the clone, import and
 * copy-profile dialogs.
 *
 * The destination folder must not exist yet; nothing is ever overwritten. Hidden entries (names
 * beginning with "."), symbolic links (to folders or files) and anything that is no regular file
 * or folder are skipped. Every level is reached through folder descriptors (ConfinedFolder), so a
 * level swapped for a link while the copy runs is not followed either. Files go in chunks, so an
 * abort takes effect inside a large file too; the file being copied when the copy aborts or fails
 * is removed. The copy stops at the first failure, keeping what was copied, with error() holding
 * the text to show.
 */
class FolderCopy
{
public:
    static constexpr qint64 kChunkSize = 1 << 20;

    explicit FolderCopy(CopyHooks hooks);

    /**
     * Copies sourceRoot + sourceFolder, with its sub-folders, to destinationRoot + destinationFolder
     * (both roots end with "/"; the folders are single names). The status names each file by
     * sourceFolder + "/" + its path below it.
     */
    bool copyTree(const QString& sourceRoot, const QString& sourceFolder, const QString& destinationRoot,
                  const QString& destinationFolder);
    /** Copies the files of sourceFolder (not its sub-folders) to the new destinationFolder; the status names each file. */
    bool copyFiles(const QString& sourceFolder, const QString& destinationFolder);

    QString error() const { return m_error; }
    bool aborted() const { return m_aborted; }
    /** The top destination folder when this copy made it (so that a partial copy may be removed). */
    QString createdFolder() const { return m_createdFolder; }

private:
    ConfinedFolder makeFolder(const ConfinedFolder& parent, const QString& name, const QString& path);
    bool copyEntries(const ConfinedFolder& source, const QString& sourceName, const ConfinedFolder& destination,
                     bool recursive);
    bool stopBeforeEntry();
    bool copyFile(const ConfinedFolder& source, const ConfinedFolder& destination, const QString& name);

    CopyHooks m_hooks;
    QString m_error;
    bool m_aborted = false;
    QString m_createdFolder;
};
