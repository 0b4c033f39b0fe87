/*
 * Runs the whole setup wizard against the registry store, from its first page to the values it
 * leaves behind. The fixture empties the store and creates themes and an events folder; run() then
 * queues a handler that takes the place of the modal loop, clicks through the pages and hands back
 * the dialog's result. Tests compare the widgets, the returned answers and the stored values, and
 * several run the wizard again to see what it remembers. Nested dialogs and prompts each need
 * their handler or answer queued before the click that opens them.
 */
#include "platform/RegistryKey.h"
#include "settings/EditorRegistryValues.h"
#include "settings/WizardAnswers.h"
#include "touchscreen/LastImageFolder.h"
#include "ui/UserPrompts.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/sheet/ModalRun.h"
#include "ui/wizard/FolderPropertyPage.h"
#include "ui/wizard/SetupWizard.h"
#include "ui/wizard/UiPropertyPage.h"
#include "ui/wizard/WizShareDialog.h"
#include "wizard/ThemesFolder.h"
#include "wizard/UiPageControls.h"

#include "Printers.h"
#include "TestEnvironment.h"
#include "ThemeFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// The page matters as much as the id, since ids repeat between pages: 1106 is the gallery id on
// the folder page but the print copies on the look page, and 1167 is skin smoothing on one page
// and airdrop on another.
template<typename Widget>
Widget* control(QWidget* page, const char* id)
{
    auto* widget = page->findChild<Widget*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

QString message(const QString& text)
{
    return u"Quillon Ruvaz Event Editor\n"_s + text;
}

// Returns the raw content of the store, so that any rewrite shows up, not just a changed value.
// The marker text keeps a missing file distinct from an empty one.
QByteArray storeBytes()
{
    QFile file(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

class WizardSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        ModalRun::reset();
        // Without this, answers remembered by an earlier test would replace the defaults that the
        // next one expects.
        QFile::remove(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
        ASSERT_TRUE(m_dir.isValid());
        m_themes = m_dir.filePath(u"themes"_s);
        // The returned names are in the order in which the wizard is expected to list them.
        m_themeNames = WriteFixtureThemes(m_themes);
        m_root = m_dir.filePath(u"events"_s) + u'/';
        QDir().mkpath(m_root);
    }
    void TearDown() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }

    // Runs the wizard from the store; steps drive it, and its result is the wizard's.
    bool run(const std::function<void(CSetupWizard&)>& steps)
    {
        // The handler has to be queued before Run(), which does not return until the dialog is
        // done. It uses steps by reference, which holds because it is called within this function.
        // The cast relies on the first dialog opened being the setup wizard.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            auto& wizard = static_cast<CSetupWizard&>(dialog);
            steps(wizard);
            return dialog.result();
        });
        // Clearing both outputs keeps answers from an earlier run in the same test from passing as
        // results of this one.
        m_answers = {};
        m_sharing = {};
        return CSetupWizard::Run(nullptr, m_root, m_themes, &m_answers, &m_sharing);
    }

    // Clicks the real button instead of calling the wizard, so a disabled button counts as a
    // refusal too.
    static bool next(CSetupWizard& wizard)
    {
        const int before = wizard.currentId();
        wizard.button(QWizard::NextButton)->click();
        return wizard.currentId() != before;
    }
    static bool back(CSetupWizard& wizard)
    {
        const int before = wizard.currentId();
        wizard.button(QWizard::BackButton)->click();
        return wizard.currentId() != before;
    }
    // A name is required because the folder page refuses an empty one. A failed ASSERT leaves only
    // this helper, and the caller's steps carry on.
    static void toSharing(CSetupWizard& wizard, const QString& name = u"Party"_s)
    {
        control<QLineEdit>(wizard.FolderPage(), "1009")->setText(name);
        ASSERT_TRUE(next(wizard));
        ASSERT_TRUE(next(wizard));
        ASSERT_EQ(wizard.currentPage(), wizard.SharePage());
    }
    static void finish(CSetupWizard& wizard) { wizard.button(QWizard::FinishButton)->click(); }

    QTemporaryDir m_dir;
    QString m_themes;
    QStringList m_themeNames;
    QString m_root;
    SetupAnswers m_answers;
    CPhotoboothSettings m_sharing;
};

