/*
 * Checks that running editor copies can be counted through lock files in a folder. Each
 * EditorInstanceLock keeps one *.lock file there while it lives and carries a flag for an open
 * events file; CountWithEventsOpen() counts the live locks whose flag is set. The tests use
 * separate folders under the test home, so their counts do not mix.
 */
#include "sync/EditorInstanceLock.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace {

QString lockFolder(const char* name)
{
    return TestEnvironment::home() + QStringLiteral("/locks/") + QString::fromUtf8(name);
}

QStringList lockFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
}

TEST(SyncEditorLockTest, RunningCopiesWithAnEventsFileOpenAreCounted)
{
    const QString folder = lockFolder("count");
    auto first = std::make_unique<EditorInstanceLock>(folder);
    auto second = std::make_unique<EditorInstanceLock>(folder);
    ASSERT_TRUE(first->IsHeld());
    ASSERT_TRUE(second->IsHeld());
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 0);
    first->SetEventsFileOpen(true);
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 1);
    second->SetEventsFileOpen(true);
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 2);
    first->SetEventsFileOpen(false);
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 1);
    // Clearing the flag does not give up the lock: both files stay although only one copy is
    // counted.
    EXPECT_EQ(lockFiles(folder).size(), 2);

    // Destroying a lock takes its file away as well. The copy left has its flag cleared, so the
    // count drops from 1 to 0.
    second.reset();
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 0);
    EXPECT_EQ(lockFiles(folder).size(), 1);
}

TEST(SyncEditorLockTest, AFileLeftByACopyThatEndedIsNotCountedAndIsRemoved)
{
    const QString folder = lockFolder("stale");
    QDir().mkpath(folder);
    // The file exists but no lock object holds it, which is how it differs from the one made by
    // running below.
    QFile left(folder + QStringLiteral("/editor-abc123.lock"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("1");
    left.close();

    EditorInstanceLock running(folder);
    running.SetEventsFileOpen(true);
    EXPECT_EQ(EditorInstanceLock::CountWithEventsOpen(folder), 1);
    EXPECT_FALSE(QFile::exists(left.fileName()));
}

TEST(SyncEditorLockTest, TheDefaultFolderIsTheUsersOwn)
{
    EXPECT_TRUE(EditorInstanceLock::DefaultFolder().startsWith(TestEnvironment::home()));
    // Built without a folder, the lock must land in DefaultFolder(), where the single file is then
    // found.
    EditorInstanceLock running;
    EXPECT_TRUE(running.IsHeld());
    EXPECT_EQ(lockFiles(EditorInstanceLock::DefaultFolder()).size(), 1);
}

} // namespace
