/*
 * Turns the placement text in an image's file name into a rectangle on the canvas. The image
 * starts centred at its natural size. A code after the last brace then changes it in two passes
 * over the same text, first the size and then the offsets, because an offset is measured to the
 * middle of the image and needs the final size. A name without a brace can only move the corner.
 * Both ways end in the same limits on the position and the same narrowing to 32 bits.
 */
#include "themes/AssetRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInt32Max = std::numeric_limits<int32_t>::max();
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();

// trunc() of a value already inside a range that cannot overflow the callers' 64-bit arithmetic.
int64_t truncClamped(double value)
{
    // std::clamp passes a NaN through, and converting one to an integer is undefined, so it is
    // caught first.
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::trunc(std::clamp(value, 4.0 * kInt32Min, 4.0 * kInt32Max)));
}

struct CodeItem {
    QChar letter;
    QChar axis;     // 'X', 'Y' or none
    double number = 0;
    bool percent = false;
};

// Takes the next item whose code letter is one of `letters` from `rest`; false when none is left.
bool nextItem(QString& rest, QStringView letters, CodeItem& item)
{
    if (rest.isEmpty() || rest.endsWith(u'}'))
        return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (letters.contains(rest.at(i))) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return false;
    item = CodeItem{rest.at(at), QChar(), 0, false};
    rest = rest.mid(at + 1);
    if (rest.startsWith(u'X') || rest.startsWith(u'Y')) {
        item.axis = rest.at(0);
        rest = rest.mid(1);
    }
    if (rest.isEmpty())
        return false;
    qsizetype end = 0;
    // A sign is not part of a number: in "L-5" the run is empty and the item reads as 0.
    while (end < rest.size() && ((rest.at(end) >= u'0' && rest.at(end) <= u'9') || rest.at(end) == u'.'))
        ++end;
    // The longest leading part that reads as a decimal number ("1.5.2" reads 1.5); nothing readable gives 0.
    const QString run = rest.left(end);
    const qsizetype secondDot = run.indexOf(u'.', run.indexOf(u'.') + 1);
    bool ok = false;
    const double value = (secondDot < 0 ? run : run.left(secondDot)).toDouble(&ok);
    item.number = ok && std::isfinite(value) ? value : 0;
    rest = rest.mid(end);
    if (rest.startsWith(u'%')) {
        item.percent = true;
        rest = rest.mid(1);
    }
    return true;
}

// Reads "%d" the way the C library does (leading blanks, optional sign), clamped to 32 bits.
bool readInt(QStringView text, qsizetype& pos, int64_t& value)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        negative = text.at(pos++) == u'-';
    const qsizetype digitsStart = pos;
    int64_t magnitude = 0;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        // The cap at 2^32 keeps the next multiplication by ten from overflowing however many
        // digits follow, and it still lies outside 32 bits, so the clamp below gives the limit.
        magnitude = std::min<int64_t>(magnitude * 10 + (text.at(pos).unicode() - u'0'), int64_t(1) << 32);
        ++pos;
    }
    if (pos == digitsStart)
        return false;
    value = std::clamp<int64_t>(negative ? -magnitude : magnitude, int64_t(kInt32Min), int64_t(kInt32Max));
    return true;
}

} // namespace

AssetRect ComputeAssetRect(const QString& fileName, int canvasWidth, int canvasHeight, int imageWidth,
                           int imageHeight)
{
    const int64_t W = canvasWidth;
    const int64_t H = canvasHeight;
    const int64_t w = std::max(imageWidth, 1);
    const int64_t h = std::max(imageHeight, 1);
    int64_t width = w;
    int64_t height = h;
    int64_t x = (W - width) / 2;
    int64_t y = (H - height) / 2;

    const qsizetype brace = fileName.lastIndexOf(u'{');
    if (brace >= 0) {
        const QString code = fileName.mid(brace + 1).toUpper();
        QString rest = code;
        CodeItem item;
        // Both sides are recomputed for each item, so the image keeps its proportions and the last
        // usable item decides. On a canvas of 1920 x 1080, W50% gives an image of 400 x 200 a
        // width of 960 and a height of 960 * 200 / 400 = 480.
        while (nextItem(rest, u"WH", item)) {
            const bool isWidth = item.letter == u'W';
            const bool crossAxis = isWidth ? item.axis == u'Y' : item.axis == u'X';
            const int64_t current = isWidth ? width : height;
            // An axis letter that crosses the item's own direction takes the percentage from the
            // other side of the canvas: WY50% is half the canvas height.
            const int64_t base = (isWidth != crossAxis) ? W : H;
            // An item without a usable number keeps the current length but still goes through the
            // fitting below, so a bare W shrinks an image larger than the canvas.
            int64_t length = current;
            if (item.percent) {
                if (item.number > 0 && item.number < 100)
                    length = truncClamped(double(base) * item.number / 100 + 0.5);
            } else if (item.number > 0) {
                length = truncClamped(item.number);
            }
            if (isWidth) {
                // Limiting to the canvas first keeps the product below within 64 bits. If the
                // other side then sticks out, it is set to the canvas and this one is derived from
                // it.
                width = std::min(length, W);
                height = width * h / w;
                if (height > H) {
                    height = H;
                    width = H * w / h;
                }
            } else {
                height = std::min(length, H);
                width = height * w / h;
                if (width > W) {
                    width = W;
                    height = W * h / w;
                }
            }
        }
        x = (W - width) / 2;
        y = (H - height) / 2;

        rest = code;
        while (nextItem(rest, u"LRTB", item)) {
            const bool horizontal = item.letter == u'L' || item.letter == u'R';
            const bool crossAxis = horizontal ? item.axis == u'Y' : item.axis == u'X';
            const double base = double((horizontal != crossAxis) ? W : H);
            double offset = item.number;
            if (item.percent) {
                if (item.number < 0 || item.number >= 100)
                    continue;
                offset = item.number * base / 100;
            }
            // Offsets run from the named edge to the middle of the image, and the added 0.5
            // rounds. In the example above B10% is 108, so y = 1080 - 108 - 240 = 732.
            if (item.letter == u'L')
                x = truncClamped(offset - double(width) * 0.5 + 0.5);
            else if (item.letter == u'R')
                x = truncClamped(double(W) - offset - double(width) * 0.5 + 0.5);
            else if (item.letter == u'T')
                y = truncClamped(offset - double(height) * 0.5 + 0.5);
            else
                y = truncClamped(double(H) - offset - double(height) * 0.5 + 0.5);
        }
    } else {
        const qsizetype underscore = fileName.lastIndexOf(u'_');
        const QStringView corner = QStringView(fileName).mid(std::max<qsizetype>(underscore, 0));
        qsizetype pos = 1;
        int64_t value = 0;
        // A lone number moves only x: "_100.gif" leaves y centred. The second number may have its
        // own sign after the plus, as in "_100+-20".
        if (corner.startsWith(u'_') && readInt(corner, pos, value)) {
            x = value;
            if (pos < corner.size() && corner.at(pos) == u'+' && readInt(corner, ++pos, value))
                y = value;
        }
    }

    // An image 400 wide on a canvas 1920 wide can start anywhere from -300 to 1820.
    x = std::max(std::min(x, W - width / 4), -(3 * width) / 4);
    y = std::max(std::min(y, H - height / 4), -(3 * height) / 4);
    const auto clamp32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, int64_t(kInt32Min), int64_t(kInt32Max))); };
    return AssetRect{clamp32(x), clamp32(y), clamp32(x + width), clamp32(y + height)};
}
