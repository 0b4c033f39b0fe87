/*
 * Runs the event list commands through a real main window, while message boxes, file choices and
 * modal dialogs are answered by what a test has queued in UserPrompts and ModalRun. Answers and
 * handlers must therefore be queued before the command that needs them. The fixture lays out an
 * events folder with one current and one old form event, and creates the window on first use, so a
 * test can change the files before they are loaded. Results are checked in the rows shown, in
 * events.xml on disk and in the event folders.
 */
#include "event/EventId.h"
#include "event/EventInfo.h"
#include "manifest/Manifest.h"
#include "model/XmlFile.h"
#include "platform/RegistryKey.h"
#include "settings/EditorRegistryValues.h"
#include "ui/UserPrompts.h"
#include "ui/event/CloneEventDialog.h"
#include "ui/event/EventDialog.h"
#include "ui/event/EventListCommands.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sync/ManifestDialog.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

// Comes without a trailing slash; LoadEventInfo is given the folder with one, so callers add it
// there.
QString eventsFolder()
{
    return TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/events");
}

QString trashFolder()
{
    return TestEnvironment::home() + QStringLiteral("/.local/share/Trash");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A file that cannot be opened reads as empty without a failure of its own, so the caller's
// comparison has to notice it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only files are visited, and their folders come into being through writeFile, so empty folders
// are not copied. Files already in the destination stay unless one of the same name replaces them.
void copyTree(const QString& source, const QString& destination)
{
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        writeFile(destination + u'/' + QDir(source).relativeFilePath(file), readAll(file));
    }
}

// Builds the short form of an entry, whose other details are in the event_info.xml of the folder.
// Title and folder are independent, so two entries can point to one folder. The texts are not
// escaped and must not hold & or <.
QByteArray listEntry(const char* title, const char* folder, const char* description = "Summer party")
{
    return QByteArray("<event id=\"x\"><title>") + title + "</title><description>" + description
        + "</description><eventMarlinGalleryId/><event_info>" + folder + "/event_info.xml</event_info></event>";
}

// An event of the old form, written whole into events.xml with its profile paths below the events folder.
const QByteArray kLegacyEntry = "<event id=\"y\"><title>Old</title><description/><eventMarlinGalleryId/><password/>"
                                "<passwordHint/><profiles default=\"1\" initial=\"1\"><profile id=\"1\">"
                                "<landscape>Old/landscape/settings.xml</landscape><portrait/></profile></profiles></event>";

// Prompts are recorded as caption, line break and text, so every expected message starts with the
// caption.
QString message(const QString& text)
{
    return QStringLiteral("Quillon Ruvaz Event Editor\n") + text;
}

// Runs a copy dialog to its end and closes it.
int runCopyToItsEnd(QDialog& shown)
{
    // A dialog of another class is recorded as a failure and answered with Rejected, so that the
    // command can still return.
    auto* dialog = qobject_cast<CCloneEventDialog*>(&shown);
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return int(QDialog::Rejected);
    dialog->OnOK();
    // OnOK only starts the copy. The wait keeps the event loop running until the copy has ended or
    // the time limit is reached.
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->IsFinished(); }));
    // A finished copy is closed through reject() too, whether it worked or not. The clone test
    // still gets its new event this way, so closing does not undo the copy.
    dialog->reject();
    return dialog->result();
}

