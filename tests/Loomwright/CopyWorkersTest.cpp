/*
 * Checks the copying of events and profiles from the bottom up: suggested names and FolderCopy
 * first, then the worker functions RunCloneEvent and RunCopyProfile, and last the dialogs that run
 * such work in the background. The CopyWorkers fixture gives each test a new temporary folder with
 * an events root holding the event Party, and a second folder outside that root. Worker tests call
 * straight into the code with hooks from quietHooks(), while dialog tests run the event loop until
 * IsFinished() turns true. Prompts are answered through UserPrompts, whose state is shared by the
 * whole process: an answer is set before the step that asks, and the fixture resets it around each
 * test.
 */
#include "copying/CloneNames.h"
#include "copying/CopyJobs.h"
#include "copying/CopyProfileNames.h"
#include "copying/FolderCopy.h"
#include "event/EventId.h"
#include "event/EventInfo.h"
#include "model/XmlFile.h"
#include "ui/UserPrompts.h"
#include "ui/event/CloneEventDialog.h"
#include "ui/event/CopyProfileDlg.h"

#include "Polling.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <thread>

#include <sys/stat.h>

namespace {

// Creates the parent folders and replaces a file that is already there, which two tests use to
// break Party's event_info.xml. A failed assertion ends only this helper, not the calling test.
// The file is closed on return, so the content is ready for the code under test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A file that cannot be opened reads as empty, so a comparison proves that the file exists only
// when the expected content is not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below folder, relative, sorted.
QStringList treeOf(const QString& folder)
{
    QStringList files;
    // Folders are listed as well as files, and the Hidden and System filters add dot files, pipes
    // and broken links. An entry that a copy should have left out therefore shows up in the
    // comparison. Links to folders are listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

CEventInfo titled(const QString& title, const QString& folder = QString())
{
    CEventInfo event;
    event.title = title;
    event.folderName = folder;
    return event;
}

// Hooks for a copy that is never paused or aborted. The status hook keeps the bare pointer, so a
// list passed in must outlive the hooks; with null the lines are dropped.
CopyHooks quietHooks(QStringList* lines = nullptr)
{
    CopyHooks hooks;
    hooks.status = [lines](const QString& line) {
        if (lines)
            lines->append(line);
    };
    hooks.waitWhilePaused = [] {};
    hooks.aborted = [] { return false; };
    return hooks;
}

// The frame of the copy dialogs with a job of the test's own.
class TestCopyDialog : public FolderCopyDialog
{
public:
    // The second argument is the question the dialog asks when Cancel is pressed while a job runs.
    // The using lines below open inherited members to the test.
    TestCopyDialog()
        : FolderCopyDialog(nullptr, QStringLiteral("Abort this?"))
    {
    }
    using FolderCopyDialog::CancelButton;
    using FolderCopyDialog::StartCopy;
    using FolderCopyDialog::StatusLine;
};

// m_root and m_elsewhere both end in a slash, because the tests join names to them directly. Both
// lie below m_dir, which deletes its content when the fixture is destroyed.
class CopyWorkers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset here and in TearDown, so that neither a queued answer nor an old message reaches
        // across tests; one test expects lastMessage() to be empty.
        UserPrompts::reset();
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path() + QStringLiteral("/events/");
        m_elsewhere = m_dir.path() + QStringLiteral("/elsewhere/");
        ASSERT_TRUE(QDir().mkpath(m_root));
        ASSERT_TRUE(QDir().mkpath(m_elsewhere));
        copyFixtureEvent(m_root + QStringLiteral("Party"));
    }
    void TearDown() override { UserPrompts::reset(); }

    // Copies the fixture so that tests may damage or extend the event without touching the source
    // tree. treeOf() also lists folders, which are passed over here: writeFile() creates those
    // that hold files, and an empty one would be lost.
    static void copyFixtureEvent(const QString& destination)
    {
        const QString source = TestEnvironment::fixture(QStringLiteral("Loomwright/events/Party"));
        for (const QString& file : treeOf(source)) {
            if (QFileInfo(source + u'/' + file).isFile())
                writeFile(destination + u'/' + file, readAll(source + u'/' + file));
        }
    }

