/*
 * Paints a whole page through one painter, with each item setting its own transform so that its
 * shapes can be given relative to its centre or anchor. Turned pictures, captions, labels and
 * selection marks come from caches held by the scene and are blended in page pixels with the
 * transform briefly reset. The first pass over photos and QR codes leaves out the marks and labels
 * of selected ones; a last pass adds them on top, where the overlay and captions cannot hide them.
 * The begin and end calls on the caches must enclose all of this.
 */
#include "printlayout/LayoutRenderer.h"

#include "printlayout/CaptionMetrics.h"
#include "printlayout/EffectsNote.h"
#include "printlayout/LabelCache.h"
#include "printlayout/LayoutImages.h"
#include "printlayout/SelectedItems.h"
#include "printlayout/TurnedDrawings.h"

#include "model/PhotoboothSettings.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kTranslucentBlack(0, 0, 0, 60);
const QColor kTranslucentWhite(255, 255, 255, 128);
const QColor kQrGrey(200, 200, 200);
const QColor kRed(255, 0, 0);

QFont arial(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

// The three low bits of the number plus one choose green, red and blue in that order. Photo 0
// gives 1, so only green is on: (100, 200, 100), or (50, 100, 50) when dimmed. Numbers eight apart
// share a colour.
QColor slotColour(int photoNumber, bool dimmed)
{
    const int n = photoNumber + 1;
    const int on = dimmed ? 100 : 200;
    const int off = dimmed ? 50 : 100;
    return QColor(n & 2 ? on : off, n & 1 ? on : off, n & 4 ? on : off);
}

QRectF wholeRect(double w, double h)
{
    return {-w / 2, -h / 2, w, h};
}

// The drawn rectangle in whole pixels: the crop's part when the photo is cropped.
QRectF drawnRect(const CPhoto& photo)
{
    const double w = photo.rect.w;
    const double h = photo.rect.h;
    // Truncation goes towards zero, so a width of 301 runs from -150 to 151 and not from -150.5 to
    // 150.5.
    if (!photo.crop)
        return QRectF(int(-w / 2), int(-h / 2), int(w), int(h));
    const CGRect& c = photo.cropRect;
    // The crop is in percent of the slot. With w 400, x 25 and w 50, the left edge is 100 - 200 =
    // -100 and the width 200.
    return QRectF(int(w * c.x / 100 - w / 2), int(h * c.y / 100 - h / 2), int(w * c.w / 100), int(h * c.h / 100));
}

// Keeps the painter open on the canvas from construction to destruction. The scene and its
// settings are held by reference and must outlive the object; the settings and the selected photos
// are dereferenced at once and must not be null.
class PageDrawing
{
public:
    PageDrawing(QImage& canvas, const LayoutScene& scene)
        : m_painter(&canvas)
        , m_scene(scene)
        , m_settings(*scene.settings)
        , m_labelFont(arial(20))
        , m_noteFont(arial(12))
        , m_thin(kBlack, 0)
        , m_red(kRed, 2)
        , m_dashed(kWhite, 2)
        , m_thick(kBlack, 2)
    {
        // Dash lengths count in pen widths: with a width of 2 these are dashes of 10 and gaps of
        // 6.
        m_dashed.setDashPattern({5, 3});
        m_anyPhotoSelected = !scene.selectedPhotos->IsEmpty();
    }

    void Draw(QImage& canvas);

private:
    // The reset keeps one item's transform from adding to the last one's. Translating before
    // rotating makes the item turn about (x, y) and not about the page's corner.
    void frameOf(double x, double y, double angle)
    {
        m_painter.resetTransform();
        m_painter.translate(x, y);
        m_painter.rotate(angle);
    }

    // Moves the painter to the item's centre and angle; false for an item without area, which is not drawn.
    bool enterItem(const CGRect& rect, double angle)
    {
        if (rect.w <= 0 || rect.h <= 0)
            return false;
        frameOf(rect.x, rect.y, angle);
        return true;
    }

    // Positions are canvas pixels, so the painter must have no transform when this is called.
    void drawPlaced(const LayoutImages::Placed& placed)
    {
        for (const QRect& part : placed.parts)
            m_painter.drawImage(placed.at + part.topLeft(), placed.image, part);
    }

    // The painter is a parameter because the same shapes are drawn both straight on the page and
    // into cached drawings.
    void outline(QPainter& painter, const QRectF& rect, const QPen& pen)
    {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }

    void diagonals(QPainter& painter, const QRectF& rect)
    {
        painter.setPen(m_thin);
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomLeft());
    }

    // The solid red goes first, so it shows through the gaps of the white dashes and the frame
    // stands out on light and dark pictures alike.
    void selectionFrame(QPainter& painter, const QRectF& rect)
    {
        outline(painter, rect, m_red);
        outline(painter, rect, m_dashed);
    }

    // The diagonals of crossed (the item's or its crop's), with the crop's outline, then the
    // selection's frame and, when it is the only item selected, the handles. Drawn once per
    // size and transform: dashes and handles cost more to stroke than to blend.
    void selectionMarks(double w, double h, bool single, const QRectF* crop)
    {
        const double r = m_scene.handleRadius;
        const QRectF crossed = crop ? *crop : wholeRect(w, h);
        QString key = QStringLiteral("selection");
        // The key must name each value the drawing below depends on, apart from the transform,
        // which is passed separately. A value left out would let a drawing made for another one be
        // reused.
        TurnedDrawings::appendExact(key, {w, h, double(single), r, crossed.x(), crossed.y(), crossed.width(),
                                          crossed.height(), double(crop != nullptr)});
        // A handle on a corner reaches its radius plus half the 2 pixel pen beyond the item: 8
        // pixels for a radius of 7, within the 11 allowed here.
        const double room = r + 4;
        // The union is needed because truncation can push the crop's rectangle slightly past the
        // item's edge.
        const QRectF area = wholeRect(w, h).united(crossed).adjusted(-room, -room, room, room);
        drawTurned(m_scene.drawings->drawing(key, area, m_painter.transform(), [&](QPainter& painter) {
            if (crop)
                outline(painter, crossed, m_thin);
            diagonals(painter, crossed);
            selectionFrame(painter, wholeRect(w, h));
            if (single)
                handles(painter, w, h);
        }));
    }

    void handles(QPainter& painter, double w, double h)
    {
        const double r = m_scene.handleRadius;
        const auto circle = [&](QPointF centre) {
            painter.setPen(m_thick);
            painter.setBrush(kWhite);
            painter.drawEllipse(centre, r, r);
        };
        for (const QPointF corner : {QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2), QPointF(-w / 2, h / 2),
                                     QPointF(w / 2, h / 2)})
            circle(corner);
        // The rotation handle lies on the item's own horizontal axis, three quarters of the way to
        // its right edge: 150 from the centre for a width of 400. Its circle is drawn after the
        // line and covers the line's end.
        const QPointF handle(0.75 * w / 2, 0);
        painter.setPen(QPen(kBlack, 2));
        painter.drawLine(QPointF(0, 0), handle);
        circle(handle);
    }

    // The image already contains the turn and placed.at is in page pixels, so the item's transform
    // must not apply again. It is restored because the caller may go on drawing in the item's
    // frame, as with the label after the marks.
    void drawTurned(const TurnedDrawings::Placed& placed)
    {
        const QTransform frame = m_painter.transform();
        m_painter.resetTransform();
        m_painter.drawImage(placed.at, *placed.image);
        m_painter.setTransform(frame);
    }

    // A turned picture is resampled once for its transform, then only blended in.
    void drawShown(const QImage& shown, const QPointF& topLeft)
    {
        // Transform types are ordered, so this catches items that are only moved, which need no
        // resampling.
        if (m_painter.transform().type() < QTransform::TxRotate) {
            m_painter.drawImage(topLeft, shown);
            return;
        }
        // The cache key of a QImage identifies its contents, so a replaced or rescaled picture
        // gets a new entry.
        QString key = QStringLiteral("image %1").arg(shown.cacheKey());
        TurnedDrawings::appendExact(key, {topLeft.x(), topLeft.y()});
        drawTurned(m_scene.drawings->drawing(key, QRectF(topLeft, shown.size()), m_painter.transform(),
                                             [&](QPainter& painter) {
                                                 painter.setRenderHint(QPainter::SmoothPixmapTransform);
                                                 painter.drawImage(topLeft, shown);
                                             }));
    }

    void label(const QString& text, double scale, QRectF box, const QColor& colour);
    void photoLabel(const CPhoto& photo, bool imageStyle, const QColor& colour);
    void qrLabel(double w);
    void note(const CPhoto& photo, const QRectF& drawn);
    void photos();
    void qrCodes();
    void captions();
    void selectedPhotos();
    void selectedQRCodes();

    QPainter m_painter;
    const LayoutScene& m_scene;
    const CPhotoboothSettings& m_settings;
    QFont m_labelFont;
    QFont m_noteFont;
    // Width 0 makes a cosmetic pen, one pixel wide under any transform.
    QPen m_thin;
    QPen m_red;
    QPen m_dashed;
    QPen m_thick;
    bool m_anyPhotoSelected = false;
};