// Gives each test fresh event folders and empty queues. The helpers all go through window(), so
// whichever is called first creates the window and loads events.xml.
class EventListCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The queues are cleared here and again in TearDown, so an answer that one test did not
        // use cannot reach the next.
        UserPrompts::reset();
        ModalRun::reset();
        // Removes stored editor settings, so that values remembered by an earlier test do not
        // influence the window.
        QFile::remove(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
        QDir(eventsFolder()).removeRecursively();
        QDir(trashFolder()).removeRecursively();
        QDir(TestEnvironment::home() + QStringLiteral("/elsewhere")).removeRecursively();
        // The tests change and delete these files, so they work on a copy of the fixture. It has
        // to come before the next step, which reads its settings file for the old form event.
        copyTree(TestEnvironment::fixture(QStringLiteral("Loomwright/events/Party")), eventsFolder() + QStringLiteral("/Party"));
        writeFile(eventsFolder() + QStringLiteral("/Old/landscape/settings.xml"),
                  readAll(eventsFolder() + QStringLiteral("/Party/profile1/landscape/settings.xml")));
        // In title order, so that the list as loaded is the list as saved.
        writeEvents(kLegacyEntry + listEntry("Party", "Party"));
    }
    void TearDown() override
    {
        // The window goes before the queues are reset, so anything its destruction leaves there is
        // cleared as well.
        m_window.reset();
        UserPrompts::reset();
        ModalRun::reset();
    }

    // Replaces the whole events.xml. A window that is already open keeps the list it has loaded,
    // so call this before the first use of window() or reset m_window afterwards.
    static void writeEvents(const QByteArray& entries)
    {
        writeFile(eventsFolder() + QStringLiteral("/events.xml"),
                  "<?xml version=\"1.0\"?><quillon_ravaz version=\"1.5\"><events>" + entries + "</events></quillon_ravaz>");
    }

    // Created on demand and then kept, so the files on disk at the first call decide what the list
    // holds.
    CLoomwrightDlg& window()
    {
        if (!m_window) {
            m_window = std::make_unique<CLoomwrightDlg>();
            m_window->show();
        }
        return *m_window;
    }
    EventListCommands& commands() { return window().Commands(); }
    // Widgets carry their control numbers as object names, so the lookups in these tests use
    // numbers.
    QListWidget* list() { return window().findChild<QListWidget*>(QStringLiteral("1001")); }
    // A row shows the title, followed by " - " and the description if there is one: "Party -
    // Summer party", but just "Old".
    QStringList rows()
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts.append(list()->item(row)->text());
        return texts;
    }
    // Looks for the title and not the row text; with equal titles the first one wins. A failed
    // ASSERT leaves only this helper, so the test would go on with the earlier selection.
    void select(const QString& title)
    {
        const QList<CEventInfo>& events = window().Events().currentEvents;
        const auto found = std::find_if(events.begin(), events.end(), [&](const CEventInfo& e) { return e.title == title; });
        ASSERT_NE(found, events.end()) << title.toStdString();
        window().SelectEvent(static_cast<int>(found - events.begin()));
        // The commands act on the window's selection, so this makes sure that the window has taken
        // it over.
        ASSERT_EQ(window().SelectedEvent(), found - events.begin());
    }
    // Needs a selected event. The reference points into the list itself, so it must not be kept
    // across a command that adds or removes events.
    const CEventInfo& selectedEvent() { return window().Events().currentEvents.at(window().SelectedEvent()); }
    // A disabled button means that the list has no unsaved changes.
    bool saveEnabled() { return window().findChild<QPushButton*>(QStringLiteral("1008"))->isEnabled(); }
    // The titles events.xml holds on disk.
    static QStringList savedTitles()
    {
        pugi::xml_document document;
        EXPECT_TRUE(XmlFile::Load(eventsFolder() + QStringLiteral("/events.xml"), document));
        QStringList titles;
        // Read from disk and not from the window, which lets a test tell a list that was saved
        // from one that is merely shown. If the expected elements are missing, the empty nodes
        // give an empty list.
        for (const pugi::xml_node event : document.child("quillon_ravaz").child("events").children("event"))
            titles.append(QString::fromUtf8(event.child("title").text().get()));
        return titles;
    }

    // Empty until window() is called. A test can reset it to have the next call load events.xml
    // again.
    std::unique_ptr<CLoomwrightDlg> m_window;
};

} // namespace

TEST_F(EventListCommandsTest, TheRowMenuOffersTheCommandsInOrder)
{
    // The menu has the window as its parent, but the pointer deletes it first; a QObject takes
    // itself off its parent when it is destroyed, so it is not deleted twice.
    std::unique_ptr<QMenu> menu(commands().CreateContextMenu(&window()));
    QStringList items;
    // Separators have neither name nor text, so they are shown as "-" to keep their place in the
    // comparison.
    for (const QAction* action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->objectName() + u' ' + action->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("1005 Edit event..."), QStringLiteral("32846 Clone event..."),
                                  QStringLiteral("32848 Regenerate manifests..."), QStringLiteral("-"),
                                  QStringLiteral("1006 Remove event"), QStringLiteral("32852 Delete event")}));
}

