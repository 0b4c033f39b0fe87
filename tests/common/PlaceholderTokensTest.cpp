/*
 * Fills in placeholder tokens in text and checks which parts of the result may be expanded again.
 * BuildTokenMap prepares a map for a given moment, and ExpandTokens rewrites a string with it and
 * runs functions such as {upper,...}. Event values and service hosts are process-wide settings, so
 * a scope object and a fixture set them and reset them afterwards. The URL shortener tests talk to
 * a local Python server instead of a public service.
 */
#include "crypto/Digests.h"
#include "platform/KnownFolders.h"
#include "text/EventInfoValues.h"
#include "text/PlaceholderTokens.h"
#include "text/ServiceHosts.h"
#include "text/ShortenUrl.h"
#include "text/TemplateFunctions.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// A Saturday with one-digit month, day, hour, minute and second, so missing zero padding would
// show. It is day 31 + 28 + 4 = 63 of the year, hence 063 for %j.
const QDateTime kMoment(QDate(1995, 3, 4), QTime(3, 7, 9));

// ExpandTokens changes its argument in place, so the work is done on a copy and the caller can
// pass a literal.
QString expanded(const TokenMap& map, const QString& text, TokenDialect dialect = TokenDialect::Hub)
{
    QString copy = text;
    ExpandTokens(map, copy, dialect);
    return copy;
}

// Sets the process-wide event values for one test and clears them when it ends, also when an
// assertion returns early. The destructor sets empty values, not the previous ones. The tests
// create it before BuildTokenMap so that the map can pick the values up.
class EventInfoScope
{
public:
    explicit EventInfoScope(const EventInfoValues& values) { EventInfoValues::setCurrent(values); }
    ~EventInfoScope() { EventInfoValues::setCurrent({}); }
};

} // namespace

TEST(PlaceholderTokens, DateTimeFolderAndEventTokens)
{
    EventInfoValues info;
    // The %m inside the name shows whether text brought in by a token is expanded too: it has to
    // end as "Gala 03".
    info.eventName = QStringLiteral("Gala %m");
    info.printTemplateName = QStringLiteral("strip");
    // The array counts from zero and the tokens from one, so index 4 is {eventString5}.
    info.eventStrings[4] = QStringLiteral("five");
    // With a counter of 0, {eventPrintCounter} gives 0 but {printQuotaUsed} gives 1.
    info.printCounter = 0;
    const EventInfoScope scope(info);
    TokenMap map;
    BuildTokenMap(map, kMoment);

    // Eight hours before 03:07:09 is 19:07:09 on the day before, so the Less8h tokens give 3
    // March. {dateLess8h} has dashes while {date} and {dateNow} have none.
    const std::pair<const char16_t*, QString> cases[] = {
        {u"%d|%Y|%y|%m|%D|%t|%H|%I|%p|%M|%S|%j", QStringLiteral("950304|1995|95|03|04|030709|03|03|AM|07|09|063")},
        {u"%a %A %b %B", QStringLiteral("Sat Saturday Mar March")},
        {u"%x %X", QStringLiteral("03/04/95 03:07:09")},
        {u"%l", QStringLiteral("Saturday, March 04, 1995, 03:07:09")},
        {u"%L", QStringLiteral("Saturday, March 04, 1995")},
        {u"{yearNow}{monthNow}{dayNow} {date} {dateNow} {timeNow} {hourNow} {hour}",
         QStringLiteral("19950304 19950304 19950304 030709 03 03")},
        {u"{yearLess8h}{monthLess8h}{dayLess8h} {dateLess8h}", QStringLiteral("19950303 1995-03-03")},
        {u"{documents}|{profile}", KnownFolders::documents() + u'|' + KnownFolders::profile()},
        {u"{printTemplateName} {eventString5} {printQuotaUsed} {eventPrintCounter}",
         QStringLiteral("strip five 1 0")},
        // The second pass fills in a token that the event name brought in.
        {u"%Y-{eventName}", QStringLiteral("1995-Gala 03")},
        {u"{upper,{eventName}}", QStringLiteral("GALA 03")},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(input).toStdString());
        EXPECT_EQ(expanded(map, QString::fromUtf16(input)), expected);
    }
    // The computer name and the zone offset depend on the machine, so just their form is checked.
    EXPECT_FALSE(map.value(QStringLiteral("{computerName}")).isEmpty());
    EXPECT_TRUE(map.value(QStringLiteral("%z")).startsWith(u'+') || map.value(QStringLiteral("%z")).startsWith(u'-'));
}