    // The event as the editor's list would hold it. The description is set here and not read from
    // the XML file, and the dialog test expects exactly this text in its field.
    CEventInfo listedParty() const
    {
        CEventInfo party = titled(QStringLiteral("Party"), QStringLiteral("Party"));
        party.description = QStringLiteral("Summer party");
        party.eventsRoot = m_root;
        return party;
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_elsewhere;
};

} // namespace

// The suggested number must be free for the title among the listed events and for the folder on
// disk, and both names carry the same one.
TEST_F(CopyWorkers, CloneNamesCarryOneNumberThatIsFreeForTitleAndFolder)
{
    // The entries of folders are created on disk and those of titles become listed events, so each
    // side can be blocked on its own.
    struct Case
    {
        const char* name;
        QString title;
        QString folder;
        QStringList folders;
        QStringList titles;
        bool import;
        QString expectedTitle;
        QString expectedFolder;
    };
    const QString party = QStringLiteral("Party");
    // In the second case "(copy)" is taken as a folder and "(copy 2)" as a title, so both names
    // get 3. In the fourth, "PARTY (COPY)" blocks the title's first number, and the folder moves
    // to "P (copy 2)" although "P (copy)" was free. An existing "(copy 2)" ending is dropped
    // first, whatever its case, so endings do not pile up. An import adds an ending only when a
    // name is taken.
    const Case cases[] = {
        {"first copy", party, party, {party}, {party}, false, QStringLiteral("Party (copy)"), QStringLiteral("Party (copy)")},
        {"folder and title taken", party, party, {party, QStringLiteral("Party (copy)")},
         {party, QStringLiteral("Party (copy 2)")}, false, QStringLiteral("Party (copy 3)"), QStringLiteral("Party (copy 3)")},
        {"a copy starts from its base", QStringLiteral("Party (copy 2)"), QStringLiteral("Party (Copy 2)"), {}, {}, false,
         QStringLiteral("Party (copy)"), QStringLiteral("Party (copy)")},
        {"titles ignore case", party, QStringLiteral("P"), {}, {QStringLiteral("PARTY (COPY)")}, false,
         QStringLiteral("Party (copy 2)"), QStringLiteral("P (copy 2)")},
        {"\"(copy\" at the start is part of the name", QStringLiteral("(copy) x"), QStringLiteral("y"), {}, {}, false,
         QStringLiteral("(copy) x (copy)"), QStringLiteral("y (copy)")},
        {"the larger number is taken on the other side too", party, party, {QStringLiteral("Party (copy 2)")},
         {QStringLiteral("Party (copy)")}, false, QStringLiteral("Party (copy 3)"), QStringLiteral("Party (copy 3)")},
        {"import of a free event keeps its names", party, party, {}, {QStringLiteral("Other")}, true, party, party},
        {"import of a listed title", party, party, {}, {party}, true, QStringLiteral("Party (copy)"),
         QStringLiteral("Party (copy)")},
        {"import into a taken folder", party, party, {party}, {}, true, QStringLiteral("Party (copy)"),
         QStringLiteral("Party (copy)")},
    };
    for (const Case& c : cases) {
        // A new root for each case, so folders created for one cannot take names in the next.
        QTemporaryDir root;
        QList<CEventInfo> events;
        for (const QString& folder : c.folders)
            QDir().mkpath(root.path() + u'/' + folder);
        for (const QString& title : c.titles)
            events.append(titled(title));
        const CloneNames names = SuggestCloneNames(c.title, c.folder, root.path() + u'/', events, c.import);
        EXPECT_EQ(names.title, c.expectedTitle) << c.name;
        EXPECT_EQ(names.folder, c.expectedFolder) << c.name;
    }
}

