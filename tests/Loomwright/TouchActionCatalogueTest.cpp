/*
 * Tests the touch action table from several sides: its rows against a TSV fixture, their masks
 * against a second list written out below, exact lookup by name, and the rule that decides whether
 * an action fits a screen image. The last test moves named areas out of their settings fields into
 * the touch screen list and folds them back. Row numbers in the tables and failure messages count
 * from 1, while vector positions and the results of FindTouchActionIndex count from 0.
 */
#include "touchscreen/NamedAreas.h"
#include "touchscreen/TouchActionCatalogue.h"

#include "model/PhotoboothSettings.h"

#include "CatalogueFixture.h"

#include <gtest/gtest.h>


#include <set>

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the global namespace,
// where QString lives. Moved into the unnamed namespace below, it would no longer be found from
// inside the test library.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString text(const char* latin1)
{
    return QLatin1String(latin1);
}

} // namespace

TEST(TouchActionCatalogueTest, HoldsEveryRowInOrder)
{
    const std::vector<CatalogueFixtureRow> expected =
        readCatalogueFixture(QStringLiteral("Loomwright/touchscreen/touch_action_catalogue.tsv"));
    const std::vector<TouchActionRow>& rows = TouchActionCatalogue();
    // Both size checks must be fatal, because the loop indexes the two vectors with the same i.
    ASSERT_EQ(expected.size(), 487u);
    ASSERT_EQ(rows.size(), expected.size());
    std::set<QString> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "row " << i + 1);
        EXPECT_EQ(rows[i].name, expected[i].key);
        EXPECT_EQ(rows[i].description, expected[i].description);
        EXPECT_EQ(rows[i].mask, expected[i].mask);
        // Looking up a row's own name has to lead back to that row. Two rows with one name would
        // fail here, since a single index cannot equal both positions.
        EXPECT_EQ(FindTouchActionIndex(rows[i].name), int(i));
        names.insert(rows[i].name);
    }
    EXPECT_EQ(names.size(), rows.size());
}

TEST(TouchActionCatalogueTest, RowsByMask)
{
    // Each list names single rows or inclusive ranges, so "295-298" stands for four rows. A row
    // with several bits is listed once under its combined mask, not under each bit: 0x180 is 0x100
    // plus 0x80, and 0x1000019 is 0x1000000, 0x10, 0x8 and 0x1 together.
    const std::pair<quint64, std::set<int>> byMask[] = {
        {0x1, rowsOf({"13", "78", "143", "208", "281", "282", "293", "294"})},
        {0x2, rowsOf({"295-298"})},
        {0x4, rowsOf({"327-330"})},
        {0x8, rowsOf({"14", "79", "144", "209", "283", "284", "325", "326"})},
        {0x9, rowsOf({"380-393"})},
        {0x10, rowsOf({"272-279", "288-290", "428", "431", "448", "484"})},
        {0x20, rowsOf({"300-302", "470"})},
        {0x40, rowsOf({"303-317", "471"})},
        {0x80, rowsOf({"323"})},
        {0x100, rowsOf({"322"})},
        {0x180, rowsOf({"318-321", "324", "472", "485"})},
        {0x200, rowsOf({"332", "333", "473"})},
        {0x400, rowsOf({"334-337", "474", "486"})},
        {0x800, rowsOf({"353-355"})},
        {0x2000, rowsOf({"16-76"})},
        {0x4000, rowsOf({"81-141"})},
        {0x8000, rowsOf({"146-206"})},
        {0x10000, rowsOf({"211-271"})},
        {0x20000, rowsOf({"449", "479"})},
        {0x40000, rowsOf({"450-454", "480"})},
        {0x80000, rowsOf({"455-459", "481"})},
        {0x100000, rowsOf({"460-463", "482"})},
        {0x200000, rowsOf({"358-360"})},
        {0x400000, rowsOf({"1-11"})},
        {0x800000, rowsOf({"340-343"})},
        {0x1000000, rowsOf({"15", "80", "145", "210", "285", "286", "338", "339"})},
        {0x1000009, rowsOf({"12", "77", "142", "207", "280", "287", "292", "299", "331", "344", "356", "363-379",
                            "394-425", "427", "430", "433-442", "447", "477"})},
        {0x1000019, rowsOf({"426", "429", "432"})},
        {0x2000000, rowsOf({"345"})},
        {0x4000000, rowsOf({"346", "347", "475"})},
        {0x8000000, rowsOf({"348-351", "476", "487"})},
        {0x8000580, rowsOf({"352", "478"})},
        {0x10000000, rowsOf({"464-467", "483"})},
        {0x101c0000, rowsOf({"357", "361", "362"})},
        {0x20000000, rowsOf({"291"})},
        {0x40000000, rowsOf({"468", "469"})},
        {0x80000000, rowsOf({"443"})},
        {0x100000000, rowsOf({"444"})},
        {0x180000000, rowsOf({"445"})},
        {0x181000019, rowsOf({"446"})},
    };
    std::map<int, quint64> expected;
    // The table is turned round into row number to mask. emplace refuses a key it already holds,
    // so a row listed under two masks is reported rather than silently keeping the first mask.
    for (const auto& [mask, numbers] : byMask) {
        for (int number : numbers)
            EXPECT_TRUE(expected.emplace(number, mask).second) << "row " << number << " listed twice";
    }
    ASSERT_EQ(expected.size(), 487u);
    const std::vector<TouchActionRow>& rows = TouchActionCatalogue();
    // operator[] on the map adds a zero mask for a row that no list names, so a gap shows up as a
    // mask mismatch for that row.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].mask, expected[int(i) + 1]) << "row " << i + 1 << " " << rows[i].name.toStdString();
}

