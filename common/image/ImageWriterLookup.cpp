/*
 * Searches Qt's list of writable MIME types in order and takes the first format name of the match;
 * a listed type without any format counts as not found.
 */
#include "image/ImageWriterLookup.h"

#include <QImageWriter>

int GetEncoderClsid(const QString& mimeType, QByteArray* format)
{
    const QList<QByteArray> mimeTypes = QImageWriter::supportedMimeTypes();
    const QByteArray wanted = mimeType.toUtf8();
    for (qsizetype i = 0; i < mimeTypes.size(); ++i) {
        if (mimeTypes[i] != wanted)
            continue;
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(wanted);
        if (formats.isEmpty())
            return -1;
        if (format)
            *format = formats.first();
        return int(i);
    }
    return -1;
}
