/*
 * Runs CreateDirectoryPath against the real file system below the test home folder and checks both
 * its return value and what then exists on disk. One test builds nested levels, one lets eight
 * threads build the same path together, and one passes input that has to be refused. The tests use
 * separate subfolders, so their order does not matter.
 */
#include "fs/DirectoryPath.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>
#include <vector>

TEST(DirectoryPath, CreatesMissingLevels)
{
    const QString base = TestEnvironment::home() + QStringLiteral("/dirs");
    EXPECT_TRUE(CreateDirectoryPath(base + QStringLiteral("/one/two")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/one/two")).isDir());
    // Backslashes count as separators and a trailing one adds no level, so this creates
    // three/four.
    EXPECT_TRUE(CreateDirectoryPath(base + QStringLiteral("\\three\\four\\")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/three/four")).isDir());
    EXPECT_TRUE(CreateDirectoryPath(base + QStringLiteral("/one/two")));
    // The root already exists, which is success just like the repeated call above.
    EXPECT_TRUE(CreateDirectoryPath(QStringLiteral("/")));
}

TEST(DirectoryPath, ThreadsCreatingTheSamePathAllSucceed)
{
    const QString base = TestEnvironment::home() + QStringLiteral("/race");
    for (int round = 0; round < 20; ++round) {
        // A new number per round means that all five levels, such as 7/a/b/c/d, are still missing
        // when the threads start.
        const QString path = base + QStringLiteral("/%1/a/b/c/d").arg(round);
        std::atomic<int> created{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&] { created += CreateDirectoryPath(path) ? 1 : 0; });
        for (std::thread& thread : threads)
            thread.join();
        // A thread that finds a level already made by another one must still return true, so the
        // sum has to be eight.
        EXPECT_EQ(created, 8) << round;
    }
}

TEST(DirectoryPath, RefusesFilesRelativeAndNetworkPaths)
{
    const QString base = TestEnvironment::home() + QStringLiteral("/refuse");
    QDir().mkpath(base);
    QFile file(base + QStringLiteral("/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(CreateDirectoryPath(base + QStringLiteral("/file")));
    EXPECT_FALSE(CreateDirectoryPath(base + QStringLiteral("/file/below")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/file/below")));

    // A relative path would be resolved against the current folder, so a temp folder created by
    // mistake would show up under base.
    QDir::setCurrent(base);
    EXPECT_FALSE(CreateDirectoryPath(QStringLiteral("temp/x")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/temp")));
    EXPECT_FALSE(CreateDirectoryPath(QStringLiteral("\\\\server")));
    EXPECT_FALSE(CreateDirectoryPath(QString()));
}
