/*
 * Runs PrintFolderScan on real files in a temporary folder and checks which XML summaries a pass
 * hands to the queue callback and which lines go to the log callback. Tests write files, run a
 * pass through scan() and compare the sorted paths it returns. One PrintFolderScan serves every
 * pass of a test, so what it remembers of unchanged files carries over, and m_log grows from pass
 * to pass without being cleared. The current time is an argument, which lets the dates in the
 * files stay fixed.
 */
#include "printing/PrintFolderScan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2016, 5, 10), QTime(9, 0));

// A null date leaves the date element out altogether, which is not the same as an empty one. The
// statuses go inside the output element, after the image name.
QByteArray summary(const char* date, const QByteArray& statuses = {}, const char* root = "quillon_systems_photobooth")
{
    QByteArray xml = QByteArray("<") + root + "><photo_information>";
    if (date)
        xml += QByteArray("<date>") + date + "</date>";
    xml += "<photos><output md5=\"x\">p.jpg" + statuses + "</output></photos></photo_information></" + root + ">";
    return xml;
}

QByteArray statuses(int count, const char* text = "error")
{
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += QByteArray("<status>") + text + "</status>";
    return result;
}

class PrintFolderScanTest : public ::testing::Test
{
protected:
    // Opening with WriteOnly truncates, so a second write to the same path changes the file in
    // place. A failed ASSERT here leaves only this helper; the calling test runs on.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // One pass; the paths queued, relative to the root, sorted.
    QStringList scan(int maxAgeHours = 48, const QDateTime& now = kNow)
    {
        QStringList queued;
        m_scan.ScanPrintFolder(m_root.path(), maxAgeHours, now,
                               [&](const QString& path) { queued.append(QDir(m_root.path()).relativeFilePath(path)); },
                               [&](const QString& line) { m_log.append(line); });
        // The order in which folders are walked must not matter to the tests. The sort compares
        // character codes, so UPPER.XML comes before a.xml.
        queued.sort();
        return queued;
    }

    // gtest builds a new fixture for each test, so neither files nor remembered results pass from
    // one test to the next.
    QTemporaryDir m_root;
    PrintFolderScan m_scan;
    QStringList m_log;
};

} // namespace

TEST_F(PrintFolderScanTest, QueuesUnprintedRecentSummariesOnly)
{
    write(QStringLiteral("a.xml"), summary("2016/05/10"));
    write(QStringLiteral("cutoff_day.xml"), summary("2016/05/08"));
    write(QStringLiteral("too_old.xml"), summary("2016/05/07"));
    write(QStringLiteral("no_date.xml"), summary(nullptr));
    // One printed status is enough to drop a file, and its case does not matter: "Printed" here,
    // "printed" in ChangedFilesAreReadAgain.
    write(QStringLiteral("printed.xml"), summary("2016/05/10", statuses(1, "Printed")));
    // Error statuses allow further tries up to a limit: four still queue the file, the fifth takes
    // it out.
    write(QStringLiteral("four_statuses.xml"), summary("2016/05/10", statuses(4)));
    write(QStringLiteral("five_statuses.xml"), summary("2016/05/10", statuses(5)));
    write(QStringLiteral("UPPER.XML"), summary("2016/05/10"));
    write(QStringLiteral("backup.xml.bak"), summary("2016/05/10"));
    write(QStringLiteral("other_root.xml"), summary("2016/05/10", {}, "quillon_ravaz"));
    // The date counts only inside photo_information; this one is recent but sits in email_info.
    write(QStringLiteral("email.xml"),
          "<quillon_systems_photobooth><email_info><date>2016/05/10</date></email_info></quillon_systems_photobooth>");
    write(QStringLiteral("no_output.xml"),
          "<quillon_systems_photobooth><photo_information><date>2016/05/10</date><photos/></photo_information>"
          "</quillon_systems_photobooth>");
    write(QStringLiteral("tablet/deeper/b.xml"), summary("2016/05/09"));

    const QStringList expected{QStringLiteral("UPPER.XML"),      QStringLiteral("a.xml"),
                               QStringLiteral("cutoff_day.xml"), QStringLiteral("four_statuses.xml"),
                               QStringLiteral("tablet/deeper/b.xml")};
    EXPECT_EQ(scan(), expected);
    EXPECT_EQ(scan(), expected) << "unchanged files are queued again on every pass";
    EXPECT_TRUE(m_log.isEmpty());

    // Without an age limit, old files count too; the limit compares days, not times.
    EXPECT_TRUE(scan(0).contains(QStringLiteral("too_old.xml")));
    // A negative age switches the limit off just as 0 does, instead of moving the cutoff into the
    // future.
    EXPECT_TRUE(scan(-5).contains(QStringLiteral("too_old.xml")));
    EXPECT_FALSE(scan(48, QDateTime(QDate(2016, 5, 10), QTime(23, 59))).contains(QStringLiteral("too_old.xml")));
    // 48 hours before 00:01 on the 9th is 00:01 on the 7th, so the cutoff day is 2016/05/07 and
    // the file dated that day is in.
    EXPECT_TRUE(scan(48, QDateTime(QDate(2016, 5, 9), QTime(0, 1))).contains(QStringLiteral("too_old.xml")));
}

