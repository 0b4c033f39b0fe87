/*
 * Operates the photo settings page and its processed photo dialog through their controls,
 * addressed by id, and checks what is shown, stored, refused and enabled. The first tests call the
 * page's rules directly, without a window. In the page tests loadControls brings the settings into
 * the fields and store writes the fields back, so a test that changes m_settings by hand has to
 * load again. Message boxes and further dialogs run inside the call that opens them, so their
 * answers and handlers must be set beforehand. The last test edits a real settings file through
 * the whole property sheet.
 */
#include "ui/pages/PhotoSettingsDialog.h"
#include "ui/pages/ProcessedPhotoSettingsDialog.h"

#include "crypto/StoredSecretCipher.h"
#include "pages/PhotosPageRules.h"
#include "settings/EditorRegistryValues.h"
#include "ui/event/ProfileSettingsFlow.h"
#include "ui/pages/EditorValues.h"
#include "ui/printlayout/PrintLayoutDialog.h"
#include "ui/sheet/MyPropertySheet.h"

#include "PagesTestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PagesTest;

namespace {

// The number also sets the position, so slot(3) starts at x = 30 and no two numbers share a place.
CPhoto slot(int number)
{
    CPhoto photo;
    photo.photoNumber = number;
    photo.rect = {double(number) * 10, 0, 10, 10};
    return photo;
}

// A layout entry that shows a picture file and not one of the photos taken; its photo number stays
// at the default.
CPhoto overlay(const char* file)
{
    CPhoto photo;
    photo.overlayFile = QLatin1String(file);
    return photo;
}

// A file that cannot be opened gives an empty list, so callers compare the number of lines before
// they use an index.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
}

// Turns a layout into a short list that keeps its order: the file name for an overlay, the photo
// number for the others. A layout of slot(3) and frame.png reads as 3, frame.png.
QList<QString> layoutNames(const CPhotoboothSettings& settings)
{
    QList<QString> names;
    for (const CPhoto& photo : settings.print_layout)
        names.append(photo.overlayFile.isEmpty() ? QString::number(photo.photoNumber) : photo.overlayFile);
    return names;
}

// Shows the page on the sample settings, with a known password stored in encrypted form.
class PhotosPage : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_settings = fixtureSettings();
        // Encrypted before the page is created, because the page decrypts what it finds in the
        // settings. The umlauts check that text beyond ASCII survives both ways.
        m_settings.photoPostprocessingPassword = EncryptStoredSecret(QStringLiteral("s3cret pässwörd"));
        m_page = std::make_unique<CPhotoSettingsDialog>(m_settings);
        m_page->show();
    }

    // Returns false when a field is refused.
    bool store() { return storePage(*m_page, m_page.get()); }

    // Declared before the page, so it is destroyed after it. The tests read the page's results
    // from this object, which the page works on directly.
    CPhotoboothSettings m_settings;
    std::unique_ptr<CPhotoSettingsDialog> m_page;
};

} // namespace

