#pragma once

#include <QByteArray>
#include <QImage>

/** Pictures for tests of photo processing. */
namespace TestPictures {

/** The picture as a JPEG file's bytes. */
QByteArray jpegBytes(const QImage& image, int quality = 95);

/** The JPEG with an EXIF block that holds only the orientation (tag 274, type SHORT). */
QByteArray withOrientation(QByteArray jpeg, int orientation);

/** width x height, blue with a red top-left quarter, so every turn and mirror can be told apart. */
QImage marked(int width, int height);

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
/** The corner of a marked picture (as turned since) that is red. */
Corner redCorner(const QImage& image);

} // namespace TestPictures
