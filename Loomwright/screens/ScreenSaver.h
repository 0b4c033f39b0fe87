#pragma once

#include <QImage>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>

class QThreadPool;

/**
 * Encodes screen images in a few worker threads and writes them. Each image is encoded once and the
 * bytes are written under every name given with it. A save is not examined: a file that cannot be
 * written is simply missing. At most a few images wait at a time, so memory stays bounded.
 */
class ScreenSaver
{
public:
    ScreenSaver();
    ~ScreenSaver();

    ScreenSaver(const ScreenSaver&) = delete;
    ScreenSaver& operator=(const ScreenSaver&) = delete;

    /** Queues image (shared, not copied) to be written as PNG to every path. */
    void SavePng(const QImage& image, const QStringList& paths);
    /** Queues image to be written as JPEG of the given quality. */
    void SaveJpeg(const QImage& image, const QString& path, int quality);
    /** Returns when every queued image has been written. */
    void WaitForAll();

private:
    void Queue(const QImage& image, const QStringList& paths, const char* format, int quality);

    std::unique_ptr<QThreadPool> m_pool;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_pending = 0;
    int m_maxPending = 1;
};
