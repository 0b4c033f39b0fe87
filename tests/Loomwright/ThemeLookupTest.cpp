/*
 * Checks how theme files are found, listed, drawn and copied, using small themes written into a
 * temporary folder. A search takes a device name and an orientation, prefers the folders made for
 * them and falls back to the theme itself. Listings are cached, so a test that adds files to a
 * folder already listed must call ForgetThemeListings() before it can see them. Drawing and
 * copying also report the place on the canvas, and a failed draw has to leave the caller's
 * rectangle alone.
 */
#include "themes/ThemeAssets.h"
#include "themes/ThemeFiles.h"

#include "ThemeFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Bitwise CRC-32 as PNG chunks use it, needed to re-seal a header that a test has altered. 0u -
// (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the polynomial is
// applied without a branch. The quint8 cast stops a negative char from spreading ones into the
// upper bits. Empty input gives 0.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Takes the pixel in the middle of the rectangle and masks off the alpha byte, so the result
// compares directly with a 0xRRGGBB value.
QRgb colourAt(const QImage& canvas, const AssetRect& rect)
{
    return canvas.pixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) & 0xffffff;
}

class ThemeLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Listings outlive a single call, so those left by an earlier test are dropped first.
        ForgetThemeListings();
    }

    // Only forms the path; the folder comes into being when something is written there.
    QString theme(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ThemeLookupTest, FindsFilesInThePlacesInOrder)
{
    const ThemeBuilder layered(theme(u"layered"_s));
    layered.png(u"iPad/portrait/bg.png"_s, 0x110000);
    layered.png(u"iPad/bg.png"_s, 0x220000);
    layered.png(u"portrait/bg.png"_s, 0x330000);
    layered.png(u"bg.png"_s, 0x440000);
    layered.png(u"iPad/only_sub.png"_s, 0x550000);
    layered.png(u"landscape/only_land.png"_s, 0x660000);

    struct Case {
        QString name;
        bool portrait;
        QString expected; // relative to the theme; empty: not found
    };
    // There is no iPad/landscape folder, so the landscape search for bg.png settles on
    // iPad/bg.png. only_land.png is found in landscape alone. The last row shows that the name of
    // a folder is accepted as a match too.
    const Case cases[] = {
        {u"bg.png"_s, true, u"iPad/portrait/bg.png"_s},  {u"bg.png"_s, false, u"iPad/bg.png"_s},
        {u"BG.PNG"_s, true, u"iPad/portrait/bg.png"_s},  {u"only_sub.png"_s, true, u"iPad/only_sub.png"_s},
        {u"only_land.png"_s, false, u"landscape/only_land.png"_s}, {u"only_land.png"_s, true, u""_s},
        {u"missing.png"_s, true, u""_s},                  {u"iPad"_s, true, u"iPad"_s},
    };
    for (const Case& c : cases) {
        const QString found = FindThemeFile(c.name, c.portrait, theme(u"layered"_s), u"iPad"_s);
        EXPECT_EQ(found, !c.expected.isEmpty() ? layered.path(c.expected) : QString()) << c.name.toStdString();
    }
    // The theme has neither a Surface folder nor a landscape/bg.png, so the file at the top is
    // what remains.
    EXPECT_EQ(FindThemeFile(u"bg.png"_s, false, theme(u"layered"_s), u"Surface"_s), layered.path(u"bg.png"_s));
    EXPECT_EQ(FindThemeFile(u"bg.png"_s, true, theme(u"nothing"_s), u"iPad"_s), QString());
}

