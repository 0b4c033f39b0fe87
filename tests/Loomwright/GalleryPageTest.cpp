/*
 * Drives the gallery and slideshow settings page through its controls, addressed by numeric id,
 * and checks both what they show and what reaches the settings. The fixture hands its m_settings
 * to the page, so a test types or clicks, calls store() and reads the result from that same
 * object. loadControls() goes the other way and refills the controls after m_settings was changed
 * directly. Answers and colours are queued in UserPrompts before the action that asks for them.
 */
#include "ui/pages/GallerySettingsDialog.h"

#include "PagesTestHelpers.h"

#include <gtest/gtest.h>

using namespace PagesTest;

namespace {

class GalleryPage : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_settings = fixtureSettings();
        m_page = std::make_unique<CGallerySettingsDialog>(m_settings);
        m_page->show();
    }

    bool store() { return storePage(*m_page, m_page.get()); }

    // The page works on this object, so it is declared before m_page and outlives it on
    // destruction.
    CPhotoboothSettings m_settings;
    std::unique_ptr<CGallerySettingsDialog> m_page;
};

} // namespace

TEST_F(GalleryPage, ShowsEverySettingOfTheGalleryAndSlideshow)
{
    EXPECT_EQ(m_page->caption(), QStringLiteral("Gallery/Slideshow"));
    struct Case
    {
        const char* id;
        const char16_t* text;
    };
    const Case cases[] = {
        {"1106", u"268"}, {"1107", u"6"},  {"1108", u"78"},  {"1109", u"27"},     {"1110", u"26"},   {"1111", u"292"},
        {"1112", u"293"}, {"1113", u"66"}, {"1114", u"122"}, {"1115", u"14"},     {"1169", u"leftUp"}, {"1170", u"down"},
        {"1171", u"random"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(m_page.get(), c.id), QString::fromUtf16(c.text)) << c.id;
    EXPECT_TRUE(checked(m_page.get(), "1134"));
    // The colour channels are 0.25 in the settings; 0.25 * 255 = 63.75, which rounds to 64.
    EXPECT_EQ(swatchColor(m_page.get(), "1179"), QColor(64, 64, 64));
}

TEST_F(GalleryPage, StoresWhatTheOperatorChanged)
{
    // Comparing against a full copy also catches a store that alters a field the test did not
    // touch. The values 10, 5 and 100000 are limits of their ranges and must still be accepted.
    CPhotoboothSettings expected = m_settings;
    enter(m_page.get(), "1107", QStringLiteral("10"));
    expected.galleryItemsPerRow = 10;
    enter(m_page.get(), "1108", QStringLiteral("5"));
    expected.galleryCellSpacing = 5;
    click(m_page.get(), "1134");
    expected.standbySlideshow = false;
    enter(m_page.get(), "1114", QStringLiteral("100000"));
    expected.slideshowOldestCreationDateInHours = 100000;
    enter(m_page.get(), "1169", QStringLiteral("none"));
    expected.standbySlideshowInTransition = QStringLiteral("none");
    enter(m_page.get(), "1171", QStringLiteral("oldestFirst"));
    expected.standbySlideshowSortMethod = QStringLiteral("oldestFirst");
    ASSERT_TRUE(store());
    EXPECT_TRUE(m_settings == expected);
}

TEST_F(GalleryPage, ATransitionThatMatchesNoItemIsStoredEmpty)
{
    // Two blanks match no item, so the list shows nothing. "RIGHTd" is matched as a prefix without
    // regard to case, which selects "rightDown", and storing writes the item's own spelling back.
    m_settings.standbySlideshowInTransition = QStringLiteral("  ");
    m_settings.standbySlideshowOutTransition = QStringLiteral("RIGHTd");
    m_page->loadControls();
    EXPECT_EQ(shown(m_page.get(), "1169"), QString());
    EXPECT_EQ(shown(m_page.get(), "1170"), QStringLiteral("rightDown"));
    ASSERT_TRUE(store());
    EXPECT_EQ(m_settings.standbySlideshowInTransition, QString());
    EXPECT_EQ(m_settings.standbySlideshowOutTransition, QStringLiteral("rightDown"));
}

TEST_F(GalleryPage, RefusesOutOfRangeNumbersWithTheirMessageAndFocus)
{
    struct Case
    {
        const char* id;
        const char16_t* text;
        const char16_t* message;
    };
    const Case cases[] = {
        {"1106", u"0", u"Please enter an integer between 1 and 10000."},
        {"1107", u"11", u"Please enter an integer between 1 and 10."},
        {"1108", u"4", u"Please enter an integer between 5 and 100."},
        {"1109", u"51", u"Please enter an integer between 0 and 50."},
        {"1110", u"-1", u"Please enter an integer between 0 and 50."},
        {"1111", u"1001", u"Please enter an integer between 0 and 1000."},
        {"1112", u"", u"Please enter an integer."},
        {"1113", u"101", u"Please enter an integer between 0 and 100."},
        {"1114", u"100001", u"Please enter an integer between 1 and 100000."},
        {"1115", u"0", u"Please enter an integer between 1 and 100."},
    };
    for (const Case& c : cases) {
        // Reloading clears the bad text of the previous case, which would otherwise be refused
        // first.
        m_page->loadControls();
        // The tick before the slideshow numbers is kept only when they are reached.
        click(m_page.get(), "1134");
        enter(m_page.get(), c.id, QString::fromUtf16(c.text));
        const CPhotoboothSettings before = m_settings;
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(store()) << c.id;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QString::fromUtf16(c.message))) << c.id;
        EXPECT_EQ(m_page->focusWidget(), control<QWidget>(m_page.get(), c.id)) << c.id;
        // Fields are stored in order up to the refused one, so a refusal can leave earlier changes
        // in m_settings. The tick is stored after 1113 and before 1114. Comparing ids as text
        // works because they all have four digits.
        EXPECT_EQ(m_settings.standbySlideshow, QByteArray(c.id) >= "1114" ? !before.standbySlideshow : before.standbySlideshow)
            << c.id;
        // Undoes such a partial store, so the next case starts from the fixture's values.
        m_settings = before;
    }
}

TEST_F(GalleryPage, ThePickedHighlightColourIsOpaqueAndACancelledPickChangesNothing)
{
    // The picker does not take the other fields first.
    enter(m_page.get(), "1107", QStringLiteral("99"));
    // An invalid QColor stands for a cancelled picker. The 99 typed above is outside 1 to 10, so
    // storing the page here would raise a message.
    UserPrompts::setNextColor(QColor());
    click(m_page.get(), "1180");
    EXPECT_EQ(m_settings.galleryHighlightColor, (CColorRGBA{0.25, 0.25, 0.25, 0.25}));

    UserPrompts::setNextColor(QColor(0, 255, 102));
    click(m_page.get(), "1180");
    // The channels are divided by 255, so 102 becomes 0.4, and alpha goes from 0.25 to 1.
    EXPECT_EQ(m_settings.galleryHighlightColor, (CColorRGBA{0, 1, 0.4, 1}));
    EXPECT_EQ(swatchColor(m_page.get(), "1179"), QColor(0, 255, 102));
    EXPECT_EQ(m_settings.galleryItemsPerRow, 6);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
}
