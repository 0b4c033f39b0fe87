/*
 * Checks MD5, SHA-1 and SHA-256 helpers that return lowercase hex text. MD5 is tested on whole
 * buffers, on data fed in pieces and on files, with published vectors and the md5sum program as
 * references. The SHA helpers take text and hash its ANSI bytes, so their results depend on that
 * conversion.
 */
#include "crypto/Digests.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

TEST(Digests, Rfc1321Suite)
{
    // The lengths matter: MD5 works in blocks of 64 bytes. The 62-byte input leaves too little
    // room for the padding and length, which need a second block, and the 80-byte input crosses
    // the boundary with its own data.
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : suite) {
        SCOPED_TRACE(input);
        const QByteArray bytes(input);
        EXPECT_EQ(BufferMd5Hex(bytes), QString::fromLatin1(digest));

        Md5 chunked; // fed one byte, then the rest in chunks of 7
        // For the empty input this passes an empty array and the loop does not run, so the digest
        // must come out right without any data.
        chunked.update(bytes.left(1));
        // mid() clips at the end: the 80-byte input is fed as 1 byte, eleven chunks of 7 and a
        // last one of 2.
        for (qsizetype i = 1; i < bytes.size(); i += 7)
            chunked.update(bytes.mid(i, 7));
        EXPECT_EQ(chunked.finishHex(), QString::fromLatin1(digest));
    }
}

TEST(Digests, FileMd5MatchesMd5sumOnLargeFile)
{
    const QString path = TestEnvironment::home() + QStringLiteral("/large.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray block(1 << 20, Qt::Uninitialized);
    // A fixed seed gives the same file content on every run.
    QRandomGenerator random(42);
    for (int i = 0; i < 24; ++i) {
        // fillRange counts 32-bit words, hence the division by 4; it covers the whole
        // uninitialized block.
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        file.write(block);
    }
    // Makes the file 24 MiB plus 8 bytes, so reading in large blocks ends with a short one.
    file.write("odd tail", 8);
    // Closing flushes the buffered tail; md5sum could otherwise read a shorter file.
    file.close();

    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("md5sum"), {path}, &output), 0);
    // md5sum prints the file name after the digest, so only the 32 hex digits are compared.
    EXPECT_EQ(FileMd5Hex(path), QString::fromLatin1(output.left(32)));
}

TEST(Digests, FileEdgeCases)
{
    const QString empty = TestEnvironment::home() + QStringLiteral("/empty.bin");
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(FileMd5Hex(empty), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    // Failure is reported as an empty string, which differs from the digest of an empty file
    // above.
    EXPECT_EQ(FileMd5Hex(TestEnvironment::home() + QStringLiteral("/missing.bin")), QString());
    EXPECT_EQ(FileMd5Hex(TestEnvironment::home()), QString()) << "a folder has no content to hash";
}

TEST(Digests, ShaOfAnsiText)
{
    EXPECT_EQ(Sha1Hex(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // "é" and "€" are single bytes of the ANSI code page; a character outside it becomes '?'.
    const QString text = QStringLiteral("café € 🙂");
    // The hashed bytes are 63 61 66 E9 20 80 20 3F, eight in all. UTF-8 would need 14 and give
    // another digest, which plain "abc" cannot reveal.
    EXPECT_EQ(Sha1Hex(text), QStringLiteral("f00bd589689252d587d22d7db5ef3f78dd9e3826"));
    EXPECT_EQ(Sha256Hex(text), QStringLiteral("89b000969a9b2395d3771f0ba26fba6e216069961eb6d6aa53dc062c06b6798b"));
}