// Only a.jpg and sub/deeper/c.mp4 may arrive, with their folders. The hidden file, the hidden
// folder, both links and the pipe must be left out without making the copy fail.
TEST_F(CopyWorkers, ATreeCopySkipsHiddenEntriesLinksAndSpecialFiles)
{
    const QString source = m_elsewhere + QStringLiteral("Source");
    writeFile(source + QStringLiteral("/a.jpg"), "jpeg");
    writeFile(source + QStringLiteral("/.hidden.png"), "hidden");
    writeFile(source + QStringLiteral("/.cache/b.png"), "hidden folder");
    writeFile(source + QStringLiteral("/sub/deeper/c.mp4"), "movie");
    writeFile(m_dir.path() + QStringLiteral("/private/secret.txt"), "secret");
    // Both links point outside the source, so following either would bring the private file into
    // the copy.
    ASSERT_TRUE(QFile::link(m_dir.path() + QStringLiteral("/private"), source + QStringLiteral("/linked folder")));
    ASSERT_TRUE(QFile::link(m_dir.path() + QStringLiteral("/private/secret.txt"), source + QStringLiteral("/linked.txt")));
    // Opening a pipe for reading blocks until somebody writes to it, so a copy that tried to read
    // this one would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + QStringLiteral("/pipe")).constData(), 0600), 0);
    // A whole second far in the past: the comparison below can hold only if the copy takes over
    // the modification time, since a newly written file would carry the current time.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1500000000);
    {
        QFile file(source + QStringLiteral("/a.jpg"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    QStringList lines;
    FolderCopy copy(quietHooks(&lines));
    EXPECT_TRUE(copy.copyTree(m_elsewhere, QStringLiteral("Source"), m_root, QStringLiteral("Copy")));
    EXPECT_EQ(copy.error(), QString());
    EXPECT_EQ(copy.createdFolder(), m_root + QStringLiteral("Copy"));
    EXPECT_EQ(treeOf(m_root + QStringLiteral("Copy")),
              QStringList({QStringLiteral("a.jpg"), QStringLiteral("sub"), QStringLiteral("sub/deeper"),
                           QStringLiteral("sub/deeper/c.mp4")}));
    EXPECT_EQ(readAll(m_root + QStringLiteral("Copy/sub/deeper/c.mp4")), QByteArray("movie"));
    EXPECT_EQ(QFileInfo(m_root + QStringLiteral("Copy/a.jpg")).lastModified(), stamp);
    // Files are reported but folders are not, and the path starts with the name of the source
    // folder, unlike in the flat copy, which reports bare file names.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Copying: Source/a.jpg"), QStringLiteral("Copying: Source/sub/deeper/c.mp4")}));
}

// copyFiles() neither copies nor creates the subfolder. The status lines also fix the order:
// ready.png comes first although settings.xml was written first, so the files go by name.
TEST_F(CopyWorkers, AFlatCopyTakesOnlyTheFilesOfTheFolder)
{
    const QString source = m_elsewhere + QStringLiteral("landscape");
    writeFile(source + QStringLiteral("/settings.xml"), "<x/>");
    writeFile(source + QStringLiteral("/ready.png"), "png");
    writeFile(source + QStringLiteral("/sub/nested.png"), "nested");
    QStringList lines;
    FolderCopy copy(quietHooks(&lines));
    EXPECT_TRUE(copy.copyFiles(source, m_root + QStringLiteral("Party/landscape")));
    EXPECT_EQ(treeOf(m_root + QStringLiteral("Party/landscape")),
              QStringList({QStringLiteral("ready.png"), QStringLiteral("settings.xml")}));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Copying: ready.png"), QStringLiteral("Copying: settings.xml")}));
}

// A copy must refuse a taken folder instead of merging into it. createdFolder() has to stay empty
// then, because the dialogs offer to delete the folder an outcome names as created, and this one
// was there before.
TEST_F(CopyWorkers, AnExistingDestinationIsNeverCopiedInto)
{
    QDir().mkpath(m_root + QStringLiteral("Taken"));
    writeFile(m_root + QStringLiteral("Taken/a.jpg"), "mine");
    FolderCopy copy(quietHooks());
    EXPECT_FALSE(copy.copyTree(m_root, QStringLiteral("Party"), m_root, QStringLiteral("Taken")));
    EXPECT_EQ(copy.error(), QStringLiteral("Error creating folder:\n") + m_root + QStringLiteral("Taken"));
    EXPECT_EQ(copy.createdFolder(), QString());
    EXPECT_EQ(treeOf(m_root + QStringLiteral("Taken")), QStringList({QStringLiteral("a.jpg")}));
}

TEST_F(CopyWorkers, AnAbortInsideALargeFileStopsAtTheNextChunkAndRemovesThePartialFile)
{
    const QString source = m_elsewhere + QStringLiteral("Video");
    // Five full chunks and 17 bytes. The third check comes after one chunk has been written, so a
    // partial file exists at that moment and has to be removed.
    writeFile(source + QStringLiteral("/clip.mp4"), QByteArray(5 * FolderCopy::kChunkSize + 17, 'v'));
    int checks = 0;
    CopyHooks hooks = quietHooks();
    // The check before the entry, then one before each chunk: the third falls inside the file.
    hooks.aborted = [&checks] { return ++checks >= 3; };
    FolderCopy copy(hooks);
    EXPECT_FALSE(copy.copyFiles(source, m_root + QStringLiteral("Copied")));
    EXPECT_TRUE(copy.aborted());
    // Exactly three: once told to abort, the copy does not ask again.
    EXPECT_EQ(checks, 3);
    // An abort is no error: it shows in aborted() alone, while the text stays empty.
    EXPECT_EQ(copy.error(), QString());
    EXPECT_FALSE(QFile::exists(m_root + QStringLiteral("Copied/clip.mp4")));
}

TEST_F(CopyWorkers, AFailingFileStopsTheCopyWithItsTextAndLeavesNoPartialFile)
{
    // A destination deep enough that one long name no longer fits a path: the copy fails there.
    QString deep = m_dir.path() + QStringLiteral("/deep");
    // Each turn adds 201 characters until the path has at least 3900. With "/x/" and the 234
    // characters of the long name that makes 4137 or more, above the 4096 bytes Linux allows for a
    // path.
    while (deep.size() < 3900)
        deep += u'/' + QString(200, u'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString source = m_elsewhere + QStringLiteral("Long");
    // 230 characters and ".png" make 234, below the usual limit of 255 for one name, so the file
    // can be created in the source and only its destination path is too long.
    const QString longName = QString(230, u'n') + QStringLiteral(".png");
    writeFile(source + QStringLiteral("/a.png"), "first");
    writeFile(source + u'/' + longName, "too long");
    // Sorts after the long name, so its absence from the result shows that the copy stopped at the
    // failure and did not skip over it.
    writeFile(source + QStringLiteral("/z.png"), "never reached");

    FolderCopy copy(quietHooks());
    EXPECT_FALSE(copy.copyFiles(source, deep + QStringLiteral("/x")));
    EXPECT_EQ(copy.error(), QStringLiteral("Error copying file:\n") + source + u'/' + longName + QStringLiteral("to\n") + deep
                                + QStringLiteral("/x/") + longName);
    EXPECT_FALSE(copy.aborted());
    EXPECT_EQ(treeOf(deep + QStringLiteral("/x")), QStringList({QStringLiteral("a.png")}));
}

// The first turn resumes the worker, the second aborts it while it is still paused.
TEST_F(CopyWorkers, APauseHoldsTheWorkerUntilResumedOrAborted)
{
    for (const bool abort : {false, true}) {
        CopyControl control;
        control.start();
        control.setPaused(true);
        // Atomic because the worker thread sets both flags while the test thread reads them.
        std::atomic<bool> paused = false;
        // waitWhilePaused() reports "Paused" once it is holding the worker. Waiting for that line,
        // not for a fixed time, makes sure the worker has reached the pause before the test checks
        // that it has not passed.
        const CopyHooks hooks = control.hooks([&paused](const QString& line) {
            if (line == u"Paused")
                paused = true;
        });
        std::atomic<bool> passed = false;
        std::thread worker([&] {
            hooks.waitWhilePaused();
            passed = true;
        });
        ASSERT_TRUE(pollUntil([&] { return paused.load(); }));
        EXPECT_FALSE(passed);
        // The abort is requested without lifting the pause, so it must wake the worker by itself;
        // otherwise join() would never return.
        if (abort)
            control.requestAbort();
        else
            control.setPaused(false);
        // Joined before the flags the thread refers to go out of scope, and before passed is read
        // for good.
        worker.join();
        EXPECT_TRUE(passed);
        EXPECT_EQ(hooks.aborted(), abort);
    }
}

// The worker function is called directly on the test's thread, with no dialog. It copies the
// folder and then rewrites the event_info.xml of the copy.
TEST_F(CopyWorkers, TheCloneWorkerGivesTheCopyItsNewTitleDescriptionAndId)
{
    CloneRequest request;
    request.sourceRoot = m_root;
    request.sourceFolder = QStringLiteral("Party");
    request.destinationRoot = m_root;
    request.newFolder = QStringLiteral("Party (copy)");
    request.newTitle = QStringLiteral("Party (copy)");
    request.newDescription = QStringLiteral("Winter");
    QStringList lines;
    const CopyOutcome outcome = RunCloneEvent(request, quietHooks(&lines));
    EXPECT_TRUE(outcome.succeeded()) << outcome.error.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Cloning event..."));
    EXPECT_EQ(lines.last(), QStringLiteral("Event cloned."));
    EXPECT_EQ(outcome.status, QStringLiteral("Event cloned."));

    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Load(m_root + QStringLiteral("Party (copy)/event_info.xml"), document));
    const pugi::xml_node event = document.child("quillon_ravaz").child("event_info").child("event");
    // The id is derived from the new title and description, so the clone does not keep the id of
    // its source.
    EXPECT_EQ(QString::fromUtf8(event.attribute("id").value()), EventIdFor(request.newTitle, request.newDescription));
    EXPECT_STREQ(event.child("title").text().get(), "Party (copy)");
    EXPECT_STREQ(event.child("description").text().get(), "Winter");
    // Not part of the request, so it must come over unchanged from the source's file.
    EXPECT_STREQ(event.child("passwordHint").text().get(), "the usual");
    EXPECT_EQ(treeOf(m_root + QStringLiteral("Party (copy)")), treeOf(m_root + QStringLiteral("Party")));

    // Import mode changes the closing status text. The folder has to change as well, because
    // "Party (copy)" exists by now and a taken destination is refused.
    request.importMode = true;
    request.newFolder = QStringLiteral("Imported");
    EXPECT_EQ(RunCloneEvent(request, quietHooks()).status, QStringLiteral("Event imported."));
}

// The root element is never closed, so the file can be copied but not parsed. The error therefore
// names the file in the new folder, not the one in the source, and createdFolder is filled in
// although the clone failed, which lets the caller offer to remove it.
TEST_F(CopyWorkers, ABrokenEventInfoFailsTheCloneAfterTheCopy)
{
    writeFile(m_root + QStringLiteral("Party/event_info.xml"), "<quillon_ravaz>");
    CloneRequest request;
    request.sourceRoot = m_root;
    request.sourceFolder = QStringLiteral("Party");
    request.destinationRoot = m_root;
    request.newFolder = QStringLiteral("Broken");
    const CopyOutcome outcome = RunCloneEvent(request, quietHooks());
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.error, QStringLiteral("Error loading XML file:\n") + m_root + QStringLiteral("Broken/event_info.xml"));
    EXPECT_EQ(outcome.status, QStringLiteral("Error cloning event:\n") + outcome.error);
    EXPECT_EQ(outcome.createdFolder, m_root + QStringLiteral("Broken"));
}

// The text drops the leading folders that both paths share. From
// /home/u/events/Party/landscape/settings.xml and /home/u/events/New, the part /home/u/events/
// goes, leaving Party/landscape/settings.xml and New. The paths in the second case share no folder
// and keep all their parts.
TEST_F(CopyWorkers, CopyProfileNamesAndTheCopiedSettingsFile)
{
    struct Case
    {
        QString source;
        QString destination;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("/home/u/events/Party/landscape/settings.xml"), QStringLiteral("/home/u/events/New"),
         QStringLiteral("Copy profile: Party/landscape/settings.xml\nto: New")},
        {QStringLiteral("/a/b/settings.xml"), QStringLiteral("/c/d"), QStringLiteral("Copy profile: a/b/settings.xml\nto: c/d")},
        {QStringLiteral("/x/Y/settings.xml"), QStringLiteral("/x/y"), QStringLiteral("Copy profile: Y/settings.xml\nto: y")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyProfileText(c.source, c.destination), c.text);

    // The suggestion is the name of the settings file's folder up to the dot, here "portrait" from
    // "portrait.v2". Once the event has a subfolder of that name, the suggestion is empty.
    const QString settings = m_elsewhere + QStringLiteral("portrait.v2/settings.xml");
    writeFile(settings, "<quillon_ravaz/>");
    EXPECT_EQ(SuggestedProfileSubfolder(settings, m_root + QStringLiteral("Party")), QStringLiteral("portrait"));
    QDir().mkpath(m_root + QStringLiteral("Party/portrait"));
    EXPECT_EQ(SuggestedProfileSubfolder(settings, m_root + QStringLiteral("Party")), QString());

    const CopyOutcome outcome = RunCopyProfile(settings, m_root + QStringLiteral("Party/second"), quietHooks());
    EXPECT_TRUE(outcome.succeeded());
    // The result is the path of the copied settings file, not of its folder.
    EXPECT_EQ(outcome.resultPath, m_root + QStringLiteral("Party/second/settings.xml"));
    EXPECT_EQ(outcome.status, QStringLiteral("Profile copied."));
    EXPECT_EQ(readAll(outcome.resultPath), QByteArray("<quillon_ravaz/>"));
}

// The dialog's widgets are found by their numbers as object names: 1 is the Clone button, 1108
// shows the source, 1109 is the title, 1110 the description and 1111 the folder.
TEST_F(CopyWorkers, CloneDialogRefusesBadNamesWithTheirTextAndFocus)
{
    QList<CEventInfo> events{listedParty(), titled(QStringLiteral("Taken"), QStringLiteral("TakenFolder"))};
    // The dialog gets a pointer to the list, so the list is declared first and outlives it.
    CCloneEventDialog dialog(nullptr, &events, CCloneEventDialog::Clone);
    // Root and source are set before OnInitDialog(), which fills the fields and suggests the names
    // from them.
    dialog.SetDestinationRoot(m_root);
    dialog.SetSourceEvent(listedParty());
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Clone Event"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("Clone"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("1109"));
    auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("1111"));
    EXPECT_EQ(name->text(), QStringLiteral("Party (copy)"));
    EXPECT_EQ(folder->text(), QStringLiteral("Party (copy)"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1110"))->text(), QStringLiteral("Summer party"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1108"))->text(), QStringLiteral("Party"));

    struct Case
    {
        QString folder;
        QString title;
        QString message;
        QLineEdit* focus;
    };
    // Each row breaks one rule. Blanks at the ends do not count: "  " is empty and " Party " meets
    // the existing folder Party. Titles are compared without case, so "taken" collides with
    // "Taken", and the message names that event's folder.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("T"), QStringLiteral("Please enter the destination folder"), folder},
        {QStringLiteral("a:b"), QStringLiteral("T"),
         QStringLiteral("Destination folder can't contain any of the following characters:\n\\ / : * ? < > \" |"), folder},
        {QStringLiteral(" Party "), QStringLiteral("T"),
         QStringLiteral("Error: Destination folder already exists:\n") + m_root + QStringLiteral("Party"), folder},
        {QStringLiteral("New"), QStringLiteral(" "), QStringLiteral("Please enter the destination event title"), name},
        {QStringLiteral("New"), QStringLiteral("taken"),
         QStringLiteral("There is already an event with this title:\n") + m_root + QStringLiteral("TakenFolder"), name},
    };
    for (const Case& c : cases) {
        folder->setText(c.folder);
        name->setText(c.title);
        // Set before OnOK(), because the prompt comes up within that call.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        dialog.OnOK();
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + c.message);
        EXPECT_EQ(dialog.focusWidget(), c.focus) << c.message.toStdString();
        // A refusal happens before any work starts, so the fields stay open for another try.
        EXPECT_FALSE(dialog.IsWorking());
        EXPECT_TRUE(folder->isEnabled());
    }
    // Still only the fixture event: none of the refused attempts left a folder behind.
    EXPECT_EQ(treeOf(m_root), QStringList({QStringLiteral("Party"), QStringLiteral("Party/event_info.xml"),
                                           QStringLiteral("Party/profile1"), QStringLiteral("Party/profile1/landscape"),
                                           QStringLiteral("Party/profile1/landscape/settings.xml"),
                                           QStringLiteral("Party/profile1/portrait"),
                                           QStringLiteral("Party/profile1/portrait/settings.xml")}));
}

