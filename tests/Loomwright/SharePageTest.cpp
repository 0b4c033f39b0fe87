/*
 * Drives the sharing settings page and the dialogs it opens the way a user would: controls are
 * found by number, clicked or typed into, and the settings are then compared. The button rule is
 * checked first on plain settings, without a window. The page tests start from settings read out
 * of an XML fixture and mostly compare the whole settings object with a copy that has just the
 * expected fields changed, so a stray write fails too. Modal dialogs, file names and message
 * answers are arranged through static helpers, which must be set before the click that needs them.
 * Save and load are checked by reading the written XML back.
 */
#include "event/ProfileSettingsFile.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "pages/SharePageRules.h"
#include "pages/SharingSettingsFile.h"
#include "ui/UserPrompts.h"
#include "ui/email/EmailTemplateDialog.h"
#include "ui/pages/EmailSettingsDialog.h"
#include "ui/pages/PhotoAttachmentsDialog.h"
#include "ui/pages/ShareSettingsDialog.h"
#include "ui/pages/TextMsgSettingsDialog.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/PageExchange.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <sstream>

namespace {

CPhotoboothSettings fixtureSettings()
{
    return LoadProfileSettings(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")),
                               true);
}

// Numbers are unique only within one window, so root matters: 1042 is a check box on the page but
// the message text in the email dialog. The lookup matches type as well as number. A miss is
// recorded as a test failure and comes back as null.
template <class Control = QWidget>
Control* control(const QWidget* root, int id)
{
    auto* found = root->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// Reduces different widget types to one string, so a single table of ids and texts can check a
// whole page. Check boxes read "on" or "off", combo boxes give their current entry. A type not
// handled here, or a missing control, gives "?".
QString shown(const QWidget* root, int id)
{
    QWidget* widget = control(root, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText();
    return QStringLiteral("?");
}

// An id stated as disabled and an id the rule does not mention at all look the same here: both are
// left out of the set.
std::set<int> enabledIds(const ControlStates& states)
{
    std::set<int> ids;
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it)
        if (it.value())
            ids.insert(it.key());
    return ids;
}

// A click on a button, or on a check box's box (a check box may be wider than its text).
void click(const QWidget* root, int id)
{
    auto* button = control<QAbstractButton>(root, id);
    // QTest clicks the centre when given no position. On a check box 200 wide and 20 high that is
    // (100, 10), which may be past the text; the position used here would be (6, 10), on the box
    // itself.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// The element names below the root of an XML file, in order.
QStringList sections(const QString& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(XmlFile::Load(path, document));
    QStringList names;
    for (const pugi::xml_node child : document.document_element().children())
        names.append(QString::fromUtf8(child.name()));
    return names;
}

// Each key of a sharing file (the sharing block of general_settings and simple_sharing) as its XML.
QMap<QString, QString> sharingKeys(const QString& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(XmlFile::Load(path, document));
    QMap<QString, QString> keys;
    // Both sections go into one map, so a name occurring twice keeps its last value. A missing
    // section yields a null node without children and adds nothing.
    for (const char* section : {"general_settings", "simple_sharing"}) {
        for (const pugi::xml_node child : document.document_element().child(section).children()) {
            std::ostringstream text;
            // Raw format leaves out indentation and line breaks, so two keys compare equal when
            // their content does, wherever they stood in the file.
            child.print(text, "", pugi::format_raw);
            keys.insert(QString::fromUtf8(child.name()), QString::fromStdString(text.str()));
        }
    }
    return keys;
}

// Created on the first call and shared by the tests of this run; the directory is deleted when the
// static object is destroyed at program exit.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The sharing file of settings, written through the model.
QString writeSharing(const CPhotoboothSettings& settings)
{
    // The name is fixed, so each call overwrites the file of the one before. Read the result
    // before calling again.
    const QString path = scratch().filePath(QStringLiteral("written.xml"));
    EXPECT_TRUE(ExportSharingSettings(settings, path));
    return path;
}

// Every setting a sharing file holds, from source: what is left differs from the file's settings.
void CopyAllSharing(CPhotoboothSettings& target, CPhotoboothSettings source)
{
    pugi::xml_document document;
    WriteSettingsXml(source, document, SettingsDocumentKind::Sharing);
    ReadSettingsXml(target, document);
}

class SharePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The prompt and dialog helpers keep static state that outlives a test. Without a reset, a
        // handler left over from a failed test could answer a later test's dialog, and
        // LoadTakesTheSharedSettingsButNotThePagesOwn, which expects an empty last message, could
        // see an old one.
        UserPrompts::reset();
        ModalRun::reset();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }

    QTemporaryDir m_dir;
    // GoogleTest builds a new fixture object for each test, so every test gets freshly loaded
    // settings and may change them freely.
    CPhotoboothSettings m_settings = fixtureSettings();
};

} // namespace

