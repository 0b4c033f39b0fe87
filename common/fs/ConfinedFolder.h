#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/**
 * A folder below a trusted root, reached and written through directory descriptors held open,
 * so that a level renamed or replaced by a symbolic link after a check cannot redirect a write.
 *
 * The root is the operator's folder and is opened as it is named, symbolic links included.
 * Every level below it is opened relative to the level above with O_NOFOLLOW | O_DIRECTORY,
 * made with mkdirat when missing, and files are put in place with renameat into the held
 * folder: a symbolic link at any level below the root is refused, wherever it points.
 * Lengths are checked against NAME_MAX and PATH_MAX before anything is made.
 *
 * Every write of outside input into a confined folder goes this way (received files, copies
 * into event folders, files a server stores):
 *
 *     const auto levels = SafePathSegments(relativeFolder);   // refuses "..", "C:", "/x"
 *     ConfinedFolder folder = ConfinedFolder::openRoot(root, true).below(*levels, true);
 *     if (!folder.isOpen() || folder.moveFileIn(spooled, name) != ConfinedFolder::Move::Done)
 *         folder.removeCreatedFolders();                   // leave nothing of a failed store
 *
 * Levels are names without "/"; check them with SafePathSegments first.
 */
class ConfinedFolder
{
public:
    /** How moveFileIn ended: the copy across file systems tells a short write apart. */
    enum class Move { Done, NotCreated, ShortWrite };

    /** The mode folders are made with, narrowed by the umask, as every folder the programs make. */
    static constexpr int kFolderMode = 0777;

    ConfinedFolder() = default;
    ~ConfinedFolder();
    ConfinedFolder(ConfinedFolder&& other) noexcept;
    ConfinedFolder& operator=(ConfinedFolder&& other) noexcept;
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    /** Opens the root folder, made first with every missing level when create is set. */
    static ConfinedFolder openRoot(const QString& root, bool create);

    /**
     * True when each level and the file name (when given) fit NAME_MAX and the whole path below
     * the root fits PATH_MAX, all counted in bytes of the file system's encoding.
     */
    static bool fits(const QString& root, const QStringList& levels, const QString& fileName = QString());

    /**
     * The folder `levels` below this one, each level opened without following a link and made
     * when missing and create is set. Not open when a level is missing, a symbolic link or no
     * folder, or when the path does not fit; the levels this call made are then removed again.
     */
    ConfinedFolder below(const QStringList& levels, bool create) const;

    bool isOpen() const { return m_fd >= 0; }
    /** The folder's path as it was reached, for messages. */
    QString path() const { return m_path; }
    int descriptor() const { return m_fd; }
    /** The path of the entry name in this folder, for messages. */
    QString pathOf(const QString& name) const;

    /**
     * Puts the file at source (a path of our own, outside the confined tree) into this folder
     * as name, replacing a file of that name in one step; across file systems it is copied to
     * a temporary name in this folder first. When done the source is gone.
     */
    Move moveFileIn(const QString& source, const QString& name) const;

    /** The file name in this folder opened for reading without following a link, or -1. */
    int openForReading(const QString& name) const;

    /**
     * Removes the levels that below() made for this folder, deepest first, while they are empty,
     * and closes the folder.
     */
    void removeCreatedFolders();

private:
    ConfinedFolder(int fd, QString path);

    Move copyIn(int source, const QString& name) const;

    int m_fd = -1;
    QString m_path;
    // The levels walked from the folder below() was called on, and which of them it made.
    QStringList m_walked;
    std::vector<bool> m_made;
};
