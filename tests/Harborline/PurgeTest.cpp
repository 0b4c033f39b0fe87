/*
 * Runs the file purge on real folders below a temporary directory and checks what is gone and what
 * is left. The direct tests call the purge for files and then the one for empty folders, handing
 * the first a time limit in seconds. As a file's birth time cannot be set back, most tests move
 * the purge's time forward instead of ageing the files. A table covers which base folders are
 * refused. The last tests run the whole purge thread with a fixed clock and short waits, and
 * follow it through its status texts and log lines.
 */
#include "purge/FilePurge.h"

#include "Polling.h"
#include "Printers.h"
#include "Recording.h"
#include "TestEnvironment.h"
#include "core/HubState.h"
#include "platform/KnownFolders.h"
#include "purge/FileTimes.h"
#include "purge/PurgeBaseFolder.h"
#include "purge/PurgeStatusLine.h"
#include "purge/PurgeThread.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Times in these tests are seconds since the epoch.
constexpr qint64 kHour = 3600;

// The time is set after the file is closed, because writing would move the last write time to now
// again. The birth time stays at the moment of creation. A failed ASSERT leaves this helper only,
// not the calling test.
void writeFile(const QString& path, qint64 modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    file.close();
    const struct timespec times[2] = {{modified, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Gives a new file a last write time in 1970 and compares. If the creation time reads back equal
// to it, the file system has no birth time of its own to offer.
bool birthTimesKept(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const QString probe = folder + QStringLiteral("/probe.bin");
    writeFile(probe, 1000);
    const auto times = ReadEntryTimes(fd, "probe.bin");
    ::close(fd);
    QFile::remove(probe);
    return times && times->created != times->modified;
}

// Every entry below a folder, links not followed, with what a purge could change.
std::map<QString, QString> snapshot(const QString& folder)
{
    std::map<QString, QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a link itself, so replacing or removing the link would show instead of a
        // change in its target.
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        // Deletion shows as a missing path; mode, size and last write time show changes to what
        // stays. Access time is left out, since reading alone may change it.
        entries[path] = QStringLiteral("%1 %2 %3").arg(status.st_mode).arg(status.st_size).arg(status.st_mtim.tv_sec);
    }
    return entries;
}

// The purge is told to go on each time it asks, and runs without pauses. The log is declared
// before the purge, so it exists before and after the callback that adds to it.
struct PurgeRun
{
    RecordedList<QString> log;
    FilePurge purge{[] { return true; }, [this](const QString& line) { log.add(line); }};

    PurgeRun() { purge.setEntryPause(std::chrono::microseconds(0)); }
};

class PurgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // The base and the outside folder are neighbours below one root, so a link can lead out of
        // the base while both are still removed with the root.
        m_base = m_root.filePath(QStringLiteral("downloads"));
        m_outside = m_root.filePath(QStringLiteral("outside"));
        QDir().mkpath(m_base);
        QDir().mkpath(m_outside);
        // Read before a test makes its files, whose birth times may lie a little later. The limits
        // below add 5 or 10 seconds for that.
        m_created = std::time(nullptr);
    }

    QString base(const QString& relative) const { return m_base + u'/' + relative; }

    QTemporaryDir m_root;
    QString m_base;
    QString m_outside;
    qint64 m_created = 0; // the files' birth time, give or take a second
};

} // namespace

