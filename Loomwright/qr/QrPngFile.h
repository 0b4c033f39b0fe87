#pragma once

#include <QImage>
#include <QString>

namespace QrPngFile {

/** The chosen file name with ".png" appended unless it already ends so (in any case). */
QString WithPngExtension(const QString& path);

/** Writes the image as PNG, replacing the file at once; false with *error set on failure. */
bool Save(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace QrPngFile
