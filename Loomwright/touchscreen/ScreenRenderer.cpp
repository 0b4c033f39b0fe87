#include "touchscreen/ScreenRenderer.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenView.h"
#include "touchscreen/TouchActionCatalogue.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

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

QImage checkerTile()
{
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

QColor windowsRgb(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

struct Tools
{
    QFont small = arial(20);
    QFont large = arial(25);
    QPen thin{Black, 1};
    QPen red;
    QPen dashed;
    QPen handle{Black, 3};
};

// A text in a box of exactly its measured size, centred in the area.
void drawCaption(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    const QSizeF size = QFontMetricsF(font, painter.device()).size(0, text);
    const QRectF box(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                     size.width(), size.height());
    painter.fillRect(box, Black);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

// A text input is shown as its label at the text's own height, in its colour.
void drawTextSample(QPainter& painter, const QRectF& area, const QString& label, const TextInputItem& input,
                    int canvasHeight)
{
    const QFont font = arial(CScreenRenderer::SamplePointSize(label, std::trunc(canvasHeight * input.fontHeight / 100),
                                                              area.height(), painter.device()));
    const QSizeF size = QFontMetricsF(font, painter.device()).size(0, label);
    const QRectF box(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                     size.width(), size.height());
    painter.fillRect(box, SampleFill);
    painter.setFont(font);
    painter.setPen(windowsRgb(input.fontColor));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
}

} // namespace

CScreenRenderer::CScreenRenderer(const QSize& canvasSize)
    : m_canvas(canvasSize, QImage::Format_RGB32)
    , m_composite(canvasSize, QImage::Format_RGB32)
    , m_checkerboard(checkerTile())
{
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
    return 1;
}

void CScreenRenderer::rebuildComposite(const ScreenScene& scene)
{
    QPainter painter(&m_composite);
    painter.fillRect(m_composite.rect(), m_checkerboard);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& bottom = scene.view->bottomLayer();
    const QImage& top = scene.view->topLayer();
    if (!bottom.isNull() && (scene.showBackground || top.isNull()))
        painter.drawImage(m_composite.rect(), bottom);
    if (!top.isNull())
        painter.drawImage(m_composite.rect(), top);
    m_stale = false;
}

void CScreenRenderer::Render(const ScreenScene& scene)
{
    if (!scene.view || !scene.actions)
        return;
    if (m_stale)
        rebuildComposite(scene);
    std::memcpy(m_canvas.bits(), m_composite.constBits(), size_t(m_composite.sizeInBytes()));

    const double cW = m_canvas.width();
    const double cH = m_canvas.height();
    const int penWidth = scene.displayHeight > 0 ? int(cH) * 3 / scene.displayHeight : 3;
    Tools tools;
    tools.red = QPen(QColor(255, 0, 0, 255), penWidth);
    tools.dashed = QPen(White, penWidth);
    tools.dashed.setDashPattern({5, 3});

    const CScreenView& view = *scene.view;
    const bool keyboard = view.IsKeyboardScreen();
    QPainter painter(&m_canvas);
    const QList<CTouchscreenAction>& actions = *scene.actions;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const CTouchscreenAction& action = actions[i];
        if (!ActionFitsScreen(view.screen(), action.name, view.mask()))
            continue;
        const QRectF area(action.rect.x * cW / 100, action.rect.y * cH / 100, action.rect.w * cW / 100,
                          action.rect.h * cH / 100);
        if (!(area.width() > 0 && area.height() > 0))
            continue;
        const bool selected = i == scene.selected;
        QString caption = action.name;

        if (!isLiveViewArea(action.name)) {
            painter.fillRect(truncated(area), selected ? SelectedFill : AreaFill);
        } else {
            const bool landscapeShaped = area.width() >= area.height();
            if (landscapeShaped != scene.landscape)
                caption += QStringLiteral(" cropped");
            const double r = LiveViewRatio(scene.aspectRatio, landscapeShaped);
            const QSizeF inner = r * area.width() > area.height() ? QSizeF(area.height() / r, area.height())
                                                                  : QSizeF(area.width(), r * area.width());
            const QRectF frame(area.x(), area.y() + (area.height() - inner.height()) / 2, inner.width(), inner.height());
            if (selected) {
                painter.fillRect(truncated(area), LiveViewSelected);
                painter.fillRect(truncated(frame), LiveViewFrameSelected);
            } else {
                painter.fillRect(truncated(frame), AreaFill);
            }
            painter.setPen(tools.thin);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(truncated(frame));
        }

        if (selected) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(tools.red);
            painter.drawRect(truncated(area));
            painter.setPen(tools.dashed);
            painter.drawRect(truncated(area));
            const int r = scene.handleRadius;
            const QPointF corners[] = {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()};
            painter.setPen(tools.handle);
            painter.setBrush(White);
            for (const QPointF& corner : corners)
                painter.drawEllipse(int(corner.x()) - r, int(corner.y()) - r, 2 * r, 2 * r);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(tools.thin);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(truncated(area));
        }

        if (keyboard) {
            caption = KeyboardItemLabel(view.screen(), action.name);
            TextInputItem input;
            if (IsTextInputItem(action.name) && ParseTextInputItem(action.name, input)) {
                drawTextSample(painter, area, caption, input, int(cH));
                continue;
            }
        }
        if (scene.showCaptions)
            drawCaption(painter, area, caption, selected ? tools.large : tools.small, selected ? Green : White);
    }
}
