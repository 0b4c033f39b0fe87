/*
 * Checks the ChaCha20 routine against a published vector, then the stored-secret functions built
 * around a fixed key, nonce and counter. Expected cipher text for the latter comes from Python, so
 * an error shared by our own encryption and decryption cannot hide. The last test covers empty and
 * malformed input and the colon that marks a text as encrypted.
 */
#include "crypto/ChaCha20.h"
#include "crypto/StoredSecretCipher.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Enciphers with Python's cryptography package, an implementation independent of ours.
QByteArray pythonChaCha20(const QByteArray& keyHex, const QByteArray& nonceHex, quint32 counter,
                          const QByteArray& plain)
{
    // Python's ChaCha20 takes a 16-byte value: the counter as 4 little-endian bytes, then the
    // 12-byte nonce. The four inputs arrive on standard input separated by spaces, which
    // hexadecimal and decimal text cannot contain.
    const QString script = QStringLiteral(
        "import sys\n"
        "from cryptography.hazmat.primitives.ciphers import Cipher, algorithms\n"
        "key, nonce, counter, plain = sys.stdin.read().split()\n"
        "iv = int(counter).to_bytes(4, 'little') + bytes.fromhex(nonce)\n"
        "enc = Cipher(algorithms.ChaCha20(bytes.fromhex(key), iv), None).encryptor()\n"
        "print(enc.update(bytes.fromhex(plain)).hex())\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    if (!python.waitForStarted())
        return {};
    python.write(keyHex + ' ' + nonceHex + ' ' + QByteArray::number(counter) + ' ' + plain.toHex());
    // The script reads until end of input, so without this it would wait for more and print
    // nothing.
    python.closeWriteChannel();
    python.waitForFinished();
    return QByteArray::fromHex(python.readAllStandardOutput().trimmed());
}

} // namespace

TEST(ChaCha20, Rfc8439EncryptionVector)
{
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key.append(char(i));
    const QByteArray nonce = QByteArray::fromHex("000000000000004a00000000");
    const QByteArray plain = "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for "
                             "the future, sunscreen would be it.";
    const QByteArray expected = QByteArray::fromHex(
        "6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0b"
        "f91b65c5524733ab8f593dabcd62b3571639d624e65152ab8f530c359f0861d8"
        "07ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
        "5af90bbf74a35be6b40b8eedf2785e42874d");
    EXPECT_EQ(ChaCha20Xor(key, nonce, 1, plain), expected);
    // The cipher XORs with a key stream, so a second pass with the same key, nonce and counter
    // restores the text.
    EXPECT_EQ(ChaCha20Xor(key, nonce, 1, expected), plain);
    // A key one byte short of 32 gives an empty result.
    EXPECT_TRUE(ChaCha20Xor(key.left(31), nonce, 1, plain).isEmpty());
}

TEST(StoredSecretCipher, MatchesIndependentImplementationForSystemValues)
{
    const QString text = QStringLiteral("Pässwörd €uro 🙂 with a longer tail so that it spans two blocks of the "
                                        "key stream, sixty-four bytes each");
    const QString cipher = EncryptStoredSecret(text);
    const QByteArray expected =
        pythonChaCha20(QUILLON_SECRET_KEY, QUILLON_SECRET_NONCE, QUILLON_SECRET_COUNTER, text.toUtf8());
    // The helper returns nothing when Python or its package is missing; stopping here keeps that
    // apart from a real mismatch.
    ASSERT_FALSE(expected.isEmpty()) << "python3 with cryptography is needed";
    EXPECT_EQ(cipher, QString::fromLatin1(expected.toHex().toUpper()));
    EXPECT_EQ(cipher, cipher.toUpper());
    EXPECT_EQ(DecryptStoredSecret(cipher), text);
    // Secrets are written in upper case but read in either.
    EXPECT_EQ(DecryptStoredSecret(cipher.toLower()), text);
    EXPECT_EQ(EncryptStoredSecret(text), cipher) << "fixed nonce: same text, same cipher text";
}

TEST(StoredSecretCipher, EmptyMarkedAndMalformedTexts)
{
    EXPECT_EQ(EncryptStoredSecret(QString()), QString());
    EXPECT_EQ(DecryptStoredSecret(QString()), QString());
    EXPECT_EQ(DecryptStoredSecret(QStringLiteral("ABC")), QString()) << "odd length";
    EXPECT_EQ(DecryptStoredSecret(QStringLiteral("zz11")), QString()) << "not hexadecimal";

    const QString cipher = EncryptStoredSecret(QStringLiteral("+15551234567"));
    EXPECT_EQ(DecryptMarkedText(u':' + cipher), QStringLiteral("+15551234567"));
    EXPECT_EQ(DecryptMarkedText(cipher), cipher) << "hexadecimal without the colon is plain text";
    EXPECT_EQ(DecryptMarkedText(QStringLiteral("a:b")), QStringLiteral("a:b"));
    // A lone colon marks an empty cipher text, so the colon itself is not returned.
    EXPECT_EQ(DecryptMarkedText(QStringLiteral(":")), QString());
}