TEST(TouchActionCatalogueTest, NamesAreFoundExactly)
{
    // Indexes 0 and 486 are the first and last of the 487 rows, so both ends of the table are
    // covered.
    EXPECT_EQ(FindTouchActionIndex(text("powerSavingExit")), 0);
    EXPECT_EQ(FindTouchActionIndex(text("Video share QR code")), 486);
    // A different letter case, a trailing blank and a null string all give -1; the name is neither
    // folded nor trimmed before it is compared.
    EXPECT_EQ(FindTouchActionIndex(text("stillsstart")), -1);
    EXPECT_EQ(FindTouchActionIndex(text("stillsStart ")), -1);
    EXPECT_EQ(FindTouchActionIndex(QString()), -1);
    // This name does turn up as a named area in the last test, yet it has no row in the table.
    EXPECT_EQ(FindTouchActionIndex(text("Gallery share QR code")), -1);
}

TEST(TouchActionCatalogueTest, WhereActionsFit)
{
    const struct
    {
        const char* screen;
        const char* action;
        // Must be 64 bits wide: the after_session.png case uses 0x100000000, which does not fit in
        // 32.
        quint64 mask;
        // Table actions depend on the mask: "qrRepeat" fits 0x8 and 0x1000000, "stillsStart" does
        // not fit 0x8. Keyboard actions also need the part before the colon to match the screen's
        // file name. "keyboard_email:a{|}A" therefore fails on ready.jpg even with 0x1001, and
        // "survey1_keyboard" does not pass for survey10_keyboard_lowercase.png.
        bool fits;
    } cases[] = {
        {"ready_normal.png", "stillsStart", 0x1, true},
        {"ready.jpg", "stillsStart", 0x1, true},
        {"gif_ready.png", "stillsStart", 0x8, false},
        {"ready.jpg", "StillsStart", 0x1, false},
        {"gif_ready.png", "qrRepeat", 0x8, true},
        {"video_ready.png", "qrRepeat", 0x1000000, true},
        {"standby.png", "exit", 0x10, true},
        {"after_session.png", "exit", 0x100000000, true},
        {"before_session.png", "exit", 0x80000000, true},
        {"share.png", "exit", 0x80, false},
        {"menu1.png", "exit", 0x2000, false},
        {"keyboard_email_lowercase.png", "stillsStart", 0x1000, false},
        {"keyboard_email_lowercase.png", "keyboard_email:a{|}A", 0x1000, true},
        {"keyboard_email_uppercase_pressed.png", "keyboard_email:chkbox:{}", 0x1000, true},
        {"keyboard_text_lowercase.png", "keyboard_email:a{|}A", 0x1000, false},
        {"ready.jpg", "keyboard_email:a{|}A", 0x1, false},
        {"ready.jpg", "keyboard_email:a{|}A", 0x1001, false},
        {"survey3_keyboard_lowercase.png", "survey3_keyboard:text:{}", 0x1000, true},
        {"survey10_keyboard_lowercase.png", "survey1_keyboard:a{|}A", 0x1000, false},
        {"keyboard_email_lowercase.png", ":a{|}A", 0x1000, false},
        {"keyboard_email_lowercase.png", "", 0x1000, false},
        {"preview.png", "Photo preview area", 0x20, true},
        {"share.png", "Print share preview area", 0x80, true},
        {"share.png", "Gallery share QR code", 0x80, false},
        {"ready.jpg", "Live view area", 0x1, true},
        {"default_background.jpg", "stillsStart", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActionFitsScreen(text(c.screen), text(c.action), c.mask), c.fits)
            << c.screen << " " << c.action << " " << c.mask;
    }
}

