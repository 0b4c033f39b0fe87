/*
 * Writes PNG files through a temporary one that replaces the target only on commit, so a failure
 * at any stage leaves an existing file as it was.
 */
#include "qr/QrPngFile.h"

#include "image/ImageWriterLookup.h"

#include <QImageWriter>
#include <QSaveFile>

namespace QrPngFile {

QString WithPngExtension(const QString& path)
{
    return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".png");
}

bool Save(const QImage& image, const QString& path, QString* error)
{
    QByteArray format;
    // A negative result means no encoder was found; otherwise format receives what QImageWriter
    // needs.
    if (GetEncoderClsid(QStringLiteral("image/png"), &format) < 0) {
        if (error)
            *error = QStringLiteral("no PNG encoder");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        // Discards what was written so far, so the target is not touched.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace QrPngFile
