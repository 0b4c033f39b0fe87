/*
 * Checks how a download folder template is split into a root that is the same for all tablets and
 * a part below it that depends on the tablet or file. Each row is split with SplitDownloadPath,
 * then joined again and compared with ExpandDownloadPath, so the two functions must agree.
 */
#include "link/DownloadPath.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(DownloadPathTest, RootEndsBeforeTheFirstLevelWithATabletText)
{
    const QString documents = TestEnvironment::home() + QStringLiteral("/Documents");
    struct Row {
        QString downloadDir;
        QString root;
        QString below;
    };
    // A level counts as a whole: "by-id-{ipadId}" goes below the root, fixed text included.
    // Without a placeholder everything is root, and a relative template starts at the current
    // folder.
    const Row rows[] = {
        {QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads\\{iPadName}"),
         documents + QStringLiteral("/Quillon Ruvaz for iPad/downloads"), QStringLiteral("Tab_1/")},
        {QStringLiteral("{documents}/dl/by-id-{ipadId}/{ipadName}"), documents + QStringLiteral("/dl"),
         QStringLiteral("by-id-ID 7/Tab_1/")},
        {QStringLiteral("{documents}/dl/{path}"), documents + QStringLiteral("/dl"), QStringLiteral("a_b.jpg/")},
        {QStringLiteral("{documents}/all"), documents + QStringLiteral("/all"), QString()},
        {QStringLiteral("/{iPadName}/x"), QStringLiteral("/"), QStringLiteral("Tab_1/x/")},
        {QStringLiteral("rel/{iPadName}"), QDir::currentPath() + QStringLiteral("/rel"), QStringLiteral("Tab_1/")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.downloadDir.toStdString());
        const QString name = QStringLiteral("Tab|1");
        const QString id = QStringLiteral("ID 7");
        const QString path = QStringLiteral("a/b.jpg");
        const DownloadFolder folder = SplitDownloadPath(row.downloadDir, name, id, path);
        EXPECT_EQ(folder.root.toStdString(), row.root.toStdString());
        EXPECT_EQ(folder.below.toStdString(), row.below.toStdString());
        const QString whole = ExpandDownloadPath(row.downloadDir, name, id, path);
        // cleanPath evens out the trailing slash and the double slash that a root of "/" produces.
        EXPECT_EQ(QDir::cleanPath(QDir(whole).absolutePath()).toStdString(),
                  QDir::cleanPath(folder.root + u'/' + folder.below).toStdString());
    }
}
