/*
 * Builds one large folder of generated files for the whole suite and compares totals in the text
 * of three reports with the JSON object the generator prints. The suite setup has to succeed
 * first, because the tests take both the folder and the expected numbers from static members.
 * Those are the only state they share: each test makes its own progress object and report.
 */
#include "reports/SharingLogsReport.h"

#include "Printers.h"
#include "TestEnvironment.h"
#include "reports/ReportProgress.h"
#include "reports/StatisticsReport.h"
#include "reports/SurveyReport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// The three reports over a tree of 10,000 booth files, checked against the counts the tree's
// Python generator made on its own.
class ReportTreeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_tree = new QTemporaryDir;
        QByteArray output;
        // The generator's output is parsed as it stands, so it must print nothing but the JSON
        // object. When it fails, the same output explains why.
        ASSERT_EQ(TestEnvironment::runProgram(
                      QStringLiteral("python3"),
                      {TestEnvironment::fixture(QStringLiteral("Harborline/reports/make_report_tree.py")), s_tree->path(),
                       QStringLiteral("10000")},
                      &output),
                  0)
            << output.toStdString();
        s_expected = QJsonDocument::fromJson(output).object();
        // Output that is not JSON gives an empty object, whose "files" reads as 0, so this check
        // catches a failed parse too.
        ASSERT_EQ(s_expected.value(QStringLiteral("files")).toInt(), 10000) << output.toStdString();
    }

    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the tree from the disk, at the end of the suite
        // rather than at program exit.
        delete s_tree;
        s_tree = nullptr;
    }

    // A missing or misspelt name reads as 0 instead of failing here; it shows only as a mismatch
    // in the comparison.
    static int expected(const char* name) { return s_expected.value(QString::fromLatin1(name)).toInt(); }

    static QTemporaryDir* s_tree;
    static QJsonObject s_expected;
};

QTemporaryDir* ReportTreeTest::s_tree = nullptr;
QJsonObject ReportTreeTest::s_expected;

TEST_F(ReportTreeTest, SharingLogsCountsEverySessionAndShare)
{
    ReportProgress progress;
    SharingLogsReport report(progress);
    const QStringList lines = RunReport(report, s_tree->path(), progress).split(QStringLiteral("\r\n"));
    const int sessions = expected("photos") + expected("gifs") + expected("videos");
    EXPECT_EQ(lines.mid(0, 8),
              (QStringList{QStringLiteral("Total sessions\t%1").arg(sessions),
                           QStringLiteral("Photo sessions\t%1").arg(expected("photos")),
                           QStringLiteral("GIF sessions\t%1").arg(expected("gifs")),
                           QStringLiteral("Video sessions\t%1").arg(expected("videos")), QString(),
                           QStringLiteral("Shares\t%1").arg(expected("emails") + expected("texts")),
                           QStringLiteral("Emails\t%1\tUnsent\t%2").arg(expected("emails")).arg(expected("unsent_emails")),
                           QStringLiteral("Texts\t%1\tUnsent\t%2").arg(expected("texts")).arg(expected("unsent_texts"))}));
    EXPECT_EQ(progress.Counters().files, 10000);
    EXPECT_EQ(report.Texts().size(), expected("texts"));
    // Each e-mail the report holds must be listed on exactly one line; the summary lines above
    // contain no address, so they do not disturb the count.
    EXPECT_EQ(lines.filter(QStringLiteral("@example.com")).size(), report.Emails().size());
}

TEST_F(ReportTreeTest, StatisticsFindTheBusiestDayAndHour)
{
    ReportProgress progress;
    // The report gets its current time from this function. A fixed one keeps the result the same
    // on whatever day the test runs.
    StatisticsReport report(progress, [] { return QDateTime(QDate(2024, 5, 7), QTime(12, 0)); });
    const QStringList lines = RunReport(report, s_tree->path(), progress).split(QStringLiteral("\r\n"));
    const QString day = s_expected.value(QStringLiteral("busiest_day")).toString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Busiest day\t%1\t%2").arg(day).arg(expected("busiest_day_count"))));
    // Several hours may tie for the highest count. The generator says whether one stands alone,
    // and only then can a particular hour be demanded.
    if (s_expected.value(QStringLiteral("busiest_hour_unique")).toBool()) {
        EXPECT_TRUE(lines.contains(QStringLiteral("Busiest hour\t%1:00\t%2")
                                       .arg(s_expected.value(QStringLiteral("busiest_hour")).toString())
                                       .arg(expected("busiest_hour_count"))));
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Emails\t%1").arg(expected("emails"))));
}

TEST_F(ReportTreeTest, SurveyHasOneRowPerAnsweringSession)
{
    ReportProgress progress;
    SurveyReport report(progress, s_tree->path(), false);
    const QStringList lines = RunReport(report, s_tree->path(), progress).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    // The title and the column names are not rows: 102 lines would mean 100 answering sessions.
    EXPECT_EQ(lines.size() - 2, expected("survey_rows"));
    // The path comes first without a tab, so the number of tabs equals the number of question
    // columns. The same count in each row shows that empty answers keep their place.
    EXPECT_EQ(lines[1].count(u'\t'), expected("survey_columns"));
    for (const QString& row : lines.mid(2))
        EXPECT_EQ(row.count(u'\t'), expected("survey_columns")) << row.toStdString();
}
