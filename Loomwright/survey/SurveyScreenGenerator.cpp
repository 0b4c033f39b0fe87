/*
 * Lays the screen out once and uses the result twice: as pixels painted on two or four canvases
 * and as percentages in the keyboard document, so that what is seen and what is touched agree.
 * GenerateSurveyScreen first finds the key font size, because checkbox, radio buttons and captions
 * are all sized from the text height. It then fills the document, paints the canvases and saves
 * the files. A file that fails is noted in the output and does not stop the others;
 * SurveyOutputErrors turns those notes into text.
 */
#include "survey/SurveyScreenGenerator.h"

#include "survey/KeyFaces.h"
#include "survey/SurveyKeyboardDocument.h"
#include "survey/SurveyKeyboardLayout.h"
#include "survey/SurveyScreenSetup.h"

#include "fs/CaseInsensitiveLookup.h"
#include "image/ImageWriterLookup.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygon>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {

// Pictures with text are drawn at 96 dots per inch, so points map to pixels as on the tablet's side.
constexpr int DotsPerMeter96 = 3780;

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor PressedFace(90, 90, 90);
const QColor LabelColour(30, 30, 30);
const QColor DotColour(0, 0, 200);
const QColor TickColour(255, 0, 0);

// One picture to be written. pressed picks the darker faces, the tick and the dots; upper picks
// the uppercase labels; the layout is the same for all canvases.
struct Canvas
{
    QString suffix;
    bool pressed = false;
    bool upper = false;
    QImage image;
};

// The size is in points, so its pixels depend on the resolution of the image drawn on: at 96 dots
// per inch 12 points are 16 pixels.
QFont arial(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

std::vector<Canvas> makeCanvases(SurveyKeyboard keyboard, const SurveyQuestions& questions, QSize size)
{
    // The lowercase pair is made for every keyboard; the uppercase pair needs a shift key and so
    // the full one.
    std::vector<Canvas> canvases{{QStringLiteral("_lowercase.png"), false, false, {}},
                                 {QStringLiteral("_lowercase_pressed.png"), true, false, {}}};
    if (keyboard == SurveyKeyboard::Full) {
        canvases.push_back({QStringLiteral("_uppercase.png"), false, true, {}});
        canvases.push_back({QStringLiteral("_uppercase_pressed.png"), true, true, {}});
    }
    // An opacity outside 0 to 1 (none comes from the wizard) is taken as the nearest limit.
    const double opacity = questions.opacity > 0 ? std::min(questions.opacity, 1.0) : 0.0;
    QColor background = questions.background;
    // The fraction is cut off, so an opacity of 0.5 gives an alpha of 127.
    background.setAlpha(int(opacity * 255));
    for (Canvas& canvas : canvases) {
        canvas.image = QImage(size, QImage::Format_ARGB32);
        canvas.image.setDotsPerMeterX(DotsPerMeter96);
        canvas.image.setDotsPerMeterY(DotsPerMeter96);
        // A new QImage holds undefined pixels. The fill replaces them, alpha included, and the
        // drawing later goes on top.
        canvas.image.fill(background);
    }
    return canvases;
}

// The target of a file in the folder: an existing entry of that name in any case, else the name.
QString targetPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    // Where file names are case-sensitive, using the new spelling would leave the old file beside
    // the new one, two names differing only in case.
    return QDir(folder).filePath(FindEntryIgnoringCase(folder, name).value_or(name));
}

bool savePng(const QImage& image, const QString& path)
{
    QByteArray format;
    if (GetEncoderClsid(QStringLiteral("image/png"), &format) < 0)
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit. If the write fails,
    // commit is not reached and an earlier picture of that name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    return writer.write(image) && file.commit();
}

// A checkbox or radio button: its square, the caption beside it, and its touch area.
struct Choice
{
    QRect box;
    // Set for radio buttons only: the mark inside the circle in the pressed pictures.
    QRect dot;
    QPointF captionAt;
    QString caption;
    // Corner radius of the square, set for checkboxes only.
    int radius = 0;
};

// Left, top and height are divided as integers and so are whole percents; the width keeps its
// fraction. The area reaches half a side past the caption's width and is 1.7 sides high. On 1280 x
// 800 a box of side 30 at (64, 40) with a caption 200 wide gives 5, 5, about 19.1 and 6. The
// screen size must not be zero.
CGRect choiceTouchRect(const QRect& box, double captionWidth, QSize screen)
{
    return {double(box.x() * 100 / screen.width()), double(box.y() * 100 / screen.height()),
            (1.5 * box.width() + captionWidth) * 100 / screen.width(), double(box.width() * 170 / screen.height())};
}

} // namespace

