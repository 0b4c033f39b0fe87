/*
 * Checks the table that gives screen files a description and a mask bit, and the functions built
 * around it. The first two tests hold the table itself to a fixture and to a list of row numbers
 * per bit; the others pass file names, folders and settings to the functions and compare the
 * results. Row order is part of what is checked, so inserting or moving a row means changing the
 * fixture and the row numbers in step. Tests that need real files make them in a temporary folder
 * that is removed when the test ends.
 */
#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenFolder.h"
#include "touchscreen/ScreenList.h"

#include "model/PhotoboothSettings.h"

#include "CatalogueFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

// gtest finds this overload by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives, and not move into the anonymous one below. With it, a failed comparison
// prints readable text in quotes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Creates empty files, since the listing test depends on names and not on content. ASSERT_TRUE
// needs a void function and returns from this helper alone: after a failed open the remaining
// names are not created, but the calling test runs on.
void touch(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
}

} // namespace

// Compares the table with the fixture field by field and in order. The size assertions come first
// because the loop indexes both vectors with one counter and would read past the end of a shorter
// fixture.
TEST(ScreenCatalogueTest, HoldsEveryRowInOrder)
{
    const std::vector<CatalogueFixtureRow> expected =
        readCatalogueFixture(QStringLiteral("Loomwright/touchscreen/screen_catalogue.tsv"));
    const std::vector<ScreenCatalogueRow>& rows = ScreenCatalogue();
    // The literal count catches a row that was dropped from the table and the fixture alike, which
    // the comparison of the two sizes cannot see.
    ASSERT_EQ(expected.size(), 253u);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Adds the row to any failure inside the loop, counted from 1 like the numbers in the next
        // test.
        SCOPED_TRACE(::testing::Message() << "row " << i + 1);
        EXPECT_EQ(rows[i].prefix, expected[i].key);
        EXPECT_EQ(rows[i].description, expected[i].description);
        EXPECT_EQ(rows[i].mask, expected[i].mask);
    }
}

TEST(ScreenCatalogueTest, RowsByMask)
{
    // Pairs one mask bit with the numbers of the rows that carry it, counted from 1. The bits run
    // from 0x1 to 0x100000000, which is bit 32, so the mask needs 64 bits and a narrower type
    // would lose the last entry.
    const std::pair<quint64, std::set<int>> byMask[] = {
        {0x1, rowsOf({"6-77"})},          {0x2, rowsOf({"1"})},           {0x4, rowsOf({"2"})},
        {0x8, rowsOf({"101-172"})},       {0x10, rowsOf({"98"})},         {0x20, rowsOf({"93"})},
        {0x40, rowsOf({"95"})},           {0x80, rowsOf({"97"})},         {0x100, rowsOf({"96"})},
        {0x200, rowsOf({"184"})},         {0x400, rowsOf({"185"})},       {0x800, rowsOf({"4"})},
        {0x1000, rowsOf({"210", "212", "214", "216", "218", "220", "222", "224", "226", "228", "230", "232", "234"})},
        {0x2000, rowsOf({"173-174"})},    {0x4000, rowsOf({"175-176"})},  {0x8000, rowsOf({"177-178"})},
        {0x10000, rowsOf({"179-180"})},   {0x20000, rowsOf({"240"})},     {0x40000, rowsOf({"241"})},
        {0x80000, rowsOf({"242"})},       {0x100000, rowsOf({"243"})},    {0x200000, rowsOf({"5"})},
        {0x400000, rowsOf({"78"})},       {0x800000, rowsOf({"3"})},      {0x1000000, rowsOf({"186-197"})},
        {0x2000000, rowsOf({"199"})},     {0x4000000, rowsOf({"201"})},   {0x8000000, rowsOf({"202"})},
        {0x10000000, rowsOf({"244"})},    {0x20000000, rowsOf({"79-88", "181", "198"})},
        {0x40000000, rowsOf({"247", "250", "253"})}, {0x80000000, rowsOf({"99"})}, {0x100000000, rowsOf({"100"})},
    };
    const std::vector<ScreenCatalogueRow>& rows = ScreenCatalogue();
    int unmasked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int number = int(i) + 1;
        // A row found in none of the sets keeps 0, so the loop also proves that unlisted rows
        // carry no bit. The sets must not overlap: with a number in two of them the later mask
        // would win here.
        quint64 expected = 0;
        for (const auto& [mask, numbers] : byMask) {
            if (numbers.count(number))
                expected = mask;
        }
        EXPECT_EQ(rows[i].mask, expected) << "row " << number << " " << rows[i].prefix.toStdString();
        unmasked += rows[i].mask == 0;
    }
    // The sets name 215 rows, and 253 - 215 leaves 38 without a bit. A row lost from both the
    // table's mask and the list above would still show up in this sum.
    EXPECT_EQ(unmasked, 38);
}

