/*
 * Turns calls from other threads into events on the window's thread. Each setter and notification
 * wraps its arguments by value in a lambda and gives it to post, which queues it while the window
 * is still attached. One mutex guards both the window pointer and the table of last texts.
 */
#include "ui/WindowBridge.h"

#include "ui/LenswardenDlg.h"

#include <QMetaObject>

CWindowBridge::CWindowBridge(CLenswardenDlg* window)
    : m_window(window)
{
}

void CWindowBridge::detach()
{
    // Waits for a post in progress, so once this returns nothing more is queued to the window.
    std::lock_guard lock(m_mutex);
    m_window = nullptr;
}

template<typename Function>
void CWindowBridge::post(Function&& function)
{
    std::lock_guard lock(m_mutex);
    if (CLenswardenDlg* window = m_window.data()) {
        // The window is also the context object, so Qt discards a queued call if the window is
        // destroyed before it runs.
        QMetaObject::invokeMethod(
            window, [window, function = std::forward<Function>(function)]() { function(window); },
            Qt::QueuedConnection);
    }
}

void CWindowBridge::setText(Text which, const QString& text)
{
    {
        // The lock is released before post takes it again: std::mutex is not recursive, and
        // holding it would deadlock.
        std::lock_guard lock(m_mutex);
        m_texts[static_cast<int>(which)] = text;
    }
    post([which, text](CLenswardenDlg* window) { window->showText(which, text); });
}

QString CWindowBridge::text(Text which) const
{
    std::lock_guard lock(m_mutex);
    return m_texts.value(static_cast<int>(which));
}

void CWindowBridge::setBarLevel(Bar which, int percent)
{
    post([which, percent](CLenswardenDlg* window) { window->showBarLevel(which, percent); });
}

void CWindowBridge::setBarColour(Bar which, QRgb colour)
{
    post([which, colour](CLenswardenDlg* window) { window->showBarColour(which, colour); });
}

void CWindowBridge::showScreenshot(const QImage& image)
{
    post([image](CLenswardenDlg* window) { window->showScreenshot(image); });
}

void CWindowBridge::postCameraLost()
{
    post([](CLenswardenDlg* window) { window->OnCameraLost(); });
}

void CWindowBridge::postImageDownloaded(std::shared_ptr<CDownloadedImage> image)
{
    post([image](CLenswardenDlg* window) { window->OnImageDownloaded(image); });
}

void CWindowBridge::postCameraOpened(const QString& model, const QString& serialNumber)
{
    post([model, serialNumber](CLenswardenDlg* window) { window->OnCameraOpened(model, serialNumber); });
}
