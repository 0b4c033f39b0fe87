/*
 * Takes a lock file beside the settings file without waiting, creating the folder first because
 * the lock cannot make it.
 */
#include "core/InstanceLock.h"

#include "core/LenswardenSettings.h"
#include "platform/RegistryKey.h"

#include <QDir>
#include <QFileInfo>

InstanceLock::InstanceLock()
    : m_lock(lockFilePath())
{
    // With 0, a lock never goes stale by age, however long its holder runs.
    m_lock.setStaleLockTime(0);
}

QString InstanceLock::lockFilePath()
{
    const QFileInfo settings(RegistryKey::filePathFor(CLenswardenSettings::kKeyPath));
    return settings.absolutePath() + QStringLiteral("/Lenswarden.lock");
}

bool InstanceLock::acquire()
{
    QDir().mkpath(QFileInfo(lockFilePath()).absolutePath());
    return m_lock.tryLock(0);
}
