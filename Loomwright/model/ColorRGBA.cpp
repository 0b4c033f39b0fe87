/*
 * Packs the double channels into one 32-bit integer in two byte orders, with red, green and blue
 * clamped to a byte and alpha wrapped.
 */
#include "model/ColorRGBA.h"

namespace {

// Clamped while still a double: converting an out-of-range double to an integer is undefined.
quint32 channelByte(double channel)
{
    const double scaled = channel * 255 + 0.5;
    // The negated test also catches NaN.
    if (!(scaled >= 0))
        return 0;
    if (scaled >= 255)
        return 255;
    return static_cast<quint32>(scaled);
}

// Alpha 2 gives 510.5, cut to 510, whose low byte is 254.
quint32 wrappedByte(double channel)
{
    const double scaled = channel * 255 + 0.5;
    if (!(scaled > -2147483648.0 && scaled < 2147483648.0))
        return 0;
    return static_cast<quint32>(static_cast<qint32>(scaled)) & 0xff;
}

} // namespace

quint32 CColorRGBA::ToColorref() const
{
    return channelByte(red) | channelByte(green) << 8 | channelByte(blue) << 16;
}

quint32 CColorRGBA::ToArgb() const
{
    return wrappedByte(alpha) << 24 | channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue);
}