TEST(SharePageRules, ButtonsFollowWhatIsMadeAndShared)
{
    struct Case
    {
        const char* name;
        std::function<void(CPhotoboothSettings&)> change;
        // The complete set of enabled ids: one too many fails just as one missing does.
        std::set<int> enabled;
    };
    const auto none = [](CPhotoboothSettings&) {};
    const Case cases[] = {
        // Defaults: photos and burst GIFs are made and shared; no slideshow, MP4 or video is made.
        {"defaults", none, {1016, 1020, 1039, 1017, 1096, 1022}},
        {"slideshow made",
         [](CPhotoboothSettings& s) { s.slideshowCreateMp4 = true; },
         {1016, 1020, 1019, 1094, 1095, 1021, 1039, 1017, 1096, 1022}},
        {"photos not shared",
         [](CPhotoboothSettings& s) {
             // A slideshow GIF is made in this row, yet 1019, 1021, 1094 and 1095 are not
             // expected: the slideshow controls depend on photos being shared as well as on a
             // slideshow being made.
             s.sharePhotos = false;
             s.slideshowCreateGif = true;
         },
         {1039, 1017, 1096, 1022}},
        {"burst MP4 only",
         [](CPhotoboothSettings& s) {
             // With MP4 in place of GIF, 1018 and 1023 take over from 1017, 1096 and 1022. 1039
             // stays, as it needs only one of the two burst formats; in the row that makes
             // neither, it goes too.
             s.gifCreateGif = false;
             s.gifCreateMp4 = true;
         },
         {1016, 1020, 1039, 1018, 1023}},
        {"burst GIFs not shared", [](CPhotoboothSettings& s) { s.shareGifs = false; }, {1016, 1020, 1039}},
        {"nothing burst made",
         [](CPhotoboothSettings& s) { s.gifCreateGif = false; },
         {1016, 1020}},
        {"videos",
         [](CPhotoboothSettings& s) {
             // Turning burst GIFs off removes 1039, 1017, 1096 and 1022, which leaves 1016 and
             // 1020 plus the ids this row is about. The other video rows and the QR code row do
             // the same.
             s.gifCreateGif = false;
             s.videoEnable = true;
         },
         {1016, 1020, 1042, 1024, 1025}},
        {"videos not shared",
         [](CPhotoboothSettings& s) {
             s.gifCreateGif = false;
             s.videoEnable = true;
             // 1042 is the switch for this very setting, so it stays enabled while the setting is
             // off; otherwise sharing could not be turned on again. Only 1024 and 1025, which
             // depend on it, go.
             s.shareVideos = false;
         },
         {1016, 1020, 1042}},
        {"QR code",
         [](CPhotoboothSettings& s) {
             s.gifCreateGif = false;
             s.sharingDisplayQRCode = true;
         },
         {1016, 1020, 1189}},
    };
    for (const Case& c : cases) {
        // Each row starts from defaults again, so the changes of one row do not add up with the
        // next.
        CPhotoboothSettings settings;
        c.change(settings);
        EXPECT_EQ(enabledIds(SharePageRule(settings)), c.enabled) << c.name;
    }

    struct Note
    {
        // 7 stands for a value without a note of its own. It must give an empty text, and since
        // value() returns an empty string for an absent key, a rule that sets no text for 1177
        // passes as well.
        int method;
        const char16_t* text;
    };
    const Note notes[] = {
        {0, u""},
        {1, u"Please note: SMS + image is only available when sending texts using Twilio"},
        {2, u"Please note: MMS is only available when sending texts using Twilio"},
        {7, u""},
    };
    for (const Note& note : notes) {
        CPhotoboothSettings settings;
        settings.textingMethod = note.method;
        EXPECT_EQ(SharePageRule(settings).texts.value(1177), QString::fromUtf16(note.text)) << note.method;
    }
}

