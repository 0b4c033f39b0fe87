#pragma once

#include "model/GRect.h"

#include <QMap>

class LabelCache;
class LayoutImages;
class TurnedDrawings;
class CPhotoboothSettings;
class CSelectedItems;
class QImage;

/** What one drawing of the print page shows. */
struct LayoutScene
{
    const CPhotoboothSettings* settings = nullptr;
    const CSelectedItems* selectedPhotos = nullptr;
    const CSelectedItems* selectedCaptions = nullptr;
    const CSelectedItems* selectedQRCodes = nullptr;
    LayoutImages* images = nullptr;
    /** Where the item labels are kept from one drawing to the next. */
    LabelCache* labels = nullptr;
    /** Where the turned pictures and the captions are kept from one drawing to the next. */
    TurnedDrawings* drawings = nullptr;
    /** The captions' measured bounds by index (CaptionMetrics::refresh). */
    const QMap<int, CGRect>* captionBounds = nullptr;
    bool showEffects = true;
    /** The handles' radius in page pixels. */
    double handleRadius = 7;
};

/**
 * Draws the print page at its full pixel size: the page colour, the background shrunk to fit and
 * centred, the photo slots (coloured by photo number) and images in layout order with their labels
 * and effects notes, the overlay over them, then the QR placeholders, the captions and the frames
 * and handles of what is selected. Nothing is drawn for an item without width or height.
 */
void renderLayout(QImage& canvas, const LayoutScene& scene);
