/*
 * Upper-cases a text code point by code point, joining surrogate pairs so that letters beyond
 * U+FFFF are mapped too.
 */
#include "text/TextCase.h"

QString ToUpperInvariant(const QString& text)
{
    if (text.isEmpty() || text.size() > 2047)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text[i + 1]));
            out.append(QChar::highSurrogate(upper));
            out.append(QChar::lowSurrogate(upper));
            ++i;
        } else {
            // An unpaired surrogate also lands here; it has no case mapping and is copied
            // unchanged.
            out.append(c.toUpper());
        }
    }
    return out;
}