// Draws text at a scale; box is in unscaled text units, and the painter must already be in the
// item's frame, since its transform is handed to the label cache.
void PageDrawing::label(const QString& text, double scale, QRectF box, const QColor& colour)
{
    const LabelCache::Placed placed =
        m_scene.labels->label(text, m_labelFont, box, scale, colour, m_painter.transform());
    if (placed.image->isNull())
        return;
    const QTransform frame = m_painter.transform();
    m_painter.resetTransform();
    m_painter.drawImage(placed.at, *placed.image);
    m_painter.setTransform(frame);
}

void PageDrawing::photoLabel(const CPhoto& photo, bool imageStyle, const QColor& colour)
{
    const QString text = photo.overlayFile.isEmpty() ? QString::number(photo.photoNumber + 1) : photo.overlayFile;
    const QSizeF size = m_scene.labels->measure(text, m_labelFont);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // A file name is fitted to 90 percent of the width, a number to 70 percent of the height. Text
    // 120 wide on an image 400 wide gets scale 3; a number 40 high in a slot 300 high gets 5.25.
    const double scale = imageStyle ? photo.rect.w * 0.9 / size.width() : photo.rect.h * 0.7 / size.height();
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    if (imageStyle) {
        // Moves the name just below the centre. At a text height of 32 and scale 3 its top lies 4
        // * 3 = 12 pixels down.
        box.moveTop(size.height() / 8);
        // The backing is filled in item units and so needs the scaled box, while label() takes the
        // unscaled box and applies the scale itself.
        m_painter.fillRect(QRectF(box.topLeft() * scale, box.size() * scale), kTranslucentWhite);
    }
    label(text, scale, box, colour);
}