TEST_F(SharePage, ShowsStoresAndRefusesItsSettings)
{
    // Copied before the page exists, because the page writes its changes into m_settings.
    const CPhotoboothSettings loaded = m_settings;
    CShareSettingsDialog page(m_settings);
    struct Shown
    {
        int id;
        const char16_t* text;
    };
    const Shown expected[] = {
        {1038, u"on"},  {1094, u"on"},  {1095, u"off"}, {1039, u"on"},  {1042, u"off"},
        {1096, u"off"}, {1040, u"45"},  {1041, u"5"},   {1106, u"booth@example.com"},
        {1169, u"MMS message (USA & Canada only)"},     {1108, u"on"},  {1189, u"https://booth.example/get"},
        {1167, u"on"},  {1154, u"on"},  {1168, u"on"},  {1221, u"on"},
        {1177, u"Please note: MMS is only available when sending texts using Twilio"},
    };
    for (const Shown& row : expected)
        EXPECT_EQ(shown(&page, row.id), QString::fromUtf16(row.text)) << row.id;
    EXPECT_TRUE(control(&page, 1019)->isEnabled()); // the fixture makes slideshow GIFs
    EXPECT_FALSE(control(&page, 1017)->isEnabled()); // and burst MP4s, not GIFs
    EXPECT_TRUE(control(&page, 1018)->isEnabled());
    EXPECT_FALSE(control(&page, 1024)->isEnabled());

    // Storing an untouched page must change nothing, which shows that each setting survives the
    // way into its control and back.
    ASSERT_TRUE(storePage(page, &page));
    EXPECT_TRUE(m_settings == loaded);
    // The click alone must enable 1024: the rule runs again at once, not only when the page is
    // stored.
    click(&page, 1042);
    EXPECT_TRUE(control(&page, 1024)->isEnabled());
    // 0 is the lowest timeout accepted; 1001 below is the first value above the range.
    control<QLineEdit>(&page, 1040)->setText(QStringLiteral("0"));
    control<QLineEdit>(&page, 1106)->setText(QStringLiteral("sender@example.org"));
    // The list position is the stored textingMethod, so index 1 becomes method 1. The note in 1177
    // must follow the selection before anything is stored.
    control<QComboBox>(&page, 1169)->setCurrentIndex(1);
    EXPECT_EQ(shown(&page, 1177), QStringLiteral("Please note: SMS + image is only available when sending texts using Twilio"));
    ASSERT_TRUE(storePage(page, &page));
    CPhotoboothSettings expectedSettings = loaded;
    expectedSettings.shareVideos = true;
    expectedSettings.shareTimeoutInSecs = 0;
    expectedSettings.emailFromAddress = QStringLiteral("sender@example.org");
    expectedSettings.textingMethod = 1;
    EXPECT_TRUE(m_settings == expectedSettings);

    struct Refusal
    {
        int id;
        const char16_t* text;
        const char16_t* message;
    };
    // The first two rows lie one above their upper limit. 2.5 is inside the range of 1041 but no
    // whole number, so it must get the other message.
    const Refusal refusals[] = {
        {1040, u"1001", u"Please enter an integer between 0 and 1000."},
        {1041, u"31", u"Please enter an integer between 0 and 30."},
        {1041, u"2.5", u"Please enter an integer."},
    };
    for (const Refusal& refusal : refusals) {
        CPhotoboothSettings settings = loaded;
        // A new page on a fresh copy for each row, so a refused text does not stay behind to be
        // refused again in the next row.
        CShareSettingsDialog fresh(settings);
        fresh.show();
        auto* field = control<QLineEdit>(&fresh, refusal.id);
        field->setText(QString::fromUtf16(refusal.text));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(storePage(fresh, &fresh));
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(refusal.message));
        // After a refusal the focus must be on the field that caused it, so the user lands on the
        // value to correct.
        EXPECT_EQ(fresh.focusWidget(), field);
    }
}

