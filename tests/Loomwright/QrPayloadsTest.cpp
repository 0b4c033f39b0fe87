/*
 * Checks the QR texts made by the payload builders and by the command line, reading most of them
 * back through a separate Python decoder so that the code under test never vouches for itself. The
 * builder tests fill a fields struct, build the text and compare the decoded list: the base
 * address first, then one "name=value:type" entry for each member, in order. The command line
 * tests run Parse and then QrText with a fixed clock, and expect the same kind of list. The last
 * two tests stop after Parse and look at the errors, the headless state and the password.
 */
#include "crypto/StoredSecretCipher.h"
#include "qr/QrDefaults.h"
#include "qr/QrPayloads.h"
#include "startup/QrCommandLine.h"

#include "Printers.h"
#include "QrPeers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace {

// Has to be set as baseUrl on the fields or the parsed options, because members() expects it as
// the first decoded entry.
const QString kBase = QStringLiteral("https://base.test/q");

// The list starts with the base address, so members({}) stands for a payload without members, not
// for an empty result. The lines are read as UTF-8 because some values hold accented letters.
QStringList members(std::initializer_list<const char*> lines)
{
    QStringList list{kBase};
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// Splits at spaces and drops empty parts, so a line given here can hold neither an empty argument
// nor a value with a space. Tests that need those call Parse with a ready list.
QrCommandLine parse(const QString& line)
{
    return QrCommandLine::Parse(line.split(u' ', Qt::SkipEmptyParts));
}

} // namespace

TEST(QrPayloadsTest, AdminCodeHoldsItsMembersInOrderOnlyWhenTheyApply)
{
    struct Case {
        const char* what;
        AdminQrFields fields;
        QStringList expected;
    };
    // Sets only what the cases vary; everything else keeps the struct's defaults, which the cases
    // with few members rely on.
    auto fields = [](QrSyncMethod method, const char* url, const char* postPassword) {
        AdminQrFields f;
        f.baseUrl = kBase;
        f.syncMethod = method;
        f.syncUrl = QString::fromUtf8(url);
        f.postPassword = QString::fromUtf8(postPassword);
        return f;
    };
    AdminQrFields full = fields(QrSyncMethod::HttpGet, "http://10.0.0.5:8080", "ignored");
    full.userName = QStringLiteral("José");
    full.password = QStringLiteral("pässword 1");
    full.vendorId = QStringLiteral("V7");
    full.autoRun = true;
    full.expiryEnabled = true;
    full.expiryTime = 4102444800; // after 2038: still an integer
    // A user name alone must leave no trace: neither "user" nor "pw" is expected.
    AdminQrFields noPassword = fields(QrSyncMethod::HttpGet, "", "");
    noPassword.userName = QStringLiteral("u");
    // A time is set but expiryEnabled is left at its default, so the time alone must not produce
    // an expiry member.
    AdminQrFields expiryOff = fields(QrSyncMethod::HttpGet, "", "");
    expiryOff.expiryTime = 1700000000;

    // The sync method decides which members may appear. A POST password is dropped for HttpGet and
    // Dropbox, and also for HttpPost when there is no URL to go with it. Dropbox is the exception
    // to leaving out empty values: its member is written even with an empty prefix, since it also
    // tells which method was chosen.
    const QList<Case> cases = {
        {"everything", full,
         members({"user=José:str", "pw=pässword 1:str", "sync=http://10.0.0.5:8080:str", "id=V7:str", "autorun=1:int",
                  "expiry=4102444800:int"})},
        {"user name without password", noPassword, members({})},
        {"expiry switched off", expiryOff, members({})},
        {"Dropbox without prefix", fields(QrSyncMethod::Dropbox, "", "p"), members({"dropbox=:str"})},
        {"POST without URL", fields(QrSyncMethod::HttpPost, "", "secret"), members({})},
        {"POST with URL and password", fields(QrSyncMethod::HttpPost, "https://p.test/up", "s&e=c"),
         members({"post=https://p.test/up:str", "post_pw=s&e=c:str"})},
        {"POST without password", fields(QrSyncMethod::HttpPost, "https://p.test/up", ""),
         members({"post=https://p.test/up:str"})},
    };
    for (const Case& test : cases)
        EXPECT_EQ(QrPeers::ReadPayload(BuildAdminQrUrl(test.fields)), test.expected) << test.what;

    // Splitting the JSON at its quotes puts the second member's value in section 7: section 1 is
    // the first name, 3 its value, 5 the second name. With a user name present that value is the
    // password, stored as the encrypted text written backwards. Encrypting again here works only
    // because equal input gives equal cipher text.
    EXPECT_EQ(AdminQrPayload(full).section(u'"', 7, 7), [&] {
        QString cipher = EncryptStoredSecret(full.password);
        std::reverse(cipher.begin(), cipher.end());
        return cipher;
    }());
}