TEST_F(EventListCommandsTest, CloneAddsTheCopyWithANewIdAndDeleteMovesItToTheTrash)
{
    select(QStringLiteral("Party"));
    // The handler is called in place of the modal loop, and its return value serves as the
    // dialog's result.
    ModalRun::setNextHandler([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Clone Event"));
        return runCopyToItsEnd(shown);
    });
    std::unique_ptr<QMenu> menu(commands().CreateContextMenu(&window()));
    menu->findChild<QAction*>(QStringLiteral("32846"))->trigger();
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old"), QStringLiteral("Party - Summer party"),
                                   QStringLiteral("Party (copy) - Summer party")}));
    EXPECT_EQ(selectedEvent().folderName, QStringLiteral("Party (copy)"));
    // The clone is saved at once: the button is disabled and events.xml already lists the copy.
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(savedTitles(), QStringList({QStringLiteral("Old"), QStringLiteral("Party"), QStringLiteral("Party (copy)")}));
    // A plain file copy would still carry the id of the source, so the copy's own file must have
    // been rewritten with the id of the new title.
    pugi::xml_document info;
    ASSERT_TRUE(XmlFile::Load(eventsFolder() + QStringLiteral("/Party (copy)/event_info.xml"), info));
    EXPECT_EQ(QString::fromUtf8(info.child("quillon_ravaz").child("event_info").child("event").attribute("id").value()),
              EventIdFor(QStringLiteral("Party (copy)"), QStringLiteral("Summer party")));

    const QString folder = eventsFolder() + QStringLiteral("/Party (copy)");
    // Nothing is selected here by hand: the delete acts on the copy, which the clone command left
    // selected.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    menu->findChild<QAction*>(QStringLiteral("32852"))->trigger();
    EXPECT_EQ(UserPrompts::lastMessage(),
              message(QStringLiteral("Are you sure you want to delete event 'Party (copy)' and all its files?\n\nFolder to be "
                                     "deleted:\n") + folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The folder has to arrive whole under "files" and have its record under "info", because a
    // trash needs both to restore an item.
    EXPECT_TRUE(QFileInfo(trashFolder() + QStringLiteral("/files/Party (copy)/event_info.xml")).isFile());
    const QByteArray trashInfo = readAll(trashFolder() + QStringLiteral("/info/Party (copy).trashinfo"));
    EXPECT_TRUE(trashInfo.contains("Path=")) << trashInfo.constData();
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old"), QStringLiteral("Party - Summer party")}));
    EXPECT_EQ(savedTitles(), QStringList({QStringLiteral("Old"), QStringLiteral("Party")}));
}

TEST_F(EventListCommandsTest, AFailedCloneAddsNoEvent)
{
    const QByteArray events = readAll(eventsFolder() + QStringLiteral("/events.xml"));
    // The XML breaks off in the title, so the copy cannot be completed. The list still shows the
    // event, as its title and description come from events.xml.
    writeFile(eventsFolder() + QStringLiteral("/Party/event_info.xml"), "<quillon_ravaz><event_info><event><title>Party");
    select(QStringLiteral("Party"));
    // Answers the question about the partly copied folder; with Yes the folder has to be gone.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    ModalRun::setNextHandler(runCopyToItsEnd);
    commands().OnCloneEvent();
    EXPECT_TRUE(UserPrompts::lastMessage().contains(u"Do you want to remove the partly copied folder?"));
    EXPECT_FALSE(QFileInfo::exists(eventsFolder() + QStringLiteral("/Party (copy)")));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old"), QStringLiteral("Party - Summer party")}));
    // Comparing the bytes shows that events.xml was not written again, not even with the same
    // events.
    EXPECT_EQ(readAll(eventsFolder() + QStringLiteral("/events.xml")), events);
}

TEST_F(EventListCommandsTest, OldFormEventsAreNeitherClonedNorRegeneratedNorDeleted)
{
    select(QStringLiteral("Old"));
    struct Case
    {
        // A pointer to a member function lets the three commands run through the same checks; only
        // the end of the message differs.
        void (EventListCommands::*command)();
        const char16_t* text;
    };
    const Case cases[] = {
        {&EventListCommands::OnCloneEvent, u"cloning"},
        {&EventListCommands::OnRegenerateManifests, u"regenerating the manifests"},
        {&EventListCommands::OnDeleteEvent, u"deleting it"},
    };
    // The handler is queued once for all three commands, since none of them should get as far as
    // opening a dialog and using it up.
    bool dialogShown = false;
    ModalRun::setNextHandler([&](QDialog&) {
        dialogShown = true;
        return int(QDialog::Rejected);
    });
    for (const Case& c : cases) {
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        (commands().*c.command)();
        EXPECT_EQ(UserPrompts::lastMessage(),
                  message(QStringLiteral("ERROR: Old beta style event.\nPlease edit and save the event to update it before ")
                          + QString::fromUtf16(c.text)));
    }
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old"), QStringLiteral("Party - Summer party")}));
    EXPECT_TRUE(QFileInfo::exists(eventsFolder() + QStringLiteral("/Old/landscape/settings.xml")));
    EXPECT_FALSE(QFileInfo::exists(trashFolder()));
}

TEST_F(EventListCommandsTest, DeleteRefusesAFolderThatIsALinkOrOutsideTheEventsFolder)
{
    // The event folder is a link to a complete event elsewhere. The delete must leave both the
    // link and its target, and the entry stays in the list.
    const QString elsewhere = TestEnvironment::home() + QStringLiteral("/elsewhere/Linked");
    copyTree(eventsFolder() + QStringLiteral("/Party"), elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, eventsFolder() + QStringLiteral("/Linked")));
    // Comes before the first select, which opens the window, so that the linked event is in the
    // loaded list.
    writeEvents(listEntry("Party", "Party") + listEntry("Linked", "Linked"));
    select(QStringLiteral("Linked"));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    commands().OnDeleteEvent();
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("ERROR: not an event folder of the events folder:\n")
                                                  + eventsFolder() + QStringLiteral("/Linked")));
    EXPECT_TRUE(QFileInfo(elsewhere + QStringLiteral("/event_info.xml")).isFile());
    EXPECT_TRUE(QFileInfo(eventsFolder() + QStringLiteral("/Linked")).isSymLink());
    EXPECT_EQ(rows().size(), 2);

    // The second half takes an ordinary folder and answers No: folder and entry both stay.
    UserPrompts::setNextAnswer(QMessageBox::No);
    select(QStringLiteral("Party"));
    commands().OnDeleteEvent();
    EXPECT_TRUE(QFileInfo::exists(eventsFolder() + QStringLiteral("/Party/event_info.xml")));
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(EventListCommandsTest, AFolderTheTrashCannotTakeStaysOnDisk)
{
    // A trash that is a plain file can take nothing.
    writeFile(trashFolder(), "not a folder");
    select(QStringLiteral("Party"));
    // Answers are used in the order in which they are queued: Yes for the question, then Ok for
    // the error that follows.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    commands().OnDeleteEvent();
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("Error deleting folder:\n") + eventsFolder() + QStringLiteral("/Party")));
    EXPECT_TRUE(QFileInfo(eventsFolder() + QStringLiteral("/Party/event_info.xml")).isFile());
    // The entry leaves the list and events.xml even though the folder could not be moved, so the
    // files stay on disk without being listed.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old")}));
    EXPECT_EQ(savedTitles(), QStringList({QStringLiteral("Old")}));
}