// Goes the whole way through the buttons, from the Clone click to the new event on disk.
TEST_F(CopyWorkers, ACloneThatRanToItsEndClosesWithOkAndItsNewEvent)
{
    QList<CEventInfo> events{listedParty()};
    CCloneEventDialog dialog(nullptr, &events, CCloneEventDialog::Clone);
    dialog.SetDestinationRoot(m_root);
    dialog.SetSourceEvent(listedParty());
    dialog.OnInitDialog();
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    // Checked right after the click: the fields are locked as soon as the copy starts, so the
    // names cannot change under it.
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("1111"))->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsFinished(); }));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("2"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Close"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1112"))->text(), QStringLiteral("Event cloned."));
    // After a successful run the same button reads "Close" and ends the dialog with Accepted,
    // without a question.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());

    const CEventInfo created = dialog.NewEvent();
    EXPECT_EQ(created.title, QStringLiteral("Party (copy)"));
    EXPECT_EQ(created.folderName, QStringLiteral("Party (copy)"));
    EXPECT_EQ(created.eventsRoot, m_root);
    // Read back from disk, so the title is checked in the file and not only in what the dialog
    // returns. The landscape and portrait folders of profile1 count as one profile.
    CEventInfo reloaded;
    reloaded.folderName = created.folderName;
    ASSERT_TRUE(reloaded.LoadEventInfo(m_root));
    EXPECT_EQ(reloaded.title, QStringLiteral("Party (copy)"));
    EXPECT_EQ(reloaded.profiles.size(), 1);
}