TEST_F(WizardSetupTest, AFirstRunShowsTheDefaultsAndTheThemesSorted)
{
    // Confirms that the store is empty, so everything shown below is a default.
    EXPECT_TRUE(RegistryKey(EditorRegistryValues::kRegistryKey).valueNames().isEmpty());
    const bool finished = run([&](CSetupWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), u"Setup Wizard"_s);
        control<QLineEdit>(wizard.FolderPage(), "1009")->setText(u"Party"_s);
        ASSERT_TRUE(next(wizard));
        QWidget* look = wizard.UiPage();
        EXPECT_EQ(look->property("title").toString(), u"Step 2: User Interface"_s);
        auto* themes = control<QComboBox>(look, "1080");
        QStringList listed;
        for (int i = 0; i < themes->count(); ++i)
            listed.append(themes->itemText(i));
        EXPECT_EQ(listed, m_themeNames);
        // With no theme remembered, the first one in the list is selected.
        EXPECT_EQ(themes->currentText(), u"broken"_s);
        EXPECT_EQ(control<QComboBox>(look, "1128")->currentText(), u"Photos only"_s);
        EXPECT_EQ(control<QComboBox>(look, "1025")->currentText(), u"Normal (4:3)"_s);
        EXPECT_EQ(control<QComboBox>(look, "1077")->currentText(), u"3"_s);
        EXPECT_EQ(control<QLineEdit>(look, "1106")->text(), u"4"_s);
        EXPECT_EQ(control<QLineEdit>(look, "1107")->text(), u"0"_s);
        EXPECT_EQ(control<QComboBox>(look, "1078")->currentText(), u"only create GIF"_s);
        EXPECT_EQ(control<QLineEdit>(look, "1109")->text(), u"0.4"_s);
        // The two loops split the look page's check boxes into those that start checked and those
        // that start unchecked.
        for (const char* id : {"1108", "1131", "1138", "1154", "1187", "1203"})
            EXPECT_TRUE(control<QCheckBox>(look, id)->isChecked()) << id;
        for (const char* id : {"1130", "1134", "1136", "1137", "1153", "1168", "1167", "1139"})
            EXPECT_FALSE(control<QCheckBox>(look, id)->isChecked()) << id;
        // isHidden() reads the widget's own flag, so it also works for a page that is not on show.
        // This box is checked above and yet hidden, because only the video mode displays it.
        EXPECT_TRUE(control<QCheckBox>(look, "1203")->isHidden());
        // The amount stays disabled while box 1167, skin smoothing, is unchecked.
        EXPECT_FALSE(control<QLineEdit>(look, "1109")->isEnabled());

        ASSERT_TRUE(next(wizard));
        QWidget* share = wizard.SharePage();
        EXPECT_TRUE(control<QCheckBox>(share, "1132")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(share, "1133")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(share, "1167")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(share, "1185")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(share, "1135")->isHidden());
        // Email starts checked and texting unchecked, so the email settings button is enabled
        // while the texting button and method list are not.
        EXPECT_TRUE(control<QPushButton>(share, "1060")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(share, "1061")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(share, "1169")->isEnabled());
        EXPECT_TRUE(control<QLabel>(share, "1190")->isHidden());
        // Only the beginning is compared; the name of the host that follows is left open.
        EXPECT_TRUE(control<QComboBox>(share, "1169")->itemText(1).startsWith(u"SMS + image (image hosted on "_s));
        EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isVisible());

        // F1 and Help open the page on creating events.
        UserPrompts::setRecordUrls(true);
        // Both pages are sent the key directly, whichever is current. With the Help button that
        // makes three recorded addresses.
        QTest::keyClick(look, Qt::Key_F1);
        QTest::keyClick(share, Qt::Key_F1);
        wizard.button(QWizard::HelpButton)->click();
        const QStringList opened = UserPrompts::openedUrls();
        EXPECT_EQ(opened.size(), 3);
        for (const QString& url : opened)
            EXPECT_TRUE(url.endsWith(u"/creating_events.htm"_s)) << url.toStdString();

        // Texting turns its controls on.
        control<QCheckBox>(share, "1133")->click();
        EXPECT_TRUE(control<QPushButton>(share, "1061")->isEnabled());
        EXPECT_FALSE(control<QLabel>(share, "1190")->isHidden());
        // Rejecting ends the run with a result other than accepted, which Run() reports as false.
        wizard.reject();
    });
    EXPECT_FALSE(finished);
}

