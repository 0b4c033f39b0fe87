/*
 * Drives the event dialog through its real widgets and checks the prompts, field texts and
 * resulting CEventInfo. The fixture builds an event folder on disk and a matching m_event, and a
 * test passes that to SetEvent, edits controls found by numeric id, then clicks a button or calls
 * a slot method directly. Message boxes, file choosers and modal dialogs are scripted through
 * UserPrompts and ModalRun, so an answer or handler has to be queued before the action that needs
 * it. One test stands apart from the dialog and checks how DetectSettingsOrientation judges a
 * folder by its pictures.
 */
#include "crypto/StoredSecretCipher.h"
#include "event/SettingsOrientation.h"
#include "manifest/Manifest.h"
#include "ui/UserPrompts.h"
#include "ui/event/CopyProfileDlg.h"
#include "ui/event/EventDialog.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sync/ManifestDialog.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Smallest content these tests use as an acceptable settings file: the root tag with both child
// tags. The rejected files elsewhere are this text with a part missing, such as the closing root
// tag or <photo_settings/>.
const QByteArray kSettings = "<quillon_ravaz><photo_settings/><general_settings/></quillon_ravaz>";

// Creates the parent folders first, because QFile::open does not. ASSERT_TRUE returns from this
// helper alone, so the calling test goes on after a failure. The file is flushed and closed when
// the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// QImage::save picks the format from the suffix, so the path decides between PNG and JPEG. The
// content is plain grey, since the tests depend on the name and the proportions.
void writeImage(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The dialogs name their widgets by decimal id, so control(dialog, 1009) looks up the object name
// "1009", at any depth. Pass QWidget when the concrete type does not matter. A missing widget is
// reported but null is still returned, so a caller that dereferences it at once will crash after
// the report.
template<typename Widget = QLineEdit>
Widget* control(QWidget& dialog, int id)
{
    auto* widget = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Puts the title line in front of the text, because UserPrompts::lastMessage() is compared as
// title, newline and body in one string.
QString message(const QString& text)
{
    return QStringLiteral("Quillon Ruvaz Event Editor\n") + text;
}

// Gives each test its own temporary event "Party" with one landscape profile, held both as files
// under m_folder and as the matching m_event. Tests change one side or the other to create a
// mismatch.
class EventDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripted answers and handlers are not tied to a dialog object and could outlast a test,
        // so both are cleared here and again in TearDown.
        UserPrompts::reset();
        ModalRun::reset();
        ASSERT_TRUE(m_dir.isValid());
        // The root ends with a slash because the folder name is appended directly: root
        // "…/events/" plus "Party" gives the folder that the window title is expected to show.
        m_root = m_dir.path() + QStringLiteral("/events/");
        m_folder = m_root + QStringLiteral("Party");
        writeFile(m_folder + QStringLiteral("/profile1/landscape/settings.xml"), kSettings);
        writeImage(m_folder + QStringLiteral("/profile1/landscape/ready.png"), 400, 300);
        m_event.eventsRoot = m_root;
        m_event.folderName = QStringLiteral("Party");
        m_event.title = QStringLiteral("Party");
        // The event holds the password in encrypted form, while the dialog's field is expected to
        // show the plain text.
        m_event.password = EncryptStoredSecret(QStringLiteral("s3cret"));
        // The fields are the profile number, the portrait path and the landscape path, in that
        // order. Paths are relative to the event folder, and an empty one means that orientation
        // is not set.
        m_event.profiles.append(CProfile{1, QString(), QStringLiteral("profile1/landscape/settings.xml")});
    }
    void TearDown() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_folder;
    CEventInfo m_event;
    // Contains the event's own title as well as a foreign one. Keeping "Party" must be accepted,
    // while "Wedding" must be refused as a duplicate.
    QSet<QString> m_titles{QStringLiteral("Party"), QStringLiteral("Wedding")};
};

} // namespace

