#pragma once

#include "model/GRect.h"
#include "model/Key.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * Where the keys and fields of a survey screen lie. Positions are fractions of the screen (x and w
 * of its width, y and h of its height); the keyboard takes the bottom half of a landscape screen
 * and the bottom 40 % of a portrait or square one, in five rows of equal height with a gap between
 * them of 0.005 of the screen width.
 */

enum class SurveyKeyboard {
    Full,     // text entry kind "normal": letters, digits and shift
    Email,    // "email" and "autoemail": no shift, ".com"
    OkCancel, // "none": only OK and Cancel
};

SurveyKeyboard SurveyKeyboardOf(const QString& textKind);

struct SurveyMetrics
{
    double gap = 0;       // G: the vertical gap as a fraction of the height
    double keyHeight = 0; // KH
    double pitch = 0;     // KH + G
    double top = 0;       // top of the first keyboard row
    int radius = 0;       // corner radius in pixels, 0 to 255
};

SurveyMetrics SurveyMetricsOf(QSize screen);

/** The keys in creation order, which is also their order in the keyboard file. */
QList<CKey> SurveyKeys(SurveyKeyboard keyboard, QSize screen);

/** A key's pixels: each of W x, H y, W w and H h truncated. */
QRect KeyPixelRect(const CKey& key, QSize screen);

/** A key's touch area in percent: a quarter of a gap larger than the drawn key on every side. */
CGRect KeyTouchRect(const CKey& key, double gap);

/** The text entry field in percent of the screen: half a key height and one gap above the keyboard. */
struct SurveyTextField
{
    CGRect rect;
    double fontHeight = 0;
};
SurveyTextField SurveyTextFieldOf(const SurveyMetrics& metrics);

/** The texts the key font must fit and their limits in pixels (each below its width and below the height). */
struct FontFitRule
{
    QStringList texts;
    QList<double> widthLimits;
    double heightLimit = 0;
};
FontFitRule FontFitRuleOf(SurveyKeyboard keyboard, QSize screen, const SurveyMetrics& metrics);

/**
 * The key font's size in points: one less than the first size from 10 up at which a text reaches
 * a limit, so never below 9. measure gives a text's size in pixels at a point size. The search
 * also ends once a size's em alone reaches the height limit at 96 dots per inch, so that it ends
 * where no font measures anything.
 */
int FitKeyFontPoints(const FontFitRule& rule, const std::function<QSizeF(const QString& text, int points)>& measure);
