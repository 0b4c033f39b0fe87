/*
 * Fills a map with the values tokens stand for at one moment, then substitutes them into text.
 * Each time token is formatted from one of two broken-down local times, now and eight hours
 * earlier, so the tokens of one map agree with each other. Expansion changes the text in place and
 * hands it to TemplateFunctions last, so brace functions see the substituted values.
 */
#include "text/PlaceholderTokens.h"

#include "platform/KnownFolders.h"
#include "text/EventInfoValues.h"
#include "text/TemplateFunctions.h"

#include <QSysInfo>

#include <clocale>
#include <ctime>
#include <locale.h>

namespace {

// strftime in the C locale (English names), whatever locale the program runs in.
QString formatTime(const char* pattern, const std::tm& time)
{
    // Created once, on first use, and kept for the life of the program. If creation fails,
    // strftime with the current locale takes over.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char buffer[129];
    // The limit of 128 includes the terminating zero; a longer result makes strftime return 0,
    // which gives an empty string.
    const size_t length = cLocale ? strftime_l(buffer, 128, pattern, &time, cLocale)
                                  : strftime(buffer, 128, pattern, &time);
    return QString::fromLatin1(buffer, qsizetype(length));
}

std::tm localTime(const QDateTime& moment)
{
    const std::time_t seconds = std::time_t(moment.toSecsSinceEpoch());
    std::tm time{};
    // localtime_r fills the caller's struct, where localtime would share one static buffer between
    // threads.
    localtime_r(&seconds, &time);
    return time;
}

void insertFolder(TokenMap& map, const char16_t* key, const QString& folder)
{
    // A folder that is not known gets no entry, so its token is not replaced by an empty path.
    if (!folder.isEmpty())
        map.insert(QString::fromUtf16(key), folder);
}

} // namespace

void BuildTokenMap(TokenMap& map, TokenDialect dialect)
{
    BuildTokenMap(map, QDateTime::currentDateTime(), dialect);
}

void BuildTokenMap(TokenMap& map, const QDateTime& now, TokenDialect dialect)
{
    const std::tm t = localTime(now);
    // 28800 seconds are eight hours: at 02:30 on 15 March the "Less8h" tokens give 14 March.
    const std::tm earlier = localTime(now.addSecs(-28800));
    auto put = [&map](const char16_t* key, const QString& value) { map.insert(QString::fromUtf16(key), value); };

    // Here "%d" is the whole date, 950314 for 14 March 1995, unlike in strftime. The day alone is
    // "%D", which is why "%d" is not in kDirect.
    put(u"%d", formatTime("%y%m%d", t));
    // For these the token and the strftime conversion are the same text, so one string serves as
    // both key and pattern.
    static const char* const kDirect[] = {"%Y", "%y", "%m", "%b", "%B", "%a", "%A", "%W", "%H",
                                          "%I", "%j", "%p", "%M", "%S", "%x", "%X", "%z"};
    for (const char* conversion : kDirect)
        map.insert(QString::fromLatin1(conversion), formatTime(conversion, t));
    put(u"%D", formatTime("%d", t));
    put(u"%t", formatTime("%H%M%S", t));
    put(u"%l", formatTime("%A, %B %d, %Y, %H:%M:%S", t));
    put(u"%L", formatTime("%A, %B %d, %Y", t));
    put(u"{yearNow}", formatTime("%Y", t));
    put(u"{monthNow}", formatTime("%m", t));
    put(u"{dayNow}", formatTime("%d", t));
    if (dialect == TokenDialect::Hub) {
        put(u"{date}", formatTime("%Y%m%d", t));
        put(u"{dateNow}", formatTime("%Y%m%d", t));
    }
    put(u"{timeNow}", formatTime("%H%M%S", t));
    put(u"{hourNow}", formatTime("%H", t));
    put(u"{hour}", formatTime("%H", t));
    put(u"{yearLess8h}", formatTime("%Y", earlier));
    put(u"{monthLess8h}", formatTime("%m", earlier));
    put(u"{dayLess8h}", formatTime("%d", earlier));
    put(u"{dateLess8h}", formatTime("%Y-%m-%d", earlier));

    insertFolder(map, u"{documents}", KnownFolders::documents());
    insertFolder(map, u"{desktop}", KnownFolders::desktop());
    insertFolder(map, u"{profile}", KnownFolders::profile());
    const QString computerName = QSysInfo::machineHostName().left(1023);
    put(u"{computerName}", computerName.isEmpty() ? QStringLiteral("Unknown") : computerName);

    if (dialect == TokenDialect::Editor)
        return;
    // One copy for all the tokens below, so they come from the same update.
    const EventInfoValues info = EventInfoValues::current();
    put(u"{printTemplateName}", info.printTemplateName);
    put(u"{eventName}", info.eventName);
    // Tokens count from 1 and the array from 0: "{eventString1}" shows eventStrings[0].
    for (int i = 0; i < 5; ++i)
        map.insert(QStringLiteral("{eventString%1}").arg(i + 1), info.eventStrings[std::size_t(i)]);
    put(u"{printQuotaUsed}", info.printCounter > 0 ? QStringLiteral("0") : QStringLiteral("1"));
    put(u"{eventPrintCounter}", QString::number(info.printCounter));
}

void ExpandTokens(const TokenMap& map, QString& text, TokenDialect dialect)
{
    // The second pass catches a token brought in by a value after its own entry had its turn. The
    // fixed count also ends the work when a value contains its own key.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TokenMap::Entry& entry : map.entries()) {
            // Replacing an empty string would insert the value between all characters.
            if (!entry.key.isEmpty())
                text.replace(entry.key, entry.replacement);
        }
    }
    TemplateFunctions(text, dialect);
}
