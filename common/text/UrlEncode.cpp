/*
 * Percent-encodes text piece by piece: UrlEncodeWide walks UTF-16 units, UrlEncodeUtf8 walks UTF-8
 * bytes.
 */
#include "text/UrlEncode.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

QString UrlEncodeWide(const QString& text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (QChar c : text) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            out.append(c);
            continue;
        }
        out.append(u'%');
        const char16_t unit = c.unicode();
        // The width follows the value: U+0020 gives "%20", U+02DC gives "%2DC" (shifts 8, 4, 0)
        // and U+20AC gives "%20AC".
        const int digits = unit > 0xFFF ? 4 : unit > 0xFF ? 3 : 2;
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            out.append(QLatin1Char(kHexDigits[(unit >> shift) & 0xF]));
    }
    return out;
}

QString UrlEncodeUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        if (isAsciiAlnum(c) || c == ',' || c == '-' || c == '.' || c == '_' || c == '~') {
            out.append(QLatin1Char(c));
            continue;
        }
        // char may be signed; without the cast a byte such as 0xC3 could turn negative and index
        // outside the digit table.
        const auto b = static_cast<unsigned char>(c);
        out.append(u'%');
        out.append(QLatin1Char(kHexDigits[b >> 4]));
        out.append(QLatin1Char(kHexDigits[b & 0xF]));
    }
    return out;
}