TEST_F(PurgeTest, DeletesOnlyOldFilesOfTheHubsKindsInsideTheBase)
{
    // The purge runs 25 hours after the files were made, with the default age of 24 hours.
    const qint64 limit = m_created + kHour + 5;
    const qint64 old = m_created;             // 25 hours before the purge
    const qint64 recent = m_created + 2 * kHour; // 23 hours before

    struct Case
    {
        const char* path;
        qint64 modified;
        bool deleted;
    };
    // Six endings are purged in either case; png, mov and a file merely named "jpg" are not. A
    // folder named Events or Themes, in any case and at any depth, protects what lies below it, as
    // in "iPad 2/eVeNtS/deep".
    const Case cases[] = {
        {"iPad 1/IMG_1.jpg", old, true},
        {"iPad 1/IMG_1.JPG.xml", old, true},
        {"iPad 1/anim.GIF", old, true},
        {"iPad 1/clip.mp4", old, true},
        {"iPad 1/status.log", old, true},
        {"iPad 1/notes.TXT", old, true},
        {"iPad 1/IMG_2.jpg", recent, false},
        {"iPad 1/IMG_3.png", old, false},
        {"iPad 1/clip.mov", old, false},
        {"iPad 1/jpg", old, false},
        {"Events/party/settings.xml", old, false},
        {"iPad 2/eVeNtS/deep/IMG.jpg", old, false},
        {"iPad 2/sub/THEMES/t.xml", old, false},
        {"iPad 2/sub/kept.jpg", recent, false},
    };
    for (const Case& c : cases)
        writeFile(base(QString::fromUtf8(c.path)), c.modified);

    // Read-only files are left alone and not reported.
    writeFile(base(QStringLiteral("iPad 1/locked.jpg")), old);
    // On Unix, deleting a file needs write permission on its folder, not on the file, so the
    // system would not stop this deletion. The purge has to look at the file's own mode.
    QFile::setPermissions(base(QStringLiteral("iPad 1/locked.jpg")), QFile::ReadOwner);

    // What lies outside the base, reached through links and a pipe with a purged name.
    writeFile(m_outside + QStringLiteral("/victim.jpg"), old);
    writeFile(m_outside + QStringLiteral("/folder/inner.xml"), old);
    ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/victim.jpg"), base(QStringLiteral("iPad 1/link.jpg"))));
    ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/folder"), base(QStringLiteral("iPad 1/linked folder"))));
    ASSERT_TRUE(QFile::link(m_outside, base(QStringLiteral("outside.xml"))));
    // A pipe has the right ending and is not a regular file, so the name alone must not decide.
    ASSERT_EQ(::mkfifo(QFile::encodeName(base(QStringLiteral("iPad 1/pipe.jpg"))).constData(), 0644), 0);
    const auto outsideBefore = snapshot(m_outside);

    PurgeRun run;
    // Six is the number of rows marked as deleted; the locked file, the links and the pipe must
    // not be counted.
    EXPECT_EQ(run.purge.PurgeOldFiles(m_base, limit), 6);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(base(QString::fromUtf8(c.path))), !c.deleted) << c.path;
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("iPad 1/locked.jpg"))));
    // Asks about the link itself. A plain exists() follows the link and would say nothing of the
    // link being replaced by a file.
    EXPECT_TRUE(QFileInfo(base(QStringLiteral("iPad 1/link.jpg"))).isSymLink());
    EXPECT_TRUE(QFileInfo(base(QStringLiteral("iPad 1/linked folder"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("iPad 1/pipe.jpg"))));
    EXPECT_EQ(run.log.size(), 0) << run.log.values().join(u'\n').toStdString();

    // Emptying folders walks the tree again, so it too could follow a link outside. The comparison
    // covers both passes.
    run.purge.PurgeEmptyFolders(m_base);
    EXPECT_EQ(snapshot(m_outside), outsideBefore);
}

TEST_F(PurgeTest, AFileCopiedInRecentlyStaysWhateverItsLastWriteTime)
{
    if (!birthTimesKept(m_base))
        GTEST_SKIP() << "the file system of the temporary folder keeps no birth times";
    writeFile(base(QStringLiteral("iPad/copied.jpg")), m_created - 100 * kHour);
    PurgeRun run;
    // The last write is 100 hours old and the limit one hour ago, so by that time alone the file
    // would go. Its creation just now has to keep it.
    EXPECT_EQ(run.purge.PurgeOldFiles(m_base, m_created - kHour), 0);
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("iPad/copied.jpg"))));
}

TEST_F(PurgeTest, FoldersLeftEmptyGoInTheSameRunUpToTheBase)
{
    writeFile(base(QStringLiteral("iPad 1/a/IMG.jpg")), m_created);
    writeFile(base(QStringLiteral("iPad 2/IMG.jpg")), m_created);
    QDir().mkpath(base(QStringLiteral("empty/empty too")));

    PurgeRun run;
    EXPECT_EQ(run.purge.PurgeOldFiles(m_base, m_created + 10), 2);
    // iPad 1/a, iPad 1, iPad 2, empty too, empty and the base itself.
    EXPECT_EQ(run.purge.PurgeEmptyFolders(m_base), 6);
    EXPECT_FALSE(QFileInfo::exists(m_base));
}

