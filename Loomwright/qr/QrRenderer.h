#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

/** An encoded QR symbol: width x width module bytes, row by row; a module is dark when its lowest bit is set. */
struct QrSymbol
{
    int width = 0;
    QByteArray modules;
};

/**
 * The last encoded QR symbol with its text and level: repainting an unchanged code does not encode it again.
 * Used on one thread only.
 */
class QrSymbolCache
{
public:
    QrSymbolCache() = default;
    QrSymbolCache(const QrSymbolCache&) = delete;
    QrSymbolCache& operator=(const QrSymbolCache&) = delete;

    /**
     * The symbol of the text (as UTF-8) at the error-correction level (0 to 3: L, M, Q, H), automatic
     * version, 8-bit mode hint, case-sensitive; null when it cannot be encoded (empty, too long, bad level).
     */
    const QrSymbol* Symbol(const QString& text, int level);
    /** How many times a symbol was encoded. */
    int Encodings() const { return m_encodings; }

private:
    QString m_text;
    int m_level = -1;
    std::optional<QrSymbol> m_symbol;
    int m_encodings = 0;
};

/** The program-wide cache of RenderQrCode. */
QrSymbolCache& ProgramQrCache();

/**
 * The QR code of the text as a 500 x 500 RGB image: a quiet zone of 3 modules on each side, each module
 * enlarged without smoothing, and the overlay image (when given and readable) drawn over the whole of it.
 * Null when the text cannot be encoded.
 */
QImage RenderQrCode(const QString& text, int level, const QString& overlayPath, QrSymbolCache& cache = ProgramQrCache());