TEST_F(ThemeLookupTest, MatchesIgnoreCaseInTheOrderWindowsListsThem)
{
    const ThemeBuilder coded(theme(u"coded"_s));
    coded.png(u"start.png"_s, 0x000011);
    // Differs from the file above only in case, so the test needs a file system that keeps the two
    // apart.
    coded.png(u"Start.png"_s, 0x000022);
    coded.png(u"START_{T0}.png"_s, 0x000033);
    coded.png(u"start_{b5}.png"_s, 0x000044); // u"B"_s sorts before u"T"_s once upper-cased, although u"b"_s > u"T"_s
    coded.png(u"start_menu_{W50%}.png"_s, 0x000055);

    EXPECT_EQ(FindThemeFile(u"Start.png"_s, false, theme(u"coded"_s), u"iPad"_s), coded.path(u"Start.png"_s));
    // Equal once upper-cased: the tie goes to the smaller code units.
    EXPECT_EQ(FindThemeFile(u"sTaRt.png"_s, false, theme(u"coded"_s), u"iPad"_s), coded.path(u"Start.png"_s));
    EXPECT_EQ(FindThemeWildcard(u"start_{"_s, u"}.png"_s, false, theme(u"coded"_s), u"iPad"_s), coded.path(u"start_{b5}.png"_s));
    // start_menu_{W50%}.png is missing from this list because the brace has to follow "start_"
    // directly.
    EXPECT_EQ(ListThemeMatches(theme(u"coded"_s), u"start_{"_s, u"}.png"_s),
              (QStringList{u"start_{b5}.png"_s, u"START_{T0}.png"_s}));
    EXPECT_EQ(ListThemeMatches(theme(u"coded"_s), u"start_menu_{"_s, u"}.png"_s), QStringList{u"start_menu_{W50%}.png"_s});

    // '+' sorts before '.', but the name with nothing between prefix and suffix is taken first.
    coded.png(u"ready_normal+off.png"_s, 0x000066);
    coded.png(u"Ready_Normal.png"_s, 0x000077);
    // The folder was listed above, so without this call the two new files would stay unseen.
    ForgetThemeListings();
    EXPECT_EQ(ListThemeMatches(theme(u"coded"_s), u"ready_normal"_s, u".png"_s),
              (QStringList{u"Ready_Normal.png"_s, u"ready_normal+off.png"_s}));
}

TEST_F(ThemeLookupTest, ListingsAreCachedUntilANewGeneration)
{
    const ThemeBuilder later(theme(u"later"_s));
    later.png(u"other.png"_s, 0x010101);
    EXPECT_TRUE(ListThemeMatches(theme(u"later"_s), u"logo"_s, u".png"_s).isEmpty());
    later.png(u"logo.png"_s, 0x020202);
    // The file is on disk by now, but the listing made by the first call still answers.
    EXPECT_TRUE(ListThemeMatches(theme(u"later"_s), u"logo"_s, u".png"_s).isEmpty());
    ForgetThemeListings();
    EXPECT_EQ(ListThemeMatches(theme(u"later"_s), u"logo"_s, u".png"_s), QStringList{u"logo.png"_s});
}