TEST_F(CopyWorkers, AFailedCloneEndsWithCancelAndOffersToRemoveThePartialCopy)
{
    writeFile(m_root + QStringLiteral("Party/event_info.xml"), "<quillon_ravaz>");
    // Each answer gets a dialog of its own: No keeps the partly copied folder, Yes deletes it, and
    // the dialog ends with Rejected both times.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QList<CEventInfo> events{listedParty()};
        CCloneEventDialog dialog(nullptr, &events, CCloneEventDialog::Clone);
        dialog.SetDestinationRoot(m_root);
        dialog.SetSourceEvent(listedParty());
        dialog.OnInitDialog();
        dialog.show();
        // Taken from the field because it differs by turn: the No of the first turn leaves "Party
        // (copy)" on disk, so the second turn is offered "Party (copy 2)".
        const QString folder = dialog.findChild<QLineEdit*>(QStringLiteral("1111"))->text();
        dialog.OnOK();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsFinished(); }));
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("1112"))->text().startsWith(u"Error cloning event:\n"));
        UserPrompts::setNextAnswer(answer);
        // The question about the partial folder comes when the dialog is closed, not when the
        // clone fails.
        dialog.reject();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(UserPrompts::lastMessage(),
                  QStringLiteral("Quillon Ruvaz Event Editor\nThe copy is not complete.\n\nDo you want to remove the "
                                 "partly copied folder?\n")
                      + m_root + folder);
        EXPECT_EQ(QFileInfo::exists(m_root + folder), answer == QMessageBox::No);
    }
}

