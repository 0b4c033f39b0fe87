#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

/**
 * One run of the Creating Manifests worker over a list of settings files: the manifest of each
 * file's folder is written in order, until a stop is asked for, which the run sees between two
 * manifests. The running and stop flags are shared with the dialog's thread under one lock.
 */
class ManifestRun
{
public:
    static QString FinishedText() { return QStringLiteral("Finished creating manifest files"); }

    /** Marks the run as running; the dialog calls it before the worker thread starts. */
    void MarkRunning();
    bool IsRunning() const;
    void RequestStop();

    /**
     * The worker's body: for each path, its folder is reported as a line and its manifest
     * written (a failure adds its message as a line); then the finished line. The run is no
     * longer running when this returns. Never call addLine while holding the lock.
     */
    void Run(const QStringList& settingsPaths, const std::function<void(const QString&)>& addLine);

private:
    bool stopRequested() const;

    mutable std::mutex m_lock;
    bool m_running = false;
    bool m_stopRequested = false;
};
