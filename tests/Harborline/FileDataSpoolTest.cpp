/*
 * Checks that Base64 text appended to a spool in pieces ends up as the same file that decoding the
 * whole text would give, and that clearing a folder spares files still in use. A spool is filled
 * with append(), may be started over with restart(), and is closed with finish(), after which the
 * tests read its hash and file name. The input bytes depend only on size and seed, so a failure
 * can be repeated.
 */
#include "link/FileDataSpool.h"

#include "TestEnvironment.h"
#include "text/Base64.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <string>

namespace {

QByteArray bytesOf(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        // The multiplication wraps at 32 bits on purpose. The top byte is used because the low
        // bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return bytes;
}

// Base64 with a line break after every 76 characters, as some encoders write it.
QByteArray wrapped(const QByteArray& text)
{
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); i += 76)
        result += text.mid(i, 76) + "\r\n";
    return result;
}

} // namespace

TEST(FileDataSpoolTest, DecodesLikeTheWholeTextInAnyPiecesAndLeavesNothingBehind)
{
    // 300001 is 3 * 100000 + 1, so the last group holds a single byte and the text ends in "==".
    const QByteArray big = bytesOf(300001, 1).toBase64();
    struct Row {
        const char* what;
        QByteArray text;
    };
    // The cuts at 50000, 60000 and 100000 fall between groups of four characters. The lone "Q"
    // then starts a group and carries only 6 bits, too few for a byte.
    const std::vector<Row> rows = {
        {"padded", big},
        {"line breaks", wrapped(big)},
        {"padding inside", big.left(100000) + "==" + big.mid(100000)},
        {"blanks inside", big.left(100000) + "  \t" + big.mid(100000)},
        {"foreign bytes", "\xC3\xA9" + big.left(60000) + "-_\x01" + big.mid(60000, 9000) + "\x7F\xFF"},
        {"one character left over", big.left(50000) + "Q"},
        {"nothing", "===="},
    };
    const QString spoolFolder = TestEnvironment::home() + QStringLiteral("/spool");
    for (const Row& row : rows) {
        const std::optional<QByteArray> expected = Base64DecodeLenient(row.text);
        // Pieces of 1 and 3 split the groups of four; 4097 and 70001 are both one more than a
        // multiple of four, so the split point moves with each piece.
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(4097), qsizetype(70001), row.text.size()}) {
            SCOPED_TRACE(std::string(row.what) + ", pieces of " + std::to_string(piece));
            FileDataSpool spool(spoolFolder);
            // These five characters must leave no trace in the file, the hash or the grouping of
            // what follows.
            spool.append("stale", 5);
            spool.restart();
            for (qsizetype i = 0; i < row.text.size(); i += piece)
                spool.append(row.text.constData() + i, std::min(piece, row.text.size() - i));
            // A text the whole decoder rejects must be rejected here as well; there is then no
            // file to compare.
            ASSERT_EQ(spool.finish(), expected.has_value());
            if (!expected)
                continue;
            EXPECT_TRUE(spool.writeOk());
            EXPECT_EQ(spool.md5Hex(), QString::fromLatin1(QCryptographicHash::hash(*expected, QCryptographicHash::Md5).toHex()));
            const QString file = spool.fileName();
            QFile stored(file);
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_TRUE(stored.readAll() == *expected);
            stored.remove();
        }
        EXPECT_TRUE(QDir(spoolFolder).isEmpty(QDir::Files | QDir::Hidden)) << row.what;
    }
}

TEST(FileDataSpoolTest, OnlyFilesThatNoSpoolHoldsAreRemovedAsAbandoned)
{
    const QString spoolFolder = TestEnvironment::home() + QStringLiteral("/spool-abandoned");
    QDir(spoolFolder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(spoolFolder));
    const QStringList others = {QStringLiteral("incoming-left.part"), QStringLiteral("keep.bin")};
    for (const QString& name : others) {
        QFile file(spoolFolder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDataSpool inUse(spoolFolder);
    const QByteArray text = bytesOf(2000000, 9).toBase64();
    inUse.append(text.constData(), text.size());
    ASSERT_TRUE(inUse.finish());
    // Without a file name the check that the held file survives would prove nothing.
    ASSERT_FALSE(inUse.fileName().isEmpty());

    FileDataSpool::removeAbandoned(spoolFolder);
    EXPECT_TRUE(QFile::exists(inUse.fileName()));
    EXPECT_FALSE(QFile::exists(spoolFolder + QStringLiteral("/incoming-left.part")));
    EXPECT_TRUE(QFile::exists(spoolFolder + QStringLiteral("/keep.bin")));
}
