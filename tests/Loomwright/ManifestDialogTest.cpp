/*
 * Runs the manifest dialog over two event folders and follows it from its opening title to the
 * closing click. The dialog does its work while the test spins the event loop, and its list, title
 * and button are then compared with the manifests on disk.
 */
#include "ui/sync/ManifestDialog.h"

#include "Printers.h"
#include "TestEnvironment.h"
#include "manifest/Manifest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ManifestDialogTest, WritesEachManifestThenWaitsForClose)
{
    QStringList paths;
    for (const char* name : {"landscape", "portrait"}) {
        const QString folder = TestEnvironment::home() + QStringLiteral("/event/") + QString::fromUtf8(name);
        QDir().mkpath(folder);
        QFile settings(folder + QStringLiteral("/settings.xml"));
        // The file object ends with each round of the loop, which closes it and puts the bytes on
        // disk before the dialog starts.
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("<quillon_ravaz/>");
        paths.append(settings.fileName());
    }
    CManifestDialog dialog(nullptr, paths);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Creating Manifests..."));
    auto* lines = dialog.findChild<QListWidget*>(QStringLiteral("1015"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("1048"));
    // The button's text is the sign that the work is over; nothing below holds before it changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral("Close"); }, 10000));
    // Fatal on a mismatch, because the rows are read by index next.
    ASSERT_EQ(lines->count(), 3);
    EXPECT_EQ(lines->item(0)->text(), TestEnvironment::home() + QStringLiteral("/event/landscape"));
    EXPECT_EQ(lines->item(1)->text(), TestEnvironment::home() + QStringLiteral("/event/portrait"));
    EXPECT_EQ(lines->item(2)->text(), QStringLiteral("Finished creating manifest files"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Finished creating manifest files"));
    for (const QString& path : paths)
        EXPECT_FALSE(IsManifestStale(path));
    EXPECT_FALSE(dialog.IsWorking());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
