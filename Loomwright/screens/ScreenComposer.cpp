/*
 * Holds the three screen-sized canvases and turns theme images into pictures on them and into
 * touch actions in the shared settings. A screen is made by clearing the overlay, placing buttons
 * and then saving; PlaceButton draws through DrawImage, converts the drawn rectangle to percent
 * and appends the actions. Saves only hand the canvas to the saver's worker threads, so the next
 * screen can be started at once. Release comes last, because it empties the canvases that the
 * drawing and saving methods work on.
 */
#include "screens/ScreenComposer.h"

#include <QDir>
#include <QPainter>

#include "model/PhotoboothSettings.h"
#include "themes/ThemeAssets.h"
#include "wizard/EventSkeleton.h"

namespace {

// Screens with text are drawn at 96 dots per inch, so points map to pixels as on the tablet's side.
constexpr int kDotsPerMeter96 = 3780;
constexpr int kJpegQuality = 90;

QImage newCanvas(int width, int height, QImage::Format format)
{
    QImage canvas(width, height, format);
    // 96 / 0.0254 is 3779.5 dots per metre, rounded up to 3780.
    canvas.setDotsPerMeterX(kDotsPerMeter96);
    canvas.setDotsPerMeterY(kDotsPerMeter96);
    // A new QImage holds uninitialised pixels, so the fill is needed. RGB32 has no alpha, which
    // makes the background canvas start black, not transparent.
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

ScreenComposer::ScreenComposer(int width, int height, const QString& themeFolder, const QString& deviceFamily,
                               const QString& settingsFolder, CPhotoboothSettings& settings)
    : m_width(width)
    , m_height(height)
    , m_themeFolder(themeFolder)
    , m_deviceFamily(deviceFamily)
    , m_settingsFolder(settingsFolder)
    , m_settings(settings)
    , m_background(newCanvas(width, height, QImage::Format_RGB32))
    , m_overlay(newCanvas(width, height, QImage::Format_ARGB32_Premultiplied))
    , m_secondOverlay(newCanvas(width, height, QImage::Format_ARGB32_Premultiplied))
{
}

// The settings are held by reference, so touch actions land directly in the skeleton, which must
// outlive the composer.
ScreenComposer::ScreenComposer(EventSkeleton& skeleton)
    : ScreenComposer(skeleton.screenWidth, skeleton.screenHeight, skeleton.themeFolder, skeleton.deviceFamily,
                     skeleton.settingsFolder, skeleton.settings)
{
}

QImage& ScreenComposer::Image(Canvas canvas)
{
    // There is no default case, so a compiler can warn when a canvas is added to the enum but not
    // here.
    switch (canvas) {
    case Canvas::Background:
        return m_background;
    case Canvas::SecondOverlay:
        return m_secondOverlay;
    case Canvas::Overlay:
        break;
    }
    return m_overlay;
}

void ScreenComposer::PreparePainter(QPainter& painter, Canvas canvas) const
{
    // Scaled images are filtered, never sampled by nearest neighbour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background never gets antialiasing; the overlays get it once SetHighQualityOverlays was
    // called, and there is no way back.
    if (canvas != Canvas::Background && m_highQualityOverlays)
        painter.setRenderHint(QPainter::Antialiasing);
}

void ScreenComposer::Clear(Canvas canvas, const QColor& colour)
{
    Image(canvas).fill(colour);
}

void ScreenComposer::ClearOverlay()
{
    m_overlay.fill(Qt::transparent);
}

bool ScreenComposer::DrawImage(const QString& baseName, Canvas canvas, AssetRect* rect)
{
    // The painter ends when the method returns, before a caller can fill or save the canvas.
    QPainter painter(&Image(canvas));
    PreparePainter(painter, canvas);
    AssetRect drawn;
    if (!DrawThemeImage(m_themeFolder, baseName, m_width, m_height, m_deviceFamily, &drawn, &painter))
        return false;
    if (rect)
        *rect = drawn;
    return true;
}

bool ScreenComposer::PlaceButton(const QString& baseName, const QStringList& actionNames)
{
    AssetRect rect;
    if (!DrawImage(baseName, Canvas::Overlay, &rect))
        return false;
    // The actions come after the drawing, so an image that is not found leaves no touch area
    // behind.
    for (const QString& name : actionNames)
        AddTouchAction(rect, name);
    return true;
}

CGRect ScreenComposer::PercentRect(const AssetRect& rect) const
{
    // On a screen 2048 wide, left 512 and right 1536 give x = 25 and width = 50. The 100.0 and the
    // casts keep the arithmetic in floating point.
    return CGRect{100.0 * rect.left / m_width, 100.0 * rect.top / m_height,
                  100.0 * (double(rect.right) - rect.left) / m_width, 100.0 * (double(rect.bottom) - rect.top) / m_height};
}

void ScreenComposer::AddTouchAction(const CGRect& percent, const QString& actionName)
{
    m_settings.touch_screen_settings.append(CTouchscreenAction{percent, actionName});
}

QString ScreenComposer::SettingsFile(const QString& fileName) const
{
    return QDir(m_settingsFolder).filePath(fileName);
}

void ScreenComposer::SaveCanvas(Canvas canvas, const QStringList& fileNames)
{
    QStringList paths;
    for (const QString& name : fileNames)
        paths.append(SettingsFile(name));
    m_saver.SavePng(Image(canvas), paths);
}

void ScreenComposer::SaveBackground(const QString& fileName)
{
    m_saver.SaveJpeg(m_background, SettingsFile(fileName), kJpegQuality);
}

bool ScreenComposer::CopyScreenAnimation(const QString& baseName)
{
    return CopyThemeGif(m_themeFolder, baseName, m_settingsFolder, m_width, m_height, m_deviceFamily, QString(), nullptr);
}

void ScreenComposer::Release()
{
    // Queued saves share the canvas pixels, so the memory could not be freed while one is still
    // pending.
    m_saver.WaitForAll();
    m_background = QImage();
    m_overlay = QImage();
    m_secondOverlay = QImage();
}