TEST_F(SharePage, AdvancedModeShowsTheButtonsOfEveryKindAndRenamesThePhotoOnes)
{
    CShareSettingsDialog page(m_settings);
    const std::initializer_list<int> advancedOnly{1019, 1021, 1094, 1095, 1017, 1022, 1018, 1023, 1096, 1024, 1025};
    // The fixture starts in advanced mode, so the first click switches it off. The sequence covers
    // both directions and a second switch-off.
    for (const bool advanced : {false, true, false}) {
        click(&page, 1167);
        EXPECT_EQ(shown(&page, 1167), advanced ? QStringLiteral("on") : QStringLiteral("off"));
        // isHidden() reads the control's own state. isVisible() would be of no use here, as it is
        // false for any child of a page that has not been shown.
        for (const int id : advancedOnly)
            EXPECT_EQ(control(&page, id)->isHidden(), !advanced) << id;
        EXPECT_EQ(shown(&page, 1016), advanced ? QStringLiteral("Photo email...") : QStringLiteral("email..."));
        EXPECT_EQ(shown(&page, 1020), advanced ? QStringLiteral("Photo text...") : QStringLiteral("Text..."));
    }
}

TEST_F(SharePage, EmailButtonsEditTheirKindAndStoreTheMessageWithCharacterReferences)
{
    struct Case
    {
        int button;
        const char16_t* caption;
        // Pointers to members let one loop body read and change a different pair of fields for
        // each row.
        QString CPhotoboothSettings::*subject;
        QString CPhotoboothSettings::*message;
    };
    const Case cases[] = {
        {1016, u"Email Settings for Photos", &CPhotoboothSettings::emailSubjectPhotos, &CPhotoboothSettings::emailMsgHtmlPhotos},
        {1019, u"Email Settings for Slideshow GIFs/MP4s", &CPhotoboothSettings::emailSubjectSlideshow,
         &CPhotoboothSettings::emailMsgHtmlSlideshow},
        {1017, u"Email Settings for GIFs", &CPhotoboothSettings::emailSubjectGif, &CPhotoboothSettings::emailMsgHtmlGif},
        {1018, u"Email Settings for MP4 Videos", &CPhotoboothSettings::emailSubjectMp4, &CPhotoboothSettings::emailMsgHtmlMp4},
        {1024, u"Email Settings for Videos", &CPhotoboothSettings::emailSubjectVideo, &CPhotoboothSettings::emailMsgHtmlVideo},
    };
    // The fixture makes burst MP4s but no GIFs and does not share videos, so 1017 and 1024 would
    // be disabled and clicking them would open no dialog.
    m_settings.gifCreateGif = true;
    m_settings.shareVideos = true;
    for (const Case& c : cases) {
        CPhotoboothSettings settings = m_settings;
        CShareSettingsDialog page(settings);
        // The handler runs inside the click on the page button below, in place of a user at the
        // modal dialog, so it has to be set first. Capturing by reference is fine because the
        // click returns before c goes out of scope.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            EXPECT_NE(qobject_cast<CEmailSettingsDialog*>(&dialog), nullptr);
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(c.caption));
            EXPECT_EQ(shown(&dialog, 1041), m_settings.*c.subject);
            EXPECT_EQ(shown(&dialog, 1042), m_settings.*c.message);
            control<QLineEdit>(&dialog, 1041)->setText(QStringLiteral("Grüße"));
            control<QPlainTextEdit>(&dialog, 1042)->setPlainText(QStringLiteral("<p>Café 🙂</p>"));
            click(&dialog, 1);
            return dialog.result();
        });
        click(&page, c.button);
        CPhotoboothSettings expected = m_settings;
        expected.*c.subject = QStringLiteral("Grüße");
        // Characters outside ASCII become decimal references in the message: é is U+00E9, so 233,
        // and the emoji is U+1F642, so 128578. The emoji takes two UTF-16 units in a QString but
        // must give a single reference. The subject keeps its characters as typed.
        expected.*c.message = QStringLiteral("<p>Caf&#233; &#128578;</p>");
        EXPECT_TRUE(settings == expected) << c.button;
    }

    // Cancel keeps everything; the attachments of the photo email go through its attachments dialog.
    CPhotoboothSettings settings = m_settings;
    CShareSettingsDialog page(settings);
    ModalRun::setNextHandler([](QDialog& dialog) {
        control<QLineEdit>(&dialog, 1041)->setText(QStringLiteral("dropped"));
        dialog.reject();
        return dialog.result();
    });
    click(&page, 1016);
    EXPECT_TRUE(settings == m_settings);

    // Two handlers are set for one click and are used in the order they were set. The first gets
    // the email dialog and clicks 1016 there, which opens the attachments dialog for the second
    // while the first is still running.
    ModalRun::setNextHandler([](QDialog& dialog) {
        click(&dialog, 1016);
        click(&dialog, 1);
        return dialog.result();
    });
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Photo Email Attachments"));
        EXPECT_EQ(shown(&dialog, 1049), QStringLiteral("1200"));
        EXPECT_EQ(shown(&dialog, 1157), QStringLiteral("MP4 and JPEG preview"));
        click(&dialog, 1109);
        control<QLineEdit>(&dialog, 1050)->setText(QStringLiteral("900"));
        control<QComboBox>(&dialog, 1158)->setCurrentIndex(2);
        click(&dialog, 1);
        return dialog.result();
    });
    click(&page, 1016);
    CPhotoboothSettings expected = m_settings;
    expected.emailLayoutAttachPhotos = true;
    expected.emailMaxHeightPhotos = 900;
    expected.emailMp4PreviewPosPhotos = 2;
    EXPECT_TRUE(settings == expected);
}

