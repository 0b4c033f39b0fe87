/*
 * Computes where the keys of the three survey keyboards go and how large their labels can be.
 * SurveyMetricsOf derives the row sizes from the screen, and the key lists, the text field and the
 * font rule build on them. Keys are held as fractions of the screen; KeyPixelRect turns them into
 * pixels for drawing and KeyTouchRect into percent for touch areas. FitKeyFontPoints searches for
 * a font size with a measuring function from the caller.
 */
#include "survey/SurveyKeyboardLayout.h"

#include <QSizeF>

#include <algorithm>

namespace {

// Horizontal sizes are fractions of the screen width and depend on each other. The pitch is the
// key width plus a gap of 0.005, a twelfth column from the left margin starts at 0.005 + 11 *
// 0.0798 = 0.8828, where the wide key sits, and the wide key ends at 0.995, which leaves the same
// margin on the right.
constexpr double KeyWidth = 0.0748;
constexpr double ColumnPitch = 0.0798;
constexpr double LeftMargin = 0.005;
constexpr double WideKeyX = 0.8828;
constexpr double WideKeyWidth = 0.1122;
constexpr double FirstPoints = 10;

// A square screen counts as portrait.
bool landscape(QSize screen)
{
    return screen.width() > screen.height();
}

// Builds the keys of one keyboard row by row.
class KeyRows
{
public:
    explicit KeyRows(const SurveyMetrics& metrics)
        : m_metrics(metrics)
    {
    }

    // Rows count from 1. Call this before adding keys, which take their y from the row set last.
    void row(int n) { m_y = m_metrics.top + (n - 1) * m_metrics.pitch; }

    void add(const QString& lowerLabel, const QString& upperLabel, const QString& lowerAction,
             const QString& upperAction, double x, double w = KeyWidth)
    {
        m_keys.append({x, m_y, w, m_metrics.keyHeight, lowerAction, upperAction, lowerLabel, upperLabel});
    }

    // Character keys: lower[i] and upper[i] from column first on, x from the column.
    void characters(const QString& lower, const QString& upper, int first, double offset)
    {
        // Both texts must have the same length, since a missing upper character would give an
        // empty label and action. Starting at column 2 leaves the first column free for a shift
        // key.
        for (qsizetype i = 0; i < lower.size(); ++i) {
            const QString l = lower.mid(i, 1);
            const QString u = upper.mid(i, 1);
            add(l, u, l, u, offset + ColumnPitch * double(first + i - 1));
        }
    }

    void special(const QString& label, const QString& action, double x, double w = KeyWidth)
    {
        add(label, label, action, action, x, w);
    }

