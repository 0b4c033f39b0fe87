#pragma once

#include "camera/CameraOwner.h"
#include "link/TabletDisplay.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <mutex>

class CDownloadedImage;

/**
 * Turns what the tablet link's worker and the camera's threads report into signals. It knows
 * no window: whoever shows these connects to the signals, which reach it queued on its own
 * thread, and stops getting them when it is destroyed. Nothing here waits for a receiver.
 */
class CWindowBridge : public QObject, public TabletDisplay, public CameraOwner
{
    Q_OBJECT

public:
    void setText(Text which, const QString& text) override;
    /** The text last set, in full. */
    QString text(Text which) const override;
    void setBarLevel(Bar which, int percent) override;
    void setBarColour(Bar which, QRgb colour) override;
    void showScreenshot(const QImage& image) override;

    void postCameraLost() override;
    void postImageDownloaded(std::shared_ptr<CDownloadedImage> image) override;
    void postCameraOpened(const QString& model, const QString& serialNumber) override;

signals:
    void textChanged(TabletDisplay::Text which, const QString& text);
    void barLevelChanged(TabletDisplay::Bar which, int percent);
    void barColourChanged(TabletDisplay::Bar which, QRgb colour);
    void screenshotReady(const QImage& image);
    void cameraLost();
    void imageDownloaded(const std::shared_ptr<CDownloadedImage>& image);
    void cameraOpened(const QString& model, const QString& serialNumber);

private:
    mutable std::mutex m_mutex;
    QHash<int, QString> m_texts;
};
