/*
 * Renders QR codes and checks size, quiet zone and content, the last by saving a PNG and letting
 * zbarimg read it. Other tests watch the symbol cache through its count of encodings, feed it
 * texts and levels it must refuse, and cover a missing overlay and the PNG file helpers. Files go
 * to the test home folder.
 */
#include "qr/QrPngFile.h"
#include "qr/QrRenderer.h"

#include "Printers.h"
#include "QrPeers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QString savedPath(const QString& name)
{
    return TestEnvironment::home() + u'/' + name;
}

} // namespace

TEST(QrRenderTest, EveryLevelGivesA500PixelCodeThatScansAsTheText)
{
    // Long enough to need a far bigger symbol than the other texts, with a run of letters followed
    // by digits.
    const QString longUrl = QStringLiteral("https://app.test/?c=") + QString(600, u'A') + QStringLiteral("%2F0123456789");
    const QStringList texts = {QStringLiteral("quillonbooth:?c=0A1B2C"), longUrl, QStringLiteral("Café ☕ 12345 ABC")};
    int count = 0;
    for (const QString& text : texts) {
        for (int level = 0; level <= 3; ++level) {
            // A new cache for each image, so no symbol can carry over from the level before.
            QrSymbolCache cache;
            const QImage image = RenderQrCode(text, level, {}, cache);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(500, 500));
            EXPECT_EQ(image.format(), QImage::Format_RGB888);
            // Quiet zone: three modules of white around the symbol.
            const int module = 500 / (cache.Symbol(text, level)->width + 6);
            // Walks the diagonals from both top corners. A symbol 25 modules wide gives 500 / 31 =
            // 16 pixels a module, so 48 steps; rounding down keeps the walk inside the margin.
            for (int i = 0; i < 3 * module; ++i) {
                EXPECT_EQ(image.pixel(i, i), qRgb(255, 255, 255));
                EXPECT_EQ(image.pixel(499 - i, i), qRgb(255, 255, 255));
            }
            // The counter gives each image its own file, so a scan cannot read an earlier picture.
            const QString path = savedPath(QStringLiteral("render%1.png").arg(++count));
            ASSERT_TRUE(QrPngFile::Save(image, path));
            EXPECT_EQ(QrPeers::DecodeImage(path), text) << "level " << level;
        }
    }
}

TEST(QrRenderTest, UnchangedTextAndLevelAreEncodedOnce)
{
    QrSymbolCache cache;
    const QString text = QStringLiteral("https://app.test/?c=1");
    const QImage first = RenderQrCode(text, 2, {}, cache);
    EXPECT_EQ(RenderQrCode(text, 2, {}, cache), first);
    EXPECT_EQ(cache.Encodings(), 1);
    EXPECT_NE(RenderQrCode(text, 3, {}, cache), first);
    EXPECT_EQ(cache.Encodings(), 2);
    // The cache holds only the latest text and level: level 3 has pushed out level 2, which is
    // encoded again.
    EXPECT_EQ(RenderQrCode(text, 2, {}, cache), first);
    EXPECT_EQ(cache.Encodings(), 3);
    RenderQrCode(text + u'2', 2, {}, cache);
    EXPECT_EQ(cache.Encodings(), 4);
}

TEST(QrRenderTest, TextsThatCannotBeEncodedGiveNoImage)
{
    // Levels run from 0 to 3. The last two texts exceed what the largest symbol holds in bytes:
    // 2953 at level 0 and 1273 at level 3.
    const struct {
        QString text;
        int level;
    } cases[] = {{QStringLiteral("x"), -1}, {QStringLiteral("x"), 4}, {QString(), 1}, {QString(3000, u'x'), 0},
                 {QString(1300, u'x'), 3}};
    QrSymbolCache cache;
    for (const auto& test : cases)
        EXPECT_TRUE(RenderQrCode(test.text, test.level, {}, cache).isNull()) << test.text.size() << " " << test.level;
    // A failed text stays cached as failed too.
    EXPECT_TRUE(RenderQrCode(QString(1300, u'x'), 3, {}, cache).isNull());
    // Only the two texts that are too long were counted; bad levels and the empty text are refused
    // without an encoding.
    EXPECT_EQ(cache.Encodings(), 2);
}

TEST(QrRenderTest, OverlayThatCannotBeReadLeavesThePlainCode)
{
    QrSymbolCache cache;
    const QString text = QStringLiteral("plain");
    EXPECT_EQ(RenderQrCode(text, 1, savedPath(QStringLiteral("missing.png")), cache), RenderQrCode(text, 1, {}, cache));
}

TEST(QrRenderTest, PngFilesGetTheirExtensionAndReportFailures)
{
    // Only the last extension counts, in any case, and its spelling is kept.
    const struct {
        const char* chosen;
        const char* saved;
    } names[] = {{"code", "code.png"}, {"code.PNG", "code.PNG"}, {"code.png.txt", "code.png.txt.png"}, {"a.Png", "a.Png"}};
    for (const auto& name : names)
        EXPECT_EQ(QrPngFile::WithPngExtension(QString::fromLatin1(name.chosen)), QString::fromLatin1(name.saved));

    QString error;
    // The folder does not exist and Save does not create it.
    EXPECT_FALSE(QrPngFile::Save(RenderQrCode(QStringLiteral("x"), 0, {}), savedPath(QStringLiteral("no/dir/x.png")), &error));
    EXPECT_FALSE(error.isEmpty());
}
