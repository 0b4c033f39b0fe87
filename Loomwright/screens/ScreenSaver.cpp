/*
 * Encodes images on a small thread pool and writes the resulting bytes to files. Queue blocks its
 * caller while too many images are pending, then starts a job; the job lowers the count under the
 * mutex and wakes both Queue and WaitForAll.
 */
#include "screens/ScreenSaver.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QThreadPool>

#include <algorithm>

namespace {

constexpr int kMaxEncodeThreads = 4;

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality, as SavePng passes, leaves the writer's default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

ScreenSaver::ScreenSaver() : m_pool(std::make_unique<QThreadPool>())
{
    const int threads = std::clamp(QThread::idealThreadCount(), 1, kMaxEncodeThreads);
    m_pool->setMaxThreadCount(threads);
    // With 8 cores this gives 4 threads and 8 pending images; with one core, 1 and 2.
    m_maxPending = 2 * threads;
}

ScreenSaver::~ScreenSaver()
{
    // Jobs use the mutex and the condition, which are destroyed before the pool, so they must have
    // finished here.
    WaitForAll();
}

void ScreenSaver::SavePng(const QImage& image, const QStringList& paths)
{
    Queue(image, paths, "png", -1);
}

void ScreenSaver::SaveJpeg(const QImage& image, const QString& path, int quality)
{
    Queue(image, {path}, "jpeg", quality);
}

void ScreenSaver::Queue(const QImage& image, const QStringList& paths, const char* format, int quality)
{
    if (paths.isEmpty())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_pending < m_maxPending; });
        // Counted before the job starts, so WaitForAll cannot miss it.
        ++m_pending;
    }
    // The copy shares the pixels; the canvas detaches when it is drawn on next.
    m_pool->start([this, image, paths, format, quality] {
        const QByteArray bytes = encode(image, format, quality);
        // When encoding fails, existing files are left untouched, not truncated.
        if (!bytes.isEmpty()) {
            for (const QString& path : paths)
                writeFile(path, bytes);
        }
        std::lock_guard lock(m_mutex);
        --m_pending;
        m_changed.notify_all();
    });
}

void ScreenSaver::WaitForAll()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pending == 0; });
}