TEST_F(EventDialogTest, OneProfileWithOneOrientationOpensInTheSimpleMode)
{
    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    // isVisible() is false for children of a window that has not been shown, so without this call
    // the hidden-control checks below would pass whatever the mode.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Event - ") + m_folder + QStringLiteral("/event_info.xml"));
    // These controls belong to the full view with its slots for several profiles. Id 1151 is the
    // single edit button that replaces them in the simple view.
    for (const int id : {1013, 1014, 1053, 1015, 1054, 1049, 1072, 1139, 1148, 1137, 1138, 1149, 1150, 1073})
        EXPECT_FALSE(control<QWidget>(dialog, id)->isVisible()) << id;
    EXPECT_FALSE(control<QComboBox>(dialog, 1011)->isVisible());
    EXPECT_EQ(control<QPushButton>(dialog, 1151)->text(),
              QStringLiteral("Edit event settings...\n(landscape screen orientation)"));
    EXPECT_EQ(control(dialog, 1004)->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(control(dialog, 1004)->echoMode(), QLineEdit::Password);
    QTest::mouseClick(control<QCheckBox>(dialog, 1101), Qt::LeftButton);
    EXPECT_EQ(control(dialog, 1004)->echoMode(), QLineEdit::Normal);

    // Button 1152 switches from the simple view to the full one: the slot controls appear and
    // button 1151 goes away.
    QTest::mouseClick(control<QPushButton>(dialog, 1152), Qt::LeftButton);
    for (const int id : {1013, 1049, 1072, 1148, 1073})
        EXPECT_TRUE(control<QWidget>(dialog, id)->isVisible()) << id;
    EXPECT_FALSE(control<QWidget>(dialog, 1151)->isVisible());
    EXPECT_EQ(control(dialog, 1013)->text(), QStringLiteral("profile1/landscape/settings.xml"));

    // A second orientation is enough to open in the full view. No portrait file was written to
    // disk, so the choice follows the paths in the event and not the files that exist.
    m_event.profiles.first().portraitPath = QStringLiteral("profile1/portrait/settings.xml");
    CEventDialog both(nullptr, &m_titles);
    both.SetEvent(m_event);
    both.show();
    EXPECT_TRUE(control<QWidget>(both, 1013)->isVisible());
    EXPECT_FALSE(control<QWidget>(both, 1151)->isVisible());

    CEventDialog fresh(nullptr, &m_titles);
    fresh.SetEvent(CEventInfo());
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("New Event"));
}