TEST_F(EventListCommandsTest, RemoveTakesTheEntryOnlyAndKeepsTheFolder)
{
    select(QStringLiteral("Party"));
    // Answered with No first, which must leave both rows, and then with Yes on the same selection.
    UserPrompts::setNextAnswer(QMessageBox::No);
    commands().OnRemoveEvent();
    EXPECT_EQ(rows().size(), 2);
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    commands().OnRemoveEvent();
    EXPECT_EQ(UserPrompts::lastMessage(),
              message(QStringLiteral("Are you sure you want to remove event 'Party'?\n\nNote: this will remove the event "
                                     "from the list of events but doesn't delete any files.")));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Old")}));
    EXPECT_EQ(savedTitles(), QStringList({QStringLiteral("Old")}));
    // Unlike a delete, this leaves the folder where it was, so the event can be imported again.
    EXPECT_TRUE(QFileInfo(eventsFolder() + QStringLiteral("/Party/event_info.xml")).isFile());
}

TEST_F(EventListCommandsTest, EditWithoutAChangeWritesNothingAndAChangeIsSavedInBothFiles)
{
    const QString infoPath = eventsFolder() + QStringLiteral("/Party/event_info.xml");
    const QByteArray info = readAll(infoPath);
    const QByteArray events = readAll(eventsFolder() + QStringLiteral("/events.xml"));
    select(QStringLiteral("Party"));
    // Confirming without a change has to behave like cancelling: both files keep their bytes and
    // there is nothing to save.
    for (const bool ok : {true, false}) {
        ModalRun::setNextHandler([ok](QDialog& shown) {
            auto* dialog = qobject_cast<CEventDialog*>(&shown);
            EXPECT_NE(dialog, nullptr);
            // The hint is in event_info.xml and not in the list entry, so the dialog must have
            // been filled from the event's own file.
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("1005"))->text(), QStringLiteral("the usual"));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
        // Goes through the button here, while the change further down calls the command directly,
        // so both ways in are covered.
        QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("1005")), Qt::LeftButton);
        EXPECT_EQ(readAll(infoPath), info);
        EXPECT_EQ(readAll(eventsFolder() + QStringLiteral("/events.xml")), events);
        EXPECT_FALSE(saveEnabled());
    }

    ModalRun::setNextHandler([](QDialog& shown) {
        shown.findChild<QLineEdit*>(QStringLiteral("1009"))->setText(QStringLiteral("Garden party"));
        shown.accept();
        return shown.result();
    });
    commands().OnEditEvent();
    // The new title moves the event ahead of "Old", as the list is kept in title order.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Garden party - Summer party"), QStringLiteral("Old")}));
    EXPECT_EQ(savedTitles(), QStringList({QStringLiteral("Garden party"), QStringLiteral("Old")}));
    CEventInfo saved;
    // The folder keeps its name when the title changes, so the file is still found under Party.
    saved.folderName = QStringLiteral("Party");
    ASSERT_TRUE(saved.LoadEventInfo(eventsFolder() + u'/'));
    EXPECT_EQ(saved.title, QStringLiteral("Garden party"));
    EXPECT_EQ(saved.passwordHint, QStringLiteral("the usual"));
    EXPECT_EQ(saved.profiles.size(), 1);
    // The full record is used for editing and saving only. The entry that goes back into the list
    // has no details such as the hint.
    EXPECT_EQ(window().Events().currentEvents.first().passwordHint, QString()) << "the list keeps the list form";
}

