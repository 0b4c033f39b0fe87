#pragma once

#include "model/TouchscreenAction.h"

#include <QBrush>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class CScreenView;
class QPaintDevice;

/** What one frame of the touchscreen editor shows. */
struct ScreenScene
{
    const CScreenView* view = nullptr;
    const QList<CTouchscreenAction>* actions = nullptr;
    int selected = -1;
    bool showCaptions = true;
    bool showBackground = true;
    bool landscape = true;     // the settings' orientation
    QString aspectRatio;       // the live view's: "normal", "square", "dslr3to2", "video16to9"
    int displayHeight = 0;     // window pixels the canvas is shown in
    int handleRadius = 7;      // canvas pixels
};

/**
 * Draws the touchscreen editor's frames at the screen's full size: the screen's layers over a
 * checkerboard, then every touch area that fits the screen in list order, with the selected one's
 * frame and handles, captions, live-view frames, keyboard labels and text-input samples.
 *
 * The layers are scaled into a composite only when they change (MarkStale), so a frame during a drag
 * costs a copy of the composite and the items.
 */
class CScreenRenderer
{
public:
    explicit CScreenRenderer(const QSize& canvasSize);

    void MarkStale() { m_stale = true; }
    bool IsStale() const { return m_stale; }

    /** Draws a frame into the canvas. */
    void Render(const ScreenScene& scene);

    const QImage& canvas() const { return m_canvas; }

    /**
     * The point size a text input's sample is drawn with: from 1 point up, the first whose measured
     * height reaches wantedHeight (pixels) or exceeds the area's height.
     */
    static int SamplePointSize(const QString& label, double wantedHeight, double areaHeight, QPaintDevice* device);

    /** The live view's height-to-width ratio for an area of that shape. */
    static double LiveViewRatio(const QString& aspectRatio, bool landscapeShaped);

private:
    void rebuildComposite(const ScreenScene& scene);

    QImage m_canvas;
    QImage m_composite;
    QBrush m_checkerboard;
    bool m_stale = true;
};