TEST_F(PurgeTest, FoldersWithAnythingLeftInThemStay)
{
    struct Case
    {
        const char* kept;     // an entry that keeps its folder
        const char* folder;   // the folder that must stay
    };
    const Case cases[] = {
        {"t1/photo.png", "t1"},
        {"t2/deeper/photo.png", "t2/deeper"},
        {"t3/Themes/theme.xml", "t3/Themes"},
    };
    for (const Case& c : cases)
        writeFile(base(QString::fromUtf8(c.kept)), m_created);
    QDir().mkpath(base(QStringLiteral("t4")));
    // The link is the only entry in t4 and leads to an empty folder. It must count as content and
    // not be looked through.
    ASSERT_TRUE(QFile::link(m_outside, base(QStringLiteral("t4/link"))));
    QDir().mkpath(base(QStringLiteral("t5/locked")));
    // This folder is empty, so it is the missing write permission that has to keep it.
    QFile::setPermissions(base(QStringLiteral("t5/locked")), QFile::ReadOwner | QFile::ExeOwner);
    QDir().mkpath(base(QStringLiteral("gone")));

    PurgeRun run;
    run.purge.PurgeEmptyFolders(m_base);
    for (const Case& c : cases)
        EXPECT_TRUE(QFileInfo::exists(base(QString::fromUtf8(c.kept)))) << c.kept;
    EXPECT_TRUE(QFileInfo(base(QStringLiteral("t4/link"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("t5/locked"))));
    // The control: an ordinary empty folder does go, so the others did not stay merely because
    // nothing ran.
    EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("gone"))));
    EXPECT_TRUE(QFileInfo::exists(m_base));
    QFile::setPermissions(base(QStringLiteral("t5/locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PurgeTest, StopsWithinOneEntryAndRemovesNoFolderOnceToldToStop)
{
    for (int i = 0; i < 20; ++i)
        writeFile(base(QStringLiteral("iPad/IMG_%1.jpg").arg(i)), m_created);
    int asked = 0;
    // Says yes to the first five questions and no from then on.
    FilePurge purge([&asked] { return ++asked <= 5; }, [](const QString&) {});
    purge.setEntryPause(std::chrono::microseconds(0));
    // Only an upper limit, as the test does not fix what each question is asked for. At least 15
    // of the 20 files remain.
    EXPECT_LE(purge.PurgeOldFiles(m_base, m_created + 10), 5);
    asked = 0;
    EXPECT_EQ(purge.PurgeEmptyFolders(m_base), 0);
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("iPad"))));
}

TEST(PurgeBaseFolderTest, RefusesFoldersThatWouldDeleteTheUsersFiles)
{
    QTemporaryDir temporary;
    const QString documents = KnownFolders::documents();
    const QString home = KnownFolders::profile();
    QDir().mkpath(documents);
    // The link has a harmless path of its own, so the check must follow it to see that it ends in
    // the home folder.
    const QString linkToHome = temporary.filePath(QStringLiteral("home link"));
    ASSERT_TRUE(QFile::link(home, linkToHome));

    struct Case
    {
        QString folder;
        const char* refusal; // part of the message, or nullptr when the folder may be purged
    };
    // Paths are judged by where they lead: "/tmp/.." is the root, and "documents/sub/.." is the
    // documents folder even though sub is never made here. Blanks alone count as empty. A folder
    // further down inside documents is allowed.
    const Case cases[] = {
        {QString(), "Please enter the base folder"},
        {QStringLiteral("   "), "Please enter the base folder"},
        {QStringLiteral("downloads"), "must be a full path"},
        {QStringLiteral("./downloads"), "must be a full path"},
        {QStringLiteral("/"), "root folder"},
        {QStringLiteral("//"), "root folder"},
        {QStringLiteral("/tmp/.."), "root folder"},
        {home, "home or documents"},
        {home + u'/', "home or documents"},
        {documents, "home or documents"},
        {documents + QStringLiteral("/sub/.."), "home or documents"},
        {linkToHome, "home or documents"},
        {documents + QStringLiteral("/Quillon Ruvaz for iPad/downloads"), nullptr},
        {temporary.path(), nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> refusal = PurgeBaseFolderRefusal(c.folder);
        if (c.refusal) {
            // ASSERT rather than EXPECT, because the next line reads the message and there must be
            // one.
            ASSERT_TRUE(refusal) << c.folder.toStdString();
            EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
        } else {
            EXPECT_FALSE(refusal) << c.folder.toStdString() << ": " << refusal.value_or(QString()).toStdString();
        }
    }
}

namespace {

// Starts the purge thread with settings of the test's choice and collects what it reports. The
// shared state and status are handed to the thread, and the destructor stops it before they go.
struct PurgeThreadRun
{
    std::shared_ptr<HubState> state = std::make_shared<HubState>();
    std::shared_ptr<PurgeStatusLine> status = std::make_shared<PurgeStatusLine>();
    RecordedList<QString> statusTexts;
    PurgePacing pacing;
    std::thread thread;

    explicit PurgeThreadRun(const QDateTime& now)
    {
        // With a direct connection the lambda runs in the thread that emits, at that moment. No
        // event loop is needed to deliver the texts, and they arrive in the order they were sent.
        QObject::connect(status.get(), &PurgeStatusLine::changed, status.get(),
                         [this](const QString& text) { statusTexts.add(text); }, Qt::DirectConnection);
        // Ten-millisecond steps with a count of one keep the waits short enough to poll for.
        pacing.step = std::chrono::milliseconds(10);
        pacing.startSteps = 1;
        pacing.idleSteps = 1;
        pacing.entryPause = std::chrono::microseconds(0);
        // A fixed clock lets freshly made files look old without touching their times.
        pacing.now = [now] { return now; };
    }

    // Settings and the running flag are set before the thread exists, so its first look finds
    // both.
    void start(const HubSettings& settings)
    {
        state->SetSettings(settings);
        state->SetRunning(true);
        thread = std::thread([this] { PurgeThread(state, status, pacing); });
    }

    // Also runs when an ASSERT leaves the test early. The flag must be cleared before join, or the
    // wait would not end; destroying a thread that is still joinable would end the program. If
    // start was not called there is nothing to join.
    ~PurgeThreadRun()
    {
        state->SetRunning(false);
        if (thread.joinable())
            thread.join();
    }

    // Takes the lines out of the state, so a second call returns just what was logged since; a
    // caller who polls has to collect them. The time stamp cut off is 6 + 1 + 6 digits and space,
    // plus a colon and a space: 15 characters.
    QStringList logTexts() const
    {
        QStringList texts;
        for (const QString& line : state->TakeLogLines())
            texts.append(line.mid(15)); // after "yymmdd HHMMSS: "
        return texts;
    }
};

} // namespace

TEST_F(PurgeTest, ThreadPurgesTheExpandedBaseAndLogsWhatItRemoved)
{
    writeFile(base(QStringLiteral("iPad/IMG_1.jpg")), m_created);
    writeFile(base(QStringLiteral("iPad/IMG_1.xml")), m_created);
    writeFile(base(QStringLiteral("keep/photo.png")), m_created);

    PurgeThreadRun run(QDateTime::fromSecsSinceEpoch(m_created + 25 * kHour + 5));
    HubSettings settings;
    settings.purgeFiles = true;
    // The setting is given with backslashes, while the expected texts show the base with slashes,
    // so the thread has to convert it.
    settings.purgeBaseDir = QDir::toNativeSeparators(m_base).replace(u'/', u'\\');
    run.start(settings);

    // The fourth text is the empty one that follows the folder purge, so both removals and their
    // log lines are done by then.
    ASSERT_TRUE(pollUntil([&] { return run.statusTexts.size() >= 4; }));
    EXPECT_FALSE(QFileInfo::exists(base(QStringLiteral("iPad"))));
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("keep/photo.png"))));
    const QStringList expected{QString(), QStringLiteral("Purging file in: ") + m_base,
                               QStringLiteral("Purging empty folders: ") + m_base, QString()};
    EXPECT_EQ(run.statusTexts.values(), expected);
    // The xml goes with the jpg, and iPad is then empty. The png keeps its folder and so the base,
    // which leaves one folder to count.
    EXPECT_EQ(run.logTexts(), (QStringList{QStringLiteral("Purged 2 files in ") + m_base,
                                           QStringLiteral("Purged 1 folders in ") + m_base}));
}