TEST_F(WizardSetupTest, FinishWritesAllValuesAndTheNextRunStartsFromThem)
{
    const bool finished = run([&](CSetupWizard& wizard) {
        QWidget* folder = wizard.FolderPage();
        control<QLineEdit>(folder, "1009")->setText(u"Party"_s);
        control<QLineEdit>(folder, "1106")->setText(u"G-7"_s);
        control<QComboBox>(folder, "1124")->setCurrentIndex(4);
        control<QRadioButton>(folder, "1126")->setChecked(true);
        ASSERT_TRUE(next(wizard));
        QWidget* look = wizard.UiPage();
        control<QComboBox>(look, "1080")->setCurrentText(u"neon glow"_s);
        control<QComboBox>(look, "1128")->setCurrentIndex(1);
        // This list starts at one photo, so index 1 means two photos, the value expected in the
        // store.
        control<QComboBox>(look, "1077")->setCurrentIndex(1);
        control<QLineEdit>(look, "1106")->setText(u"7"_s);
        // Chosen to tell truncation from rounding: 333.9 has to be stored as 333, where rounding
        // would give 334.
        control<QLineEdit>(look, "1109")->setText(u"0.3339"_s);
        // Unchecking the default background enables the colour button, so this click must come
        // before the one on 1083.
        control<QCheckBox>(look, "1187")->click();
        // Red ends up in the lowest byte of the stored number, so 0x11, 0x22, 0x33 becomes
        // 0x00332211.
        UserPrompts::setNextColor(QColor(0x11, 0x22, 0x33));
        control<QPushButton>(look, "1083")->click();
        ASSERT_TRUE(next(wizard));
        QWidget* share = wizard.SharePage();
        control<QCheckBox>(share, "1133")->click();
        control<QComboBox>(share, "1169")->setCurrentIndex(2);
        // The wizard's own handler is already in use at this point, so the settings dialog needs a
        // new one, queued just before the click that opens it. The texting dialog below works the
        // same way.
        ModalRun::setNextHandler([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"1115"_s)->setText(u"Your photos"_s);
            dialog.accept();
            return dialog.result();
        });
        control<QPushButton>(share, "1060")->click();
        ModalRun::setNextHandler([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Text Settings for Photos and GIFs"_s);
            dialog.findChild<QPlainTextEdit*>(u"1042"_s)->setPlainText(u"Smile!"_s);
            // Only the width is changed, so the height expected below is still the default.
            dialog.findChild<QLineEdit*>(u"1103"_s)->setText(u"640"_s);
            dialog.accept();
            return dialog.result();
        });
        control<QPushButton>(share, "1061")->click();
        finish(wizard);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(m_answers.eventName, u"Party"_s);
    EXPECT_EQ(m_answers.themesFolder, m_themes);

    using Stored = std::variant<QString, quint32>;
    // Supplies the expected text of the email fields that the run left alone, so their wording is
    // not repeated here.
    const CPhotoboothSettings defaults;
    const QList<std::pair<QString, Stored>> expected = {
        {u"wizard.eventMarlinGalleryId"_s, u"G-7"_s},
        {u"wizard.device"_s, u"iPad Pro 11\""_s},
        {u"wizard.portraitScreen"_s, 0u},
        {u"wizard.theme"_s, u"neon glow"_s},
        {u"wizard.mode"_s, 1u},
        {u"wizard.aspectRatio"_s, 0u},
        {u"wizard.previewPhotos"_s, 1u},
        {u"wizard.previewConfirmation"_s, 0u},
        {u"wizard.displayConfirmation"_s, 1u},
        {u"wizard.printCopies"_s, 7u},
        {u"wizard.inactivityTimeout"_s, 0u},
        {u"wizard.numPhotos"_s, 2u},
        {u"wizard.slideshow"_s, 0u},
        {u"wizard.gifCreation"_s, 2u},
        {u"wizard.separateReadyScreens"_s, 0u},
        {u"wizard.backgroundColor"_s, 0x00332211u},
        {u"wizard.displayGifConfirmation"_s, 0u},
        {u"wizard.addStyles"_s, 1u},
        {u"wizard.addMirroring"_s, 0u},
        {u"wizard.menuForOptions"_s, 1u},
        {u"wizard.addSlideshow"_s, 0u},
        {u"wizard.useDefaultBackground"_s, 0u},
        {u"wizard.skinSmoothing"_s, 0u},
        {u"wizard.skinSmoothingAmount"_s, 333u},
        {u"wizard.displayVideoConfirmation"_s, 0u},
        {u"wizard.boomerangVideo"_s, 1u},
        {u"wizard.shareMP4"_s, 1u},
        {u"wizard.email"_s, 1u},
        {u"wizard.text"_s, 1u},
        {u"wizard.simpleTextingMethod"_s, 2u},
        {u"wizard.airdrop"_s, 0u},
        {u"wizard.addGallery"_s, 1u},
        {u"wizard.simpleEmailSubject"_s, u"Your photos"_s},
        {u"wizard.simpleEmailLogoUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{logo}}"_s)},
        {u"wizard.simpleEmailFacebokkUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{facebook}}"_s)},
        {u"wizard.simpleEmailTwitteroUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{twitter}}"_s)},
        {u"wizard.simpleEmailInstagramUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{instagram}}"_s)},
        {u"wizard.simpleEmailWebsiteUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{website}}"_s)},
        {u"wizard.simpleEmailMailTo"_s, defaults.GetSimpleEmailTokenValue(u"{{email}}"_s)},
        {u"wizard.simpleEmailMsg"_s, defaults.GetSimpleEmailTokenValue(u"{{main_text}}"_s)},
        {u"wizard.simpleEmailFooterPrefix"_s, defaults.GetSimpleEmailTokenValue(u"{{footer_prefix}}"_s)},
        {u"wizard.simpleEmailFooterUrl"_s, defaults.GetSimpleEmailTokenValue(u"{{footer_url}}"_s)},
        {u"wizard.simpleEmailFooterUrlText"_s, defaults.GetSimpleEmailTokenValue(u"{{footer_url_text}}"_s)},
        {u"wizard.simpleTextMsg"_s, u"Smile!"_s},
        {u"wizard.textMaxWidth"_s, 640u},
        {u"wizard.textMaxHeight"_s, quint32(defaults.textMaxHeightPhotos)},
    };
    // The list covers all remembered values, both those changed above and those left at their
    // defaults. With the equal count in the key, this rules out extra values as well as lost ones.
    ASSERT_EQ(expected.size(), 46);
    const RegistryKey key(EditorRegistryValues::kRegistryKey);
    EXPECT_EQ(key.valueNames().size(), 46);
    // Each value is read with the getter for its expected type and compared as an optional, so a
    // missing value fails like a wrong one.
    for (const auto& [name, value] : expected) {
        if (const QString* text = std::get_if<QString>(&value))
            EXPECT_EQ(key.stringValue(name), std::optional<QString>(*text)) << name.toStdString();
        else
            EXPECT_EQ(key.dwordValue(name), std::optional<quint32>(std::get<quint32>(value))) << name.toStdString();
    }

    // Opened again, the wizard shows the last answers; the event name is not kept.
    const QByteArray stored = storeBytes();
    run([&](CSetupWizard& wizard) {
        QWidget* folder = wizard.FolderPage();
        EXPECT_EQ(control<QLineEdit>(folder, "1009")->text(), QString());
        EXPECT_EQ(control<QLineEdit>(folder, "1106")->text(), u"G-7"_s);
        EXPECT_EQ(control<QComboBox>(folder, "1124")->currentText(), u"iPad Pro 11\""_s);
        EXPECT_TRUE(control<QRadioButton>(folder, "1126")->isChecked());
        // The remembered answers do not include a name, so a new one is needed to get past the
        // first page.
        toSharing(wizard, u"Second"_s);
        QWidget* look = wizard.UiPage();
        EXPECT_EQ(control<QComboBox>(look, "1080")->currentText(), u"neon glow"_s);
        EXPECT_EQ(control<QComboBox>(look, "1128")->currentText(), u"Photos or boomerang GIFs"_s);
        EXPECT_EQ(control<QComboBox>(look, "1077")->currentText(), u"2"_s);
        // The fourth decimal was lost in the store: 333 divided by 1000 is shown as 0.333.
        EXPECT_EQ(control<QLineEdit>(look, "1109")->text(), u"0.333"_s);
        EXPECT_FALSE(control<QCheckBox>(look, "1187")->isChecked());
        // The colour button is enabled from the start because the default background was
        // remembered as off.
        EXPECT_TRUE(control<QPushButton>(look, "1083")->isEnabled());
        QWidget* share = wizard.SharePage();
        EXPECT_TRUE(control<QCheckBox>(share, "1133")->isChecked());
        EXPECT_EQ(control<QComboBox>(share, "1169")->currentIndex(), 2);
        EXPECT_EQ(wizard.SharingSettings().simpleEmailSubject, u"Your photos"_s);
        EXPECT_EQ(wizard.SharingSettings().simpleTextMsg, u"Smile!"_s);

        // Cancel after changes leaves the store as it was.
        control<QCheckBox>(share, "1132")->click();
        wizard.button(QWizard::CancelButton)->click();
    });
    EXPECT_EQ(storeBytes(), stored);
}

