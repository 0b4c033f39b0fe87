/*
 * Paints editor frames into an in-memory canvas. The screen's layers are first scaled into a
 * composite, which is kept until it is marked stale; each frame then measures the touch areas that
 * fit the screen and goes down the canvas in bands, copying the composite and drawing the areas
 * over it. Translucent fills write pixels directly while outlines and text go through QPainter,
 * whose raster engine draws into the same memory at once, so the two take effect in call order.
 * Whoever changes the layers or the background switch must call MarkStale before the next Render.
 */
#include "touchscreen/ScreenRenderer.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenView.h"
#include "touchscreen/TouchActionCatalogue.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>


namespace {

// Pictures with text are drawn at 96 dots per inch, so points map to pixels as on the tablet's side.
constexpr int DotsPerMeter96 = 3780;

const QColor White(255, 255, 255, 255);
const QColor Black(0, 0, 0, 255);
const QColor Green(0, 255, 0, 255);
const QColor AreaFill(255, 255, 255, 80);
const QColor SelectedFill(255, 255, 255, 120);
const QColor SampleFill(255, 255, 255, 120);
const QColor LiveViewFrameSelected(255, 100, 100, 120);
const QColor LiveViewSelected(255, 200, 200, 120);

// x / 255 rounded to nearest, for x up to 255 * 255.
inline quint32 divide255(quint32 x)
{
    // Shifts stand in for the division: 17500 becomes 17628, adding its upper part 68 gives 17696,
    // and a shift by 8 yields 69, as 68.6 rounds.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Eight pixels at a time in the processor's vector registers (the wide ones where it has them).
using PixelBytes = quint8 __attribute__((vector_size(32)));
using PixelWords = quint16 __attribute__((vector_size(64)));

#if defined(__x86_64__) && defined(__GNUC__)
// The function is built once for AVX2 and once for the baseline processor, and the fitting body is
// picked at run time. Elsewhere the macro is empty and the compiler maps the vector types to what
// the target offers.
#define QUILLON_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUILLON_WIDE_VECTORS
#endif

// Blends whole groups of eight pixels and returns how many it handled; the caller must finish the
// rest. A width of 50 returns 48 and leaves 2.
QUILLON_WIDE_VECTORS int blendPixels(quint32* line, int count, quint16 keep,
                                                                  const PixelWords& added, const PixelBytes& opaque)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        PixelBytes bytes;
        // Copied rather than dereferenced, since a line starts at the area's left edge and need
        // not be aligned for a vector.
        std::memcpy(&bytes, line + x, sizeof bytes);
        // Sixteen bits are enough: the largest product, 255 * 255 + 128, is 65153, and adding its
        // upper byte in the next step gives 65407.
        PixelWords words = __builtin_convertvector(bytes, PixelWords) * keep + 128;
        words = ((words + (words >> 8)) >> 8) + added;
        words = words > 255 ? PixelWords{} + 255 : words;
        bytes = __builtin_convertvector(words, PixelBytes) | opaque;
        std::memcpy(line + x, &bytes, sizeof bytes);
    }
    return x;
}

// A translucent colour over part of an opaque 32-bit picture: every channel becomes
// colour * alpha / 255 + channel * (255 - alpha) / 255. The raster engine spends more on setting up
// each line of a translucent fill than on its pixels, which dominates a frame of many areas.
void fillTranslucent(QImage& canvas, const QRect& area, const QColor& colour)
{
    // The pixels below are written through raw pointers with no bounds check, so the area has to
    // be cut to the canvas first.
    const QRect rect = area.intersected(canvas.rect());
    if (rect.isEmpty())
        return;
    const quint32 keep = 255 - quint32(colour.alpha());
    // The colour's share is the same for each pixel and is computed once, in the order blue,
    // green, red, alpha in which a 32-bit pixel lies in little-endian memory. With AreaFill the
    // share is 80 and keep is 175, so a channel of 100 becomes 69 + 80 = 149.
    const quint32 added[4] = {divide255(quint32(colour.blue()) * quint32(colour.alpha())),
                              divide255(quint32(colour.green()) * quint32(colour.alpha())),
                              divide255(quint32(colour.red()) * quint32(colour.alpha())), 0};
    PixelWords addedWords;
    PixelBytes opaque;
    for (int i = 0; i < 32; ++i) {
        addedWords[i] = quint16(added[i % 4]);
        opaque[i] = i % 4 == 3 ? 0xFF : 0;
    }
    uchar* const bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        quint32* line = reinterpret_cast<quint32*>(bits + y * stride) + rect.left();
        // Takes over at the pixel where blendPixels stopped, with the same rounding, so no seam
        // shows between the two parts.
        for (int x = blendPixels(line, rect.width(), quint16(keep), addedWords, opaque); x < rect.width(); ++x) {
            const quint32 pixel = line[x];
            quint32 blended = 0xFF000000;
            for (int channel = 0; channel < 3; ++channel) {
                const quint32 value = divide255(((pixel >> (8 * channel)) & 0xFF) * keep) + added[channel];
                blended |= std::min<quint32>(value, 255) << (8 * channel);
            }
            line[x] = blended;
        }
    }
}

