/*
 * Checks a folder handle that keeps file access below a chosen root. A test opens the root, walks
 * down with below(), which can create missing levels, and then reads, moves a file in or removes
 * the levels it made. The cases cover symbolic links and odd level names, clean-up after a failed
 * store, and names or paths that are too long. Each test works in a freshly emptied folder of its
 * own.
 */
#include "fs/ConfinedFolder.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace {

// Removes what an earlier run left behind, since the tests check for files and folders that must
// not exist.
QString freshFolder(const QString& name)
{
    const QString folder = TestEnvironment::home() + u'/' + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Reports success only if the file opens and takes all the bytes. The destructor closes it before
// the caller goes on.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ConfinedFolderTest, LinksBelowTheRootAreRefusedAndLinksAboveItFollowed)
{
    const QString base = freshFolder(QStringLiteral("confined-links"));
    const QString outside = freshFolder(QStringLiteral("confined-outside"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/real/inner")));
    // QFile::link takes the target first and the new link second, so "escape" points out of the
    // root, while "alias" on the next line points to a folder inside it.
    ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/real/escape")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/real"), base + QStringLiteral("/alias")));
    ASSERT_TRUE(writeFile(base + QStringLiteral("/real/file"), "x"));

    struct Row {
        QStringList levels;
        bool opens;
    };
    // Any link among the levels is refused, even "alias", whose target lies inside the root. A
    // level must also be one plain name of a folder: a file, "..", a name with a slash and an
    // empty name all fail.
    const Row rows[] = {
        {{QStringLiteral("real"), QStringLiteral("inner")}, true},
        {{QStringLiteral("real"), QStringLiteral("escape")}, false},
        {{QStringLiteral("real"), QStringLiteral("escape"), QStringLiteral("new")}, false},
        {{QStringLiteral("alias"), QStringLiteral("inner")}, false},
        {{QStringLiteral("real"), QStringLiteral("file")}, false},
        {{QStringLiteral("real"), QStringLiteral("..")}, false},
        {{QStringLiteral("a/b")}, false},
        {{QString()}, false},
    };
    const ConfinedFolder root = ConfinedFolder::openRoot(base, false);
    ASSERT_TRUE(root.isOpen());
    for (const Row& row : rows) {
        // Creation is switched on, so following "escape" in the third row would make "new" in the
        // outside folder. The check after the loop shows that it stayed empty.
        const ConfinedFolder folder = root.below(row.levels, true);
        EXPECT_EQ(folder.isOpen(), row.opens) << row.levels.join(u'|').toStdString();
    }
    EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // The root itself may be reached through a link: it is the operator's folder.
    const ConfinedFolder throughLink = ConfinedFolder::openRoot(base + QStringLiteral("/alias"), false);
    ASSERT_TRUE(throughLink.isOpen());
    EXPECT_TRUE(throughLink.below({QStringLiteral("inner")}, false).isOpen());
    // The rule holds for the last name too: opening a link for reading gives -1 instead of a
    // descriptor.
    EXPECT_EQ(root.below({QStringLiteral("real")}, false).openForReading(QStringLiteral("escape")), -1);
}

TEST(ConfinedFolderTest, FailedStoreRemovesOnlyTheEmptyLevelsItMade)
{
    const QString base = freshFolder(QStringLiteral("confined-made"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/kept")));
    const ConfinedFolder root = ConfinedFolder::openRoot(base, false);

    // "kept" exists already, so only new1 and new2 count as made by this handle.
    ConfinedFolder made = root.below({QStringLiteral("kept"), QStringLiteral("new1"), QStringLiteral("new2")}, true);
    ASSERT_TRUE(made.isOpen());
    EXPECT_EQ(made.path(), base + QStringLiteral("/kept/new1/new2"));
    EXPECT_EQ(made.moveFileIn(base + QStringLiteral("/no-such-file"), QStringLiteral("x.jpg")),
              ConfinedFolder::Move::NotCreated);
    // Both new levels are empty and go, "kept" stays although it is empty as well, and the handle
    // is closed afterwards.
    made.removeCreatedFolders();
    EXPECT_FALSE(made.isOpen());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/kept/new1")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/kept")).isDir());

    // A level that another store filled in the meantime stays, and so does every level above it.
    ConfinedFolder shared = root.below({QStringLiteral("s1"), QStringLiteral("s2")}, true);
    ASSERT_TRUE(writeFile(base + QStringLiteral("/s1/other.jpg"), "other"));
    shared.removeCreatedFolders();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/s1/s2")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/s1/other.jpg")));
}

TEST(ConfinedFolderTest, MovedFileReplacesTheOldOneAndLengthsAreCheckedFirst)
{
    const QString base = freshFolder(QStringLiteral("confined-move"));
    const QString source = TestEnvironment::home() + QStringLiteral("/confined-source.part");
    ASSERT_TRUE(writeFile(source, "new bytes"));
    ASSERT_TRUE(writeFile(base + QStringLiteral("/photo.jpg"), "old"));
    const ConfinedFolder root = ConfinedFolder::openRoot(base, false);
    // The move consumes the source file and overwrites an existing file of the same name.
    EXPECT_EQ(root.moveFileIn(source, QStringLiteral("photo.jpg")), ConfinedFolder::Move::Done);
    EXPECT_FALSE(QFileInfo::exists(source));
    QFile stored(base + QStringLiteral("/photo.jpg"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "new bytes");

    const QString longest(NAME_MAX, u'n');
    // NAME_MAX itself is still allowed, for a level as well as for the file name; one character
    // more is refused for either.
    EXPECT_TRUE(ConfinedFolder::fits(base, {longest}, longest));
    EXPECT_FALSE(ConfinedFolder::fits(base, {longest + u'n'}));
    EXPECT_FALSE(ConfinedFolder::fits(base, {}, longest + u'n'));
    // Bytes count, not characters.
    EXPECT_FALSE(ConfinedFolder::fits(base, {QString(NAME_MAX / 2 + 1, QChar(0x00E9))}));
    QStringList deep;
    // Each level costs two bytes, a slash and a letter, so the levels alone use up PATH_MAX before
    // the base path is added.
    for (int i = 0; i < PATH_MAX / 2; ++i)
        deep.append(QStringLiteral("d"));
    EXPECT_FALSE(ConfinedFolder::fits(base, deep));
    // The length is checked before the first level is created, so a refused path leaves no partial
    // chain of folders behind.
    EXPECT_FALSE(root.below(deep, true).isOpen());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/d")));
}
