#pragma once

#include "model/GRect.h"
#include "screens/ScreenSaver.h"
#include "themes/AssetRect.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class CPhotoboothSettings;
class QPainter;
struct EventSkeleton;

/**
 * The canvases of one event's screens and the steps every screen is made with: theme images drawn
 * where their file names ask, each drawn button becoming touch actions of the settings (in percent
 * of the screen, in the order they are made), and saves into the settings folder. Theme files are
 * looked up with the theme's folder as base and the device family as sub-folder.
 */
class ScreenComposer
{
public:
    enum class Canvas { Background, Overlay, SecondOverlay };

    ScreenComposer(int width, int height, const QString& themeFolder, const QString& deviceFamily,
                   const QString& settingsFolder, CPhotoboothSettings& settings);
    explicit ScreenComposer(EventSkeleton& skeleton);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Portrait() const { return m_height > m_width; }
    const QString& ThemeFolder() const { return m_themeFolder; }
    const QString& DeviceFamily() const { return m_deviceFamily; }
    const QString& SettingsFolder() const { return m_settingsFolder; }
    CPhotoboothSettings& Settings() { return m_settings; }

    /** The canvas itself: opaque RGB for the background, premultiplied ARGB for the overlays. */
    QImage& Image(Canvas canvas);
    /** Sets the drawing modes of a canvas on a painter begun on it. */
    void PreparePainter(QPainter& painter, Canvas canvas) const;
    /** Keeps anti-aliasing and smooth scaling on for every later drawing on both overlays. */
    void SetHighQualityOverlays() { m_highQualityOverlays = true; }

    /** Fills a canvas with one colour, alpha included. */
    void Clear(Canvas canvas, const QColor& colour);
    /** Clears the overlay to fully transparent. */
    void ClearOverlay();

    /**
     * Draws the theme image baseName on a canvas without a touch action. True when it was found; the
     * rectangle (right and bottom the last column and row drawn) is written only then.
     */
    bool DrawImage(const QString& baseName, Canvas canvas, AssetRect* rect = nullptr);
    /**
     * Draws baseName on the overlay; when it was found, appends one touch action per name, all at its
     * rectangle. True when found.
     */
    bool PlaceButton(const QString& baseName, const QStringList& actionNames);
    /** A pixel rectangle in percent of the screen. */
    CGRect PercentRect(const AssetRect& rect) const;
    /** Appends a touch action at a rectangle in percent. */
    void AddTouchAction(const CGRect& percent, const QString& actionName);
    void AddTouchAction(const AssetRect& rect, const QString& actionName) { AddTouchAction(PercentRect(rect), actionName); }

    /** Saves the overlay as PNG under one or more names in the settings folder (encoded once). */
    void SaveScreen(const QString& fileName) { SaveScreen(QStringList{fileName}); }
    void SaveScreen(const QStringList& fileNames) { SaveCanvas(Canvas::Overlay, fileNames); }
    /** Saves any overlay canvas as PNG under the names given. */
    void SaveCanvas(Canvas canvas, const QStringList& fileNames);
    /** Saves the background canvas as JPEG of quality 90. */
    void SaveBackground(const QString& fileName);
    /** Copies the theme's baseName*.gif into the settings folder under its own name; true when found. */
    bool CopyScreenAnimation(const QString& baseName);

    /** Waits for every save to be written. */
    void WaitForSaves() { m_saver.WaitForAll(); }
    /** Waits for the saves and frees the canvases. */
    void Release();

private:
    QString SettingsFile(const QString& fileName) const;

    int m_width;
    int m_height;
    QString m_themeFolder;
    QString m_deviceFamily;
    QString m_settingsFolder;
    CPhotoboothSettings& m_settings;
    QImage m_background;
    QImage m_overlay;
    QImage m_secondOverlay;
    bool m_highQualityOverlays = false;
    ScreenSaver m_saver;
};
