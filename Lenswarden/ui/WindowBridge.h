#pragma once

#include "camera/CameraOwner.h"
#include "link/TabletDisplay.h"

#include <QHash>
#include <QPointer>

#include <mutex>

class CLenswardenDlg;

/**
 * Carries what the worker thread and the camera's event thread show or report to the main
 * window: each call is queued to the window's thread, and dropped once the window is gone.
 */
class CWindowBridge : public TabletDisplay, public CameraOwner
{
public:
    explicit CWindowBridge(CLenswardenDlg* window);

    /** The window is going away; later calls are dropped. */
    void detach();

    void setText(Text which, const QString& text) override;
    QString text(Text which) const override;
    void setBarLevel(Bar which, int percent) override;
    void setBarColour(Bar which, QRgb colour) override;
    void showScreenshot(const QImage& image) override;

    void postCameraLost() override;
    void postImageDownloaded(std::shared_ptr<CDownloadedImage> image) override;
    void postCameraOpened(const QString& model, const QString& serialNumber) override;

private:
    template<typename Function>
    void post(Function&& function);

    mutable std::mutex m_mutex;
    QPointer<CLenswardenDlg> m_window;
    QHash<int, QString> m_texts;
};