// Pins how a file name finds its row. Case counts in the name, so Ready.jpg is unknown while
// ready.jpg is not. A longer name must get its own row and not that of a shorter relative:
// gallery_share.png yields 0x40000 and gallery.png 0x20000, and survey10 must not be described as
// survey #1.
TEST(ScreenCatalogueTest, FirstRowThatCountsDescribesTheScreen)
{
    const struct
    {
        const char* name;
        const char* description;
        // Zero does not mean that the file is unknown: default_background.jpg and
        // keyboard_email_background.png have a description and no bit. Unknown files are told
        // apart by the description "Unknown".
        quint64 mask;
    } cases[] = {
        {"10.png", "countdown screen for photo 1", 0x20000000},
        {"Ready.jpg", "Unknown", 0},
        {"ready.jpg", "default ready screen displayed in photo mode", 0x1},
        {"ready_sepia+off.png", "ready screen displayed in photo mode when style is set sepia with no mirroring", 0x1},
        {"ready_sepia.png", "ready screen displayed in photo mode when style is set to sepia", 0x1},
        {"gallery_share.png", "gallery share screen for photos (print layouts)", 0x40000},
        {"gallery.png", "gallery screen background image", 0x20000},
        {"gallery_share_info.png", "info screen displayed in gallery sharing screens", 0x200000},
        {"gallery_share_info_2.png", "info screen displayed in gallery sharing screens", 0x200000},
        {"gallery_extra.png", "Unknown", 0},
        {"ready_overlay_qr.jpg", "Unknown", 0},
        {"ready_overlay_qr.png", "ready screen displayed in photo mode after a QR code has been scanned", 0x1},
        {"ready_overlay_qr.JPG", "ready screen displayed in photo mode after a QR code has been scanned", 0x1},
        {"default_background.jpg",
         "default background image for screens which don't have a specific JPEG screen image", 0},
        {"keyboard_email_lowercase.png", "keyboard for entering email address", 0x1000},
        {"keyboard_email_background.png", "background for email keyboard", 0},
        {"survey10_keyboard_lowercase.png", "keyboard for survey screen #10", 0x1000},
        {"survey1_keyboard_lowercase.png", "keyboard for survey screen #1", 0x1000},
        {"share_slideshow.png", "sharing screen in photo mode (slideshow GIF)", 0x100},
        {"share.png", "sharing screen in photo mode (print layout)", 0x80},
        {"zzz.png", "Unknown", 0},
    };
    for (const auto& c : cases) {
        const ScreenClass found = LookupScreen(QLatin1String(c.name));
        EXPECT_EQ(found.description, QLatin1String(c.description)) << c.name;
        EXPECT_EQ(found.mask, c.mask) << c.name;
    }
}

// Pins the filter for the screen list. Extensions are matched in any case, and .jpeg and .gif are
// refused. Keyboard files count as PNG and with certain name parts: keyboard_sync.png is listed,
// keyboard_other.png is not. Names that belong to props, overlays or backgrounds are left out even
// with a fitting extension.
TEST(ScreenCatalogueTest, WhichFilesAreScreens)
{
    const std::pair<const char*, bool> cases[] = {
        {"ready.jpg", true},
        {"Ready.JPG", true},
        {"share.PnG", true},
        {"default_background.jpg", true},
        {"Default_Background.PNG", false},
        {"prop_hat.png", false},
        {"overlay.png", false},
        {"background.jpg", false},
        {"gallery_play.png", false},
        {"live_view_overlay.png", false},
        {"Prop_hat.png", true}, // prefixes are compared with case
        {".hidden.png", false},
        {"ready.gif", false},
        {"ready.jpeg", false},
        {"keyboard_email_lowercase.jpg", false},
        {"keyboard_email_lowercase.png", true},
        {"keyboard_other.png", false},
        {"keyboard_sync.png", true},
        {"survey2_keyboard_lowercase.png", true},
        {"my_keyboard_text.png", true},
        {"survey2_keyboard_lowercase.jpg", false},
    };
    for (const auto& [name, listed] : cases)
        EXPECT_EQ(IsScreenFileName(QLatin1String(name)), listed) << name;
}

// Expects the order a, b, c, Gif, ready; a comparison by character code would put the capital G
// first. The prop and the text file must be missing from the result.
TEST(ScreenCatalogueTest, ListingIsSortedIgnoringCaseAndFollowsTheFolder)
{
    QTemporaryDir dir;
    touch(dir.path(), {QStringLiteral("ready.png"), QStringLiteral("Gif_ready.png"), QStringLiteral("a.jpg"),
                       QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("prop1.png"),
                       QStringLiteral("notes.txt")});
    // A directory whose name looks like a screen must not be listed, so the extension alone cannot
    // decide.
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    EXPECT_EQ(ListScreenFiles(dir.path()),
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                           QStringLiteral("Gif_ready.png"), QStringLiteral("ready.png")}));
    // Several neighbours gone at once.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        QFile::remove(dir.path() + u'/' + QLatin1String(name));
    // Listing the same path again must show the removals, so a result kept from the first call
    // would fail here.
    EXPECT_EQ(ListScreenFiles(dir.path()), (QStringList{QStringLiteral("Gif_ready.png"), QStringLiteral("ready.png")}));
    EXPECT_TRUE(ListScreenFiles(dir.path() + QStringLiteral("/missing")).isEmpty());
    // QDir takes an empty path for the working directory, so an empty folder name has to be
    // handled before it gets that far.
    EXPECT_TRUE(ListScreenFiles(QString()).isEmpty());
}

