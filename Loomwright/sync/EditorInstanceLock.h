#pragma once

#include <QString>

/**
 * The lock file of one running copy of the editor, in a per-user folder: it is held (flock)
 * for the copy's whole run and records whether that copy has an events file open. A file
 * whose lock nobody holds is left over from a copy that ended without removing it.
 */
class EditorInstanceLock
{
public:
    /** Creates and locks this copy's file in folder (DefaultFolder() when empty). */
    explicit EditorInstanceLock(const QString& folder = {});
    ~EditorInstanceLock();
    EditorInstanceLock(const EditorInstanceLock&) = delete;
    EditorInstanceLock& operator=(const EditorInstanceLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }
    void SetEventsFileOpen(bool open);

    /** Running copies with an events file open, this one included; removes left-over files. */
    static int CountWithEventsOpen(const QString& folder = {});

    /** The user's folder of lock files, below the data location. */
    static QString DefaultFolder();

private:
    QString m_path;
    int m_fd = -1;
};