TEST_F(PurgeTest, ThreadRefusesABaseFolderThatMayNotBePurgedAndSaysSoOnce)
{
    // A txt file is of a purged kind, and the clock stands 1000 hours later, so only the refusal
    // of the folder protects it.
    writeFile(KnownFolders::documents() + QStringLiteral("/precious.txt"), m_created);
    writeFile(base(QStringLiteral("iPad/IMG.jpg")), m_created);
    PurgeThreadRun run(QDateTime::fromSecsSinceEpoch(m_created + 1000 * kHour));
    HubSettings settings;
    settings.purgeFiles = true;
    settings.purgeBaseDir = QStringLiteral("{documents}");
    run.start(settings);

    QStringList lines;
    // Collected with +=, because each call takes the lines away and a later one would not see them
    // again.
    ASSERT_TRUE(pollUntil([&] {
        lines += run.logTexts();
        return !lines.isEmpty();
    }));
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("File purge not run: "))) << lines.value(0).toStdString();
    EXPECT_TRUE(QFileInfo::exists(KnownFolders::documents() + QStringLiteral("/precious.txt")));
    // Just the first empty text: a refused folder must not be announced as being purged.
    EXPECT_EQ(run.statusTexts.values(), QStringList{QString()});

    // Once the setting is mended the next round purges, and the refusal was not repeated meanwhile.
    settings.purgeBaseDir = m_base;
    run.state->SetSettings(settings);
    // The base disappearing shows that the folders were removed, but the log line may come a
    // moment later, so that is polled for separately.
    ASSERT_TRUE(pollUntil([&] { return !QFileInfo::exists(m_base); }));
    ASSERT_TRUE(pollUntil([&] {
        lines += run.logTexts();
        return lines.size() >= 3;
    }));
    // Skips the refusal at the front. Had it been repeated in a later round, it would stand here
    // before the purge lines. The two folders are iPad and the base itself.
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("Purged 1 files in ") + m_base,
                                         QStringLiteral("Purged 2 folders in ") + m_base}));
    EXPECT_TRUE(QFileInfo::exists(KnownFolders::documents() + QStringLiteral("/precious.txt")));
}
