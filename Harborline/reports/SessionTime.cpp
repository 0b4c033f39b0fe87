/*
 * Turns date and time texts into a local time_t, and times back into text keys for days and hours.
 * Parsing splits each text into three numbers, checks their ranges and leaves the time zone rules
 * to mktime; the keys go through localtime_r, so both directions use the same local zone.
 */
#include "reports/SessionTime.h"

#include "text/Numbers.h"

#include <QByteArray>

namespace {

// Three numbers separated by sep; the second and third separators stand at least minFirst and 2
// characters into what is left.
bool splitThree(const QString& text, char16_t sep, qsizetype minFirst, int (&numbers)[3])
{
    const qsizetype first = text.indexOf(sep);
    // In "2024/03/09" first is 4 and, within "03/09", second is 2. "2024/3/09" gives a second of 1
    // and is refused. A missing separator gives -1 and fails the same tests.
    if (first < minFirst)
        return false;
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(sep);
    if (second < 2)
        return false;
    numbers[0] = ParseLeadingInt(text.left(first).toUtf8().constData());
    numbers[1] = ParseLeadingInt(rest.left(second).toUtf8().constData());
    numbers[2] = ParseLeadingInt(rest.mid(second + 1).toUtf8().constData());
    return true;
}

QString format(std::time_t time, const char* pattern)
{
    std::tm local {};
    if (!::localtime_r(&time, &local))
        return {};
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, pattern, &local);
    return QString::fromLatin1(buffer, qsizetype(length));
}

} // namespace

std::optional<std::time_t> SessionTime(const QString& date, const QString& time)
{
    int day[3];
    int clock[3];
    if (!splitThree(date, u'/', 4, day) || !splitThree(time, u':', 2, clock))
        return std::nullopt;
    // mktime would carry an hour of 25 into the next day instead of failing, so the ranges are
    // checked beforehand.
    if (day[0] < 1900 || day[1] < 1 || day[1] > 12 || day[2] < 1 || day[2] > 31 || clock[0] < 0 || clock[0] > 23
        || clock[1] < 0 || clock[1] > 59 || clock[2] < 0 || clock[2] > 59)
        return std::nullopt;
    std::tm local {};
    // The tm fields count years from 1900 and months from 0: 2024/03 becomes 124 and 2.
    local.tm_year = day[0] - 1900;
    local.tm_mon = day[1] - 1;
    local.tm_mday = day[2];
    local.tm_hour = clock[0];
    local.tm_min = clock[1];
    local.tm_sec = clock[2];
    // A negative value makes mktime work out daylight saving itself; 0 would put summer times an
    // hour off.
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    if (result == std::time_t(-1))
        return std::nullopt;
    return result;
}

QString DayKey(std::time_t time)
{
    return format(time, "%Y/%m/%d");
}

// Zero padding makes these keys sort by time as plain text for four-digit years, for example
// "2024/03/09", a tab and "07".
QString HourKey(std::time_t time)
{
    return format(time, "%Y/%m/%d\t%H");
}

// The pattern must give the same text as the time_t overload, or keys for the same day would not
// match.
QString DayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}
