/*
 * Turns text into a QR picture of fixed size. RenderQrCode asks the cache for the symbol, paints
 * one pixel per module with a quiet zone around it, enlarges that and lays the optional overlay on
 * top. The cache holds just the last text and level, so changing only the overlay needs no new
 * encoding.
 */
#include "qr/QrRenderer.h"

#include <QImageReader>
#include <QPainter>

#include <qrencode.h>

namespace {

constexpr int kImageSide = 500;
constexpr int kQuietZone = 3;

} // namespace

const QrSymbol* QrSymbolCache::Symbol(const QString& text, int level)
{
    if (text != m_text || level != m_level) {
        // The key is stored before encoding, so a failure is remembered too and the same request
        // returns null without another try.
        m_symbol.reset();
        m_text = text;
        m_level = level;
        if (!text.isEmpty() && level >= QR_ECLEVEL_L && level <= QR_ECLEVEL_H) {
            ++m_encodings;
            // Version 0 lets the library pick the smallest symbol that fits, and the final 1 keeps
            // letter case. Text too long for the level gives null.
            QRcode* encoded = QRcode_encodeString(text.toUtf8().constData(), 0, static_cast<QRecLevel>(level),
                                                  QR_MODE_8, 1);
            if (encoded) {
                // The modules are copied because QRcode_free releases the library's buffer.
                m_symbol = QrSymbol{encoded->width,
                                    QByteArray(reinterpret_cast<const char*>(encoded->data),
                                               qsizetype(encoded->width) * encoded->width)};
                QRcode_free(encoded);
            }
        }
    }
    // Points into the cache, so it holds only until a call with another text or level.
    return m_symbol ? &*m_symbol : nullptr;
}

QrSymbolCache& ProgramQrCache()
{
    static QrSymbolCache cache;
    return cache;
}

QImage RenderQrCode(const QString& text, int level, const QString& overlayPath, QrSymbolCache& cache)
{
    const QrSymbol* symbol = cache.Symbol(text, level);
    if (!symbol)
        return {};
    const int width = symbol->width;
    QImage modules(width + 2 * kQuietZone, width + 2 * kQuietZone, QImage::Format_RGB888);
    modules.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lowest bit of a module byte says dark; the higher bits describe its role in the
            // symbol.
            if (symbol->modules.at(y * width + x) & 1)
                modules.setPixel(x + kQuietZone, y + kQuietZone, qRgb(0, 0, 0));
        }
    }
    // Fast scaling keeps edges sharp. A symbol 21 modules wide has 27 with its quiet zone, so
    // modules come out 18 or 19 pixels wide.
    QImage image = modules.scaled(kImageSide, kImageSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!overlayPath.isEmpty()) {
        const QImage overlay = QImageReader(overlayPath).read();
        if (!overlay.isNull()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The overlay is stretched over the whole code, so modules show only where it is
            // transparent.
            painter.drawImage(QRect(0, 0, kImageSide, kImageSide), overlay);
        }
    }
    return image;
}
