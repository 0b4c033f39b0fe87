/*
 * Checks that ResolveSafePath joins a relative path to a root folder, or returns an empty optional
 * when the path is malformed or could lead out of that root. The first test judges the text of the
 * path through a table of inputs; the second puts a real symbolic link on disk, so the outcome
 * depends on the file system too.
 */
#include "fs/SafePath.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(SafePath, AcceptsAndRefuses)
{
    const QString root = TestEnvironment::home() + QStringLiteral("/downloads");
    QDir().mkpath(root);
    struct Case {
        const char* input;
        const char* expected; // below root, or nullptr for refused
    };
    // Backslashes count as separators and '.' parts vanish, so "./a/./b.xml" becomes "/a/b.xml". A
    // '..' part refuses the path even where it would stay below the root, as in "a\\..\\b".
    const Case cases[] = {
        {"photo.jpg", "/photo.jpg"},
        {"iPad 1\\2024\\IMG_1.jpg", "/iPad 1/2024/IMG_1.jpg"},
        {"./a/./b.xml", "/a/b.xml"},
        {"..", nullptr},
        {"a/../../b", nullptr},
        {"a\\..\\b", nullptr},
        {"/etc/passwd", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"C:\\Users\\x.jpg", nullptr},
        {"c:x.jpg", nullptr},
        {"a//b", nullptr},
        {"a/b/", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/\tb", nullptr},
        {"a\nb.jpg", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::optional<QString> result = ResolveSafePath(root, QString::fromUtf8(c.input));
        if (c.expected)
            EXPECT_EQ(result, root + QString::fromUtf8(c.expected));
        else
            EXPECT_FALSE(result.has_value()) << result->toStdString();
    }
    EXPECT_FALSE(ResolveSafePath(QString(), QStringLiteral("a")).has_value());
}

TEST(SafePath, RefusesSymbolicLinkOutOfRoot)
{
    const QString root = TestEnvironment::home() + QStringLiteral("/linkroot");
    QDir().mkpath(root + QStringLiteral("/inside"));
    ASSERT_TRUE(QFile::link(QDir::tempPath(), root + QStringLiteral("/escape")));
    EXPECT_FALSE(ResolveSafePath(root, QStringLiteral("escape/file.txt")).has_value());
    // The last two parts do not exist yet: a target still to be created must resolve as well.
    EXPECT_EQ(ResolveSafePath(root, QStringLiteral("inside/new/file.txt")),
              root + QStringLiteral("/inside/new/file.txt"));
}