QColor SurveyCaptionColour(const QColor& background, double opacity)
{
    // Integer division: channels 100, 100 and 99 average 99 and still get white.
    const int average = (background.red() + background.green() + background.blue()) / 3;
    return opacity == 0 || average < 100 ? White : Black;
}

SurveyOutput GenerateSurveyScreen(const SurveyQuestions& questions, const SurveyScreen& screen)
{
    const QSize size = screen.size;
    const QString name = SurveyScreenName(screen.number);
    const SurveyKeyboard keyboard = SurveyKeyboardOf(questions.textKind);
    const SurveyMetrics metrics = SurveyMetricsOf(size);
    const QList<CKey> keys = SurveyKeys(keyboard, size);
    std::vector<Canvas> canvases = makeCanvases(keyboard, questions, size);
    // Points into the vector, so canvases must not grow from here on. Measuring on a real canvas
    // gives text sizes at the resolution used for drawing, and all of it is done before a painter
    // is opened below.
    QImage* measured = &canvases.front().image;

    SurveyOutput output;
    output.keyFontPoints =
        FitKeyFontPoints(FontFitRuleOf(keyboard, size, metrics),
                         [&](const QString& text, int points) { return MeasureLabel(text, arial(points), measured); });
    const QFont font = arial(output.keyFontPoints);
    const QColor captionColour = SurveyCaptionColour(questions.background, questions.opacity);
    const QPen outline(Black, 1);
    CSurveyKeyboardDocument document(name);

    // Added in the order of the list, which the keyboard file relies on; the text input, checkbox
    // and radio buttons come after the keys.
    for (const CKey& key : keys)
        document.AddKey(key.lowercaseAction, key.uppercaseAction, KeyTouchRect(key, metrics.gap));

    // The text entry: its field half a key above the keyboard, its caption over the field.
    const bool hasText = questions.textKind != u"none";
    QRect field;
    QString textCaption;
    double textCaptionHeight = 0;
    if (hasText) {
        const SurveyTextField place = SurveyTextFieldOf(metrics);
        TextInputItem input;
        input.id = questions.textId;
        input.fontHeight = place.fontHeight;
        input.alignment = int(TextAlignment::Center);
        input.mandatory = questions.textMandatory;
        document.AddTextInput(input, place.rect);
        // The drawn field takes only its top from place.rect. Its height is that of the first key,
        // so keys must not be empty.
        field = QRect(int(size.width() * 5 / 100.0), int(size.height() * place.rect.y / 100),
                      int(size.width() * 90 / 100.0), int(keys.first().h * size.height()));
        textCaption = questions.textCaption.trimmed();
        textCaptionHeight = MeasureLabel(textCaption, font, measured).height();
    }

    // Checkbox and radio buttons in rows from the top left.
    int y0 = size.height() / 20;
    const int x0 = size.width() / 20;
    std::vector<Choice> checkboxes;
    double tickWidth = 0;
    if (questions.checkboxOn) {
        const QSizeF caption = MeasureLabel(questions.checkboxCaption, font, measured);
        // Everything about the box follows from the caption's height: at 30 pixels the side is 30,
        // the caption starts 36 to the right, the corners have radius 7 and the tick is 6.75
        // thick.
        const int side = int(caption.height());
        Choice box;
        box.box = QRect(x0, y0, side, side);
        box.captionAt = QPointF(x0 + 1.2 * caption.height(), y0);
        box.caption = questions.checkboxCaption;
        box.radius = int(0.25 * caption.height());
        checkboxes.push_back(box);
        tickWidth = 0.225 * caption.height();
        document.AddCheckbox({questions.checkboxMandatory, QStringLiteral("0"), questions.checkboxId},
                             choiceTouchRect(checkboxes.back().box, caption.width(), size));
        // Moves the radio buttons below the checkbox; without one they take the top row.
        y0 += 2 * side;
    }
    std::vector<Choice> radios;
    if (questions.radioOn) {
        for (int i = 0; i < 3 && i < questions.radioCaptions.size(); ++i) {
            const QString& text = questions.radioCaptions[i];
            // The slot number i sets both the place (5, 35 or 65 % of the width) and the button
            // id. CheckSurveyQuestions has moved empty captions to the end, so the first slot is
            // filled and its button gets the "1" below.
            if (text.isEmpty())
                continue;
            const double x = (0.05 + 0.3 * i) * size.width();
            const QSizeF caption = MeasureLabel(text, font, measured);
            const double th = caption.height();
            const QRect circle(int(x), y0, int(th), int(th));
            // The dot is inset by a tenth of the height: for a circle of 30 it starts 3 in and is
            // 24 across.
            radios.push_back({circle, QRect(int(x + 0.1 * th), int(y0 + 0.1 * th), int(0.8 * th), int(0.8 * th)),
                              QPointF(x + 1.2 * th, y0), text});
            document.AddRadio({i == 0 ? QStringLiteral("1") : QStringLiteral("0"), questions.radioGroup,
                               QStringLiteral("btn%1").arg(i + 1)},
                              choiceTouchRect(circle, caption.width(), size));
        }
    }

    for (Canvas& canvas : canvases) {
        // Lives for one pass of the loop, so painting on an image has ended before it is saved.
        QPainter painter(&canvas.image);
        const QBrush face(canvas.pressed ? PressedFace : White);
        for (const CKey& key : keys) {
            DrawKeyFace(painter, canvas.upper ? key.uppercaseLabel : key.lowercaseLabel, KeyPixelRect(key, size),
                        metrics.radius, face, outline, font, LabelColour);
        }
        if (hasText) {
            // Filled first and outlined after, as the fill would otherwise cover the inner part of
            // the line.
            FillRoundRect(painter, White, field, metrics.radius);
            DrawRoundRect(painter, outline, field, metrics.radius);
            if (!textCaption.isEmpty())
                DrawLabel(painter, textCaption, QPointF(field.x(), field.y() - 1.2 * textCaptionHeight), font,
                          captionColour);
        }
        for (const Choice& box : checkboxes) {
            FillRoundRect(painter, White, box.box, box.radius);
            DrawRoundRect(painter, outline, box.box, box.radius);
            DrawLabel(painter, box.caption, box.captionAt, font, captionColour);
            if (canvas.pressed) {
                // A tenth of the side is the unit of the tick. For a box of side 30 at (64, 40)
                // the centre is (79, 55) and the line runs (73, 55), (79, 61), (94, 40), ending at
                // the top right corner.
                const double u = 0.1 * box.box.width();
                const int cx = box.box.x() + box.box.width() / 2;
                const int cy = box.box.y() + box.box.height() / 2;
                QPen tick(TickColour, tickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter.setPen(tick);
                painter.setBrush(Qt::NoBrush);
                const QPoint points[] = {
                    {int(cx - 2 * u), cy}, {cx, int(cy + 2 * u)}, {int(cx + 5 * u), int(cy - 5 * u)}};
                painter.drawPolyline(points, 3);
            }
        }
        for (const Choice& radio : radios) {
            // Pen and brush are set anew for each button, since the caption and the dot of the one
            // before may have changed them.
            painter.setPen(Qt::NoPen);
            painter.setBrush(White);
            painter.drawEllipse(radio.box);
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(radio.box);
            DrawLabel(painter, radio.caption, radio.captionAt, font, captionColour);
            if (canvas.pressed) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(DotColour);
                painter.drawEllipse(radio.dot);
            }
        }
    }

    // Without a folder nothing is written, so nothing lands in the working folder.
    const bool hasFolder = !screen.folder.isEmpty();
    for (const Canvas& canvas : canvases) {
        const QString path = targetPath(screen.folder, name + canvas.suffix);
        // Listed whether or not the save works; failedImages repeats the paths that did not.
        output.images.append(path);
        if (!hasFolder || !savePng(canvas.image, path))
            output.failedImages.append(path);
    }
    output.keyboardFile = targetPath(screen.folder, name + QStringLiteral(".xml"));
    // Tried even when a picture has failed.
    output.keyboardFileSaved = hasFolder && document.Save(output.keyboardFile);
    return output;
}

QString SurveyOutputErrors(const SurveyOutput& output)
{
    QStringList lines;
    for (const QString& path : output.failedImages)
        lines.append(QStringLiteral("Error saving image ") + path);
    if (!output.keyboardFileSaved)
        lines.append(QStringLiteral("Error saving keyboard settings for ") + output.keyboardFile);
    return lines.join(u'\n');
}