TEST_F(EventListCommandsTest, EditRefusesAnEventWhoseFileCannotBeRead)
{
    const QString infoPath = eventsFolder() + QStringLiteral("/Party/event_info.xml");
    // The damage is done before the window opens, and the list still loads, because it does not
    // need this file. Only the edit command reads it.
    writeFile(infoPath, "<quillon_ravaz><event_info>");
    select(QStringLiteral("Party"));
    bool opened = false;
    ModalRun::setNextHandler([&](QDialog&) {
        opened = true;
        return int(QDialog::Accepted);
    });
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    commands().OnEditEvent();
    EXPECT_FALSE(opened);
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("Error loading XML file:\n") + infoPath));
    // The unreadable file must be left as it is and not be overwritten with the little that the
    // list knows.
    EXPECT_EQ(readAll(infoPath), QByteArray("<quillon_ravaz><event_info>"));
}

TEST_F(EventListCommandsTest, EditingAnOldFormEventGivesItItsFolderAndFile)
{
    select(QStringLiteral("Old"));
    // The stored path is Old/landscape/settings.xml. The dialog already shows it without "Old/",
    // so the conversion takes place before the dialog opens.
    ModalRun::setNextHandler([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>(QStringLiteral("1013"))->text(), QStringLiteral("landscape/settings.xml"));
        shown.accept();
        return shown.result();
    });
    // Here confirming without a change does write, unlike for an event of the current form, since
    // the old form has to be replaced by a folder entry and an event_info.xml.
    commands().OnEditEvent();
    CEventInfo saved;
    saved.folderName = QStringLiteral("Old");
    ASSERT_TRUE(saved.LoadEventInfo(eventsFolder() + u'/'));
    EXPECT_EQ(saved.profiles.first().landscapePath, QStringLiteral("landscape/settings.xml"));
    EXPECT_EQ(window().Events().currentEvents.first().folderName, QStringLiteral("Old"));
    EXPECT_FALSE(window().Events().currentEvents.first().legacy);
    EXPECT_TRUE(readAll(eventsFolder() + QStringLiteral("/events.xml")).contains("<event_info>Old/event_info.xml</event_info>"));
}

