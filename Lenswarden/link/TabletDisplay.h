#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

/**
 * What the tablet link shows in the main window: the status, tablet, battery and storage
 * texts, the two level bars and the tablet's screenshots. Called on the worker thread; an
 * implementation hands everything to the window's own thread and never waits for it.
 */
class TabletDisplay
{
public:
    enum class Text { Status, Tablet, Battery, Storage };
    enum class Bar { Battery, Storage };

    virtual ~TabletDisplay() = default;
    virtual void setText(Text which, const QString& text) = 0;
    /** The text last set (the control's current text). */
    virtual QString text(Text which) const = 0;
    virtual void setBarLevel(Bar which, int percent) = 0;
    virtual void setBarColour(Bar which, QRgb colour) = 0;
    virtual void showScreenshot(const QImage& image) = 0;
};
