/*
 * Checks how session dates and times are parsed, and how the statistics report turns them into
 * busiest days and hours, an hourly table and a table of the last 30 days. One test runs over a
 * folder through RunReport; the others that need a report feed it in memory through a small
 * helper. The report takes its current time from a function, so the tests fix "today" and the 30
 * days do not move with the real date. The time zone is set for the whole process, because local
 * times and daylight-saving changes affect the results.
 */
#include "reports/StatisticsReport.h"

#include "../fixtures/Harborline/reports/BoothFiles.h"
#include "Printers.h"
#include "reports/ReportProgress.h"
#include "reports/SessionTime.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace {

using namespace BoothFiles;

// Central European time with its daylight-saving rule, written out so no zone files are needed.
const bool kTimeZone = [] {
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // The value itself carries nothing. It gives the two calls above an initialiser to run in, and
    // tests that depend on the zone assert it.
    return true;
}();

// Noon is the default because it is far from midnight and from the night-time clock changes, so a
// shift of an hour cannot move the date.
QDateTime localTime(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

struct Stats
{
    // Must be declared before the report, which is handed a reference to it on construction;
    // members are initialised in declaration order.
    ReportProgress progress;
    StatisticsReport report;

    // The default makes the last 30 days run from 2024/04/11 to 2024/05/10. The time is captured
    // by value, so the report can ask for it at any later point.
    explicit Stats(const QDateTime& now = localTime(2024, 5, 10))
        : report(progress, [now] { return now; })
    {
    }

    // The same path is passed each time, and each call still counts as a file of its own.
    void read(const QByteArray& bytes) { report.ReadFile(QStringLiteral("/base/file.xml"), bytes); }
    void photo(const char* date, const char* time, const Device& device = {})
    {
        read(session(QStringLiteral("photo_information"), QString::fromUtf8(date), QString::fromUtf8(time), device));
    }
    QStringList lines() { return FinishReportText(report.Result(false)).split(QStringLiteral("\r\n")); }
    // Returns the first line with this beginning, or an empty string. Callers add the tab where it
    // matters: "Busiest day" alone would also fit "Busiest day hourly summary".
    QString line(const QString& start)
    {
        for (const QString& line : lines()) {
            if (line.startsWith(start))
                return line;
        }
        return {};
    }
};

} // namespace