QImage checkerTile()
{
    // Two grey quarters lie on one diagonal, so the tile repeated as a brush gives a board of
    // 25-pixel squares.
    QImage tile(50, 50, QImage::Format_RGB32);
    tile.fill(White);
    QPainter painter(&tile);
    painter.fillRect(0, 0, 25, 25, QColor(210, 210, 210));
    painter.fillRect(25, 25, 25, 25, QColor(210, 210, 210));
    return tile;
}

QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

QRect truncated(const QRectF& rect)
{
    return {int(rect.x()), int(rect.y()), int(rect.width()), int(rect.height())};
}

bool isLiveViewArea(const QString& name)
{
    return name.compare(u"Live view area", Qt::CaseInsensitive) == 0
        || name.compare(u"Share live view area", Qt::CaseInsensitive) == 0;
}

// Red sits in the lowest byte, the reverse of Qt's QRgb: 0x0000FF is pure red. Bits above the
// lower 24 are ignored.
QColor windowsRgb(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Rows drawn at a time: a band of the canvas stays in the processor's cache while the composite is
// copied into it and every area over it is drawn, so each pixel goes to memory once per frame.
constexpr int BandHeight = 48;

// Fonts and pens shared by all areas of one frame. The red and dashed pens depend on the display
// size and are set in Render.
struct Tools
{
    QFont small = arial(20);
    QFont large = arial(25);
    QPen thin{Black, 1};
    QPen red;
    QPen dashed;
    QPen handle{Black, 3};
};

// One touch area of a frame, measured once and then drawn band by band.
struct ItemDrawing
{
    QRectF area;
    bool selected = false;
    bool liveView = false;
    QRectF frame;        // the live view's inner frame
    bool sample = false; // a text input, drawn as its text
    bool captioned = false;
    QString text;
    QFont font;
    QColor textColour;
    QRectF textBox;
    QRect bounds;        // everything the area draws
};

// Does the measuring that would otherwise be repeated in each band: live-view frame, text, font,
// text box and bounds. The device must be the canvas, so that text is measured at the resolution
// it is drawn with.
ItemDrawing prepareItem(const CTouchscreenAction& action, const QRectF& area, bool selected, const ScreenScene& scene,
                        const Tools& tools, QPaintDevice* device, int canvasHeight)
{
    ItemDrawing item;
    item.area = area;
    item.selected = selected;
    item.liveView = isLiveViewArea(action.name);
    item.text = action.name;
    if (item.liveView) {
        // A square area counts as landscape. The caption says "cropped" when the area's shape
        // differs from the orientation in the settings.
        const bool landscapeShaped = area.width() >= area.height();
        if (landscapeShaped != scene.landscape)
            item.text += QStringLiteral(" cropped");
        // The frame is the largest of height-to-width ratio r that fits the area. For "normal" and
        // 400 x 200, 0.75 * 400 = 300 is too high, so the height stays 200 and the width becomes
        // 266.7; 400 x 380 gives 400 x 300, moved down by 40. It starts at the area's left edge.
        const double r = CScreenRenderer::LiveViewRatio(scene.aspectRatio, landscapeShaped);
        const QSizeF inner = r * area.width() > area.height() ? QSizeF(area.height() / r, area.height())
                                                              : QSizeF(area.width(), r * area.width());
        item.frame = QRectF(area.x(), area.y() + (area.height() - inner.height()) / 2, inner.width(), inner.height());
    }
    if (scene.view->IsKeyboardScreen()) {
        // The label replaces the name set above, including any "cropped" ending.
        item.text = KeyboardItemLabel(scene.view->screen(), action.name);
        TextInputItem input;
        if (IsTextInputItem(action.name) && ParseTextInputItem(action.name, input)) {
            item.sample = true;
            // The font height is a percentage of the canvas height: 5 on a canvas of 1536 asks for
            // 76 pixels.
            item.font = arial(CScreenRenderer::SamplePointSize(item.text, std::trunc(canvasHeight * input.fontHeight / 100),
                                                               area.height(), device));
            item.textColour = windowsRgb(input.fontColor);
        }
    }
    if (!item.sample && scene.showCaptions) {
        item.font = selected ? tools.large : tools.small;
        item.textColour = selected ? Green : White;
    }
    // A text input's sample is drawn even when captions are switched off.
    item.captioned = item.sample || scene.showCaptions;
    if (item.captioned) {
        const QSizeF size = QFontMetricsF(item.font, device).size(0, item.text);
        // Centred on the area but not limited to it: text 140 wide over an area 100 wide starts 20
        // to the left of it.
        item.textBox = QRectF(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                              size.width(), size.height());
    }
    // Bounds must enclose all that drawItem paints, because Render skips an area in bands its
    // bounds don't touch and would cut off the rest. A selected area reaches further through its
    // corner handles: radius 7 with two pens of 3 gives 13.
    const int margin = selected ? scene.handleRadius + tools.handle.width() + tools.red.width() : 2;
    item.bounds = truncated(area).adjusted(-margin, -margin, margin, margin);
    if (item.captioned)
        item.bounds |= item.textBox.toAlignedRect().adjusted(-2, -2, 2, 2);
    return item;
}

// Runs once for each band the area touches and issues the whole drawing each time. The painter's
// clip holds back its own output, but fillTranslucent doesn't know the clip, hence the "& band" on
// each of its areas; without it, bands already finished would be tinted again.
void drawItem(QPainter& painter, QImage& canvas, const ItemDrawing& item, const QRect& band, const Tools& tools,
              int handleRadius)
{
    const QRect area = truncated(item.area);
    if (!item.liveView) {
        fillTranslucent(canvas, area & band, item.selected ? SelectedFill : AreaFill);
    } else {
        const QRect frame = truncated(item.frame);
        if (item.selected) {
            fillTranslucent(canvas, area & band, LiveViewSelected);
            fillTranslucent(canvas, frame & band, LiveViewFrameSelected);
        } else {
            // Unselected, only the inner frame is tinted; the strip of the area outside it shows
            // the screen unchanged.
            fillTranslucent(canvas, frame & band, AreaFill);
        }
        painter.setPen(tools.thin);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }

    painter.setBrush(Qt::NoBrush);
    if (item.selected) {
        painter.setPen(tools.red);
        painter.drawRect(area);
        // White dashes over the solid red line leave red in the gaps, so the frame stands out on
        // light and dark pictures alike.
        painter.setPen(tools.dashed);
        painter.drawRect(area);
        const QPointF corners[] = {item.area.topLeft(), item.area.topRight(), item.area.bottomRight(),
                                   item.area.bottomLeft()};
        painter.setPen(tools.handle);
        painter.setBrush(White);
        for (const QPointF& corner : corners)
            painter.drawEllipse(int(corner.x()) - handleRadius, int(corner.y()) - handleRadius, 2 * handleRadius,
                                2 * handleRadius);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(tools.thin);
        painter.drawRect(area);
    }

    if (!item.captioned)
        return;
    // A caption on a black box; a text input's sample on a light box, in its own colour.
    if (item.sample)
        fillTranslucent(canvas, item.textBox.toRect() & band, SampleFill);
    else
        painter.fillRect(item.textBox, Black);
    painter.setFont(item.font);
    painter.setPen(item.textColour);
    painter.drawText(item.textBox, Qt::AlignLeft | Qt::AlignTop, item.text);
}

} // namespace