TEST_F(SharePage, SimpleModeEditsTheEmailTemplateOnACopy)
{
    // Has to be set before the page is built. In simple mode the same button, 1016, opens the
    // template dialog instead of the email settings of the photos.
    m_settings.advancedSharingSettings = false;
    CShareSettingsDialog page(m_settings);
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CEmailTemplateDialog*>(&dialog), nullptr);
        control<QLineEdit>(&dialog, 1115)->setText(QStringLiteral("dropped"));
        dialog.reject();
        return dialog.result();
    });
    const CPhotoboothSettings before = m_settings;
    click(&page, 1016);
    EXPECT_TRUE(m_settings == before);

    ModalRun::setNextHandler([](QDialog& dialog) {
        control<QLineEdit>(&dialog, 1115)->setText(QStringLiteral("Your pictures"));
        click(&dialog, 1);
        return dialog.result();
    });
    click(&page, 1016);
    EXPECT_EQ(m_settings.simpleEmailSubject, QStringLiteral("Your pictures"));
    // The advanced photo subject is a field of its own and must not follow the simple one.
    EXPECT_EQ(m_settings.emailSubjectPhotos, before.emailSubjectPhotos);
}

TEST_F(SharePage, TextButtonsEditTheirMessageAndOnlyThePhotoOnesTheSize)
{
    struct Case
    {
        int button;
        // Button 1020 appears in two rows because the mode decides what it edits: textMsgPhotos in
        // advanced mode, simpleTextMsg in simple mode.
        bool advanced;
        const char16_t* caption;
        QString CPhotoboothSettings::*message;
        bool size;
    };
    const Case cases[] = {
        {1020, true, u"Text Settings for Photos", &CPhotoboothSettings::textMsgPhotos, true},
        {1020, false, u"Text Settings for Photos and GIFs", &CPhotoboothSettings::simpleTextMsg, true},
        {1021, true, u"Text Settings for Slideshow GIFs/MP4s", &CPhotoboothSettings::textMsgSlideshow, false},
        {1022, true, u"Text Settings for GIFs", &CPhotoboothSettings::textMsgGif, false},
        {1023, true, u"Text Settings for MP4 Videos", &CPhotoboothSettings::textMsgMp4, false},
        {1025, true, u"Text Settings for Videos", &CPhotoboothSettings::textMsgVideo, false},
    };
    m_settings.gifCreateGif = true;
    m_settings.shareVideos = true;
    for (const Case& c : cases) {
        CPhotoboothSettings settings = m_settings;
        settings.advancedSharingSettings = c.advanced;
        // Taken after the mode is set, so the mode itself does not count as a difference in the
        // comparison at the end.
        const CPhotoboothSettings before = settings;
        CShareSettingsDialog page(settings);
        ModalRun::setNextHandler([&](QDialog& dialog) {
            EXPECT_NE(qobject_cast<CTextMsgSettingsDialog*>(&dialog), nullptr);
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(c.caption));
            EXPECT_EQ(shown(&dialog, 1042), before.*c.message);
            EXPECT_EQ(control(&dialog, 1103)->isHidden(), !c.size) << c.button;
            EXPECT_EQ(shown(&dialog, 1103), c.size ? QStringLiteral("1024") : QStringLiteral("500"));
            control<QPlainTextEdit>(&dialog, 1042)->setPlainText(QStringLiteral("See you soon"));
            // Typed in every row, but only the rows with a size may store it as
            // textMaxHeightPhotos. In the others the 600 must be dropped.
            control<QLineEdit>(&dialog, 1104)->setText(QStringLiteral("600"));
            click(&dialog, 1);
            return dialog.result();
        });
        click(&page, c.button);
        CPhotoboothSettings expected = before;
        expected.*c.message = QStringLiteral("See you soon");
        if (c.size)
            expected.textMaxHeightPhotos = 600;
        EXPECT_TRUE(settings == expected) << c.button << c.advanced;
    }
}