// Runs one faulty input per row through OK and checks the message, the focused control, that the
// dialog stays open and that GetEvent() still returns the original event.
TEST_F(EventDialogTest, OkStopsAtTheFirstBadFieldWithItsTextAndFocus)
{
    // The first file is not well-formed XML because its root is never closed. The second parses
    // but has no <photo_settings>, so it reaches the later check for the kind of file.
    writeFile(m_folder + QStringLiteral("/broken/settings.xml"), "<quillon_ravaz>");
    writeFile(m_folder + QStringLiteral("/other/settings.xml"), "<quillon_ravaz><general_settings/></quillon_ravaz>");
    // One row sets a single path slot, both profile combo boxes and the title. Slot ids step by
    // four per profile, landscape first: 1013 and 1015 for profile 1, 1017 and 1019 for profile 2,
    // 1021 and 1023 for profile 3.
    struct Case
    {
        int slotId;
        QString path;
        int defaultProfile;
        int initialProfile;
        QString title;
        QString text;
        int focus;
    };
    const QString party = QStringLiteral("Party");
    // Path rows come first, then combo boxes, then titles. "broken\settings.xml" is reported with
    // a forward slash, so separators are converted before the file is looked up. Combo index 3
    // means profile 3, whose slots are empty here. The title "   " counts as missing and " Wedding
    // " as a duplicate, since both are trimmed before the check.
    const Case cases[] = {
        {1021, QStringLiteral("missing/settings.xml"), 0, 0, party,
         QStringLiteral("ERROR: Profile 3 landscape\nsettings file not found: ") + m_folder + QStringLiteral("/missing/settings.xml"),
         1021},
        {1019, QStringLiteral("broken\\settings.xml"), 0, 0, party,
         QStringLiteral("ERROR: Profile 2 portrait\nsettings file is not a valid XML file: ") + m_folder
             + QStringLiteral("/broken/settings.xml"),
         1019},
        {1015, QStringLiteral("other/settings.xml"), 0, 0, party,
         QStringLiteral("ERROR: Profile 1 portrait\nXML file is not a photo booth settings file"), 1015},
        {1017, QStringLiteral("../Elsewhere/settings.xml"), 0, 0, party,
         QStringLiteral("ERROR: Profile 2 landscape\nsettings path outside the event folder: ../Elsewhere/settings.xml"), 1017},
        {1017, QString(), 3, 0, party, QStringLiteral("Error no profile defined for default profile"), 1011},
        {1017, QString(), 1, 3, party, QStringLiteral("Error no profile defined for initial profile"), 1012},
        {1017, QString(), 1, 1, QStringLiteral("   "), QStringLiteral("Please enter an event name"), 1009},
        {1017, QString(), 1, 1, QStringLiteral(" Wedding "), QStringLiteral("Please choose unique event name"), 1009},
    };
    for (const Case& c : cases) {
        // A new dialog per row keeps the edits of one case from causing the message of the next.
        CEventDialog dialog(nullptr, &m_titles);
        dialog.SetEvent(m_event);
        dialog.show();
        QTest::mouseClick(control<QPushButton>(dialog, 1152), Qt::LeftButton);
        control(dialog, c.slotId)->setText(c.path);
        control<QComboBox>(dialog, 1011)->setCurrentIndex(c.defaultProfile);
        control<QComboBox>(dialog, 1012)->setCurrentIndex(c.initialProfile);
        control(dialog, 1009)->setText(c.title);
        // The prompt opens inside the click on OK, so its answer has to be waiting before the
        // click.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::lastMessage(), message(c.text));
        // Asks the dialog for its focus child instead of asking the application for the active
        // widget, so the result does not depend on the window system activating the window.
        EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, c.focus)) << c.text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.GetEvent(), m_event);
    }
}

TEST_F(EventDialogTest, OkTakesTheTrimmedFieldsAndRebuildsTheProfilesFromTheSlots)
{
    writeFile(m_folder + QStringLiteral("/profile3/portrait/settings.xml"), kSettings);
    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    dialog.show();
    // Only the letter case of its own title changes: the title map holds the old form only.
    control(dialog, 1009)->setText(QStringLiteral(" PARTY "));
    control(dialog, 1003)->setText(QStringLiteral(" Evening "));
    control(dialog, 1004)->setText(QStringLiteral(" new pass "));
    control(dialog, 1005)->setText(QStringLiteral(" hint "));
    // Covers trimming and separators together: the third portrait slot must come back as
    // "profile3/portrait/settings.xml".
    control(dialog, 1023)->setText(QStringLiteral(" profile3\\portrait\\settings.xml "));
    control<QComboBox>(dialog, 1011)->setCurrentIndex(3);
    QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
    // Prints the last prompt on failure, because a refused OK explains itself only there.
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << UserPrompts::lastMessage().toStdString();
    const CEventInfo& event = dialog.GetEvent();
    EXPECT_EQ(event.title, QStringLiteral("PARTY"));
    EXPECT_EQ(event.description, QStringLiteral("Evening"));
    // Compares the decrypted text, so the check does not depend on what the stored form looks
    // like. The spaces around the typed password are dropped, the one inside is kept.
    EXPECT_EQ(DecryptStoredSecret(event.password), QStringLiteral("new pass"));
    EXPECT_EQ(event.passwordHint, QStringLiteral("hint"));
    EXPECT_EQ(event.defaultProfile, 3);
    // Profile 2 has two empty slots and yields no entry, yet profile 3 keeps its number instead of
    // moving up to 2.
    EXPECT_EQ(event.profiles, QList<CProfile>({CProfile{1, QString(), QStringLiteral("profile1/landscape/settings.xml")},
                                               CProfile{3, QStringLiteral("profile3/portrait/settings.xml"), QString()}}));
}