// A null hourKey marks input that must be refused as a whole. The checks go by position as well as
// by value, so "2016/05/3" passes while "2016/5/3" does not. 2016 is a leap year, so day 31 of
// February runs two days past the 29th and gives 2016/03/02.
TEST(ReportStatisticsTest, SessionTimeTakesOnlyWellFormedDatesAndTimes)
{
    ASSERT_TRUE(kTimeZone);
    struct Case
    {
        const char* date;
        const char* time;
        const char* hourKey; // nullptr: no time
    };
    const Case cases[] = {
        {"2016/05/03", "14:05:09", "2016/05/03\t14"},
        {" 2016/05/03", "09:00:00", "2016/05/03\t09"},
        {"2016/05/03", "14:59:59", "2016/05/03\t14"},
        {"2016/5/3", "14:05:09", nullptr},   // month part shorter than two characters
        {"2016/05/3", "14:05:09", "2016/05/03\t14"},
        {"16/05/03", "14:05:09", nullptr},   // first slash before position 4
        {"1899/12/31", "12:00:00", nullptr},
        {"2016/13/01", "12:00:00", nullptr},
        {"2016/00/01", "12:00:00", nullptr},
        {"2016/05/00", "12:00:00", nullptr},
        {"2016/05/32", "12:00:00", nullptr},
        {"2016/02/31", "12:00:00", "2016/03/02\t12"}, // day 31 is taken and the calendar carries it on
        {"2016-05-03", "12:00:00", nullptr},
        {"2016/05/03", "14:75:00", nullptr},
        {"2016/05/03", "24:00:00", nullptr},
        {"2016/05/03", "9:05:00", nullptr},  // first colon before position 2
        {"2016/05/03", "14:05", nullptr},
        {"2016/05/03", "14:05:60", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const auto time = SessionTime(QString::fromUtf8(c.date), QString::fromUtf8(c.time));
        if (c.hourKey) {
            ASSERT_TRUE(time) << c.date << ' ' << c.time;
            // The key is the date, a tab and the two-digit hour. Minutes and seconds drop out, so
            // 14:05:09 and 14:59:59 share one key.
            EXPECT_EQ(HourKey(*time), QString::fromUtf8(c.hourKey)) << c.date << ' ' << c.time;
        } else {
            EXPECT_FALSE(time) << c.date << ' ' << c.time;
        }
    }
}

TEST(ReportStatisticsTest, FixtureEventShowsItsBusiestDayAndHourPerTablet)
{
    QTemporaryDir base;
    const Device one{QStringLiteral("A1"), QStringLiteral("Ruvaz 1")};
    const Device twelve{QStringLiteral("A12"), QStringLiteral("Ruvaz 12")};
    int file = 0;
    const auto add = [&](const QByteArray& bytes) {
        // The growing number gives every file its own name, so none overwrites another.
        ASSERT_TRUE(write(base.filePath(QStringLiteral("iPad/%1.xml").arg(++file)), bytes));
    };
    // 2024/05/04: 3 photos at 14h on A12, a GIF at 15h on A1, a video with photos (a GIF) at 14h on A1.
    for (const char* time : {"14:00:00", "14:20:00", "14:40:00"})
        add(session(QStringLiteral("photo_information"), QStringLiteral("2024/05/04"), QString::fromUtf8(time), twelve));
    add(session(QStringLiteral("gif_information"), QStringLiteral("2024/05/04"), QStringLiteral("15:10:00"), one));
    add(session(QStringLiteral("video_information"), QStringLiteral("2024/05/04"), QStringLiteral("14:50:00"), one,
                QStringLiteral("<photos/>")));
    // 2024/05/03: a video and a photo whose minute is out of range (counted while scanning, not in the report).
    add(session(QStringLiteral("video_information"), QStringLiteral("2024/05/03"), QStringLiteral("20:00:00"), one));
    // Minute 75 is refused, so the progress counter reaches 4 photos while the report shows 3.
    add(session(QStringLiteral("photo_information"), QStringLiteral("2024/05/03"), QStringLiteral("14:75:00"), one));
    add(share(QStringLiteral("email_info"), QStringLiteral("2024/05/04"), QStringLiteral("14:30:00"), QStringLiteral("<to>g@example.com</to>")));
    add(share(QStringLiteral("text_info"), QStringLiteral("2024/05/03"), QStringLiteral("21:00:00"), QStringLiteral("<to>+15550100</to>")));

    ReportProgress progress;
    StatisticsReport report(progress, [] { return localTime(2024, 5, 10); });
    const QStringList lines = RunReport(report, base.path(), progress).split(QStringLiteral("\r\n"));
    // Five sessions on 2024/05/04, two on 2024/05/03 and two shares make nine files.
    EXPECT_EQ(progress.Counters().files, 9);
    EXPECT_EQ(progress.Counters().photos, 4);

    // The total is 3 photos, 2 GIFs and 1 video, and 5 of these 6 fall on 2024/05/04. Hour 14 has
    // 4 sessions, the three photos and the video counted as a GIF at 14:50. The busiest device
    // hour has only 3, because that GIF came from A1 and not from A12.
    const QStringList head{
        QStringLiteral("Total sessions\t6"),       QStringLiteral("Photo sessions\t3"),
        QStringLiteral("GIF sessions\t2"),         QStringLiteral("Video sessions\t1"),
        QString(),                                 QStringLiteral("Shares\t2"),
        QStringLiteral("Emails\t1"),               QStringLiteral("Texts\t1"),
        QString(),                                 QStringLiteral("Busiest day\t2024/05/04\t5"),
        QStringLiteral("Busiest hour\t2024/05/04\t14:00\t4"),
        QStringLiteral("Busiest device day\t2024/05/04\tRuvaz 12 (id=A12)\t3"),
        QStringLiteral("Busiest device hour\t2024/05/04\t14:00\tRuvaz 12 (id=A12)\t3"),
        QString(),                                 QStringLiteral("Busiest day hourly summary\t2024/05/04"),
        QStringLiteral("Hour\tSessions\tPhotos\tGIFs\tVideos\tShares\tEmails\tTexts"),
    };
    // Counts the head, 24 hour rows, the blank line, title and column header of the day table, and
    // 30 day rows. Checking this first keeps a short report from failing in every comparison
    // below.
    ASSERT_GE(lines.size(), head.size() + 24 + 3 + 30);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // One row per hour starting at 00:00, so the index of a row is its hour.
    const QStringList hours = lines.mid(head.size(), 24);
    EXPECT_EQ(hours.value(0), QStringLiteral("00:00\t0\t0\t0\t0\t0\t0\t0"));
    EXPECT_EQ(hours.value(14), QStringLiteral("14:00\t4\t3\t1\t0\t1\t1\t0"));
    EXPECT_EQ(hours.value(15), QStringLiteral("15:00\t1\t0\t1\t0\t0\t0\t0"));
    EXPECT_EQ(hours.value(23), QStringLiteral("23:00\t0\t0\t0\t0\t0\t0\t0"));

    const QStringList days = lines.mid(head.size() + 24);
    EXPECT_EQ(days.value(0), QString());
    EXPECT_EQ(days.value(1), QStringLiteral("Summary of last 30 days\t2024/04/11\tto\t2024/05/10"));
    EXPECT_EQ(days.value(2), QStringLiteral("Date\tSessions\tPhotos\tGIFs\tVideos\tShares\tEmails\tTexts"));
    EXPECT_EQ(days.size(), 33);
    EXPECT_EQ(days.value(3), QStringLiteral("2024/04/11\t0\t0\t0\t0\t0\t0\t0"));
    // 2024/05/03 is 22 days after the first row's 2024/04/11. The photo with the bad minute is
    // missing here, which leaves one session, the video.
    EXPECT_EQ(days.value(3 + 22), QStringLiteral("2024/05/03\t1\t0\t0\t1\t1\t0\t1"));
    EXPECT_EQ(days.value(3 + 23), QStringLiteral("2024/05/04\t5\t3\t2\t0\t1\t1\t0"));
    EXPECT_EQ(days.value(32), QStringLiteral("2024/05/10\t0\t0\t0\t0\t0\t0\t0"));
}

// An equal count does not displace the key met earlier in the walk. For two days in one bucket the
// winner therefore changes with the order of reading, while 2024/05/20 wins both ways. The
// expected days hang on how keys are spread over buckets, so a different container or hash would
// change them.
TEST(ReportStatisticsTest, TiesGoToTheKeyMetFirstInTallyOrder)
{
    // 2024/05/01 and 2024/05/02 share a bucket, which is walked from the key counted last;
    // 2024/05/20 lies in an earlier bucket than both.
    struct Case
    {
        const char* first;
        const char* second;
        const char* busiest;
    };
    const Case cases[] = {
        {"2024/05/01", "2024/05/02", "2024/05/02"},
        {"2024/05/02", "2024/05/01", "2024/05/01"},
        {"2024/05/01", "2024/05/20", "2024/05/20"},
        {"2024/05/20", "2024/05/01", "2024/05/20"},
    };
    for (const Case& c : cases) {
        Stats stats;
        for (const char* day : {c.first, c.second}) {
            // Twelve sessions for each day, so the two days always tie.
            for (int i = 0; i < 12; ++i)
                stats.photo(day, "10:00:00");
        }
        EXPECT_EQ(stats.line(QStringLiteral("Busiest day\t")),
                  QStringLiteral("Busiest day\t%1\t12").arg(QString::fromUtf8(c.busiest)))
            << c.first << " then " << c.second;
    }
}

// A1 is the beginning of A12, so a lookup by prefix would mix up the two labels. A device without
// a name, B7, is shown by its bare id, and so is the unknown id A, although two known ids begin
// with it.
TEST(ReportStatisticsTest, DeviceLabelsAreLookedUpByTheWholeId)
{
    Stats stats;
    stats.photo("2024/05/01", "10:00:00", {QStringLiteral("A1"), QStringLiteral("Ruvaz 1")});
    for (int i = 0; i < 2; ++i)
        stats.photo("2024/05/01", "11:00:00", {QStringLiteral("A12"), QStringLiteral("Ruvaz 12")});
    stats.photo("2024/05/01", "12:00:00", {QStringLiteral("B7"), QString()});
    EXPECT_EQ(stats.line(QStringLiteral("Busiest device day")),
              QStringLiteral("Busiest device day\t2024/05/01\tRuvaz 12 (id=A12)\t2"));
    EXPECT_EQ(stats.report.DeviceLabel(QStringLiteral("A1")), QStringLiteral("Ruvaz 1 (id=A1)"));
    EXPECT_EQ(stats.report.DeviceLabel(QStringLiteral("B7")), QStringLiteral("B7"));
    EXPECT_EQ(stats.report.DeviceLabel(QStringLiteral("A")), QStringLiteral("A"));
}

TEST(ReportStatisticsTest, ThirtyDayTableStepsByCalendarDayAcrossDaylightSavingChanges)
{
    ASSERT_TRUE(kTimeZone);
    struct Case
    {
        QDateTime now;
        const char* start;
    };
    // The first two cases sit close to midnight so that stepping back in blocks of 24 hours would
    // go wrong. From 2024/04/10 00:00, 29 such blocks end at 23:00 on 2024/03/11, a day early.
    // From 2024/11/05 23:00 they end at 00:00 on 2024/10/08, a day late.
    const Case cases[] = {
        {localTime(2024, 4, 10, 0), "2024/03/12"},  // spring change on 2024/03/31
        {localTime(2024, 11, 5, 23), "2024/10/07"}, // autumn change on 2024/10/27
        {localTime(2024, 3, 1, 12), "2024/02/01"},  // a leap day inside
    };
    for (const Case& c : cases) {
        Stats stats(c.now);
        // Without any usable session the report is empty and has no table. The photo need not lie
        // within the 30 days: in the second and third cases it falls outside them.
        stats.photo("2024/03/31", "12:00:00");
        const QStringList lines = stats.lines();
        // The whole line must match. The hourly table's header starts with "Hour", so this finds
        // the day table.
        const qsizetype header = lines.indexOf(QStringLiteral("Date\tSessions\tPhotos\tGIFs\tVideos\tShares\tEmails\tTexts"));
        ASSERT_GT(header, 0);
        const QStringList rows = lines.mid(header + 1);
        ASSERT_EQ(rows.size(), 30);
        EXPECT_EQ(rows.first().left(10), QString::fromUtf8(c.start));
        QDate previous;
        for (const QString& row : rows) {
            const QDate date = QDate::fromString(row.left(10), QStringLiteral("yyyy/MM/dd"));
            // The date starts out invalid, so the first row has nothing to be compared with.
            if (previous.isValid()) {
                EXPECT_EQ(previous.daysTo(date), 1) << row.toStdString();
            }
            previous = date;
        }
        // After the loop this holds the last row's date, which must be today.
        EXPECT_EQ(previous, c.now.date());
    }
}

TEST(ReportStatisticsTest, SharesAloneStoppedRunsAndBadTimesGiveNoStatistics)
{
    Stats shares;
    shares.read(share(QStringLiteral("email_info"), QStringLiteral("2024/05/01"), QStringLiteral("10:00:00"),
                      QStringLiteral("<to>g@example.com</to>")));
    // Shares alone do not make statistics: without a session the whole text is empty, headers
    // included.
    EXPECT_EQ(FinishReportText(shares.report.Result(false)), QString());

    Stats badTimes;
    badTimes.photo("2024/05/01", "14:75:00");
    badTimes.read(session(QStringLiteral("photo_information"), QString(), QString()));
    badTimes.read(BoothFiles::root({}, QStringLiteral("<photo_information/>")));
    // All three photos are counted while scanning, but none has a usable time: a bad minute, empty
    // texts, and no date or time given at all. The report is therefore as empty as with no
    // sessions.
    EXPECT_EQ(badTimes.progress.Counters().photos, 3);
    EXPECT_EQ(FinishReportText(badTimes.report.Result(false)), QString());

    Stats stopped;
    stopped.photo("2024/05/01", "10:00:00");
    // One valid session was read, yet a stopped run gives nothing but this word, unlike the
    // sharing report, which still lists what it has read.
    EXPECT_EQ(stopped.report.Result(true), QStringLiteral("Aborted"));
}