TEST(QrPayloadsTest, SecureCodeIsSignedAndAlwaysExpires)
{
    SecureQrFields fields;
    fields.baseUrl = kBase;
    fields.command = QStringLiteral("switchToStillsAndStart");
    fields.autoEmail = QStringLiteral("guest@example.test");
    fields.autoText = QStringLiteral("+1 555 0100");
    fields.vendorId = QStringLiteral("V7");
    fields.password = QStringLiteral("sign me");
    fields.expiryTime = 1700000000;
    // The decoder gets the same password that signed the code, so this covers the signature as
    // well as the members.
    EXPECT_EQ(QrPeers::ReadPayload(BuildSecureQrUrl(fields), fields.password),
              members({"c1=switchToStillsAndStart:str", "autoemail=guest@example.test:str", "autotext=+1 555 0100:str",
                       "id=V7:str", "expiry=1700000000:int"}));
    // A wrong password turns the whole result into one error line. value(0) yields an empty string
    // on an empty list, so a failure is reported instead of an index going out of range.
    EXPECT_EQ(QrPeers::ReadPayload(BuildSecureQrUrl(fields), QStringLiteral("other")).value(0),
              QStringLiteral("error: auth does not match"));

    // Unset texts are left out, while the expiry is written without any switch to enable it,
    // unlike in the admin code.
    SecureQrFields bare;
    bare.baseUrl = kBase;
    bare.expiryTime = 5;
    EXPECT_EQ(SecureQrPayload(bare), QStringLiteral("{\"expiry\":5}"));
}

TEST(QrPayloadsTest, SyncCodeNamesTheServerAndTheChosenEvent)
{
    // Takes the place of the base address in the decoded list. Port 80 is left out of the server's
    // URL while 8080 is written, and no event member appears for std::nullopt.
    const QString key = QStringLiteral("quillonbooth:");
    EXPECT_EQ(QrPeers::ReadPayload(BuildSyncQrText(QStringLiteral("10.1.2.3"), 80, std::nullopt)),
              (QStringList{key, QStringLiteral("sync=http://10.1.2.3:str")}));
    EXPECT_EQ(QrPeers::ReadPayload(BuildSyncQrText(QStringLiteral("10.1.2.3"), 8080, 2)),
              (QStringList{key, QStringLiteral("sync=http://10.1.2.3:8080:str"), QStringLiteral("event=2:int")}));
}

