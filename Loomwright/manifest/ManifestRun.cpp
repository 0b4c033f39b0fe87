/*
 * Writes manifests one by one on the thread that calls Run, while other threads follow and stop it
 * through two locked flags. MarkRunning comes first and clears an old stop request.
 */
#include "manifest/ManifestRun.h"

#include "manifest/Manifest.h"

void ManifestRun::MarkRunning()
{
    std::lock_guard lock(m_lock);
    m_running = true;
    m_stopRequested = false;
}

bool ManifestRun::IsRunning() const
{
    std::lock_guard lock(m_lock);
    return m_running;
}

void ManifestRun::RequestStop()
{
    std::lock_guard lock(m_lock);
    m_stopRequested = true;
}

bool ManifestRun::stopRequested() const
{
    std::lock_guard lock(m_lock);
    return m_stopRequested;
}

void ManifestRun::Run(const QStringList& settingsPaths, const std::function<void(const QString&)>& addLine)
{
    for (const QString& settingsPath : settingsPaths) {
        if (stopRequested())
            break;
        QString path = settingsPath;
        path.replace(u'\\', u'/');
        // "C:\Booth\a.xml" is reported as "C:/Booth", and "/a.xml" as "/".
        QString folder = path.left(path.lastIndexOf(u'/') + 1);
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        addLine(folder);
        QString error;
        if (!WriteManifest(path, &error))
            addLine(error);
    }
    // Sent before the flag drops, so whoever sees the run ended has all its lines, and before
    // locking, so addLine may call IsRunning.
    addLine(FinishedText());
    std::lock_guard lock(m_lock);
    m_running = false;
}
