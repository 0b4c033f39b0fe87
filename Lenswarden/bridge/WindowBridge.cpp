/*
 * Passes calls from worker threads on as signals. Texts are also kept under a mutex, so text() can
 * answer from another thread; the other reports are not stored, and a receiver connected later
 * misses them.
 */
#include "bridge/WindowBridge.h"

void CWindowBridge::setText(Text which, const QString& text)
{
    {
        // The lock ends before the signal goes out, because a directly connected receiver that
        // calls text() would otherwise deadlock.
        std::lock_guard lock(m_mutex);
        m_texts[static_cast<int>(which)] = text;
    }
    emit textChanged(which, text);
}

QString CWindowBridge::text(Text which) const
{
    std::lock_guard lock(m_mutex);
    return m_texts.value(static_cast<int>(which));
}

void CWindowBridge::setBarLevel(Bar which, int percent)
{
    emit barLevelChanged(which, percent);
}

void CWindowBridge::setBarColour(Bar which, QRgb colour)
{
    emit barColourChanged(which, colour);
}

void CWindowBridge::showScreenshot(const QImage& image)
{
    emit screenshotReady(image);
}

void CWindowBridge::postCameraLost()
{
    emit cameraLost();
}

void CWindowBridge::postImageDownloaded(std::shared_ptr<CDownloadedImage> image)
{
    emit imageDownloaded(image);
}

void CWindowBridge::postCameraOpened(const QString& model, const QString& serialNumber)
{
    emit cameraOpened(model, serialNumber);
}