void PageDrawing::qrLabel(double w)
{
    const QString text = QStringLiteral("QR");
    const QSizeF size = m_scene.labels->measure(text, m_labelFont);
    const double scale = w * 0.7 / size.width();
    // A text measured with no width makes the quotient infinite, which is caught here.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    label(text, scale, QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), kBlack);
}

void PageDrawing::note(const CPhoto& photo, const QRectF& drawn)
{
    const QString text = effectsNote(photo);
    if (text.isEmpty())
        return;
    m_painter.setFont(m_noteFont);
    m_painter.setPen(kBlack);
    const QSizeF size = m_scene.labels->measure(text, m_noteFont);
    // The note starts at the corner of the visible part and turns with the item; it may run past
    // the measured size without being cut.
    m_painter.drawText(QRectF(drawn.topLeft(), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void PageDrawing::photos()
{
    const QList<CPhoto>& layout = m_settings.print_layout;
    for (int i = 0; i < layout.size(); ++i) {
        const CPhoto& photo = layout[i];
        if (!enterItem(photo.rect, photo.angle))
            continue;
        const double w = photo.rect.w;
        const double h = photo.rect.h;
        const QRectF drawn = drawnRect(photo);
        const bool selected = m_scene.selectedPhotos->Lookup(i);
        const QImage* bitmap = photo.overlayFile.isEmpty() ? nullptr : m_scene.images->bitmap(photo.overlayFile);
        if (bitmap) {
            QRect part = bitmap->rect();
            if (photo.crop) {
                const CGRect& c = photo.cropRect;
                // The same percentages as in drawnRect, applied to the bitmap's pixels: 25 and 50
                // percent of a bitmap 1200 wide select 600 pixels from 300 on.
                part = QRect(int(bitmap->width() * c.x / 100), int(bitmap->height() * c.y / 100),
                             int(bitmap->width() * c.w / 100), int(bitmap->height() * c.h / 100));
            }
            const QImage* shown = m_scene.images->drawnBitmap(photo.overlayFile, part, drawn.size().toSize());
            // The size test also rejects the unscaled source that drawnBitmap returns for an empty
            // size. The painter then scales the part itself, unless the part is empty.
            if (shown && shown->size() == drawn.size().toSize())
                drawShown(*shown, drawn.topLeft()); else if (!part.isEmpty()) {
                m_painter.drawImage(drawn, *bitmap, part);
            }
        } else {
            // Reached without a file name and also when the named picture is not cached.
            // Unselected slots are dimmed while another photo is selected.
            m_painter.fillRect(drawn, slotColour(photo.photoNumber, !selected && m_anyPhotoSelected));
        }
        // Selected photos get only their picture or colour here; selectedPhotos() adds frame and
        // label later.
        if (!selected) {
            outline(m_painter, wholeRect(w, h), m_thin);
            if (photo.crop)
                outline(m_painter, drawn, m_thin);
            photoLabel(photo, bitmap != nullptr, m_anyPhotoSelected ? kTranslucentBlack : kBlack);
        }
        // While any photo is selected, only selected ones carry notes, and selectedPhotos() draws
        // those.
        if (m_scene.showEffects && !m_anyPhotoSelected)
            note(photo, drawn);
    }
}

void PageDrawing::qrCodes()
{
    const QList<CQRCode>& codes = m_settings.print_QR_codes;
    for (int i = 0; i < codes.size(); ++i) {
        const CQRCode& code = codes[i];
        if (!enterItem(code.rect, code.angle))
            continue;
        const double w = code.rect.w;
        const double h = code.rect.h;
        const QRectF rect(int(-w / 2), int(-h / 2), int(w), int(h));
        m_painter.fillRect(rect, kQrGrey);
        // A selected code keeps its grey area here and gets its diagonals and label in
        // selectedQRCodes(), above the captions.
        if (!m_scene.selectedQRCodes->Lookup(i)) {
            outline(m_painter, rect, m_thin);
            diagonals(m_painter, rect);
            qrLabel(w);
        }
    }
}

void PageDrawing::captions()
{
    const QList<CCaption>& captions = m_settings.print_captions;
    for (int i = 0; i < captions.size(); ++i) {
        const CCaption& caption = captions[i];
        // Only the width and height are used below; the position comes from the caption itself.
        const CGRect bounds = m_scene.captionBounds->value(i);
        double start = 0;
        // For a text 200 wide the box starts at -100 when centred and at -200 when right-aligned;
        // any other alignment starts at the anchor.
        if (caption.alignment == u"center")
            start = -bounds.w / 2;
        else if (caption.alignment == u"right")
            start = -bounds.w;
        // The caption turns about its anchor, not about the middle of its text.
        frameOf(caption.x, caption.y, caption.angle);
        const QRectF box(start, 0, bounds.w, bounds.h);
        // The frame is drawn before the text and so lies under it. Captions get no handles.
        if (m_scene.selectedCaptions->Lookup(i))
            selectionFrame(m_painter, box);
        const CColorRGBA colour{caption.red, caption.green, caption.blue, caption.alpha};
        const QRgb argb = colour.ToArgb();
        const QFont font = CaptionMetrics::fontOf(caption);
        // Glyphs reach past the text's box by less than a letter's height.
        const double room = std::max(caption.size, 1) + 2;
        QString key = QStringLiteral("caption ") + font.key() + u'\x1f' + caption.text;
        // The colour belongs in the key because the text is kept already coloured.
        TurnedDrawings::appendExact(key, {double(argb), box.x(), box.width(), box.height()});
        drawTurned(m_scene.drawings->drawing(key, box.adjusted(-room, -room, room, room), m_painter.transform(),
                                             [&](QPainter& painter) {
                                                 painter.setFont(font);
                                                 painter.setPen(QColor::fromRgba(argb));
                                                 painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                                                  caption.text);
                                             }));
    }
}

void PageDrawing::selectedPhotos()
{
    const QList<CPhoto>& layout = m_settings.print_layout;
    // Handles appear for exactly one selected photo; selected codes and captions do not count
    // here.
    const bool single = m_scene.selectedPhotos->Count() == 1;
    for (const int i : *m_scene.selectedPhotos) {
        // The selection holds indices, and one that is outside the layout is passed over.
        if (i < 0 || i >= layout.size())
            continue;
        const CPhoto& photo = layout[i];
        if (!enterItem(photo.rect, photo.angle))
            continue;
        const double w = photo.rect.w;
        const double h = photo.rect.h;
        const QRectF drawn = drawnRect(photo);
        selectionMarks(w, h, single, photo.crop ? &drawn : nullptr);
        photoLabel(photo, !photo.overlayFile.isEmpty(), kBlack);
        if (m_scene.showEffects)
            note(photo, drawn);
    }
}

void PageDrawing::selectedQRCodes()
{
    const QList<CQRCode>& codes = m_settings.print_QR_codes;
    const bool single = m_scene.selectedQRCodes->Count() == 1;
    for (const int i : *m_scene.selectedQRCodes) {
        if (i < 0 || i >= codes.size())
            continue;
        const CQRCode& code = codes[i];
        if (!enterItem(code.rect, code.angle))
            continue;
        const double w = code.rect.w;
        const double h = code.rect.h;
        selectionMarks(w, h, single, nullptr);
        // Drawn after the marks, so the diagonals do not cross out the text.
        qrLabel(w);
    }
}

void PageDrawing::Draw(QImage& canvas)
{
    // The canvas has no alpha: the page colour's is dropped.
    const QImage& base = m_scene.images->pageBase(canvas.size(), m_settings.printBackgroundColor.ToArgb() | 0xff000000u);
    // The base has the canvas's size and is opaque, so copying it replaces all old pixels without
    // a separate clear. Blending must be back on before the items, which have translucent parts.
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(0, 0, base);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    photos();
    // photos() leaves the transform of the last item set, which would shift and turn the overlay.
    m_painter.resetTransform();
    drawPlaced(m_scene.images->placedOverlay(canvas.size()));
    qrCodes();
    captions();
    selectedPhotos();
    selectedQRCodes();
}

} // namespace

void renderLayout(QImage& canvas, const LayoutScene& scene)
{
    // Returning before the begin calls keeps each begin paired with an end.
    if (canvas.isNull())
        return;
    scene.labels->beginFrame();
    scene.drawings->beginFrame();
    {
        // The inner block destroys the painter, and so finishes the canvas, before the caches end
        // their frame.
        PageDrawing drawing(canvas, scene);
        drawing.Draw(canvas);
    }
    scene.labels->endFrame();
    scene.drawings->endFrame();
}