// The job copies nothing: it waits to be released and then reports whether it was aborted, so the
// test decides when the worker ends.
TEST_F(CopyWorkers, CancelDuringTheCopyAsksAndAbortsOnlyOnYes)
{
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        const QString partial = m_root + QStringLiteral("Partial");
        ASSERT_TRUE(QDir().mkpath(partial));
        TestCopyDialog dialog;
        dialog.show();
        std::promise<void> release;
        // A shared_future can be copied along with the lambda, which a plain future cannot.
        std::shared_future<void> released = release.get_future().share();
        dialog.StartCopy([released, partial](const CopyHooks& hooks) {
            released.wait();
            CopyOutcome outcome;
            // Asked only after the release, so it reflects the answer given to the prompt.
            outcome.aborted = hooks.aborted();
            outcome.createdFolder = partial;
            return outcome;
        });
        UserPrompts::setNextAnswer(answer);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nAbort this?"));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog never ends while its worker runs";
        // Queued before the release, since the offer to remove the folder may come as soon as the
        // aborted worker ends. The No turn asks nothing more, and the reset at the end of the loop
        // clears the unused answer.
        UserPrompts::setNextAnswer(QMessageBox::Yes);
        release.set_value();
        if (answer == QMessageBox::No) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsFinished(); }));
            EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Close"));
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(QFileInfo::exists(partial));
        } else {
            // After an abort the dialog closes by itself when the worker has ended; no second
            // click is needed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            EXPECT_FALSE(QFileInfo::exists(partial)) << "removed after the offer";
        }
        UserPrompts::reset();
    }
}