TEST_F(EventListCommandsTest, RegenerateManifestsWritesEveryProfileFoldersManifest)
{
    select(QStringLiteral("Party"));
    ModalRun::setNextHandler([](QDialog& shown) {
        auto* dialog = qobject_cast<CManifestDialog*>(&shown);
        EXPECT_NE(dialog, nullptr);
        // The manifests are written while the event loop runs, so the dialog may be closed only
        // after the work has ended.
        EXPECT_TRUE(dialog && QTest::qWaitFor([dialog] { return !dialog->IsWorking(); }));
        shown.reject();
        return shown.result();
    });
    commands().OnRegenerateManifests();
    for (const char* orientation : {"landscape", "portrait"})
        EXPECT_FALSE(IsManifestStale(eventsFolder() + QStringLiteral("/Party/profile1/%1/settings.xml").arg(QLatin1String(orientation))));

    // The window is already open at this point. The command still finds no profiles, so it reads
    // event_info.xml at each call and does not rely on what was loaded earlier.
    writeFile(eventsFolder() + QStringLiteral("/Party/event_info.xml"),
              "<quillon_ravaz><event_info><event><title>Party</title></event></event_info></quillon_ravaz>");
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    commands().OnRegenerateManifests();
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("Error: the event does not have any profiles")));
}

TEST_F(EventListCommandsTest, AnEventFromElsewhereIsImportedAsACopy)
{
    const QString source = TestEnvironment::home() + QStringLiteral("/elsewhere/Gala");
    copyTree(eventsFolder() + QStringLiteral("/Party"), source);
    // Only the title in the event's own file is changed, so the title seen in the dialog shows
    // where it was read from. It also differs from every title in the list, so no suffix is
    // needed.
    writeFile(source + QStringLiteral("/event_info.xml"),
              readAll(source + QStringLiteral("/event_info.xml")).replace("<title>Party</title>", "<title>Gala</title>"));

    // The file is refused for its name, before any dialog opens; the copy handler is therefore
    // queued only after this part.
    UserPrompts::setNextFileName(source + QStringLiteral("/settings.xml"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    commands().OnImportEvent();
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("ERROR: please select an event_info.xml file to import")));

    ModalRun::setNextHandler([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Import Event"));
        EXPECT_EQ(shown.findChild<QLineEdit*>(QStringLiteral("1111"))->text(), QStringLiteral("Gala"));
        return runCopyToItsEnd(shown);
    });
    UserPrompts::setNextFileName(source + QStringLiteral("/event_info.xml"));
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("1007")), Qt::LeftButton);
    // The import is placed by title, ahead of "Old", and not added at the end.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Gala - Summer party"), QStringLiteral("Old"),
                                   QStringLiteral("Party - Summer party")}));
    EXPECT_EQ(selectedEvent().folderName, QStringLiteral("Gala"));
    EXPECT_TRUE(QFileInfo(eventsFolder() + QStringLiteral("/Gala/profile1/portrait/settings.xml")).isFile());
    EXPECT_EQ(savedTitles().size(), 3);
}

TEST_F(EventListCommandsTest, AnEventAlreadyInTheEventsFolderIsListedUnderAFreeTitle)
{
    struct Case
    {
        const char* folder;
        QByteArray otherEntries;
        QString listedTitle;
    };
    // The event in the folder is titled Party each time. In the first case that title is taken, so
    // the folder name Summer is used. In the second "summer" is taken as well, since titles are
    // compared without letter case, which leaves "Party (copy)". In the third Party is free and is
    // kept, although the folder is called Spare.
    const Case cases[] = {
        {"Summer", listEntry("Party", "Party"), QStringLiteral("Summer")},
        {"Summer", listEntry("Party", "Party") + listEntry("summer", "Party"), QStringLiteral("Party (copy)")},
        {"Spare", listEntry("Elsewhere", "Party"), QStringLiteral("Party")},
    };
    for (const Case& c : cases) {
        const QString folder = eventsFolder() + u'/' + QString::fromLatin1(c.folder);
        // The second case uses the folder of the first again, and copyTree would leave older files
        // in it.
        QDir(folder).removeRecursively();
        copyTree(eventsFolder() + QStringLiteral("/Party"), folder);
        writeEvents(c.otherEntries);
        // The window still holds the list of the case before; the next commands() call creates a
        // new one that loads the entries just written.
        m_window.reset();
        commands().ImportEventFile(folder + QStringLiteral("/event_info.xml"));
        // An event that is already inside the events folder is listed where it is, without any
        // question.
        EXPECT_EQ(UserPrompts::lastMessage(), QString());
        EXPECT_EQ(selectedEvent().title, c.listedTitle) << c.folder;
        EXPECT_EQ(selectedEvent().folderName, QString::fromLatin1(c.folder));
        EXPECT_TRUE(savedTitles().contains(c.listedTitle));
    }

    UserPrompts::setNextAnswer(QMessageBox::Ok);
    // The window of the last case is still open, with the folder Spare listed under the title
    // Party. The folder matches in spite of its letter case, and the message names the title and
    // not the folder.
    commands().ImportEventFile(eventsFolder() + QStringLiteral("/sPARE/event_info.xml"));
    EXPECT_EQ(UserPrompts::lastMessage(), message(QStringLiteral("ERROR: this event is already in the event list:\nParty")));
}

