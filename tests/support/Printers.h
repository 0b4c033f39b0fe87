#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <ostream>

// Lets GoogleTest show Qt values readably in failure messages (it prints unknown types as raw bytes).

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

/** Bytes as a C string literal, so that a reply's terminating zero and other control bytes show. */
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    static const char kHex[] = "0123456789abcdef";
    *os << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            *os << '\\' << c;
        else if (byte == 0)
            *os << "\\0";
        else if (byte < 0x20 || byte >= 0x7f)
            *os << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
        else
            *os << c;
    }
    *os << '"';
}

inline void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}