TEST_F(CopyWorkers, CopyProfileDialogRefusesATakenSubfolderAndCopiesIntoANewOne)
{
    const QString settings = m_elsewhere + QStringLiteral("profile1/settings.xml");
    writeFile(settings, "<quillon_ravaz><photo_settings/></quillon_ravaz>");
    writeFile(m_elsewhere + QStringLiteral("profile1/ready.png"), "png");
    writeFile(m_elsewhere + QStringLiteral("profile1/sub/skip.png"), "png");
    // A hidden folder in the event, which the list of subfolders in the refusal text must leave
    // out.
    QDir().mkpath(m_root + QStringLiteral("Party/.hidden"));
    CCopyProfileDlg dialog(nullptr);
    dialog.SetSourceSettingsPath(settings);
    dialog.SetDestinationEventFolder(m_root + QStringLiteral("Party"));
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1223"))->text(),
              QStringLiteral("Copy profile: elsewhere/profile1/settings.xml\nto: events/Party"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("1106"));
    // The source folder's name would be the suggestion, but Party already has a profile1, so the
    // field starts empty.
    EXPECT_EQ(name->text(), QString()) << "profile1 exists in the event";

    UserPrompts::setNextAnswer(QMessageBox::Ok);
    name->setText(QStringLiteral("profile1"));
    dialog.OnCopy();
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nERROR: Destination subfolder 'profile1'already exists\n\nThe "
                             "event folder already contains the folowing subfolders:\nprofile1"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    name->setText(QStringLiteral("a|b"));
    dialog.OnCopy();
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nDestination subfolder can't contain any of the following "
                             "characters:\n\\ / : * ? < > \" |"));
    EXPECT_EQ(dialog.focusWidget(), name);

    // The blanks are cut off, so the new folder is profile2.
    name->setText(QStringLiteral(" profile2 "));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1016")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsFinished(); }));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1112"))->text(), QStringLiteral("Profile copied."));
    // Closing after a finished copy counts as success, even by way of reject().
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultPath(), m_root + QStringLiteral("Party/profile2/settings.xml"));
    // Only the files directly in the profile folder were copied; sub/skip.png stayed behind.
    EXPECT_EQ(treeOf(m_root + QStringLiteral("Party/profile2")),
              QStringList({QStringLiteral("ready.png"), QStringLiteral("settings.xml")}));
}