TEST_F(SharePage, SaveExportsTheSharingPartUnderAnXmlName)
{
    CShareSettingsDialog page(m_settings);
    // Typed but never stored by the test, so finding it in the file shows that saving takes in the
    // page's current contents first.
    control<QLineEdit>(&page, 1106)->setText(QStringLiteral("typed@example.com"));
    // A name without an extension gets ".xml" added.
    UserPrompts::setNextFileName(m_dir.filePath(QStringLiteral("share")));
    click(&page, 1008);
    const QString path = m_dir.filePath(QStringLiteral("share.xml"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(sections(path), (QStringList{QStringLiteral("general_settings"), QStringLiteral("simple_sharing")}));
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Load(path, document));
    const pugi::xml_node general = document.document_element().child("general_settings");
    EXPECT_FALSE(general.child("touch_screen_settings"));
    EXPECT_FALSE(general.child("screenFolder"));
    EXPECT_EQ(ElementText(general.child("emailFromAddress")), QStringLiteral("typed@example.com"));

    // An extension in capitals already counts as XML, so no second one may be added.
    UserPrompts::setNextFileName(m_dir.filePath(QStringLiteral("Named.XML")));
    click(&page, 1008);
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Named.XML"))));

    // The directory "missing" does not exist, so writing fails. The message must name the path
    // with the added extension, which is the file actually tried.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/share"));
    UserPrompts::setNextFileName(unwritable);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&page, 1008);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nError saving sharing settings to file:\n") + unwritable
                  + QStringLiteral(".xml"));
}

