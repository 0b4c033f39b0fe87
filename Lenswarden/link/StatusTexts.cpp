/*
 * Turns a tablet's battery and storage figures into label texts, bar colours and a used
 * percentage. The functions keep no state and accept figures of any size, clamping where a
 * conversion or product could overflow.
 */
#include "link/StatusTexts.h"

#include "text/FormatMegabytes.h"

#include <QColor>

#include <algorithm>
#include <limits>

namespace StatusTexts {

namespace {

const QRgb kGreen = qRgb(6, 176, 37);
const QRgb kAmber = qRgb(226, 197, 0);
const QRgb kRed = qRgb(226, 0, 0);

// The number itself stands for both the free and the total figure: "N/A" below 1.
QString megabytes(qint64 value)
{
    // The formatter is given int values, so larger figures are held at the int limits instead of
    // wrapping.
    const int clamped = static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    return FormatMegabytes(clamped, clamped);
}

} // namespace

QRgb batteryColour(qint64 level)
{
    // 9 is red, 10 to 24 amber, 25 and up green.
    return level < 10 ? kRed : level < 25 ? kAmber : kGreen;
}

QString batteryText(qint64 level, const std::optional<QString>& state, bool lowPowerMode)
{
    QString text = QStringLiteral("Battery: ") + QString::number(level) + QLatin1Char('%');
    if (state && state->compare(QLatin1String("full"), Qt::CaseInsensitive) != 0)
        text += QStringLiteral(", ") + *state;
    if (lowPowerMode)
        text += QStringLiteral(", low power mode");
    return text;
}

int storageUsedPercent(qint64 freeMegabytes, qint64 totalMegabytes)
{
    if (totalMegabytes <= 0)
        return 0;
    // The tablet's figures may be any size; free × 100 must not overflow.
    const qint64 free = std::clamp<qint64>(freeMegabytes, 0, totalMegabytes);
    // Cutting the free share's fraction rounds the used share up: 2900 free of 14600 is 19.86, cut
    // to 19, so 81 is returned.
    return static_cast<int>(100 - static_cast<qint64>(static_cast<long double>(free) * 100 / totalMegabytes));
}

QRgb storageColour(qint64 freeMegabytes)
{
    // 49 is red, 50 to 199 amber, 200 and up green.
    return freeMegabytes < 50 ? kRed : freeMegabytes < 200 ? kAmber : kGreen;
}

QString storageText(qint64 freeMegabytes, qint64 totalMegabytes)
{
    return QStringLiteral("Storage: ") + megabytes(freeMegabytes) + QStringLiteral(" of ") +
           megabytes(totalMegabytes) + QStringLiteral(" remaining");
}

} // namespace StatusTexts