TEST(PhotosPageRules, EnableRuleFollowsTheTicks)
{
    struct Case
    {
        PhotosTicks ticks;
        PhotosEnables expected;
    };
    // The unsharp mask has two ways to be enabled: sharpening the photos, or sharpening the
    // processed ones while these are saved. The fifth row has both ticks of the second way; the
    // sixth lacks the saving, and nothing is enabled.
    const Case cases[] = {
        {{false, false, false, false, false}, {false, false, false, false}},
        {{true, false, false, false, false}, {false, true, false, false}},
        {{false, true, false, false, false}, {true, false, false, false}},
        {{false, false, true, false, false}, {false, false, true, false}},
        {{false, false, true, true, false}, {true, false, true, false}},
        {{false, false, false, true, false}, {false, false, false, false}},
        {{false, false, false, false, true}, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        const PhotosEnables enables = PhotosEnableRule(c.ticks);
        const auto row = ::testing::Message() << c.ticks.printPreview << c.ticks.sharpenPhotos << c.ticks.saveProcessedPhotos
                                              << c.ticks.sharpenProcessedPhotos << c.ticks.photoPostprocessing;
        EXPECT_EQ(enables.unsharpMask, c.expected.unsharpMask) << row;
        EXPECT_EQ(enables.printPreviewOptions, c.expected.printPreviewOptions) << row;
        EXPECT_EQ(enables.processedPhotoOptions, c.expected.processedPhotoOptions) << row;
        EXPECT_EQ(enables.postprocessing, c.expected.postprocessing) << row;
    }
    // Both conditions have to hold for the size to be enabled; either one alone is not enough.
    EXPECT_TRUE(ProcessedPhotoSizeEnabled(true, true));
    EXPECT_FALSE(ProcessedPhotoSizeEnabled(false, true));
    EXPECT_FALSE(ProcessedPhotoSizeEnabled(true, false));
}

TEST(PhotosPageRules, TheWholePartOfAnOffsetIsCheckedAndItsFractionKept)
{
    struct Case
    {
        double value;
        bool accepted;
    };
    // Only the part before the decimal point is compared with 0 and 5000, so -0.5 counts as 0 and
    // 5000.5 as 5000, while -1 and 5001 are refused. The value -1e300 fits no integer type, so the
    // check has to cope with it before any conversion.
    for (const Case c : {Case{12.7, true}, {5000.5, true}, {-0.5, true}, {0, true}, {5001, false}, {-1, false}, {-1e300, false}})
        EXPECT_EQ(WholePartInRange(c.value, 0, 5000), c.accepted) << c.value;
}

TEST(PhotosPageRules, SurplusLayoutPhotosAreRemovedInOrder)
{
    struct Case
    {
        int numberOfPhotos;
        QList<QString> kept;
    };
    // Photo numbers count from zero, so with 2 photos the entries 0 and 1 stay while 3 and 2 go,
    // and the rest keep their order. An overlay stays as long as there is at least one photo; with
    // 0 photos the layout becomes empty.
    const Case cases[] = {
        {2, {QStringLiteral("0"), QStringLiteral("frame.png"), QStringLiteral("1")}},
        {4, {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("frame.png"), QStringLiteral("1")}},
        {1, {QStringLiteral("0"), QStringLiteral("frame.png")}},
        {0, {}},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings;
        settings.numberOfPhotos = c.numberOfPhotos;
        settings.print_layout = {slot(3), slot(0), slot(2), overlay("frame.png"), slot(1)};
        RemoveSurplusLayoutPhotos(settings);
        EXPECT_EQ(layoutNames(settings), c.kept) << c.numberOfPhotos;
    }
}

TEST_F(PhotosPage, ShowsEverySettingOfThePhotos)
{
    struct Case
    {
        const char* id;
        const char16_t* text;
    };
    // The texts hold line breaks, markup, quotes and characters beyond ASCII, including one that
    // takes two UTF-16 units, to show that the fields pass them on unchanged.
    const Case texts[] = {
        {"1021", u"0.825"},
        {"1022", u"5"},
        {"1023", u"3"},
        {"1024", u"7"},
        {"1025", u"11"},
        {"1026", u"10"},
        {"1027", u"changed stillsCountdownText é€😀"},
        {"1028", u"15"},
        {"1106", u"line one\r\nline two\t<b>&amp;</b> \"quoted\" printerId"},
        {"1107", u"changed printSuffix é€😀"},
        {"1030", u"46"},
        {"1033", u"2.75"},
        {"1032", u"0.875"},
        {"1169", u"Full size"},
        {"1170", u"color dodge"},
        {"1227", u"changed photoPostprocessingURL é€😀"},
        {"1228", u"s3cret pässwörd"},
        {"1229", u"41"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(shown(m_page.get(), c.id), QString::fromUtf16(c.text)) << c.id;
    using Flag = bool CPhotoboothSettings::*;
    // Member pointers let one loop compare each tick box with the setting behind it.
    const std::pair<const char*, Flag> checks[] = {
        {"1029", &CPhotoboothSettings::printPreview},
        {"1154", &CPhotoboothSettings::printPaymentMode},
        {"1031", &CPhotoboothSettings::printAfterPreviewTimeout},
        {"1084", &CPhotoboothSettings::saveIndividualPhotos},
        {"1102", &CPhotoboothSettings::saveProcessedPhotos},
        {"1086", &CPhotoboothSettings::hideEvfInReadyScreen},
        {"1085", &CPhotoboothSettings::sharpenPhotos},
        {"1108", &CPhotoboothSettings::photoPostprocessing},
    };
    for (const auto& [id, member] : checks) {
        EXPECT_EQ(checked(m_page.get(), id), m_settings.*member) << id;
        // A box that ignored its setting could still show the default. The sample value must
        // therefore differ from it, or the check above would prove nothing.
        EXPECT_NE(m_settings.*member, CPhotoboothSettings().*member) << id << " keeps its default in the fixture";
    }
    EXPECT_FALSE(checked(m_page.get(), "1167"));
    // The list has a text, as checked above, yet it is not visible to the operator.
    EXPECT_FALSE(control<QWidget>(m_page.get(), "1169")->isVisible());
    // The colour parts are 0.25 in the sample settings, and 0.25 x 255 = 63.75 is shown as 64.
    EXPECT_EQ(swatchColor(m_page.get(), "1112"), QColor(64, 64, 64));
    EXPECT_EQ(swatchColor(m_page.get(), "1114"), QColor(64, 64, 64));
}

TEST_F(PhotosPage, StoresWhatTheOperatorChangedAndEncryptsThePassword)
{
    // The expected settings start as a copy and follow each entry made below. The full comparison
    // at the end then also shows that storing changed no other setting.
    CPhotoboothSettings expected = m_settings;
    enter(m_page.get(), "1023", QStringLiteral("500"));
    // 500 prints, the 600 seconds and the radius of 4 below all lie within the limits that the
    // refusal test checks from outside.
    expected.numberOfPrints = 500;
    enter(m_page.get(), "1025", QStringLiteral("600"));
    expected.countdownInSecsFirstPhoto = 600;
    enter(m_page.get(), "1027", QStringLiteral("Smile in {secsToNextPhoto}"));
    expected.stillsCountdownText = QStringLiteral("Smile in {secsToNextPhoto}");
    click(m_page.get(), "1086");
    expected.hideEvfInReadyScreen = !expected.hideEvfInReadyScreen;
    enter(m_page.get(), "1033", QStringLiteral("4"));
    expected.sharpenPhotosUnsharpMaskRadius = 4;
    enter(m_page.get(), "1170", QStringLiteral("luminosity"));
    expected.photoOverlayBlendMode = QStringLiteral("luminosity");
    enter(m_page.get(), "1229", QStringLiteral("-20"));
    // A negative size is accepted: this field must hold an integer but has no range.
    expected.photoPostprocessingMaxSize = -20;
    enter(m_page.get(), "1228", QStringLiteral("new €"));
    // The comparison needs the encryption to give the same result for the same text each time.
    expected.photoPostprocessingPassword = EncryptStoredSecret(QStringLiteral("new €"));
    ASSERT_TRUE(store());
    EXPECT_TRUE(m_settings == expected);

    // The password is decrypted once: reloading keeps what was typed.
    enter(m_page.get(), "1228", QString());
    // The settings still hold the encrypted earlier password at this point, so decrypting again
    // would bring it back into the field.
    m_page->loadControls();
    EXPECT_EQ(shown(m_page.get(), "1228"), QString());
    ASSERT_TRUE(store());
    EXPECT_EQ(m_settings.photoPostprocessingPassword, QString());
}

// A refused field must show its message and take the focus, and the password typed in the same
// visit must already be stored in encrypted form, although storing as a whole fails.
TEST_F(PhotosPage, RefusesOutOfRangeNumbersButStillEncryptsThePassword)
{
    struct Case
    {
        const char* id;
        const char16_t* text;
        const char16_t* message;
    };
    // The numbers lie just outside the limits, with 1022 tried at both ends, 0 and 11. Field 1032
    // gets no number at all, and 1229 gets 1e3, which is a number but is not accepted as an
    // integer.
    const Case cases[] = {
        {"1021", u"1.01", u"Please enter a number between 0 and 1."},
        {"1022", u"0", u"Please enter an integer between 1 and 10."},
        {"1022", u"11", u"Please enter an integer between 1 and 10."},
        {"1023", u"1001", u"Please enter an integer between 0 and 1000."},
        {"1024", u"101", u"Please enter an integer between 0 and 100."},
        {"1025", u"601", u"Please enter an integer between 0 and 600."},
        {"1026", u"-1", u"Please enter an integer between 0 and 600."},
        {"1028", u"1001", u"Please enter an integer between 0 and 1000."},
        {"1030", u"1001", u"Please enter an integer between 0 and 1000."},
        {"1033", u"4.5", u"Please enter a number between 0 and 4."},
        {"1032", u"x", u"Please enter a number."},
        {"1229", u"1e3", u"Please enter an integer."},
    };
    for (const Case& c : cases) {
        m_page->loadControls();
        // Every field enabled, so that each can take the focus.
        for (const char* tick : {"1029", "1085"}) {
            // A click reverses the tick, so it is made only where the tick is off. Tick 1029
            // enables field 1030, and 1085 enables 1033 and 1032.
            if (!checked(m_page.get(), tick))
                click(m_page.get(), tick);
        }
        enter(m_page.get(), c.id, QString::fromUtf16(c.text));
        enter(m_page.get(), "1228", QStringLiteral("typed"));
        // Even the refused attempt changes the password in the settings, so this copy is put back
        // at the end of the row and the next one starts clean.
        const CPhotoboothSettings before = m_settings;
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(store()) << c.id;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QString::fromUtf16(c.message))) << c.id;
        // The focus shows the operator which of the many fields the message is about.
        EXPECT_EQ(m_page->focusWidget(), control<QWidget>(m_page.get(), c.id)) << c.id;
        EXPECT_EQ(m_settings.photoPostprocessingPassword, EncryptStoredSecret(QStringLiteral("typed"))) << c.id;
        m_settings = before;
    }
}

// The value 3 matches no entry of the list, so nothing is selected. Storing then writes -1 and
// does not keep the 3, even though the operator cannot see the list.
TEST_F(PhotosPage, ARemovalSettingOutsideTheHiddenListIsStoredAsNoSelection)
{
    m_settings.removeBg = 3;
    m_page->loadControls();
    EXPECT_EQ(shown(m_page.get(), "1169"), QString());
    ASSERT_TRUE(store());
    EXPECT_EQ(m_settings.removeBg, -1);
}

TEST_F(PhotosPage, TicksEnableTheirFields)
{
    // Sharpening of the normal photos is off, so the unsharp mask fields 1033 and 1032 depend on
    // the processed photos alone at first.
    m_settings.sharpenPhotos = false;
    m_settings.saveProcessedPhotos = true;
    m_settings.sharpenProcessedPhotos = true;
    m_settings.printPreview = true;
    m_settings.photoPostprocessing = true;
    m_page->loadControls();
    for (const char* id : {"1033", "1032", "1030", "1031", "1154", "1167", "1060", "1227", "1228", "1229"})
        EXPECT_TRUE(enabled(m_page.get(), id)) << id;

    // No longer saving processed photos disables their options and also the unsharp mask fields,
    // whose only remaining reason has gone.
    click(m_page.get(), "1102");
    for (const char* id : {"1167", "1060", "1033", "1032"})
        EXPECT_FALSE(enabled(m_page.get(), id)) << id;
    // Sharpening the normal photos enables the mask fields again without the processed ones.
    click(m_page.get(), "1085");
    EXPECT_TRUE(enabled(m_page.get(), "1033"));
    EXPECT_TRUE(enabled(m_page.get(), "1032"));
    click(m_page.get(), "1029");
    click(m_page.get(), "1108");
    for (const char* id : {"1030", "1031", "1154", "1227", "1228", "1229"})
        EXPECT_FALSE(enabled(m_page.get(), id)) << id;
}

// Opening the dialog first stores the page, so the 2 typed into 1022 already counts inside it, and
// the entries for photos 2 and 3 are gone.
TEST_F(PhotosPage, TheProcessedPhotoSettingsGetTheLayoutWithoutSurplusPhotos)
{
    m_settings.print_layout = {slot(0), slot(1), slot(2), slot(3), overlay("frame.png")};
    m_page->loadControls();
    enter(m_page.get(), "1022", QStringLiteral("2"));
    onNextDialog<CProcessedPhotoSettingsDialog>([](CProcessedPhotoSettingsDialog& dialog) {
        EXPECT_EQ(dialog.Settings().numberOfPhotos, 2);
        // This entry is cancelled, so the width must still be 628 afterwards. The layout
        // nevertheless stays reduced, because that happened before the dialog opened.
        enter(&dialog, "1034", QStringLiteral("1"));
        return pressCancel(dialog);
    });
    click(m_page.get(), "1060");
    EXPECT_EQ(layoutNames(m_settings), (QList<QString>{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("frame.png")}));
    EXPECT_EQ(m_settings.processedPhotosMaxWidth, 628);

    // The second visit ends with OK and the width is taken over; 5000 would be lost if the dialog
    // worked on a copy that is never written back.
    onNextDialog<CProcessedPhotoSettingsDialog>([](CProcessedPhotoSettingsDialog& dialog) {
        enter(&dialog, "1034", QStringLiteral("5000"));
        return pressOk(dialog);
    });
    click(m_page.get(), "1060");
    EXPECT_EQ(m_settings.processedPhotosMaxWidth, 5000);
}

// The layout is reduced to two photos before the editor opens. Cancelling drops the editor's
// changes but not this reduction, and saving brings the edited layout back to the page.
TEST_F(PhotosPage, ThePrintLayoutEditorGetsTheLayoutWithoutSurplusPhotosAndItsResultOnSave)
{
    m_settings.print_layout = {slot(0), slot(3), overlay("frame.png"), slot(1), slot(2)};
    m_page->loadControls();
    enter(m_page.get(), "1022", QStringLiteral("2"));
    // The caption is kept with the values of the editor and not in the photobooth settings, so it
    // takes its own way into the print layout dialog and back.
    EditorValuesOf(m_page.get()).qrCaption = QStringLiteral("Scan me");
    const QList<QString> kept{QStringLiteral("0"), QStringLiteral("frame.png"), QStringLiteral("1")};
    onNextDialog<CPrintLayoutDialog>([&](CPrintLayoutDialog& editor) {
        EXPECT_EQ(layoutNames(editor.Settings()), kept);
        EXPECT_EQ(editor.QrCaption(), QStringLiteral("Scan me"));
        editor.SetQrCaption(QStringLiteral("Scan for your photo"));
        return pressCancel(editor);
    });
    click(m_page.get(), "1016");
    EXPECT_EQ(layoutNames(m_settings), kept) << "the surplus photos stay removed";
    // Unlike changes to the layout, the caption is taken over even when the editor is cancelled.
    EXPECT_EQ(EditorValuesOf(m_page.get()).qrCaption, QStringLiteral("Scan for your photo"));

    // Index 2 refers to the reduced layout 0, frame.png, 1, so it is photo 1 that gets turned by
    // 30.
    onNextDialog<CPrintLayoutDialog>([](CPrintLayoutDialog& editor) {
        CPhoto turned = editor.Settings().print_layout.at(2);
        turned.angle = 30;
        editor.Editor().applyPhoto(2, turned);
        // The value returned by the handler serves as the dialog's result, so no button needs to
        // be pressed.
        return int(QDialog::Accepted);
    });
    click(m_page.get(), "1016");
    EXPECT_EQ(layoutNames(m_settings), kept);
    EXPECT_EQ(m_settings.print_layout.at(2).angle, 30);
    EXPECT_EQ(shown(m_page.get(), "1022"), QStringLiteral("2"));
}

TEST_F(PhotosPage, NoEditorOpensWhileAFieldIsRefusedAndF1OpensThePageHelp)
{
    m_settings.print_layout = {slot(0), slot(4)};
    m_page->loadControls();
    // One above the limit of 100, so storing the page fails and neither of the two buttons may
    // open its dialog.
    enter(m_page.get(), "1024", QStringLiteral("101"));
    for (const char* opener : {"1016", "1060"}) {
        bool opened = false;
        // Takes a dialog of any kind and cancels it, so that one opened by mistake fails the test
        // and does not leave it waiting.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            opened = true;
            return pressCancel(dialog);
        });
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(m_page.get(), opener);
        EXPECT_FALSE(opened) << opener;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QStringLiteral("Please enter an integer between 0 and 100.")));
        // No dialog opened, so the handler is still set. It refers to the local variable opened
        // and must be gone before that ends.
        ModalRun::reset();
    }
    EXPECT_EQ(m_settings.print_layout.size(), 2);

    // From here on addresses are recorded, so the help page can be checked by the end of its
    // address. The key goes to an edit field, which shows that F1 works from inside the page.
    UserPrompts::setRecordUrls(true);
    QTest::keyClick(control<QLineEdit>(m_page.get(), "1027"), Qt::Key_F1);
    ASSERT_EQ(UserPrompts::openedUrls().size(), 1);
    EXPECT_TRUE(UserPrompts::openedUrls().front().endsWith(QStringLiteral("/photo_settings.htm")));
}

