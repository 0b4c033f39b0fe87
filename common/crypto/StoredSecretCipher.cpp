/*
 * Converts between readable text and hexadecimal cipher text with one fixed key, nonce and
 * counter. Both directions run the same XOR, so changing any of the three makes texts stored
 * earlier unreadable.
 */
#include "crypto/StoredSecretCipher.h"

#include "crypto/ChaCha20.h"

namespace {

// The values come from the build settings and live in this file only.
const QByteArray& systemKey()
{
    static const QByteArray key = QByteArray::fromHex(QUILLON_SECRET_KEY);
    return key;
}

const QByteArray& systemNonce()
{
    static const QByteArray nonce = QByteArray::fromHex(QUILLON_SECRET_NONCE);
    return nonce;
}

constexpr quint32 kInitialCounter = QUILLON_SECRET_COUNTER;

// QByteArray::fromHex skips characters that are not hexadecimal, so bad input has to be caught
// here first. An odd length is refused because each byte needs two digits.
bool isHexText(const QString& text)
{
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

} // namespace

QString EncryptStoredSecret(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray cipher = ChaCha20Xor(systemKey(), systemNonce(), kInitialCounter, text.toUtf8());
    return QString::fromLatin1(cipher.toHex().toUpper());
}

QString DecryptStoredSecret(const QString& cipherText)
{
    if (cipherText.isEmpty() || !isHexText(cipherText))
        return {};
    const QByteArray cipher = QByteArray::fromHex(cipherText.toLatin1());
    return QString::fromUtf8(ChaCha20Xor(systemKey(), systemNonce(), kInitialCounter, cipher));
}

QString DecryptMarkedText(const QString& text)
{
    // Only the first colon is the marker: ":4F" decrypts "4F", while "4F" comes back unchanged.
    if (text.startsWith(u':'))
        return DecryptStoredSecret(text.mid(1));
    return text;
}
