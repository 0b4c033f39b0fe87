/*
 * Computes the texts, font list and positions for the item dialogs, with no state between calls.
 * The two corner functions are inverses of each other up to rounding, so a position can be edited
 * by corner or by centre. Angles are in degrees and y grows downwards.
 */
#include "printlayout/ItemDialogRules.h"

#include "model/Photo.h"
#include "text/SortStringArray.h"

#include <QtMath>

#include <cmath>

QString ItemDialogRules::CaptionSampleText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Sample text");
    // "Hi" becomes "Sample text: Hi"; a text of exactly 8 characters stands alone.
    if (trimmed.size() < 8)
        return QStringLiteral("Sample text: ") + trimmed;
    return trimmed;
}

QStringList ItemDialogRules::FontList(const QStringList& families, const QString& stored, int* selected)
{
    CSortStringArray list;
    for (const QString& family : families) {
        if (family.startsWith(u'@') || family.isEmpty())
            continue;
        if (!list.contains(family, Qt::CaseInsensitive))
            list.append(family);
    }
    if (!stored.isEmpty() && !list.contains(stored, Qt::CaseInsensitive))
        list.append(stored);
    // Sorting has to come before the search below, since it moves the entries and the index must
    // fit the returned list.
    list.Sort();
    if (selected) {
        *selected = -1;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].compare(stored, Qt::CaseInsensitive) == 0) {
                *selected = i;
                break;
            }
        }
        // An empty stored name matches no entry, so the first font is selected; -1 remains only
        // for an empty list.
        if (*selected < 0 && !list.isEmpty())
            *selected = 0;
    }
    return list;
}

QString ItemDialogRules::CropDescription(const CPhoto& photo)
{
    if (!photo.crop)
        return QStringLiteral("Not cropped");
    const CGRect& c = photo.cropRect;
    QString text = QString::asprintf("x=%0.1f%%, y=%0.1f%%, w=%0.1f%%, h=%0.1f%%", c.x, c.y, c.w, c.h);
    // With one decimal, ".0" can only be a whole fraction, so 10.0% becomes 10% and 10.5% is
    // untouched.
    text.remove(QStringLiteral(".0"));
    return text;
}

double ItemDialogRules::RoundToThousandths(double value)
{
    return std::round(value * 1000) / 1000;
}

// Turns the half diagonal by the angle and subtracts it from the centre. A 40 x 20 photo centred
// at (100, 50) and turned by 90 degrees has its corner at (110, 30).
QPointF ItemDialogRules::CornerFromCentre(QPointF centre, double w, double h, double angle)
{
    const double a = qDegreesToRadians(angle);
    return {RoundToThousandths(centre.x() + (h * std::sin(a) - w * std::cos(a)) / 2),
            RoundToThousandths(centre.y() - (h * std::cos(a) + w * std::sin(a)) / 2)};
}

// Adds the same turned half diagonal back: corner (110, 30) with 40 x 20 at 90 degrees returns
// (100, 50).
QPointF ItemDialogRules::CentreFromCorner(QPointF corner, double w, double h, double angle)
{
    const double a = qDegreesToRadians(angle);
    return {RoundToThousandths(corner.x() + (w * std::cos(a) - h * std::sin(a)) / 2),
            RoundToThousandths(corner.y() + (w * std::sin(a) + h * std::cos(a)) / 2)};
}