    QList<CKey> take() { return std::move(m_keys); }

private:
    SurveyMetrics m_metrics;
    double m_y = 0;
    QList<CKey> m_keys;
};

const QString Delete = QStringLiteral("<delete>");
const QString Shift = QStringLiteral("<shift>");
const QString Ok = QStringLiteral("<ok>");
const QString Cancel = QStringLiteral("<cancel>");

double cancelWidth(QSize screen)
{
    return landscape(screen) ? 0.0875 : 0.125;
}

double buttonWidth(QSize screen)
{
    return landscape(screen) ? 0.1 : 0.15;
}

QList<CKey> fullKeys(const SurveyMetrics& metrics, QSize screen)
{
    KeyRows rows(metrics);
    rows.row(1);
    rows.characters(QStringLiteral("1234567890-"), QStringLiteral("!@#$%^&*()_"), 1, LeftMargin);
    rows.special(QStringLiteral("del"), Delete, WideKeyX, WideKeyWidth);
    rows.row(2);
    rows.characters(QStringLiteral("qwertyuiop[]"), QStringLiteral("QWERTYUIOP{}"), 1, LeftMargin + KeyWidth / 3);
    rows.row(3);
    rows.characters(QStringLiteral("asdfghjkl;'"), QStringLiteral("ASDFGHJKL:\""), 1, LeftMargin + 2 * KeyWidth / 3);
    rows.row(4);
    rows.add(QStringLiteral("\u2191"), QStringLiteral("\u2193"), Shift, Shift, LeftMargin);
    rows.characters(QStringLiteral("zxcvbnm,./"), QStringLiteral("ZXCVBNM<>?"), 2, LeftMargin);
    rows.add(QStringLiteral("\u2191"), QStringLiteral("\u2193"), Shift, Shift, WideKeyX, WideKeyWidth);
    rows.row(5);
    rows.special(QStringLiteral("space"), QStringLiteral("<space>"), 0.2244, 0.5512);
    const double cw = cancelWidth(screen);
    // In landscape both buttons fit to the right of the space bar, which ends at 0.7756: OK starts
    // at 0.815 and Cancel at 0.9075. The wider portrait buttons would need to start at 0.74 and
    // overlap it, so one goes on each side.
    if (landscape(screen)) {
        rows.special(QStringLiteral("OK"), Ok, 1 - 2 * (cw + 0.005), cw);
        rows.special(QStringLiteral("Cancel"), Cancel, 0.995 - cw, cw);
    } else {
        rows.special(QStringLiteral("OK"), Ok, 0.005, cw);
        rows.special(QStringLiteral("Cancel"), Cancel, 0.87, cw);
    }
    return rows.take();
}

QList<CKey> emailKeys(const SurveyMetrics& metrics)
{
    KeyRows rows(metrics);
    rows.row(1);
    rows.characters(QStringLiteral("1234567890_"), QStringLiteral("1234567890_"), 1, LeftMargin);
    rows.special(QStringLiteral("del"), Delete, WideKeyX, WideKeyWidth);
    rows.row(2);
    rows.characters(QStringLiteral("qwertyuiop-~"), QStringLiteral("QWERTYUIOP-~"), 1, LeftMargin + KeyWidth / 3);
    rows.row(3);
    const double staggered = LeftMargin + 2 * KeyWidth / 3;
    rows.characters(QStringLiteral("asdfghjkl"), QStringLiteral("ASDFGHJKL"), 1, staggered);
    // The nine letters fill columns 1 to 9, so this double-width key starts at the tenth.
    rows.special(QStringLiteral(".com"), QStringLiteral(".com"), staggered + ColumnPitch * 9, 2 * KeyWidth);
    rows.row(4);
    rows.characters(QStringLiteral("zxcvbnm.+@"), QStringLiteral("ZXCVBNM.+@"), 1, ColumnPitch);
    rows.row(5);
    // The pair is centred with a gap of 0.005: OK ends at 0.4975, and the margins on both sides
    // are 0.3479.
    rows.special(QStringLiteral("OK"), Ok, 0.3479, 2 * KeyWidth);
    rows.special(QStringLiteral("Cancel"), Cancel, 0.5025, 2 * KeyWidth);
    return rows.take();
}

QList<CKey> okCancelKeys(SurveyMetrics metrics, QSize screen)
{
    const double bw = buttonWidth(screen);
    const double x = (0.995 - 2 * bw) / 2;
    // The metrics are a copy, so moving the top affects this keyboard alone. Its single row lands
    // where the fifth row of the other keyboards would be.
    metrics.top = 1 - metrics.gap - metrics.keyHeight;
    KeyRows rows(metrics);
    rows.row(1);
    rows.special(QStringLiteral("OK"), Ok, x, bw);
    rows.special(QStringLiteral("Cancel"), Cancel, x + bw + 0.005, bw);
    return rows.take();
}

} // namespace

SurveyKeyboard SurveyKeyboardOf(const QString& textKind)
{
    if (textKind == u"email" || textKind == u"autoemail")
        return SurveyKeyboard::Email;
    if (textKind == u"normal")
        return SurveyKeyboard::Full;
    return SurveyKeyboard::OkCancel;
}

// The gap is a fraction of the height that equals 0.005 of the width in pixels, so gaps look the
// same both ways; the height must not be 0. For 1024 x 768 the gap is 0.00667, the key height
// 0.0933, the pitch 0.1 and the top 0.5, so five rows fill the lower half. The radius is 10
// pixels.
SurveyMetrics SurveyMetricsOf(QSize screen)
{
    SurveyMetrics metrics;
    const double width = screen.width();
    const double height = screen.height();
    metrics.gap = 0.005 * width / height;
    const double share = landscape(screen) ? 0.5 : 0.4;
    metrics.keyHeight = (share - 5 * metrics.gap) / 5;
    metrics.pitch = metrics.keyHeight + metrics.gap;
    metrics.top = 1 - 5 * metrics.pitch;
    metrics.radius = std::clamp(int(0.01 * width), 0, 255);
    return metrics;
}