CScreenRenderer::CScreenRenderer(const QSize& canvasSize)
    : m_canvas(canvasSize, QImage::Format_RGB32)
    , m_composite(canvasSize, QImage::Format_RGB32)
    , m_checkerboard(checkerTile())
{
    // Sets the resolution before any text is measured or drawn: 20 points then come to about 26.7
    // pixels. The composite needs none, as it holds pictures only.
    m_canvas.setDotsPerMeterX(DotsPerMeter96);
    m_canvas.setDotsPerMeterY(DotsPerMeter96);
    m_canvas.fill(White);
}

int CScreenRenderer::SamplePointSize(const QString& label, double wantedHeight, double areaHeight,
                                     QPaintDevice* device)
{
    // Bounded for heights no font reaches; a label is never drawn larger than its area anyway.
    int points = 1;
    for (; points < 2000; ++points) {
        const double height = QFontMetricsF(arial(points), device).size(0, label).height();
        // A wanted height of 0 stops at 1 point; if neither limit is reached the result is 2000.
        if (height >= wantedHeight || height > areaHeight)
            break;
    }
    return points;
}

double CScreenRenderer::LiveViewRatio(const QString& aspectRatio, bool landscapeShaped)
{
    if (aspectRatio == u"normal")
        return landscapeShaped ? 0.75 : 4.0 / 3;
    if (aspectRatio == u"dslr3to2")
        return landscapeShaped ? 2.0 / 3 : 1.5;
    if (aspectRatio == u"video16to9")
        return landscapeShaped ? 0.5625 : 16.0 / 9;
    // "square" and unknown settings both end here.
    return 1;
}

