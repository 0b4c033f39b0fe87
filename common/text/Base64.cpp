/*
 * Encodes through QByteArray and decodes with a lookup table built at compile time. The decoder
 * collects six bits per alphabet character and writes three bytes for every four characters, then
 * handles what is left over.
 */
#include "text/Base64.h"

#include "text/Windows1252.h"

#include <array>

namespace {

constexpr std::array<signed char, 256> makeDecodeTable()
{
    std::array<signed char, 256> table{};
    // -1 marks bytes outside the alphabet, '=' among them.
    table.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr std::array<signed char, 256> kDecode = makeDecodeTable();

} // namespace

QString Base64Encode(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toBase64());
}

QString Base64Encode(const void* data, qsizetype length)
{
    return Base64Encode(QByteArrayView(static_cast<const char*>(data), length));
}

QString Base64EncodeAnsi(const QString& text)
{
    return Base64Encode(ToWindows1252(text));
}

std::optional<QByteArray> Base64DecodeLenient(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 3);
    quint32 bits = 0;
    int count = 0;
    for (char c : text) {
        // Plain char may be signed; the cast keeps bytes from 0x80 on from becoming negative
        // indexes.
        const signed char value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        bits = (bits << 6) | quint32(value);
        if (++count == 4) {
            out.append(char(bits >> 16));
            out.append(char(bits >> 8));
            out.append(char(bits));
            bits = 0;
            count = 0;
        }
    }
    switch (count) {
    case 1:
        return std::nullopt;
    // 12 bits hold one byte and 4 spare bits: "TQ" gives 1232, and 1232 >> 4 is 77, 'M'.
    case 2:
        out.append(char(bits >> 4));
        break;
    // 18 bits hold two bytes and 2 spare bits: "TWE" gives "Ma".
    case 3:
        out.append(char(bits >> 10));
        out.append(char(bits >> 2));
        break;
    default:
        break;
    }
    return out;
}