QList<CKey> SurveyKeys(SurveyKeyboard keyboard, QSize screen)
{
    const SurveyMetrics metrics = SurveyMetricsOf(screen);
    switch (keyboard) {
    case SurveyKeyboard::Full:
        return fullKeys(metrics, screen);
    case SurveyKeyboard::Email:
        return emailKeys(metrics);
    case SurveyKeyboard::OkCancel:
        break;
    }
    return okCancelKeys(metrics, screen);
}

QRect KeyPixelRect(const CKey& key, QSize screen)
{
    const double width = screen.width();
    const double height = screen.height();
    // Position and size are cut to whole pixels separately, so a right or bottom edge can fall
    // short of the exact fraction.
    return {int(width * key.x), int(height * key.y), int(width * key.w), int(height * key.h)};
}

CGRect KeyTouchRect(const CKey& key, double gap)
{
    // Each side grows by a quarter of the gap, so neighbouring touch areas stay half a gap apart.
    // A key at x 0.005 with the normal width starts at 0.375 percent and is 7.73 wide.
    return {(key.x - 0.00125) * 100, (key.y - gap / 4) * 100, (key.w + 0.0025) * 100, (key.h + gap / 2) * 100};
}

SurveyTextField SurveyTextFieldOf(const SurveyMetrics& metrics)
{
    const double keyPercent = metrics.keyHeight * 100;
    SurveyTextField field;
    // Leaves half a key height plus one gap between the field and a five-row keyboard. On 1024 x
    // 768 the field runs from 35.33 to 44.67 percent, above keys that start at 50.
    field.rect = {5, 100 - 6.5 * keyPercent - 600 * metrics.gap, 90, keyPercent};
    field.fontHeight = 0.8 * keyPercent;
    return field;
}

// Limits are in pixels, and each width limit belongs to the text at the same index.
FontFitRule FontFitRuleOf(SurveyKeyboard keyboard, QSize screen, const SurveyMetrics& metrics)
{
    const double width = screen.width();
    FontFitRule rule;
    rule.heightLimit = metrics.keyHeight * screen.height();
    switch (keyboard) {
    case SurveyKeyboard::Full:
        rule.texts = {QStringLiteral("del"), QStringLiteral("Cancel")};
        rule.widthLimits = {0.05 * width, cancelWidth(screen) * width};
        break;
    case SurveyKeyboard::Email:
        rule.texts = {QStringLiteral("del"), QStringLiteral("Cancel")};
        rule.widthLimits = {0.075 * width, 0.1 * width};
        break;
    case SurveyKeyboard::OkCancel:
        rule.texts = {QStringLiteral("Cancel")};
        rule.widthLimits = {buttonWidth(screen) * width};
        break;
    }
    return rule;
}

// Tries sizes upwards from 10 points and returns the last one before a limit is reached, or 9 when
// 10 is already too large. With a height limit of 71.68 pixels, 54 points make an em of 72, so the
// result is at most 53; this also ends the search when the measured sizes never grow.
int FitKeyFontPoints(const FontFitRule& rule, const std::function<QSizeF(const QString& text, int points)>& measure)
{
    int points = int(FirstPoints);
    for (;; ++points) {
        // A label whose em is as tall as the key never fits, whatever the font measures.
        if (points * 96.0 / 72.0 >= rule.heightLimit)
            break;
        bool reached = false;
        for (qsizetype i = 0; i < rule.texts.size() && !reached; ++i) {
            const QSizeF size = measure(rule.texts[i], points);
            // Touching a limit counts as too large. A text without a width limit gets 0 and stops
            // the search at once.
            reached = size.width() >= rule.widthLimits.value(i) || size.height() >= rule.heightLimit;
        }
        if (reached)
            break;
    }
    return points - 1;
}