// QWizard by itself goes back without validating. This wizard checks the page in both directions,
// so a bad number can be left behind by neither button.
TEST_F(WizardSetupTest, BackChecksThePageBeforeLeavingIt)
{
    const bool finished = run([&](CSetupWizard& wizard) {
        control<QLineEdit>(wizard.FolderPage(), "1009")->setText(u"Party"_s);
        ASSERT_TRUE(next(wizard));
        QWidget* look = wizard.UiPage();
        struct Case {
            const char* id;
            QString text;
            QString refusal;
        };
        const Case cases[] = {
            {"1106", u"101"_s, u"Please enter an integer between 0 and 100."_s},
            {"1107", u"-1"_s, u"Please enter an integer between 0 and 10000."_s},
            {"1107", u"ten"_s, u"Please enter an integer."_s},
            {"1109", u"1.5"_s, u"Please enter a number between 0 and 1."_s},
        };
        for (const Case& c : cases) {
            auto* field = control<QLineEdit>(look, c.id);
            // The valid text is put back after each case, so that just one field is wrong at a
            // time and the message belongs to it.
            const QString good = field->text();
            field->setText(c.text);
            // Clears the previous message and any answer left over, so a case that raises no
            // prompt cannot pass on the text of the one before.
            UserPrompts::reset();
            // Two answers are queued because Back and Next are each refused with a message box of
            // their own.
            UserPrompts::setNextAnswer(QMessageBox::Ok);
            UserPrompts::setNextAnswer(QMessageBox::Ok);
            EXPECT_FALSE(back(wizard)) << c.id;
            EXPECT_EQ(UserPrompts::lastMessage(), message(c.refusal)) << c.id;
            EXPECT_FALSE(next(wizard)) << c.id;
            field->setText(good);
        }
        // Leaving with a valid number must keep it: 12 is still there after a trip to the first
        // page, and it reaches the final answers below.
        control<QLineEdit>(look, "1106")->setText(u"12"_s);
        ASSERT_TRUE(back(wizard));
        ASSERT_TRUE(next(wizard));
        EXPECT_EQ(control<QLineEdit>(look, "1106")->text(), u"12"_s);

        // Sharing answers changed before Back are kept.
        ASSERT_TRUE(next(wizard));
        control<QCheckBox>(wizard.SharePage(), "1167")->click();
        ASSERT_TRUE(back(wizard));
        ASSERT_TRUE(next(wizard));
        EXPECT_TRUE(control<QCheckBox>(wizard.SharePage(), "1167")->isChecked());
        finish(wizard);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(m_answers.printCopies, 12);
    EXPECT_TRUE(m_answers.airdrop);
}

TEST_F(WizardSetupTest, TheRememberedThemeSelectsTheFirstEntryBeginningWithIt)
{
    // The comparison ignores case and accepts a beginning: NEON selects Neon, which comes before
    // neon glow, while the longer neon g fits only neon glow. A name that matches nothing, such as
    // gone, selects the first theme.
    const QList<std::pair<QString, QString>> cases = {
        {u"layered"_s, u"layered"_s}, {u"NEON"_s, u"Neon"_s},    {u"neon g"_s, u"neon glow"_s},
        {u"gone"_s, u"broken"_s},     {QString(), u"broken"_s},
    };
    for (const auto& [stored, selected] : cases) {
        {
            RegistryKey key(EditorRegistryValues::kRegistryKey);
            key.setString(u"wizard.theme"_s, stored);
            ASSERT_TRUE(key.sync());
        }
        // Ending with reject() leaves the store with just the theme set above, so the cases do not
        // affect each other.
        run([&](CSetupWizard& wizard) {
            control<QLineEdit>(wizard.FolderPage(), "1009")->setText(u"Party"_s);
            ASSERT_TRUE(next(wizard));
            EXPECT_EQ(control<QComboBox>(wizard.UiPage(), "1080")->currentText(), selected) << stored.toStdString();
            wizard.reject();
        });
    }
}

TEST_F(WizardSetupTest, RememberedNumbersOutsideTheirListsShowTheDefaults)
{
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        key.setDword(u"wizard.mode"_s, 7);
        key.setDword(u"wizard.numPhotos"_s, 9);
        // Read as a signed number this is -1, which has no place in the list.
        key.setDword(u"wizard.gifCreation"_s, 0xffffffffu);
        key.setDword(u"wizard.simpleTextingMethod"_s, 3);
        ASSERT_TRUE(key.sync());
    }
    const bool finished = run([&](CSetupWizard& wizard) {
        toSharing(wizard);
        QWidget* look = wizard.UiPage();
        EXPECT_EQ(control<QComboBox>(look, "1128")->currentText(), u"Photos only"_s);
        EXPECT_EQ(control<QComboBox>(look, "1077")->currentText(), u"3"_s);
        EXPECT_EQ(control<QComboBox>(look, "1078")->currentText(), u"only create GIF"_s);
        EXPECT_EQ(control<QComboBox>(wizard.SharePage(), "1169")->currentIndex(), 1);
        finish(wizard);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(m_answers.mode, 0);
    EXPECT_EQ(m_answers.numPhotos, 3);
    EXPECT_EQ(m_sharing.textingMethod, 1);
    // Finishing also repairs the store: the 7 set above has been overwritten with the mode that
    // was shown.
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).dwordValue(u"wizard.mode"_s), 0u);
}

TEST_F(WizardSetupTest, TheModeEnablesItsControls)
{
    run([&](CSetupWizard& wizard) {
        control<QLineEdit>(wizard.FolderPage(), "1009")->setText(u"Party"_s);
        ASSERT_TRUE(next(wizard));
        QWidget* look = wizard.UiPage();
        auto* mode = control<QComboBox>(look, "1128");
        const auto choose = [&](int index) {
            // Setting the index in code does not emit activated(), which QComboBox keeps for a
            // choice made by the user, so the signal is sent by hand.
            mode->setCurrentIndex(index);
            emit mode->activated(index);
        };
        // In mode 3 the photo controls are disabled, and the boomerang box and the video
        // confirmation come into use.
        choose(3);
        EXPECT_FALSE(control<QCheckBox>(look, "1203")->isHidden());
        for (const char* id : {"1108", "1134", "1131", "1153", "1167"})
            EXPECT_FALSE(control<QCheckBox>(look, id)->isEnabled()) << id;
        EXPECT_FALSE(control<QComboBox>(look, "1078")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(look, "1139")->isEnabled());
        choose(1);
        EXPECT_TRUE(control<QCheckBox>(look, "1203")->isHidden());
        EXPECT_TRUE(control<QCheckBox>(look, "1136")->isEnabled());
        // Modes 1 and 2 differ here: separate ready screens are available in mode 1 only, while
        // GIF confirmation is available in mode 2 as well.
        choose(2);
        EXPECT_FALSE(control<QCheckBox>(look, "1136")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(look, "1137")->isEnabled());

        // Each control follows its own entry of the enabling table, with every check both ways.
        const std::pair<const char*, bool UiPageControls::*> wiring[] = {
            {"1078", &UiPageControls::gifCreation},       {"1108", &UiPageControls::previewPhotos},
            {"1130", &UiPageControls::previewConfirmation}, {"1134", &UiPageControls::slideshow},
            {"1077", &UiPageControls::numPhotos},         {"1106", &UiPageControls::printCopies},
            {"1131", &UiPageControls::printConfirmation}, {"1136", &UiPageControls::separateReadyScreens},
            {"1153", &UiPageControls::mirroring},         {"1137", &UiPageControls::gifConfirmation},
            {"1139", &UiPageControls::videoConfirmation}, {"1016", &UiPageControls::chooseImage},
            {"1083", &UiPageControls::colourButton},      {"1167", &UiPageControls::skinSmoothing},
            {"1109", &UiPageControls::smoothingAmount},
        };
        // Goes through four modes with three boxes each. Clicks toggle the boxes from whatever
        // state earlier passes left, and a click on a box that the mode disables changes nothing.
        for (int index = 0; index < 4; ++index) {
            for (const char* check : {"1108", "1167", "1187"}) {
                choose(index);
                control<QCheckBox>(look, check)->click();
                // Worked out from the wizard's current answers after each click, so the
                // expectation follows the boxes' real state. The table itself is checked
                // separately; here it is the link from each entry to its widget that counts.
                const UiPageControls expected = UiPageControls::For(wizard.Answers());
                for (const auto& [id, member] : wiring)
                    EXPECT_EQ(look->findChild<QWidget*>(QString::fromLatin1(id))->isEnabled(), expected.*member)
                        << "mode " << index << " after " << check << ": " << id;
                // This entry decides whether the box is shown, not whether it is enabled, so it is
                // kept out of the wiring list.
                EXPECT_EQ(control<QCheckBox>(look, "1203")->isHidden(), !expected.boomerangVideoShown);
            }
        }

        // The background image is chosen from the last image folder and remembered only for this run.
        control<QCheckBox>(look, "1187")->setChecked(true);
        // No such file is created; just the path is handed over, and its folder part, with a
        // closing separator, becomes the last image folder.
        const QString image = m_dir.filePath(u"pictures/back.jpg"_s);
        UserPrompts::setNextFileName(image);
        control<QPushButton>(look, "1016")->click();
        EXPECT_EQ(wizard.Answers().backgroundImage, image);
        EXPECT_EQ(LastImageFolder(), m_dir.filePath(u"pictures"_s) + u'/');
        wizard.reject();
    });
    // The run was rejected after many changes, the image included, and the store must still be
    // empty.
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).valueNames(), QStringList());
}

