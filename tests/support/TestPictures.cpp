/*
 * Makes pictures that show whether an orientation was applied: marked() paints the top left
 * quarter red on blue, withOrientation() tags the JPEG, and redCorner() tells where the red ended
 * up.
 */
#include "TestPictures.h"

#include <QBuffer>

namespace TestPictures {

QByteArray jpegBytes(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray withOrientation(QByteArray jpeg, int orientation)
{
    const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100") + char(orientation)
        + QByteArray::fromHex("0000" "00000000");
    const QByteArray payload = QByteArrayLiteral("Exif") + QByteArray(2, '\0') + tiff;
    // The length counts its own two bytes but not the marker: a payload of 32 bytes gives 34,
    // stored high byte first.
    const int length = int(payload.size()) + 2;
    QByteArray segment = QByteArray::fromHex("ffe1");
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    // The first two bytes are the JPEG start marker, which has to stay in front.
    return jpeg.insert(2, segment);
}

QImage marked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

Corner redCorner(const QImage& image)
{
    // JPEG shifts colours slightly, so red is a range, not an exact value.
    const auto red = [&](int x, int y) { return qRed(image.pixel(x, y)) > 150 && qBlue(image.pixel(x, y)) < 100; };
    const int right = image.width() - 3;
    const int bottom = image.height() - 3;
    if (red(2, 2))
        return Corner::TopLeft;
    if (red(right, 2))
        return Corner::TopRight;
    if (red(2, bottom))
        return Corner::BottomLeft;
    return Corner::BottomRight;
}

} // namespace TestPictures