TEST_F(ThemeLookupTest, DrawsTheBracedImageBeforeAnyPlainOne)
{
    const ThemeBuilder full(theme(u"full"_s));
    full.png(u"start_{W50%B10%}.png"_s, 0x00ff00, 400, 200); // only in the theme itself
    // Lies in the most specific folder but has no braces, so the green image at the top of the
    // theme must win over this red one.
    full.png(u"iPad/portrait/start.png"_s, 0xff0000, 400, 200);
    full.png(u"iPad/landscape/ready.png"_s, 0x0000ff, 100, 50);

    QImage canvas(1536, 2048, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    AssetRect rect;
    ASSERT_TRUE(DrawThemeImage(theme(u"full"_s), u"start"_s, 1536, 2048, u"iPad"_s, &rect, &painter));
    painter.end();
    // The right and bottom edges are inclusive here. Half of 1536 is 768 wide, and the aspect of
    // 400 x 200 makes that 384 high. Centred, it runs from 384 to 384 + 768 - 1 = 1151. The bottom
    // code puts the centre 10% above the lower edge, near 1843, so the rows run from 1651 to 2034.
    EXPECT_EQ(rect, (AssetRect{384, 1651, 1151, 2034}));
    EXPECT_EQ(colourAt(canvas, rect), 0x00ff00u);
    // The last pixel inside is green and the next one diagonally is still black, which pins the
    // inclusive edges.
    EXPECT_EQ(canvas.pixel(1151, 2034) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(canvas.pixel(1152, 2035) & 0xffffff, 0u);

    AssetRect untouched{1, 2, 3, 4};
    // Without a painter the image is only placed: (2048 - 100) / 2 = 974 on the left and 974 + 99
    // = 1073 on the right.
    EXPECT_TRUE(DrawThemeImage(theme(u"full"_s), u"ready"_s, 2048, 1536, u"iPad"_s, &untouched, nullptr));
    EXPECT_EQ(untouched, (AssetRect{974, 743, 1073, 792}));
    untouched = AssetRect{1, 2, 3, 4};
    // The canvas is taller than wide, so the search is for portrait, while ready.png exists only
    // for landscape.
    EXPECT_FALSE(DrawThemeImage(theme(u"full"_s), u"ready"_s, 1536, 2048, u"iPad"_s, &untouched, nullptr));
    EXPECT_EQ(untouched, (AssetRect{1, 2, 3, 4}));
}

TEST_F(ThemeLookupTest, ImagesThatDoNotDecodeAreNotPlaced)
{
    const ThemeBuilder broken(theme(u"broken"_s));
    broken.write(u"garbage.png"_s, "not an image at all");
    broken.write(u"empty.png"_s, QByteArray());
    // A real PNG header claiming 60000 x 60000 pixels: refused before anything is decoded.
    broken.png(u"huge.png"_s, 0xffffff, 1, 1);
    QFile huge(broken.path(u"huge.png"_s));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    QByteArray bytes = huge.readAll();
    // 60000 as four bytes, highest first, the way PNG stores it. The length is given because the
    // value starts with zero bytes.
    const QByteArray side("\x00\x00\xea\x60", 4);
    // In a PNG file the width is at offset 16 and the height at 20. The header's checksum is at 29
    // and covers the 17 bytes from offset 12, the chunk type and its data. It has to be renewed,
    // or the file would count as damaged instead of too large.
    bytes.replace(16, 4, side);
    bytes.replace(20, 4, side);
    const quint32 crc = crc32(bytes.mid(12, 17));
    QByteArray crcBytes;
    for (const int shift : {24, 16, 8, 0})
        crcBytes.append(char((crc >> shift) & 0xff));
    bytes.replace(29, 4, crcBytes);
    // readAll() left the position at the end. The array has kept its length, so writing from the
    // start replaces the file exactly.
    huge.seek(0);
    huge.write(bytes);
    huge.close();

    for (QString name : {u"garbage"_s, u"empty"_s, u"huge"_s}) {
        AssetRect rect{7, 7, 7, 7};
        EXPECT_FALSE(DrawThemeImage(theme(u"broken"_s), name, 100, 100, u"iPad"_s, &rect, nullptr)) << name.toStdString();
        EXPECT_EQ(rect, (AssetRect{7, 7, 7, 7})) << name.toStdString();
    }
}

TEST_F(ThemeLookupTest, CopiesAnimationsAndVideosUnderTheirNewNames)
{
    const ThemeBuilder full(theme(u"full"_s));
    full.gif(u"iPad/Standby_{W50%}.gif"_s, 60, 40);
    full.gif(u"standby_100+200.gif"_s, 30, 20);
    full.write(u"portrait/attract_loop.mov"_s, "placeholder movie");
    const QString dest = theme(u"event"_s);
    QDir().mkpath(dest);
    // Already has the name the copy will get, so the copy must replace it rather than fail or keep
    // the old content.
    QFile stale(QDir(dest).filePath(u"idle_{W50%}.gif"_s));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    AssetRect rect;
    ASSERT_TRUE(CopyThemeGif(theme(u"full"_s), u"standby"_s, dest, 1536, 2048, u"iPad"_s, u"idle"_s, &rect));
    // 60 x 40 at a width of 768 is 512 high, which gives 768 to 1280 vertically. Here the right
    // and bottom edges are one past the last pixel, unlike those DrawThemeImage reports.
    EXPECT_EQ(rect, (AssetRect{384, 768, 1152, 1280}));
    const QImage copied(QDir(dest).filePath(u"idle_{W50%}.gif"_s));
    EXPECT_EQ(copied.size(), QSize(60, 40));
    // Two frames show that the animation came across whole and not as a single picture.
    EXPECT_EQ(QImageReader(QDir(dest).filePath(u"idle_{W50%}.gif"_s)).imageCount(), 2);

    // For Surface the file in the iPad folder is out of reach, so the one at the top is used. An
    // empty new name keeps the old one, and its 100+200 is the upper left corner.
    ASSERT_TRUE(CopyThemeGif(theme(u"full"_s), u"standby"_s, dest, 1536, 2048, u"Surface"_s, QString(), &rect));
    EXPECT_EQ(rect, (AssetRect{100, 200, 130, 220}));
    EXPECT_TRUE(QFile::exists(QDir(dest).filePath(u"standby_100+200.gif"_s)));

    EXPECT_FALSE(CopyThemeGif(theme(u"full"_s), u"missing"_s, dest, 1536, 2048, u"iPad"_s, u"idle"_s, &rect));
    // Only the base name is exchanged, so attract_loop.mov becomes loop_loop.mov.
    EXPECT_TRUE(CopyThemeVideo(theme(u"full"_s), u"attract"_s, dest, 1536, 2048, u"iPad"_s, u"loop"_s));
    QFile movie(QDir(dest).filePath(u"loop_loop.mov"_s));
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    EXPECT_EQ(movie.readAll(), QByteArray("placeholder movie"));
    EXPECT_FALSE(CopyThemeVideo(theme(u"full"_s), u"attract"_s, dest, 2048, 1536, u"iPad"_s, u"loop"_s));
}

TEST_F(ThemeLookupTest, CopiesKeyboardLayoutsWithTheirBackgroundInsideTheTheme)
{
    const ThemeBuilder keys(theme(u"keys"_s));
    keys.write(u"portrait/keyboard_email.xml"_s, "<keyboard/>");
    keys.write(u"portrait/keyboard_email_shift.xml"_s, "<keyboard/>");
    keys.png(u"portrait/Keyboard_Email_keys.PNG"_s, 0x123456);
    keys.write(u"portrait/keyboard_email_notes.txt"_s, "not copied");
    keys.png(u"portrait/invalid_email_address.png"_s, 0x654321);
    keys.png(u"keyboard_background.png"_s, 0xabcdef);
    // A layout at the top of its theme: the background beside the theme is outside it and never used.
    ThemeBuilder(theme(u"bare"_s)).write(u"keyboard_text.xml"_s, "<keyboard/>");
    // Sits in the parent folder of the themes, where a search climbing one level too far from
    // "bare" would find it.
    ThemeBuilder(m_dir.path()).png(u"keyboard_background.png"_s, 0x0f0f0f);

    const QString dest = theme(u"event"_s);
    QDir().mkpath(dest);
    ASSERT_TRUE(CopyKeyboardLayouts(u"email"_s, dest, theme(u"keys"_s), 1536, 2048, u"iPad"_s));
    QStringList copied = QDir(dest).entryList(QDir::Files);
    // The sort is by code unit, so the capital K comes before the small letters in the expected
    // list.
    copied.sort();
    EXPECT_EQ(copied, (QStringList{u"Keyboard_Email_keys.PNG"_s, u"invalid_email_address.png"_s,
                                   u"keyboard_email.xml"_s, u"keyboard_email_background.png"_s, u"keyboard_email_shift.xml"_s}));
    // The colour proves that the background came from the top of the keys theme and was renamed
    // after the layout.
    EXPECT_EQ(QImage(QDir(dest).filePath(u"keyboard_email_background.png"_s)).pixel(0, 0) & 0xffffff, 0xabcdefu);

    ASSERT_TRUE(CopyKeyboardLayouts(u"text"_s, dest, theme(u"bare"_s), 1536, 2048, u"iPad"_s));
    EXPECT_TRUE(QFile::exists(QDir(dest).filePath(u"keyboard_text.xml"_s)));
    EXPECT_FALSE(QFile::exists(QDir(dest).filePath(u"keyboard_text_background.png"_s)));

    // The layouts exist only in the portrait folder, so a landscape canvas finds none.
    EXPECT_FALSE(CopyKeyboardLayouts(u"email"_s, dest, theme(u"keys"_s), 2048, 1536, u"iPad"_s));
}

TEST(ThemeBaseName, ReplacementIgnoresCase)
{
    // The old name is matched without regard to case and at each place it occurs, so both halves
    // of go_go.mov change. An empty new name leaves the file name as it was.
    EXPECT_EQ(ReplaceBaseName(u"Standby_{W50%}.gif"_s, u"standby"_s, u"idle"_s), u"idle_{W50%}.gif"_s);
    EXPECT_EQ(ReplaceBaseName(u"go_go.mov"_s, u"GO"_s, u"x"_s), u"x_x.mov"_s);
    EXPECT_EQ(ReplaceBaseName(u"go.mov"_s, u"go"_s, QString()), u"go.mov"_s);
}

} // namespace