// Edits both a title and a path, so a dialog that wrote either one into the event while typing
// would fail here.
TEST_F(EventDialogTest, CancelKeepsTheEventAsItWas)
{
    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    dialog.show();
    control(dialog, 1009)->setText(QStringLiteral("Changed"));
    control(dialog, 1013)->setText(QString());
    QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetEvent(), m_event);
}

// Checks the order in which pictures decide: PNG files with a screen name first, then JPEG files
// of any name, and landscape if none counts.
TEST(SettingsOrientation, NamesDecideInOrderIgnoringCaseAndSmallImagesDoNotCount)
{
    struct Image
    {
        const char* name;
        int width;
        int height;
    };
    struct Case
    {
        const char* label;
        std::vector<Image> images;
        bool landscape;
    };
    // The rows are built so that a wrong rule flips the answer. Ignoring case, "a_Ready.png"
    // (200x300) sorts before "B_ready.png" and gives portrait; by character code the capital B
    // would come first and give landscape. In the small-screen row, the 100x400 picture is passed
    // over and the 400x200 one decides.
    const Case cases[] = {
        {"nothing decides: landscape", {}, true},
        {"a portrait ready screen", {{"ready.png", 200, 400}}, false},
        {"small screens are skipped", {{"ready.png", 100, 400}, {"standby.png", 400, 200}}, true},
        {"names sorted ignoring case", {{"B_ready.png", 300, 200}, {"a_Ready.png", 200, 300}}, false},
        {"other PNG names do not count", {{"logo.png", 200, 400}}, true},
        {"a PNG screen wins over a JPEG", {{"a.jpg", 200, 400}, {"share.PNG", 400, 200}}, true},
        {"then the first JPEG of any name", {{"b.jpg", 400, 200}, {"A.jpg", 200, 400}}, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const Image& image : c.images)
            writeImage(dir.filePath(QString::fromLatin1(image.name)), image.width, image.height);
        // No settings.xml is written. The path serves to name the folder whose pictures are
        // examined.
        EXPECT_EQ(DetectSettingsOrientation(dir.filePath(QStringLiteral("settings.xml"))), c.landscape) << c.label;
    }
}

// Feeds the file chooser files that must be refused, in the order of the checks: well-formed XML,
// root tag, <photo_settings>, then orientation.
TEST_F(EventDialogTest, AChosenFileMustBeASettingsFileOfTheColumnsOrientation)
{
    writeFile(m_folder + QStringLiteral("/a/settings.xml"), "<quillon_ravaz>");
    writeFile(m_folder + QStringLiteral("/b/settings.xml"), "<other/>");
    writeFile(m_folder + QStringLiteral("/c/settings.xml"), "<quillon_ravaz><general_settings/></quillon_ravaz>");
    writeFile(m_folder + QStringLiteral("/tall/settings.xml"), kSettings);
    // At 300x600 this picture makes the folder portrait. The "bare" folder gets no picture, so it
    // counts as landscape and is refused for a portrait slot.
    writeImage(m_folder + QStringLiteral("/tall/standby.png"), 300, 600);
    writeFile(m_folder + QStringLiteral("/bare/settings.xml"), kSettings);
    struct Case
    {
        QString file;
        bool landscape;
        QString text;
    };
    const Case cases[] = {
        {m_folder + QStringLiteral("/a/settings.xml"), true, QStringLiteral("ERROR: settings file is not a valid XML file")},
        {m_folder + QStringLiteral("/b/settings.xml"), true, QStringLiteral("Error: <quillon_ravaz> tag not found\nRoot tag: other")},
        {m_folder + QStringLiteral("/c/settings.xml"), true, QStringLiteral("Error: <photo_settings> tag not found")},
        {m_folder + QStringLiteral("/tall/settings.xml"), true,
         QStringLiteral("ERROR: the selected settings are for portrait orientation and cannot be assigned to a landscape "
                        "profile\n")},
        {m_folder + QStringLiteral("/bare/settings.xml"), false,
         QStringLiteral("ERROR: the selected settings are for landscape orientation and cannot be assigned to a portrait "
                        "profile\n")},
    };
    for (const Case& c : cases) {
        CEventDialog dialog(nullptr, &m_titles);
        dialog.SetEvent(m_event);
        UserPrompts::setNextFileName(c.file);
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        // The profile index is zero-based here: index 1 is profile 2, whose landscape field is
        // 1017 and portrait field 1019. Either must stay empty after a refusal.
        dialog.SelectProfileSettingsFile(1, c.landscape);
        EXPECT_EQ(UserPrompts::lastMessage(), message(c.text));
        EXPECT_EQ(control(dialog, c.landscape ? 1017 : 1019)->text(), QString());
    }

    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    // The file refused above for landscape is accepted in the portrait column, and its path is
    // stored relative to the event folder.
    UserPrompts::setNextFileName(m_folder + QStringLiteral("/tall/settings.xml"));
    dialog.SelectProfileSettingsFile(1, false);
    EXPECT_EQ(control(dialog, 1019)->text(), QStringLiteral("tall/settings.xml"));
    // An empty file name stands for a cancelled chooser.
    UserPrompts::setNextFileName(QString());
    dialog.SelectProfileSettingsFile(1, false);
    EXPECT_EQ(control(dialog, 1019)->text(), QStringLiteral("tall/settings.xml")) << "a cancelled choice changes nothing";
}

