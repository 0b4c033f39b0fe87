/*
 * Walks the UTF-16 text once, choosing for each unit between a plain copy and a numeric reference.
 */
#include "text/HtmlEntities.h"

namespace {

void appendReference(QString& out, char32_t code)
{
    out.append(QStringLiteral("&#"));
    out.append(QString::number(quint32(code)));
    out.append(u';');
}

} // namespace

QString EncodeHtmlEntities(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            // '<' and '&' are ASCII too, so markup in the text passes through unescaped.
            out.append(c);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendReference(out, QChar::surrogateToUcs4(c, text[i + 1]));
            // Skips the low half, which would otherwise be written again as a lone surrogate.
            ++i;
        } else if (c.isSurrogate()) {
            appendReference(out, 0xFFFD);
        } else {
            appendReference(out, c.unicode());
        }
    }
    return out;
}