TEST_F(PhotosPage, PickedStatusColoursAreOpaque)
{
    // Colour parts of 255 are stored as 1, and the alpha becomes 1 as well, whatever it was
    // before.
    UserPrompts::setNextColor(QColor(255, 255, 0));
    click(m_page.get(), "1115");
    EXPECT_EQ(m_settings.statusLabelColor, (CColorRGBA{1, 1, 0, 1}));
    // An invalid colour means that none was picked. The setting then keeps all four values of
    // 0.25, including its alpha.
    UserPrompts::setNextColor(QColor());
    click(m_page.get(), "1113");
    EXPECT_EQ(m_settings.printCountStatusLabelColor, (CColorRGBA{0.25, 0.25, 0.25, 0.25}));
    EXPECT_EQ(swatchColor(m_page.get(), "1114"), QColor(255, 255, 0));
}

TEST(ProcessedPhotoSettings, OffsetsAndSizesKeepTheirFractionAndAreCheckedByTheirWholePart)
{
    // This test has no fixture, so it clears the recorded prompts itself.
    UserPrompts::reset();
    CPhotoboothSettings settings = fixtureSettings();
    struct Case
    {
        const char* id;
        const char16_t* text;
        // No value means that the input must be refused.
        std::optional<double> stored;
    };
    const Case cases[] = {
        {"1036", u"12.7", 12.7}, {"1037", u"5000.5", 5000.5}, {"1038", u"-0.5", -0.5}, {"1039", u"0", 0.0},
        {"1036", u"5001", std::nullopt}, {"1037", u"-1", std::nullopt}, {"1038", u"wide", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each row gets a new dialog on the same settings, so no entry of an earlier row remains
        // in the other fields.
        CProcessedPhotoSettingsDialog dialog(nullptr, settings);
        dialog.show();
        enter(&dialog, c.id, QString::fromUtf16(c.text));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        const int result = pressOk(dialog);
        if (!c.stored) {
            // A refusal leaves the dialog without an accepted result; the message and the focus
            // then show which field was at fault.
            EXPECT_EQ(result, int(QDialog::Rejected)) << c.id;
            EXPECT_EQ(UserPrompts::lastMessage(),
                      refusal(c.text == std::u16string_view(u"wide") ? QStringLiteral("Please enter a number.")
                                                                     : QStringLiteral("Please enter an integer between 0 and 5000.")))
                << c.id;
            EXPECT_EQ(dialog.focusWidget(), control<QWidget>(&dialog, c.id)) << c.id;
            continue;
        }
        ASSERT_EQ(result, int(QDialog::Accepted)) << c.id;
        const CPhotoboothSettings& s = dialog.Settings();
        const double values[] = {s.processedPhotosOffset.x, s.processedPhotosOffset.y, s.processedPhotosCanvas.w,
                                 s.processedPhotosCanvas.h};
        // The last digit of the id selects the value: 1036 gives 0 for the x offset, and 1039
        // gives 3 for the canvas height. The stored number must equal the typed one, fraction
        // included.
        EXPECT_EQ(values[std::string_view(c.id).back() - '6'], *c.stored) << c.id;
    }
}

TEST(ProcessedPhotoSettings, ShowsItsSettingsAndEnablesTheSizeOnlyForSavedResizedPhotos)
{
    CPhotoboothSettings settings = fixtureSettings();
    CProcessedPhotoSettingsDialog dialog(nullptr, settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Processed Photo Settings"));
    struct Case
    {
        const char* id;
        const char16_t* text;
    };
    for (const Case& c : {Case{"1034", u"628"}, {"1035", u"629"}, {"1036", u"0.5"}, {"1037", u"1.5"}, {"1038", u"0.5"}, {"1039", u"1.5"}})
        EXPECT_EQ(shown(&dialog, c.id), QString::fromUtf16(c.text)) << c.id;
    // Ids are unique only within one dialog. On the photo page 1108 belongs to the postprocessing,
    // while here it switches the two size fields.
    EXPECT_TRUE(checked(&dialog, "1108"));
    EXPECT_TRUE(enabled(&dialog, "1034"));
    click(&dialog, "1108");
    EXPECT_FALSE(enabled(&dialog, "1034"));
    EXPECT_FALSE(enabled(&dialog, "1035"));

    // The saving of processed photos is not set in this dialog but comes with its settings, so a
    // second one is created to see the effect.
    settings.saveProcessedPhotos = false;
    CProcessedPhotoSettingsDialog unsaved(nullptr, settings);
    EXPECT_FALSE(enabled(&unsaved, "1034"));
    EXPECT_FALSE(enabled(&unsaved, "1035"));
}

// Checks the whole path from file to sheet to file: one changed countdown must alter one line and
// leave all other settings as they were written, the encrypted password included.
TEST(PhotosPageInTheSheet, ACountdownChangedAndSavedIsTheOnlyChangeOfTheFile)
{
    UserPrompts::reset();
    ModalRun::reset();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("settings.xml"));
    CPhotoboothSettings original = fixtureSettings();
    original.photoPostprocessingPassword = EncryptStoredSecret(QStringLiteral("s3cret"));
    // The first version of the file comes from the program's own saving, so differences found
    // later come from the editing and not from the way a file is laid out.
    ASSERT_TRUE(SaveProfileSettings(original, file, nullptr));
    const QStringList before = fileLines(file);

    // Opens the sheet on the file and runs the body on page 1. The handler is set first, because
    // EditProfileSettingsFile does not return until the sheet is closed.
    auto editSheet = [&](std::function<void(CMyPropertySheet&, SettingsPage&)> body) {
        ModalRun::setNextHandler([body](QDialog& dialog) {
            auto& sheet = static_cast<CMyPropertySheet&>(dialog);
            // A page can refuse to be left; the result at that moment is then returned and the
            // body does not run.
            if (!leaveFor(sheet, 1))
                return sheet.result();
            body(sheet, *sheet.GetPage(1));
            // Going through all pages makes each of them load and store its fields, so a page that
            // changed a setting merely by being visited would show up in the file.
            for (int index = 0; index < sheet.GetPageCount(); ++index) {
                if (!leaveFor(sheet, index))
                    return sheet.result();
            }
            click(&sheet, "1");
            return sheet.result();
        });
        EditProfileSettingsFile(nullptr, file, true);
    };
    // Set before the sheet opens, since the question about saving comes up while it closes.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    editSheet([](CMyPropertySheet&, SettingsPage& photos) {
        EXPECT_EQ(shown(&photos, "1228"), QStringLiteral("s3cret"));
        enter(&photos, "1025", QStringLiteral("9"));
    });
    EXPECT_EQ(UserPrompts::lastMessage(), refusal(QStringLiteral("Save changes?")));

    const QStringList after = fileLines(file);
    // The loop below compares line by line under one index, so both files must have the same
    // number of lines.
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (qsizetype line = 0; line < after.size(); ++line) {
        if (after.at(line) != before.at(line))
            changed.append(after.at(line).trimmed());
    }
    // The entry is a single element of the file, so exactly one line may differ, here with the new
    // value 9.
    EXPECT_EQ(changed, QStringList{QStringLiteral("<countdownInSecsFirstPhoto>9</countdownInSecsFirstPhoto>")});

    // Opened again, the page shows the change, and a mere visit asks nothing.
    UserPrompts::reset();
    // Should the question appear after all, No would keep the file unchanged, but the recorded
    // message would make the next check fail.
    UserPrompts::setNextAnswer(QMessageBox::No);
    editSheet([](CMyPropertySheet&, SettingsPage& photos) { EXPECT_EQ(shown(&photos, "1025"), QStringLiteral("9")); });
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(fileLines(file), after);
}