TEST_F(EventDialogTest, AFileOutsideTheEventFolderIsOfferedForCopyEvenBesideAFolderOfASimilarName)
{
    // "Party2" starts with "Party", so a plain prefix comparison of the two folder paths would
    // wrongly take this file as being inside the event.
    const QString sibling = m_root + QStringLiteral("Party2/landscape/settings.xml");
    writeFile(sibling, kSettings);
    writeImage(m_root + QStringLiteral("Party2/landscape/ready.png"), 400, 300);
    // Not a real picture; it is there to show that a copy brings along the other files of the
    // settings folder.
    writeFile(m_root + QStringLiteral("Party2/landscape/overlay.png"), "png");
    // A link inside the event folder that leads out of it does not make its files the event's.
    ASSERT_TRUE(QFile::link(m_root + QStringLiteral("Party2"), m_folder + QStringLiteral("/linked")));
    const QString warning =
        message(QStringLiteral("WARNING: the settings folder must be in a subfolder of the event's folder:\n") + m_folder
                + QStringLiteral("\n\nDo you want to copy it to the event's folder?"));

    // The sibling is chosen once directly and once through the link. Both must raise the same
    // warning, so the check has to resolve links before comparing paths. Answering No leaves the
    // slot empty.
    for (const QString& chosen : {sibling, m_folder + QStringLiteral("/linked/landscape/settings.xml")}) {
        CEventDialog dialog(nullptr, &m_titles);
        dialog.SetEvent(m_event);
        UserPrompts::setNextFileName(chosen);
        UserPrompts::setNextAnswer(QMessageBox::No);
        dialog.SelectProfileSettingsFile(2, true);
        EXPECT_EQ(UserPrompts::lastMessage(), warning);
        EXPECT_EQ(control(dialog, 1021)->text(), QString());
    }

    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    UserPrompts::setNextFileName(sibling);
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    // The handler is given the dialog that would otherwise run modally, and its return value
    // stands for the result. It must be queued before SelectProfileSettingsFile, which opens the
    // copy dialog after the Yes.
    ModalRun::setNextHandler([](QDialog& shown) {
        auto* copy = qobject_cast<CCopyProfileDlg*>(&shown);
        EXPECT_NE(copy, nullptr);
        // An ASSERT macro cannot be used in a lambda that returns a value, hence the separate null
        // check. The cast to int keeps both return statements of one type, as the deduced return
        // type requires.
        if (!copy)
            return int(QDialog::Rejected);
        EXPECT_EQ(copy->findChild<QLineEdit*>(QStringLiteral("1106"))->text(), QStringLiteral("landscape"));
        copy->OnCopy();
        // The copy may still be running when OnCopy returns. qWaitFor keeps processing events
        // until it has finished, and only then is the dialog closed.
        EXPECT_TRUE(QTest::qWaitFor([copy] { return copy->IsFinished(); }));
        copy->reject();
        return copy->result();
    });
    dialog.SelectProfileSettingsFile(2, true);
    EXPECT_EQ(control(dialog, 1021)->text(), QStringLiteral("landscape/settings.xml"));
    EXPECT_TRUE(QFileInfo(m_folder + QStringLiteral("/landscape/overlay.png")).isFile());
}

