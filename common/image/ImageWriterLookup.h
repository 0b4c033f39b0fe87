#pragma once

#include <QByteArray>
#include <QString>

/**
 * Finds the image writer for a MIME type ("image/jpeg", "image/png"), compared exactly
 * (case-sensitive). Returns its index among QImageWriter::supportedMimeTypes() and stores
 * the format name to give QImageWriter in *format; -1 (format untouched) when there is none.
 */
int GetEncoderClsid(const QString& mimeType, QByteArray* format);
