#pragma once

#include <QLockFile>
#include <QString>

/**
 * Keeps a second copy of the program from running for the same user: a lock file in the
 * user's settings folder, released when the process ends, even by a crash.
 */
class InstanceLock
{
public:
    InstanceLock();
    /** True when this process is the only instance; false when another one holds the lock. */
    bool acquire();

    static QString lockFilePath();

private:
    QLockFile m_lock;
};