TEST(PlaceholderTokens, EditorDialectHasNoEventTokens)
{
    TokenMap map;
    BuildTokenMap(map, kMoment, TokenDialect::Editor);
    EXPECT_FALSE(map.contains(QStringLiteral("{date}")));
    EXPECT_FALSE(map.contains(QStringLiteral("{dateNow}")));
    EXPECT_FALSE(map.contains(QStringLiteral("{eventName}")));
    EXPECT_FALSE(map.contains(QStringLiteral("{printQuotaUsed}")));
    // A token that is not in the map stays in the text as typed: {dayNow} becomes 04 and {date} is
    // left alone.
    EXPECT_EQ(expanded(map, QStringLiteral("{dayNow} {date}"), TokenDialect::Editor), QStringLiteral("04 {date}"));
}

TEST(PlaceholderTokens, OutsideValuesAreNeverExpandedAgain)
{
    EventInfoValues info;
    info.eventName = QStringLiteral("Gala");
    const EventInfoScope scope(info);
    TokenMap map;
    BuildTokenMap(map, kMoment);

    // Each value looks like something the expander would act on: a token, a function, a folder or
    // a stray percent sign. It has to come out unchanged.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"%Y{eventName}{upper,x}", u"%Y{eventName}{upper,x}"},
        {u"{tinyUrl,http://127.0.0.1:9/x}", u"{tinyUrl,http://127.0.0.1:9/x}"},
        {u"{documents}/../../etc", u"{documents}/../../etc"},
        {u"50% {off}", u"50% {off}"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        // Inserting under the same name replaces the value of the previous case, so one map serves
        // the whole loop.
        map.insertLiteral(QStringLiteral("{iPadName}"), QString::fromUtf16(name));
        EXPECT_EQ(expanded(map, QStringLiteral("{iPadName}")), QString::fromUtf16(expected));
        // The template's own %m must still turn into 03 next to a literal value that is left
        // alone.
        EXPECT_EQ(expanded(map, QStringLiteral("[{iPadName}] %m")), u'[' + QString::fromUtf16(expected) + QStringLiteral("] 03"));
    }

    // Functions still work on outside values, and their results stay inert.
    map.insertLiteral(QStringLiteral("{iPadName}"), QStringLiteral("{x}%m"));
    // The upper-cased result contains %M, which is the minute token. If function results were
    // expanded again, it would turn into 07.
    EXPECT_EQ(expanded(map, QStringLiteral("{upper,{iPadName}}")), QStringLiteral("{X}%M"));
    EXPECT_EQ(expanded(map, QStringLiteral("{left,3,{iPadName}}")), QStringLiteral("{x}"));
    EXPECT_EQ(expanded(map, QStringLiteral("{urlencode,{iPadName}}")), QStringLiteral("%7Bx%7D%25m"));
    // A comma inside an outside value does not split the function's arguments.
    map.insertLiteral(QStringLiteral("{iPadName}"), QStringLiteral("0,1"));
    // The condition is the whole text "0,1", which differs from "0" and so counts as true. The
    // bare "0" below selects the last argument.
    EXPECT_EQ(expanded(map, QStringLiteral("{if,{iPadName},yes,no}")), QStringLiteral("yes"));
    map.insertLiteral(QStringLiteral("{iPadName}"), QStringLiteral("0"));
    EXPECT_EQ(expanded(map, QStringLiteral("{if,{iPadName},yes,no}")), QStringLiteral("no"));
    // The map hands back the plain text, with no trace of how literal values are kept apart during
    // expansion.
    EXPECT_EQ(map.value(QStringLiteral("{iPadName}")), QStringLiteral("0"));
}