TEST_F(WizardSetupTest, WithoutAThemeNothingIsWritten)
{
    const QString empty = m_dir.filePath(u"no-themes"_s);
    QDir().mkpath(empty);
    // Has to be replaced before run(), which passes this member to the wizard.
    m_themes = empty;
    const bool finished = run([&](CSetupWizard& wizard) {
        // The look page lets the user pass without a theme; the lack of one is noticed only at
        // Finish.
        toSharing(wizard);
        EXPECT_EQ(control<QComboBox>(wizard.UiPage(), "1080")->count(), 0);
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        finish(wizard);
    });
    // The refused Finish does not accept the dialog, so its result still counts as not finished.
    EXPECT_FALSE(finished);
    EXPECT_EQ(UserPrompts::lastMessage(), message(u"ERROR: no theme selected"_s));
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).valueNames(), QStringList());
}

TEST_F(WizardSetupTest, CreateEventRunsTheWizardAndMakesTheEventFolders)
{
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        key.setDword(u"RunLocalSyncServer"_s, 0);
        ASSERT_TRUE(key.sync());
    }
    // The window opens the wizard itself, without run(), so the themes must lie in the Documents
    // folder of the test home and not in m_themes.
    const QString documentsThemes = TestEnvironment::home() + u"/Documents/Quillon Ruvaz for iPad/themes"_s;
    WriteFixtureThemes(documentsThemes);
    CLoomwrightDlg window;
    window.show();
    auto* create = control<QPushButton>(&window, "1073");
    EXPECT_FALSE(create->isEnabled());
    // The events file decides where events are created: with events.xml in m_root, the new event
    // folder appears beside it. Until a file is chosen, the create button stays disabled.
    UserPrompts::setNextFileName(m_root + u"events.xml"_s);
    window.OnFileNew();
    ASSERT_TRUE(create->isEnabled());

    const auto createEvent = [&](const QString& name) {
        // Queued before the click on the create button, because the wizard opens and closes within
        // that click.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            auto& wizard = static_cast<CSetupWizard&>(dialog);
            toSharing(wizard, name);
            EXPECT_EQ(control<QComboBox>(wizard.UiPage(), "1080")->itemText(0), u"broken"_s);
            finish(wizard);
            return dialog.result();
        });
        // Clears earlier prompts and then queues the answer for the message that reports the
        // result, which appears after the wizard has closed.
        UserPrompts::reset();
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(create, Qt::LeftButton);
    };
    createEvent(u"Party"_s);
    EXPECT_EQ(UserPrompts::lastMessage(), message(u"Event 'Party' created"_s));
    // The portrait subfolder follows from the default orientation, which the steps above do not
    // change.
    EXPECT_TRUE(QFileInfo(m_root + u"Party/portrait/settings.xml"_s).isFile());
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).stringValue(u"wizard.theme"_s), u"broken"_s);

    // A folder that appeared after the name was chosen is refused, never reused.
    SetupAnswers answers;
    // Calling createEventFromAnswers() directly skips the folder page, which would have offered
    // another name. The folder made by the first event is still there, so creation has to stop
    // with the message below.
    answers.eventName = u"Party"_s;
    answers.theme = u"full"_s;
    answers.themesFolder = documentsThemes;
    UserPrompts::reset();
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    window.createEventFromAnswers(answers, CPhotoboothSettings());
    EXPECT_EQ(UserPrompts::lastMessage(), message(u"Unable to create folder:\n"_s + m_root + u"Party/portrait"_s));
}