TEST(TouchActionCatalogueTest, NamedAreasComeAndGoWithTheSettings)
{
    CPhotoboothSettings settings;
    // One ordinary action goes in first. It must stay at index 0 through every append and fold,
    // which is why the sizes below are written as 1 plus the number of areas.
    settings.touch_screen_settings.append({{1, 2, 3, 4}, text("stillsStart")});
    // The three rectangles share no numbers, so an area written to the wrong field cannot pass by
    // chance.
    settings.previewRect = {11, 12, 13, 14};
    settings.shareQRCodeRect = {21, 22, 23, 24};
    settings.galleryShareQRCodeRect = {31, 32, 33, 34};
    const CPhotoboothSettings before = settings;

    AppendNamedAreas(settings);
    ASSERT_EQ(settings.touch_screen_settings.size(), 1 + 14); // no QR codes, no share live view
    EXPECT_EQ(settings.touch_screen_settings[1].name, text("Photo preview area"));
    EXPECT_EQ(settings.touch_screen_settings[1].rect, (CGRect{11, 12, 13, 14}));
    EXPECT_EQ(settings.touch_screen_settings.last().name, text("Slideshow area"));

    // Two entries of one name: the later one wins, both leave the list.
    settings.touch_screen_settings[1].rect = {40, 41, 42, 43};
    settings.touch_screen_settings.append({{50, 51, 52, 53}, text("Photo preview area")});
    // An area that was not added still folds back when present.
    settings.touch_screen_settings.append({{60, 61, 62, 63}, text("Stills share QR code")});
    FoldNamedAreas(settings);
    EXPECT_EQ(settings.touch_screen_settings, before.touch_screen_settings);
    EXPECT_EQ(settings.previewRect, (CGRect{50, 51, 52, 53}));
    EXPECT_EQ(settings.shareQRCodeRect, (CGRect{60, 61, 62, 63}));
    // No entry of this name was in the list, so the fold has to leave the field as it was instead
    // of clearing it.
    EXPECT_EQ(settings.galleryShareQRCodeRect, before.galleryShareQRCodeRect);

    // These two flags bring in seven more areas, 21 instead of 14. They are not simply added at
    // the end: the stills QR code lands at index 4 and the gallery one at index 7.
    settings.sharingDisplayQRCode = true;
    settings.showLiveViewInSharingScreen = true;
    AppendNamedAreas(settings);
    EXPECT_EQ(settings.touch_screen_settings.size(), 1 + 21);
    EXPECT_EQ(settings.touch_screen_settings[4].name, text("Stills share QR code"));
    EXPECT_EQ(settings.touch_screen_settings[7].name, text("Gallery share QR code"));
    EXPECT_EQ(settings.touch_screen_settings[7].rect, before.galleryShareQRCodeRect);
    FoldNamedAreas(settings);
    EXPECT_EQ(settings.touch_screen_settings, before.touch_screen_settings);
}