TEST(QrPayloadsTest, CommandLineOptionsMakeTheirCode)
{
    // A fixed clock makes the default expiry predictable: a secure code without -qr_expiry expires
    // at 1800000000 + 86400 = 1800086400, one day later.
    const qint64 now = 1800000000;
    // Signs a secure code when the line gives no -qr_password.
    const QString signer = QrDefaults::SecureCodePassword();
    struct Case {
        QString line;
        QString password; // that signs a secure code
        QStringList expected;
    };
    // The expected order follows neither the line nor the builder tests: here autorun comes before
    // id. Method names match in any case, and an unknown one such as webdav acts like a plain sync
    // URL. An expiry of 0 or -5 is accepted but writes no member. An option takes the next
    // argument as its value even if that starts with a dash, so -qr_vendor_id swallows
    // -qr_username. With -qr_cmd the code becomes a secure one and the user name is dropped.
    const QList<Case> cases = {
        {QStringLiteral("-qr_username u -qr_password p -qr_sync_url http://h/ -qr_vendor_id V -qr_auto_run "
                        "-qr_expiry 1900000000"),
         {}, members({"user=u:str", "pw=p:str", "sync=http://h/:str", "autorun=1:int", "id=V:str",
                      "expiry=1900000000:int"})},
        {QStringLiteral("-qr_sync_method post -qr_post_password pp"), {}, members({})},
        {QStringLiteral("-qr_sync_method POST -qr_sync_url http://p/ -qr_post_password pp -qr_dropbox_prefix d"), {},
         members({"post=http://p/:str", "post_pw=pp:str"})},
        {QStringLiteral("-qr_sync_method dRoPbOx -qr_sync_url http://ignored/"), {}, members({"dropbox=:str"})},
        {QStringLiteral("-qr_sync_method Dropbox -qr_dropbox_prefix /Apps/x"), {}, members({"dropbox=/Apps/x:str"})},
        {QStringLiteral("-qr_sync_method webdav -qr_sync_url http://g/"), {}, members({"sync=http://g/:str"})},
        {QStringLiteral("-qr_expiry 0 -qr_vendor_id -qr_username"), {}, members({"id=-qr_username:str"})},
        {QStringLiteral("-qr_expiry -5 -QR_USERNAME x loose -qr_auto_run -qr_vendor_id v"), {},
         members({"autorun=1:int", "id=v:str"})},
        {QStringLiteral("-qr_cmd run -qr_vendor_id V -qr_auto_email a@b.test -qr_expiry 1900000000"), signer,
         members({"c1=run:str", "id=V:str", "autoemail=a@b.test:str", "expiry=1900000000:int"})},
        {QStringLiteral("-qr_cmd run -qr_password own -qr_username ignored"), QStringLiteral("own"),
         members({"c1=run:str", "expiry=1800086400:int"})},
    };
    for (const Case& test : cases) {
        QrCommandLine options = parse(test.line);
        // Set after parsing and before QrText, so that the text starts with the address members()
        // expects.
        options.baseUrl = kBase;
        EXPECT_TRUE(options.errors.isEmpty()) << test.line.toStdString();
        EXPECT_FALSE(options.Headless());
        EXPECT_EQ(QrPeers::ReadPayload(options.QrText(now), test.password), test.expected) << test.line.toStdString();
    }
}

TEST(QrPayloadsTest, CommandLineRefusesValuesItCannotUse)
{
    // A -qr_path that lacks its value still counts as headless, but one with an empty value does
    // not. "1e9" is refused although it could be read as a number.
    const struct {
        QStringList arguments;
        bool headless;
        QString error;
    } cases[] = {
        {{QStringLiteral("-qr_path"), QStringLiteral("/tmp/x.png"), QStringLiteral("-qr_expiry"), QStringLiteral("1e9")},
         true, QStringLiteral("Option -qr_expiry needs a time in seconds since 1970, not \"1e9\"")},
        {{QStringLiteral("-qr_username"), QStringLiteral("u"), QStringLiteral("-qr_path")}, true,
         QStringLiteral("Option -qr_path needs a value")},
        {{QStringLiteral("-qr_path"), QString(), QStringLiteral("-qr_password_file"), QStringLiteral("/nonexistent")},
         false, QStringLiteral("Unable to read the password file:\n/nonexistent")},
    };
    for (const auto& test : cases) {
        const QrCommandLine options = QrCommandLine::Parse(test.arguments);
        EXPECT_EQ(options.Headless(), test.headless) << test.error.toStdString();
        // Comparing whole lists also proves that one bad option adds exactly one error.
        EXPECT_EQ(options.errors, QStringList{test.error});
    }
}

TEST(QrPayloadsTest, PasswordFileKeepsThePasswordOffTheCommandLine)
{
    const QString path = TestEnvironment::home() + QStringLiteral("/qr-password");
    // One line end, "\n" or "\r\n", is taken off, and the space inside the password stays.
    for (const QByteArray& content : {QByteArray("top secret\n"), QByteArray("top secret\r\n"), QByteArray("top secret")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the content to disk before Parse opens the file by its path.
        file.close();
        // The file must win over the "x" given directly with -qr_password.
        const QrCommandLine options =
            QrCommandLine::Parse({QStringLiteral("-qr_password"), QStringLiteral("x"),
                                  QStringLiteral("-qr_password_file"), path, QStringLiteral("-qr_path"), QStringLiteral("a.png")});
        EXPECT_EQ(options.password, QStringLiteral("top secret"));
        EXPECT_TRUE(options.Headless());
    }
}