TEST_F(EventListCommandsTest, DropsImportAnEventOrOpenAnEventsFileAndRefuseEverythingElse)
{
    const QString hint = QStringLiteral("\nPlease drag and drop an event_info.xml file or event folder to import an event");
    const QString other = TestEnvironment::home() + QStringLiteral("/elsewhere/list");
    // Writing the file also creates the folder, which the cases need as one that exists but has no
    // event_info.xml.
    writeFile(other + QStringLiteral("/notes.txt"), "x");
    struct Case
    {
        QStringList paths;
        QString text;
    };
    const Case cases[] = {
        {{other, other}, QStringLiteral("Please only drag and drop one file or folder at a time to import an event")},
        {{other + QStringLiteral("/gone")}, QStringLiteral("File not found: ") + other + QStringLiteral("/gone") + hint},
        {{other}, QStringLiteral("Folder does not contain an event_info.xml file: ") + other + hint},
        {{other + QStringLiteral("/notes.txt")}, QStringLiteral("Unrecognised file: ") + other + QStringLiteral("/notes.txt") + hint},
    };
    for (const Case& c : cases) {
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        commands().ImportDroppedItems(c.paths);
        EXPECT_EQ(UserPrompts::lastMessage(), message(c.text));
    }

    // A folder with both files is an event to import.
    const QString gala = TestEnvironment::home() + QStringLiteral("/elsewhere/Gala");
    copyTree(eventsFolder() + QStringLiteral("/Party"), gala);
    writeFile(gala + QStringLiteral("/events.xml"), readAll(eventsFolder() + QStringLiteral("/events.xml")));
    ModalRun::setNextHandler(runCopyToItsEnd);
    QMimeData data;
    // From here on the drop goes through the window's own event handling and not straight to the
    // command, with the folder given as a local file URL as a file manager would do.
    data.setUrls({QUrl::fromLocalFile(gala)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the drop is handled, including the copy dialog, so the result
    // can be checked at once.
    QApplication::sendEvent(&window(), &drop);
    EXPECT_EQ(window().Events().currentEvents.size(), 3);
    // The new folder is named after the source folder Gala, although the event in it is still
    // titled Party.
    EXPECT_TRUE(QFileInfo(eventsFolder() + QStringLiteral("/Gala (copy)/event_info.xml")).isFile());

    // An events file dropped while the list has changes asks to save it first, then opens it.
    const QString dropped = TestEnvironment::home() + QStringLiteral("/elsewhere/list/Events.XML");
    writeFile(dropped, "<quillon_ravaz><events/></quillon_ravaz>");
    // The event is taken out behind the window's back. The question still appears, so changes are
    // found by comparing the list and do not depend on a command having reported them.
    window().Events().currentEvents.removeLast();
    // No skips the save but not the loading: the dropped file is opened and the removed event
    // stays in the old events.xml. Its name, Events.XML, is recognised in spite of the letter
    // case.
    UserPrompts::setNextAnswer(QMessageBox::No);
    commands().ImportDroppedItems({dropped});
    EXPECT_EQ(UserPrompts::lastMessage(), message(eventsFolder() + QStringLiteral("/events.xml has changed, do you wish to save "
                                                                                  "it before loading events from:\n")
                                                  + dropped));
    EXPECT_EQ(window().Events().eventsPathname, dropped);
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(savedTitles().size(), 3) << "the old list was not saved";
}