TEST(WizardThemesFolder, TheDocumentsThemesWinWhenTheyExistEvenEmpty)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(u"bin"_s);
    const QString documents = dir.filePath(u"Documents"_s);
    // Gives the program folder one theme, while the Documents folder does not exist yet.
    ThemeBuilder(QDir(program).filePath(u"themes/full"_s)).png(u"start.png"_s, 0xff0000);
    EXPECT_EQ(ChooseThemesFolder(program, documents), QDir(program).filePath(u"themes"_s));
    // Without a Documents path the program's themes are the only choice.
    EXPECT_EQ(ChooseThemesFolder(program, QString()), QDir(program).filePath(u"themes"_s));
    const QString documentsThemes = QDir(documents).filePath(u"Quillon Ruvaz for iPad/themes"_s);
    // Creating the folder is enough to change the answer of the same call, although there is no
    // theme in it.
    QDir().mkpath(documentsThemes);
    EXPECT_EQ(ChooseThemesFolder(program, documents), documentsThemes);
    // The empty list is the final result; the program's themes are not added to fill it.
    EXPECT_EQ(ListThemes(documentsThemes), QStringList());
    EXPECT_EQ(ListThemes(QDir(program).filePath(u"themes"_s)), QStringList{u"full"_s});
}

} // namespace