TEST_F(PrintFolderScanTest, CutoffIsTheDayOfNowMinusTheHours)
{
    EXPECT_EQ(PrintFolderScan::CutoffDate(kNow, 48).toStdString(), "2016/05/08");
    // From 09:00, nine hours back is midnight, still the 10th; ten hours back is 23:00 on the 9th.
    EXPECT_EQ(PrintFolderScan::CutoffDate(kNow, 9).toStdString(), "2016/05/10");
    EXPECT_EQ(PrintFolderScan::CutoffDate(kNow, 10).toStdString(), "2016/05/09");
    // 366 days lead back to the same day of the year before because 29 February 2016 lies between.
    EXPECT_EQ(PrintFolderScan::CutoffDate(kNow, 24 * 366).toStdString(), "2015/05/10");
}

TEST_F(PrintFolderScanTest, ChangedFilesAreReadAgain)
{
    write(QStringLiteral("a.xml"), summary("2016/05/10"));
    ASSERT_EQ(scan(), QStringList{QStringLiteral("a.xml")});

    // Printed in place (same size class), then replaced by a new upload, then removed.
    write(QStringLiteral("a.xml"), summary("2016/05/10", statuses(1, "printed")));
    EXPECT_TRUE(scan().isEmpty());
    // The .tmp name keeps the upload out of the scan until it is renamed.
    const QString upload = m_root.filePath(QStringLiteral("upload.tmp"));
    {
        QFile file(upload);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(summary("2016/05/10"));
    }
    // POSIX rename replaces an existing target in one step, while QFile::rename refuses to. The
    // new a.xml has the same length as the very first one, so a remembered result must not be
    // matched by path and size alone.
    ASSERT_EQ(::rename(QFile::encodeName(upload).constData(), QFile::encodeName(m_root.filePath(QStringLiteral("a.xml"))).constData()), 0);
    EXPECT_EQ(scan(), QStringList{QStringLiteral("a.xml")});
    QFile::remove(m_root.filePath(QStringLiteral("a.xml")));
    EXPECT_TRUE(scan().isEmpty());
}

TEST_F(PrintFolderScanTest, AnUnreadableFileIsLoggedOnceAndTheScanGoesOn)
{
    // The text breaks off inside a closing tag, like a file still being copied. The date can
    // already be read, yet the file must not be queued.
    write(QStringLiteral("1_half.xml"), "<quillon_systems_photobooth><photo_information><date>2016/05/10</da");
    write(QStringLiteral("2_empty.xml"), QByteArray());
    write(QStringLiteral("3_good.xml"), summary("2016/05/10"));

    EXPECT_EQ(scan(), QStringList{QStringLiteral("3_good.xml")});
    ASSERT_EQ(m_log.size(), 2);
    for (const QString& line : m_log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Unable to read XML file: ") + m_root.path() + u'/')) << line.toStdString();
    EXPECT_EQ(scan(), QStringList{QStringLiteral("3_good.xml")});
    EXPECT_EQ(m_log.size(), 2) << "not logged again while the file is unchanged";

    // Once the upload is complete it is read and queued.
    write(QStringLiteral("1_half.xml"), summary("2016/05/10"));
    EXPECT_EQ(scan(), (QStringList{QStringLiteral("1_half.xml"), QStringLiteral("3_good.xml")}));
    EXPECT_EQ(m_log.size(), 2);
}

// A link to a file counts as that file under the link's own path. A link to a folder is neither
// entered nor taken for a file, even when its name ends in .xml.
TEST_F(PrintFolderScanTest, LinksLeadToFilesButNotIntoFolders)
{
    const QTemporaryDir outside;
    QFile target(outside.filePath(QStringLiteral("linked.xml")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(summary("2016/05/10"));
    target.close();
    write(QStringLiteral("sub/real.xml"), summary("2016/05/10"));
    ASSERT_EQ(::symlink(QFile::encodeName(target.fileName()).constData(),
                        QFile::encodeName(m_root.filePath(QStringLiteral("link.xml"))).constData()), 0);
    // A link back up the tree would make a walk that follows links endless.
    ASSERT_EQ(::symlink("..", QFile::encodeName(m_root.filePath(QStringLiteral("sub/loop"))).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(m_root.filePath(QStringLiteral("dir.xml"))).constData()), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a scan that opened this one
    // would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_root.filePath(QStringLiteral("fifo.xml"))).constData(), 0600), 0);

    EXPECT_EQ(scan(), (QStringList{QStringLiteral("link.xml"), QStringLiteral("sub/real.xml")}));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(PrintFolderScanTest, AMissingFolderYieldsNothing)
{
    // Called directly because scan() always passes the root, which exists. A missing folder is not
    // worth a log line either.
    QStringList queued;
    m_scan.ScanPrintFolder(m_root.filePath(QStringLiteral("missing")), 48, kNow,
                           [&](const QString& path) { queued.append(path); }, [&](const QString& line) { m_log.append(line); });
    EXPECT_TRUE(queued.isEmpty());
    EXPECT_TRUE(m_log.isEmpty());
}
