/*
 * Checks the sharing report's text exactly, down to its tabs and CRLF line ends. Most tests write
 * small booth files to a temporary folder and let RunReport feed them to the report, which then
 * turns what it gathered into text. The row order test calls ReadFile itself, because there the
 * order of reading matters. The stop test wraps the report so that the abort comes from within the
 * run. The report and RunReport must be given the same ReportProgress, since that object carries
 * both the counters and the stop request.
 */
#include "reports/SharingLogsReport.h"

#include "../fixtures/Harborline/reports/BoothFiles.h"
#include "Printers.h"
#include "reports/ReportProgress.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace BoothFiles;

// Builds a new progress object and report for each call, so counts from one folder cannot leak
// into the next when a test calls this several times.
QString sharingLogs(const QString& base)
{
    ReportProgress progress;
    SharingLogsReport report(progress);
    return RunReport(report, base, progress);
}

// Joins with CRLF and adds none at the end, because the finished report text does not end in a
// line break either.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList all;
    for (const char* part : parts)
        all.append(QString::fromUtf8(part));
    return all.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(ReportSharingLogsTest, CountsSessionsAndListsEveryShare)
{
    QTemporaryDir base;
    const QString b = base.path();
    ASSERT_TRUE(write(b + QStringLiteral("/iPad 1/p1.xml"), session(QStringLiteral("photo_information"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"))));
    // The upper-case extension checks that file names are matched without regard to case: the
    // expected two photo sessions include this file.
    ASSERT_TRUE(write(b + QStringLiteral("/iPad 1/p2.XML"), session(QStringLiteral("photo_information"), QStringLiteral("2024/05/01"), QStringLiteral("10:05:00"))));
    ASSERT_TRUE(write(b + QStringLiteral("/iPad 2/g1.xml"), session(QStringLiteral("gif_information"), QStringLiteral("2024/05/01"), QStringLiteral("11:00:00"))));
    // A video session with a photos element counts as a GIF. With g1.xml that makes two GIF
    // sessions, and only v2.xml is left as a video.
    ASSERT_TRUE(write(b + QStringLiteral("/iPad 2/v1.xml"), session(QStringLiteral("video_information"), QStringLiteral("2024/05/01"), QStringLiteral("11:30:00"), {}, QStringLiteral("<photos/>"))));
    ASSERT_TRUE(write(b + QStringLiteral("/iPad 2/v2.xml"), session(QStringLiteral("video_information"), QStringLiteral("2024/05/01"), QStringLiteral("11:40:00"))));
    // Covers the merging of values. Both cc elements and their nested addresses end up in one
    // list, with the blank address dropped. One SENT among several statuses is enough for Sent to
    // be 1, despite the error before it and the capitals. The ticked box "True" is shown as 1.
    ASSERT_TRUE(write(b + QStringLiteral("/emails/sent.xml"),
                      share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("12:00:00"),
                            QStringLiteral("<to>guest@example.com</to><cc> a@example.com <address>b@example.com</address><address> </address></cc>"
                                           "<cc>c@example.com</cc><send_status><status>error: busy</status><status>SENT</status></send_status>"
                                           "<user_data><name index=\"1\">Ann</name><chkbox_news index=\"2\">True</chkbox_news></user_data>"))));
    // Without a send status the email is unsent. The line break inside the name must become a
    // space, or it would split the row in two. The field number is given as id here and as index
    // in sent.xml, and both lead to the column name:1.
    ASSERT_TRUE(write(b + QStringLiteral("/emails/unsent.xml"),
                      share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("09:00:00"),
                            QStringLiteral("<to>other@example.com</to><user_data><name id=\"1\">Line one\r\nline two</name></user_data>"))));
    // An email without a recipient is part of the three emails counted, but it gets no row and is
    // not added to the unsent count.
    ASSERT_TRUE(write(b + QStringLiteral("/emails/no-to.xml"),
                      share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("08:00:00"), QString())));
    // A queued text counts as sent, so the unsent figure stays 0 and the row shows 1.
    ASSERT_TRUE(write(b + QStringLiteral("/texts/queued.xml"),
                      share(QStringLiteral("text_info"), QStringLiteral("2024/05/01"), QStringLiteral("13:00:00"),
                            QStringLiteral("<to>+1 555 0100</to><send_status><status>Queued</status></send_status>"))));
    // Not booth files, or not XML files at all: counted as scanned, or not seen.
    ASSERT_TRUE(write(b + QStringLiteral("/other/broken.xml"), QByteArray("<quillon_systems_photobooth><photo_information>")));
    ASSERT_TRUE(write(b + QStringLiteral("/other/foreign.xml"), QByteArray("<quillon_ravaz><photo_information/></quillon_ravaz>")));
    ASSERT_TRUE(write(b + QStringLiteral("/other/p.txt"), session(QStringLiteral("photo_information"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"))));

    const QString emails = b + QStringLiteral("/emails/");
    // The columns after Sent are the union of the user data fields of the listed emails, in name
    // order: chkbox_news:2 precedes name:1 although the file has them the other way round. An
    // email without a field gets an empty cell, as unsent.xml does. Its row comes first because
    // 09:00:00 is earlier than 12:00:00.
    const QString expected = lines({
        "Total sessions\t5",
        "Photo sessions\t2",
        "GIF sessions\t2",
        "Video sessions\t1",
        "",
        "Shares\t4",
        "Emails\t3\tUnsent\t1",
        "Texts\t1\tUnsent\t0",
        "",
        "Email Summary",
        "Date\tTime\tTo\tCC\tXML Email file\tPhoto booth summary file\tSent\tchkbox_news:2\tname:1",
    }) + QStringLiteral("\r\n2024/05/01\t09:00:00\tother@example.com\t\t") + emails
        + QStringLiteral("unsent.xml\tsummary.xml\t0\t\tLine one line two\r\n2024/05/01\t12:00:00\tguest@example.com\t"
                         "a@example.com, b@example.com, c@example.com\t")
        + emails + QStringLiteral("sent.xml\tsummary.xml\t1\t1\tAnn\r\n\r\nText Summary\r\n"
                                  "Date\tTime\tPhone\tXML Text file\tPhoto booth summary file\tSent\r\n"
                                  "2024/05/01\t13:00:00\t+1 555 0100\t")
        + b + QStringLiteral("/texts/queued.xml\tsummary.xml\t1");
    EXPECT_EQ(sharingLogs(b), expected);
}

TEST(ReportSharingLogsTest, RowsFollowDateAndTimeIgnoringCaseAndKeepScanOrderWhenEqual)
{
    ReportProgress progress;
    SharingLogsReport report(progress);
    const auto email = [](const char* date, const char* time, const char* to) {
        return share(QStringLiteral("email_info"), QString::fromUtf8(date), QString::fromUtf8(time),
                     QStringLiteral("<to>%1</to>").arg(QString::fromUtf8(to)));
    };
    // Reading directly fixes the scan order, which a folder walk would decide for itself. The
    // files "2.xml" and "3.xml" have equal times, so only a stable sort keeps "first" ahead of
    // "second".
    report.ReadFile(QStringLiteral("/b/1.xml"), email("2024/05/02", "10:00:00", "third"));
    report.ReadFile(QStringLiteral("/b/2.xml"), email("2024/05/01", "10:00:00", "first"));
    report.ReadFile(QStringLiteral("/b/3.xml"), email("2024/05/01", "10:00:00", "second"));
    // Times are ordered as text: "10:00:00 pm" begins with "10:00:00" and is longer, so it sorts
    // after it.
    report.ReadFile(QStringLiteral("/b/4.xml"), email("2024/05/02", "10:00:00 pm", "last"));
    QStringList order;
    // Keeps only the data rows, which begin with the date, and takes their third field, the
    // recipient.
    for (const QString& row : FinishReportText(report.Result(false)).split(QStringLiteral("\r\n")))
        if (row.startsWith(QStringLiteral("2024/")))
            order.append(row.section(u'\t', 2, 2));
    EXPECT_EQ(order, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                                  QStringLiteral("last")}));
}

// An empty folder, a folder that does not exist and an empty path must all give the same full text
// and no error. With no emails there are no user data columns either, so the header ends at Sent.
TEST(ReportSharingLogsTest, EmptyOrMissingFolderGivesZerosAndBothHeaders)
{
    const QString expected = lines({
        "Total sessions\t0", "Photo sessions\t0", "GIF sessions\t0", "Video sessions\t0", "", "Shares\t0",
        "Emails\t0\tUnsent\t0", "Texts\t0\tUnsent\t0", "", "Email Summary",
        "Date\tTime\tTo\tCC\tXML Email file\tPhoto booth summary file\tSent", "", "Text Summary",
        "Date\tTime\tPhone\tXML Text file\tPhoto booth summary file\tSent",
    });
    QTemporaryDir empty;
    EXPECT_EQ(sharingLogs(empty.path()), expected);
    EXPECT_EQ(sharingLogs(empty.filePath(QStringLiteral("missing"))), expected);
    EXPECT_EQ(sharingLogs(QString()), expected);
}

namespace {

// Stops the run once a number of files has been read, as the Stop button would.
class StoppingReport : public XmlReport
{
public:
    StoppingReport(XmlReport& report, ReportProgress& progress, int files)
        : m_report(report), m_progress(progress), m_files(files) {}

    // Forwards first and counts down afterwards, so the file that triggers the stop is still part
    // of the result. With a count of 2, the second file is recorded and then the run is aborted.
    // The count goes on below zero if more files arrive, so Abort is called at most once.
    void ReadFile(const QString& path, const QByteArray& bytes) override
    {
        m_report.ReadFile(path, bytes);
        if (--m_files == 0)
            m_progress.Abort();
    }
    QString Result(bool aborted) override { return m_report.Result(aborted); }

private:
    // Both references belong to the caller and must outlive this wrapper.
    XmlReport& m_report;
    ReportProgress& m_progress;
    int m_files;
};

} // namespace

TEST(ReportSharingLogsTest, StopGivesAbortedInPlaceOfTheSummaryAndListsWhatWasRead)
{
    QTemporaryDir base;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(write(base.filePath(QStringLiteral("e%1.xml").arg(i)),
                          share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:0%1").arg(i),
                                QStringLiteral("<to>g%1@example.com</to>").arg(i))));
    ReportProgress progress;
    SharingLogsReport report(progress);
    StoppingReport stopping(report, progress, 2);
    const QStringList rows = RunReport(stopping, base.path(), progress).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows.value(0), QStringLiteral("Aborted"));
    EXPECT_EQ(rows.value(1), QString());
    EXPECT_EQ(rows.value(2), QStringLiteral("Email Summary"));
    // Two of the five files were read before the stop, and the three checks agree on it: the
    // emails held, the files counted and the rows printed. Which two files they are depends on the
    // scan order, so that is left open.
    EXPECT_EQ(report.Emails().size(), 2);
    EXPECT_EQ(progress.Counters().files, 2);
    EXPECT_EQ(rows.filter(QStringLiteral("@example.com")).size(), 2);
}