TEST(ScreenCatalogueTest, BackgroundFollowsTheScreenName)
{
    const QString current = QStringLiteral("before.jpg");
    const struct
    {
        const char* screen;
        // Off normally means Keep, as share.png shows, but the aibg overlays give None whether it
        // is on or off.
        bool show;
        BackgroundChoice::Kind kind;
        const char* name;
    } cases[] = {
        {"ready_overlay.png", true, BackgroundChoice::Load, "ready.jpg"},
        {"share.png", true, BackgroundChoice::Load, "share.jpg"},
        {"Ready_Overlay.PNG", true, BackgroundChoice::Load, "Ready.jpg"},
        {"aibg_overlay.png", true, BackgroundChoice::None, ""},
        {"gif_aibg_overlay.png", false, BackgroundChoice::None, ""},
        {"share.png", false, BackgroundChoice::Keep, "before.jpg"},
        {"keyboard_email_lowercase.png", true, BackgroundChoice::Load, "keyboard_email_background.png"},
        {"keyboard_text_uppercase.png", true, BackgroundChoice::Load, "keyboard_text_background.png"},
        {"keyboard_sync.png", true, BackgroundChoice::Load, "keyboard_sync_background.png"},
        {"survey3_keyboard_lowercase.png", true, BackgroundChoice::Load, "survey3_keyboard_background.png"},
        {"keyboard_email_background.png", true, BackgroundChoice::Keep, "before.jpg"},
        {"survey_intro.png", true, BackgroundChoice::Load, "before.jpg"},
    };
    for (const auto& c : cases) {
        const BackgroundChoice choice = ChooseBackground(QLatin1String(c.screen), c.show, current);
        EXPECT_EQ(choice.kind, c.kind) << c.screen;
        EXPECT_EQ(choice.name, QLatin1String(c.name)) << c.screen;
    }
}

// Ratios outside 0 to 4 take the size of ratio 0: 5 gives 2048 x 1536, and -1 in portrait 1536 x
// 2048. Portrait swaps the two sides, so ratio 3 turns from 2436 x 1125 into 1125 x 2436.
TEST(ScreenCatalogueTest, CanvasSizeByScreenClassAndOrientation)
{
    const struct
    {
        int ratio;
        bool landscape;
        QSize size;
    } cases[] = {
        {0, true, {2048, 1536}}, {1, true, {2388, 1668}}, {2, true, {1920, 1080}}, {3, true, {2436, 1125}},
        {4, true, {2360, 1640}}, {5, true, {2048, 1536}}, {-1, false, {1536, 2048}}, {3, false, {1125, 2436}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasSizeOf(c.ratio, c.landscape), c.size) << c.ratio << " " << c.landscape;
}

// The folder setting is resolved against the directory of the settings file, and anything that
// ends up outside that directory gives an empty string.
TEST(ScreenCatalogueTest, ScreenFolderStaysBelowTheSettingsFolder)
{
    QTemporaryDir dir;
    // The temporary path may itself run through a symbolic link. Starting from the resolved form
    // keeps the expected strings equal to a result that has its links resolved.
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkpath(QStringLiteral("event/portrait/screens"));
    // This link lies inside the settings directory but points out of it, so comparing path text
    // alone would accept it.
    QFile::link(QStringLiteral("/tmp"), root + QStringLiteral("/event/portrait/out"));
    CPhotoboothSettings settings;
    settings.settingsPath = root + QStringLiteral("/event/portrait/settings.xml");
    const QString folder = root + QStringLiteral("/event/portrait");
    // Backslashes count as separators, also at the end, so "screens\" and ".\screens" both mean
    // the screens directory. An empty setting and "." stand for the settings directory itself.
    const std::pair<const char*, QString> cases[] = {
        {".", folder},
        {"", folder},
        {"screens", folder + QStringLiteral("/screens")},
        {"screens\\", folder + QStringLiteral("/screens")},
        {".\\screens", folder + QStringLiteral("/screens")},
        {"..", QString()},
        {"../landscape", QString()},
        {"/etc", QString()},
        {"C:\\Users", QString()},
        {"out", QString()},
    };
    for (const auto& [setting, expected] : cases) {
        settings.screenFolder = QLatin1String(setting);
        EXPECT_EQ(ScreenFolderOf(settings), expected) << setting;
    }
    settings.screenFolder = QStringLiteral("screens");
    EXPECT_EQ(TouchscreenWindowTitle(settings), QStringLiteral("Touchscreen Settings: ") + folder + QStringLiteral("/screens"));
    // Without a settings file there is nothing to resolve against, so even the valid "screens"
    // must give an empty result.
    settings.settingsPath.clear();
    EXPECT_TRUE(ScreenFolderOf(settings).isEmpty());
}