TEST_F(EventDialogTest, EditOpensTheSheetOnlyOnAnExistingSettingsFileInTheEvent)
{
    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    // Fills two slots with paths that must not open a sheet: one inside the event but absent, one
    // absolute path outside it.
    control(dialog, 1015)->setText(QStringLiteral("missing/settings.xml"));
    control(dialog, 1017)->setText(QStringLiteral("/etc/settings.xml"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    dialog.EditProfileSettings(0, false);
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("Error, file not found:\n") + m_folder + QStringLiteral("/missing/settings.xml")));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    dialog.EditProfileSettings(1, true);
    EXPECT_EQ(UserPrompts::lastMessage(),
              message(QStringLiteral("Error, the settings file must be inside the event's folder:\n/etc/settings.xml")));

    QStringList captions;
    ModalRun::setNextHandler([&](QDialog& shown) {
        captions.append(shown.windowTitle());
        EXPECT_NE(qobject_cast<CMyPropertySheet*>(&shown), nullptr);
        shown.reject();
        return shown.result();
    });
    // Clears the earlier error text so that the empty last message at the end shows that no prompt
    // appeared. The handler queued in ModalRun stays in place.
    UserPrompts::reset();
    // With both bad paths gone, the landscape file of profile 1 is what the simple view's edit
    // button has to open.
    control(dialog, 1015)->clear();
    control(dialog, 1017)->clear();
    dialog.show();
    QTest::mouseClick(control<QPushButton>(dialog, 1151), Qt::LeftButton);
    EXPECT_EQ(captions, QStringList({QStringLiteral("Photo Ruvaz Settings (landscape)")}));
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
}

TEST_F(EventDialogTest, RegenerateManifestsTakesTheProfilesTheEventOpenedWith)
{
    writeFile(m_folder + QStringLiteral("/profile9/portrait/settings.xml"), kSettings);
    CEventDialog dialog(nullptr, &m_titles);
    dialog.SetEvent(m_event);
    // Typed into the slot but not confirmed with OK. Regeneration must go by the profiles given to
    // SetEvent, so no manifest may appear in profile9.
    control(dialog, 1019)->setText(QStringLiteral("profile9/portrait/settings.xml"));
    bool finished = false;
    ModalRun::setNextHandler([&](QDialog& shown) {
        auto* manifests = qobject_cast<CManifestDialog*>(&shown);
        EXPECT_NE(manifests, nullptr);
        // Waits for the work to end before closing. The flag stays false if the handler never
        // runs, if another dialog opens or if the wait times out.
        finished = manifests && QTest::qWaitFor([manifests] { return !manifests->IsWorking(); });
        shown.reject();
        return shown.result();
    });
    QTest::mouseClick(control<QPushButton>(dialog, 1073), Qt::LeftButton);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(IsManifestStale(m_folder + QStringLiteral("/profile1/landscape/settings.xml")));
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("/profile9/portrait/manifest.xml")));

    CEventDialog empty(nullptr, &m_titles);
    empty.SetEvent(CEventInfo());
    bool shown = false;
    // An event without profiles has nothing to regenerate, so this handler must not be reached.
    ModalRun::setNextHandler([&](QDialog&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    empty.OnRegenerateManifests();
    EXPECT_FALSE(shown);
}