void CScreenRenderer::rebuildComposite(const ScreenScene& scene)
{
    QPainter painter(&m_composite);
    painter.fillRect(m_composite.rect(), m_checkerboard);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& bottom = scene.view->bottomLayer();
    const QImage& top = scene.view->topLayer();
    // With the background hidden the bottom layer is left out only if there is a top layer, so a
    // screen made of one picture stays visible.
    if (!bottom.isNull() && (scene.showBackground || top.isNull()))
        painter.drawImage(m_composite.rect(), bottom);
    if (!top.isNull())
        painter.drawImage(m_composite.rect(), top);
    m_stale = false;
}

void CScreenRenderer::Render(const ScreenScene& scene)
{
    // The canvas keeps its last picture and the composite stays marked as it was.
    if (!scene.view || !scene.actions)
        return;
    if (m_stale)
        rebuildComposite(scene);

    const double cW = m_canvas.width();
    const double cH = m_canvas.height();
    // Keeps the selection lines about 3 window pixels wide: a canvas 1536 high shown in 768 gets a
    // pen of 6. A result of 0, on a display over three times the canvas height, is Qt's one-pixel
    // cosmetic pen.
    const int penWidth = scene.displayHeight > 0 ? int(cH) * 3 / scene.displayHeight : 3;
    Tools tools;
    tools.red = QPen(QColor(255, 0, 0, 255), penWidth);
    tools.dashed = QPen(White, penWidth);
    // Dash lengths count in pen widths, so the pattern grows with the line.
    tools.dashed.setDashPattern({5, 3});

    const CScreenView& view = *scene.view;
    std::vector<ItemDrawing> items;
    const QList<CTouchscreenAction>& actions = *scene.actions;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const CTouchscreenAction& action = actions[i];
        if (!ActionFitsScreen(view.screen(), action.name, view.mask()))
            continue;
        // Action rectangles are percentages of the canvas: x 25 and width 10 on 2048 pixels give
        // 512 and 204.8.
        const QRectF area(action.rect.x * cW / 100, action.rect.y * cH / 100, action.rect.w * cW / 100,
                          action.rect.h * cH / 100);
        // The selection is an index into the full action list, so it is compared with i and not
        // with the position in items, which is shorter once areas are skipped.
        if (area.width() > 0 && area.height() > 0)
            items.push_back(prepareItem(action, area, i == scene.selected, scene, tools, &m_canvas, int(cH)));
    }

    // Items in list order within each band, so a later item covers an earlier one and its caption.
    QPainter painter(&m_canvas);
    const qsizetype stride = m_canvas.bytesPerLine();
    for (int top = 0; top < m_canvas.height(); top += BandHeight) {
        // The last band may be lower: a canvas of 1668 rows has 34 full bands and one of 36.
        const QRect band(0, top, m_canvas.width(), std::min(BandHeight, m_canvas.height() - top));
        // Wipes the previous frame from this band. Whole rows can be copied because both images
        // have the same size and format, and so the same stride.
        std::memcpy(m_canvas.bits() + top * stride, m_composite.constBits() + top * stride,
                    size_t(stride) * size_t(band.height()));
        // Keeps text and outlines out of neighbouring bands, where smooth edges would be laid over
        // themselves a second time.
        painter.setClipRect(band);
        for (const ItemDrawing& item : items) {
            if (item.bounds.intersects(band))
                drawItem(painter, m_canvas, item, band, tools, scene.handleRadius);
        }
    }
}