TEST_F(SharePage, LoadTakesTheSharedSettingsButNotThePagesOwn)
{
    // A sharing file of other settings, without a sender, a QR code or payment.
    CPhotoboothSettings other;
    other.advancedSharingSettings = false;
    other.shareVideos = true;
    other.shareTimeoutInSecs = 77;
    other.emailSubjectGif = QStringLiteral("Imported GIF");
    other.emailMp4PreviewMaxWidth = 321;
    other.textingMethod = 0;
    other.simpleTextMsg = QStringLiteral("Imported text");
    other.simple_email_insertions = {CSimpleEmailToken()};
    other.simple_email_insertions[0].token = QStringLiteral("{{only}}");
    other.emailFromAddress = QString();
    other.sharingDisplayQRCode = false;
    other.sharePaymentMode = false;
    const QString path = m_dir.filePath(QStringLiteral("other.xml"));
    CShareSettingsDialog exporter(other);
    UserPrompts::setNextFileName(path);
    click(&exporter, 1008);
    // Read before the timeout is removed from the file, so the key list stays complete and can be
    // compared with the file the page writes later.
    const QMap<QString, QString> exported = sharingKeys(path);
    // A file without shareTimeoutInSecs sets it to its default.
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Load(path, document));
    // With the key gone, neither the 77 of the exporter nor the 45 of the fixture may remain after
    // loading, but the default of 30.
    ASSERT_TRUE(document.document_element().child("general_settings").remove_child("shareTimeoutInSecs"));
    ASSERT_TRUE(XmlFile::Save(document, path));

    const CPhotoboothSettings before = m_settings;
    CShareSettingsDialog page(m_settings);
    UserPrompts::setNextFileName(path);
    click(&page, 1163);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());

    // The page's sharing file now is the imported one but for the page's own keys.
    const QString again = m_dir.filePath(QStringLiteral("again.xml"));
    UserPrompts::setNextFileName(again);
    click(&page, 1008);
    const QMap<QString, QString> imported = sharingKeys(again);
    const QMap<QString, QString> own = sharingKeys(writeSharing(before));
    // Stops the test on a difference, because the loop below walks only the imported keys and
    // would not notice one that exists only in the exported file.
    ASSERT_EQ(imported.keys(), exported.keys());
    // The keys that loading must leave as they were on the page. Any other key has to match the
    // imported file, apart from the removed timeout.
    const std::set<QString> pagesOwn{QStringLiteral("emailFromAddress"), QStringLiteral("sharingDisplayQRCode"),
                                     QStringLiteral("sharingQRCodeText"), QStringLiteral("shareCloseAfterSending"),
                                     QStringLiteral("sharePaymentMode"),
                                     QStringLiteral("encryptEmailAddressesAndPhoneNumbers")};
    for (const QString& key : imported.keys()) {
        if (key == u"shareTimeoutInSecs")
            EXPECT_EQ(imported.value(key), QStringLiteral("<shareTimeoutInSecs>30</shareTimeoutInSecs>"));
        else if (pagesOwn.count(key))
            EXPECT_EQ(imported.value(key), own.value(key)) << key.toStdString();
        else
            EXPECT_EQ(imported.value(key), exported.value(key)) << key.toStdString();
    }
    // Nothing but sharing came in.
    CPhotoboothSettings unshared = m_settings;
    CPhotoboothSettings unsharedBefore = before;
    // Overwrites the sharing fields of both copies with defaults. The timeouts, 30 after loading
    // and 45 before, become equal this way, and a difference that is left must lie outside the
    // sharing settings.
    for (CPhotoboothSettings* settings : {&unshared, &unsharedBefore})
        CopyAllSharing(*settings, CPhotoboothSettings());
    EXPECT_TRUE(unshared == unsharedBefore);

    // The page shows what it loaded, with its rule.
    EXPECT_EQ(shown(&page, 1167), QStringLiteral("off"));
    EXPECT_EQ(shown(&page, 1016), QStringLiteral("email..."));
    EXPECT_EQ(shown(&page, 1040), QStringLiteral("30"));
    EXPECT_EQ(shown(&page, 1106), QStringLiteral("booth@example.com"));
}

TEST_F(SharePage, LoadRefusesFilesThatAreNoSettingsAndChangesNothing)
{
    struct Case
    {
        // The rows fail at different stages: the first has unclosed elements and does not parse,
        // the second parses but has another root element, and the third has the right root but no
        // general_settings.
        QByteArray content;
        const char16_t* message;
    };
    const Case cases[] = {
        {"<quillon_ravaz><general_settings>", u"ERROR: settings file is not a valid XML file"},
        {"<settings><general_settings/></settings>", u"Error reading sharing settings: XML file is not a photo booth settings file"},
        {"<quillon_ravaz><video_settings/></quillon_ravaz>",
         u"Error reading sharing settings: XML file is not a photo booth settings file"},
    };
    const CPhotoboothSettings before = m_settings;
    CShareSettingsDialog page(m_settings);
    // Loading stores the page before it reads the file, so this value reaches the settings even
    // though each file is refused.
    control<QLineEdit>(&page, 1040)->setText(QStringLiteral("12"));
    for (const Case& c : cases) {
        const QString path = m_dir.filePath(QStringLiteral("bad.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes the content to disk; the page opens the file by name and could otherwise
        // find it empty.
        file.close();
        UserPrompts::setNextFileName(path);
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(&page, 1163);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(c.message));
    }
    // Only what was typed on the page went in.
    CPhotoboothSettings expected = before;
    // The one difference allowed after three refused files: 12 in place of the fixture's 45.
    expected.shareTimeoutInSecs = 12;
    EXPECT_TRUE(m_settings == expected);
}