// Starts a shortener on the loopback address for each test and points the process-wide hosts at
// it. TearDown puts the defaults back, so later tests do not depend on a server that has gone.
class ShortenUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.start(QStringLiteral("python3"),
                       {TestEnvironment::fixture(QStringLiteral("common/shortener_server.py")), QStringLiteral("sho.rt")});
        // The script prints its port as the first line. The endpoint can be built only once that
        // line has arrived, and a script that does not start fails here after ten seconds at most.
        ASSERT_TRUE(m_server.waitForReadyRead(10000));
        const QByteArray port = m_server.readLine().trimmed();
        ServiceHosts hosts = ServiceHosts::defaults();
        hosts.shortenerHost = QStringLiteral("sho.rt");
        hosts.shortenerEndpoint = QStringLiteral("http://127.0.0.1:%1/api-create.php").arg(QString::fromLatin1(port));
        hosts.viewerHost = QStringLiteral("view.one");
        hosts.alternateViewerHost = QStringLiteral("view.two");
        ServiceHosts::setCurrent(hosts);
    }

    void TearDown() override
    {
        ServiceHosts::setCurrent(ServiceHosts::defaults());
        m_server.kill();
        // Waiting after kill makes sure the process has ended before the QProcess member is
        // destroyed.
        m_server.waitForFinished();
    }

    QProcess m_server;
};

TEST_F(ShortenUrlTest, RepliesOfTheService)
{
    const QString longUrl = QStringLiteral("https://photos.example/a b?x=1&y=é");
    // The short URL carries the MD5 of the long URL's UTF-8 bytes, so a space or é changed on the
    // way would give another digest.
    EXPECT_EQ(ShortenUrl(longUrl), QStringLiteral("https://sho.rt/") + BufferMd5Hex(longUrl.toUtf8()))
        << "http reply moved to https, long URL sent intact with our user agent";
    // When the reply cannot be used, the caller gets its long URL back instead of an error.
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://x.example/status500")), QStringLiteral("https://x.example/status500"));
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://x.example/elsewhere")), QStringLiteral("https://x.example/elsewhere"));

    // A viewer link keeps its own host in the short form, view.one or view.two, rather than the
    // shortener's host.
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://view.one/viewer?id=7")), QStringLiteral("https://view.one/v1"));
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://view.two/viewer?id=7")), QStringLiteral("https://view.two/v1"));
    ServiceHosts hosts = ServiceHosts::current();
    // With this switch, a link on the first viewer host is shortened on the alternate one. The
    // settings are changed in a copy and take effect through setCurrent.
    hosts.mapToAlternateViewer = true;
    ServiceHosts::setCurrent(hosts);
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://view.one/viewer?id=7")), QStringLiteral("https://view.two/v1"));

    TokenMap map;
    // The map is empty because {tinyUrl,...} is a function and needs no entry. It has to give the
    // same result as the direct call above.
    QString text = QStringLiteral("Your photo: {tinyUrl,https://view.one/viewer?id=7}");
    ExpandTokens(map, text);
    EXPECT_EQ(text, QStringLiteral("Your photo: https://view.two/v1"));
}

TEST(ServiceHosts, DefaultTwilioAccountsAddress)
{
    EXPECT_EQ(GetTwilioAccountsUrl(), QStringLiteral("https://api.twilio.com/2010-04-01/Accounts"));
}

TEST_F(ShortenUrlTest, NoServiceKeepsTheLongUrl)
{
    // SetUp has already put this server's address in the settings, so the request goes to a port
    // where nobody listens any more.
    m_server.kill();
    m_server.waitForFinished();
    EXPECT_EQ(ShortenUrl(QStringLiteral("https://photos.example/1")), QStringLiteral("https://photos.example/1"));
    // The comma belongs to the URL and is not taken as an argument separator, and %20 stays
    // encoded.
    QString text = QStringLiteral("{tinyUrl,https://photos.example/a%20b,c}");
    TemplateFunctions(text);
    EXPECT_EQ(text, QStringLiteral("https://photos.example/a%20b,c"));
}
