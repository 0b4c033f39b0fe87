/*
 * Runs the survey report over small folders of booth files and compares its whole output with the
 * expected table. A test writes XML files into a temporary folder with the fixture helpers, then
 * survey() runs the report and splits its text into lines. The first line is the title, the second
 * the column names, and a row follows for each file that has something to show. The stopped run is
 * driven by hand, because its progress object must be aborted before the report starts.
 */
#include "reports/SurveyReport.h"

#include "../fixtures/Harborline/reports/BoothFiles.h"
#include "Printers.h"
#include "reports/ReportProgress.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace BoothFiles;

QByteArray photoWith(const QString& inside)
{
    return session(QStringLiteral("photo_information"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"), {},
                   inside);
}

// A new progress object and report for each call, so two calls in one test share no columns or
// counts. A CRLF left inside an answer would show up here as an extra list entry.
QStringList survey(const QString& base, bool includeQr)
{
    ReportProgress progress;
    SurveyReport report(progress, base, includeQr);
    return RunReport(report, base, progress).split(QStringLiteral("\r\n"));
}

// Starts with a tab because it is appended to "path". The ten columns are there even when no file
// fills them.
const QString kQrColumns = QStringLiteral("\tqr1\tqr2\tqr3\tqr4\tqr5\tqr6\tqr7\tqr8\tqr9\tqr10");

} // namespace

TEST(ReportSurveyTest, OneRowPerAnsweringFileOneColumnPerQuestion)
{
    QTemporaryDir base;
    const QString events = base.filePath(QStringLiteral("Events"));
    // Question 1 is answered twice under the same tag: the later "no" is the one in the row.
    ASSERT_TRUE(write(events + QStringLiteral("/Party/downloads/a.xml"),
                      photoWith(QStringLiteral("<survey_data><answer id=\"1\">yes</answer><Q id=\"1\">blue</Q>"
                                               "<answer id=\"1\">no</answer></survey_data>"))));
    // The CRLF and the tab inside the answer each become one blank, or they would break the row
    // apart. The comment has no id, so its column name ends at the colon.
    ASSERT_TRUE(write(events + QStringLiteral("/Party/downloads/B.xml"),
                      photoWith(QStringLiteral("<survey_data><answer id=\"1\">maybe</answer><q id=\"2\">Line\r\nbreak\tand tab</q>"
                                               "<comment>none</comment></survey_data>"))));
    ASSERT_TRUE(write(events + QStringLiteral("/Party/c.xml"),
                      session(QStringLiteral("video_information"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"), {},
                              QStringLiteral("<photos/><survey_data><answer id=\"1\">gif</answer></survey_data>"))));
    // No answers, an empty survey, a share request and a foreign file give no row.
    ASSERT_TRUE(write(events + QStringLiteral("/Party/d.xml"), photoWith(QString())));
    ASSERT_TRUE(write(events + QStringLiteral("/Party/e.xml"), photoWith(QStringLiteral("<survey_data/>"))));
    ASSERT_TRUE(write(events + QStringLiteral("/Party/f.xml"),
                      share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"),
                            QStringLiteral("<to>x</to><survey_data><answer id=\"1\">no</answer></survey_data>"))));

    // Names are ordered without regard to case: "comment:" comes before "Q:1", and a.xml before
    // B.xml, where plain character codes would put the capitals first. Each row has four tabs,
    // with blanks for unanswered questions.
    const QStringList expected{
        QStringLiteral("Survey Results"),
        QStringLiteral("path\tanswer:1\tcomment:\tQ:1\tq:2"),
        QStringLiteral("Party/c.xml\tgif\t\t\t"),
        QStringLiteral("Party/downloads/a.xml\tno\t\tblue\t"),
        QStringLiteral("Party/downloads/B.xml\tmaybe\tnone\t\tLine break and tab"),
    };
    EXPECT_EQ(survey(events, false), expected);
    // The base folder as typed, with its separator at the end.
    EXPECT_EQ(survey(events + u'/', false), expected);
}

TEST(ReportSurveyTest, QrStringsAreColumnsOnlyWhenIncluded)
{
    QTemporaryDir base;
    // Only an index written exactly as 1 to 10 on a qr_string fills a column, so "03", "11" and
    // the other tag leave no trace in the row.
    ASSERT_TRUE(write(base.filePath(QStringLiteral("qr.xml")),
                      photoWith(QStringLiteral("<qr_strings><qr_string index=\"1\">first</qr_string>"
                                               "<qr_string index=\"10\">tenth</qr_string>"
                                               "<qr_string index=\"03\">leading zero</qr_string>"
                                               "<qr_string index=\"11\">eleventh</qr_string>"
                                               "<qr_text index=\"2\">other tag</qr_text></qr_strings>"))));
    ASSERT_TRUE(write(base.filePath(QStringLiteral("survey.xml")),
                      photoWith(QStringLiteral("<survey_data><answer id=\"1\">yes</answer></survey_data>"
                                               "<qr_strings><qr_string index=\"2\">second</qr_string></qr_strings>"))));

    EXPECT_EQ(survey(base.path(), true),
              (QStringList{QStringLiteral("Survey Results"), QStringLiteral("path") + kQrColumns + QStringLiteral("\tanswer:1"),
                           QStringLiteral("qr.xml\tfirst\t\t\t\t\t\t\t\t\ttenth\t"),
                           QStringLiteral("survey.xml\t\tsecond\t\t\t\t\t\t\t\t\tyes")}));
    // Without the QR columns, qr.xml has no answer left to show and loses its row altogether.
    EXPECT_EQ(survey(base.path(), false),
              (QStringList{QStringLiteral("Survey Results"), QStringLiteral("path\tanswer:1"),
                           QStringLiteral("survey.xml\tyes")}));
}

TEST(ReportSurveyTest, EmptyFoldersAndStoppedRuns)
{
    QTemporaryDir base;
    EXPECT_EQ(survey(base.path(), false), (QStringList{QStringLiteral("Survey Results"), QStringLiteral("path")}));
    EXPECT_EQ(survey(base.path(), true),
              (QStringList{QStringLiteral("Survey Results"), QStringLiteral("path") + kQrColumns}));

    ASSERT_TRUE(write(base.filePath(QStringLiteral("a.xml")),
                      photoWith(QStringLiteral("<survey_data><answer id=\"1\">yes</answer></survey_data>"))));
    ReportProgress progress;
    // Aborted before the run, so the output is the single word without title or columns, and no
    // file is counted although a.xml would give a row.
    progress.Abort();
    SurveyReport report(progress, base.path(), false);
    EXPECT_EQ(RunReport(report, base.path(), progress), QStringLiteral("Aborted"));
    EXPECT_EQ(progress.Counters().files, 0);
}
