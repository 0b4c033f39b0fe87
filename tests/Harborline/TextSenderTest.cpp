/*
 * Drives the whole way of a text, from the request file through the queue to fake services, and
 * checks what arrived there, the status in the file, the log lines and the counter. The fixture
 * puts the settings into a shared HubState, builds a TextSharing on it and runs passes with a time
 * of the test's choosing. The fake keeps the requests of earlier tests, so each test looks only at
 * those after the marks it set. restart() stands for a new run of the hub: what was examined is
 * forgotten, while the files and the sent record remain.
 */
#include "texting/TextSharing.h"

#include "Polling.h"
#include "TestPictures.h"
#include "TextServicesSuite.h"
#include "core/HubSettings.h"
#include "core/HubState.h"
#include "crypto/Digests.h"
#include "crypto/StoredSecretCipher.h"
#include "texting/TextRequestFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace {

using nlohmann::json;

// The form that 07911123456 takes with the +44 prefix. Used as a recipient, it stays as it is,
// because it already starts with a plus.
const QString kNumber = QStringLiteral("+447911123456");

// An existing file is replaced, so a test can use one path for case after case.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The ampersand has to be replaced first, or the one in "&lt;" would be escaped a second time.
QByteArray escaped(const QString& text)
{
    return text.toUtf8().replace('&', "&amp;").replace('<', "&lt;");
}

// A list of pairs rather than a map, so the order of the fields can be compared too.
std::vector<std::pair<std::string, std::string>> formFields(const json& request)
{
    std::vector<std::pair<std::string, std::string>> fields;
    for (const json& field : request["fields"])
        fields.emplace_back(field[0], field[1]);
    return fields;
}

// Gives the first field of that name, or an empty string, which a test cannot tell from an empty
// value.
std::string formField(const json& request, const std::string& name)
{
    for (const auto& [key, value] : formFields(request)) {
        if (key == name)
            return value;
    }
    return {};
}

class TextSenderTest : public TextServicesSuite
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base class returns only from its own SetUp; this ends ours as
        // well, before the fake is used.
        ASSERT_NO_FATAL_FAILURE(TextServicesSuite::SetUp());
        m_seenSms = s_fake->requests("sms").size();
        m_seenMedia = s_fake->requests("media").size();
        m_seenShort = s_fake->requests("short").size();
        m_settings.sendTexts = true;
        m_settings.MmsTwilioFrom = QStringLiteral("+15005550006");
        m_settings.MmsTwilioAccountSID = QStringLiteral("AC0123");
        // The blank and the colon inside the token let the authorization check show that it is
        // passed on unchanged.
        m_settings.MmsTwilioAuthToken = EncryptStoredSecret(QStringLiteral("token: secret"));
        m_settings.MmsCountryPrefix = QStringLiteral("+44");
        m_settings.textFolder = m_folder.filePath(QStringLiteral("texts"));
        // sendAll() takes its settings from the state, while some tests pass m_settings to a pass
        // directly; both hold the same values.
        m_state->SetSettings(m_settings);
        m_state->SetSendingEnabled(true);
        restart();
    }

    // A new run of the hub: the maps start empty, the sent record stays.
    void restart()
    {
        // The old object is destroyed before the new one is built, so that two never work on the
        // same record file at once. Assigning alone would build the new one first.
        m_sharing.reset();
        m_sharing = std::make_unique<TextSharing>(m_state, m_folder.filePath(QStringLiteral("record/sent-texts.jsonl")));
    }

    QString path(const QString& name) const { return m_folder.filePath(QStringLiteral("texts/") + name); }

    // The number and the message are escaped, while the inner part goes in as raw XML. Writing to
    // a name again also wipes the statuses of the earlier request.
    QString request(const QString& name, const QString& to, const QString& message, const QByteArray& inside = {})
    {
        writeFile(path(name), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_systems_photobooth name=\"iPad\" "
                              "id=\"1\" app=\"a\"><text_info><to>" + escaped(to) + "</to><message>" + escaped(message)
                      + "</message>" + inside + "</text_info></quillon_systems_photobooth>\n");
        return path(name);
    }

    // Writes the picture and returns the element that names it with its true checksum, so the
    // request does not have to wait for its picture.
    QByteArray photo(const QString& name = QStringLiteral("IMG_0001.jpg"))
    {
        const QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(640, 480));
        writeFile(path(name), bytes);
        return "<attachments><file md5=\"" + BufferMd5Hex(bytes).toLatin1() + "\">" + name.toUtf8() + "</file></attachments>";
    }

    // A pass long after every request was queued.
    void sendAll() { m_sharing->RunPass(m_state->Settings(), QDateTime::currentSecsSinceEpoch() + 100); }

    // Takes the lines out of the state, so each call gives only what was logged since the one
    // before.
    QStringList log()
    {
        // Each line without its "%y%m%d %H%M%S: " time.
        QStringList lines;
        // Six digits, a blank, six digits, a colon and a blank make 15 characters.
        for (const QString& line : m_state->TakeLogLines())
            lines.append(line.mid(15));
        return lines;
    }

    // Leaves out the requests that were there at the last mark. This relies on the fake's lists
    // only growing.
    std::vector<json> newRequests(const std::string& kind) const
    {
        const std::vector<json> all = s_fake->requests(kind);
        // Any kind other than "sms" and "media" is counted from the mark for short links.
        const size_t seen = kind == "sms" ? m_seenSms : kind == "media" ? m_seenMedia : m_seenShort;
        return {all.begin() + qsizetype(seen), all.end()};
    }

    QStringList statuses(const QString& file) const
    {
        QFile source(file);
        TextRequestFile saved;
        // A marker that no status equals, so a missing or broken file cannot pass for one without
        // statuses.
        if (!source.open(QIODevice::ReadOnly) || !saved.Parse(source.readAll()))
            return {QStringLiteral("<unreadable>")};
        QStringList texts;
        for (const pugi::xml_node status : saved.TextInfo().child("send_status").children("status"))
            texts.append(TextRequestFile::Text(status));
        return texts;
    }

    // Members are destroyed in reverse order, so the sharing object goes while its folder and
    // state still exist.
    QTemporaryDir m_folder;
    HubSettings m_settings;
    std::shared_ptr<HubState> m_state = std::make_shared<HubState>();
    std::unique_ptr<TextSharing> m_sharing;
    size_t m_seenSms = 0;
    size_t m_seenMedia = 0;
    size_t m_seenShort = 0;
};

TEST_F(TextSenderTest, ATextReachesTheServiceWithItsFieldsInOrderAndIsMarkedSent)
{
    // The message covers several steps at once: {to} becomes the normalised number, {upper,party}
    // becomes PARTY, {url} vanishes as a plain text has no link, runs of blanks shrink, and the
    // accented letter travels as UTF-8.
    const QString file = request(QStringLiteral("a/text_0001.xml"), QStringLiteral(" 07911 123 456"),
                                 QStringLiteral("  Hello {to}   from the {upper,party}{url} \u00e9  "), photo(QStringLiteral("a/IMG.jpg")));
    sendAll();

    const std::vector<json> sms = newRequests("sms");
    ASSERT_EQ(sms.size(), 1u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(formFields(sms[0]), (Fields{{"To", kNumber.toStdString()},
                                          {"From", "+15005550006"},
                                          {"Body", "Hello +447911123456 from the PARTY \xc3\xa9"}}));
    EXPECT_EQ(sms[0]["path"], "/2010-04-01/Accounts/AC0123/Messages");
    // Basic authorization is the Base64 form of the account, a colon and the token, here already
    // deciphered.
    EXPECT_EQ(sms[0]["authorization"], "Basic " + QByteArray("AC0123:token: secret").toBase64().toStdString());
    EXPECT_EQ(sms[0]["user_agent"], "Quillon Systems User Agent v1.0");
    EXPECT_EQ(sms[0]["version"], "HTTP/1.1");
    EXPECT_TRUE(QString::fromStdString(sms[0]["content_type"]).startsWith(QStringLiteral("application/x-www-form-urlencoded")));
    EXPECT_TRUE(newRequests("media").empty()); // a plain SMS uploads nothing

    EXPECT_EQ(statuses(file), QStringList{QStringLiteral("sent")});
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The time is that of the real clock, so only its shape can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<status date=\"\\d{4}/\\d\\d/\\d\\d\" time=\"\\d\\d:\\d\\d:\\d\\d\">sent</status>"))
                    .match(QString::fromUtf8(saved.readAll())).hasMatch());
    EXPECT_EQ(log(), QStringList{QStringLiteral("Sent text to ") + kNumber + QStringLiteral(", ") + file});
    EXPECT_EQ(m_state->Counters().textsSent, 1);
    EXPECT_TRUE(m_sharing->Queue().PendingTexts().empty());

    // Sent is sent: neither this run nor the next sends it again.
    sendAll();
    restart();
    sendAll();
    // The second pass is held back by the queue's memory; after the restart only the "sent" in the
    // file does it.
    EXPECT_EQ(newRequests("sms").size(), 1u);
}

TEST_F(TextSenderTest, EveryReplyOfTheServiceIsRecordedAsSentOrAsItsError)
{
    // The detail is filled in for each case. An empty one must not leave a comma at the end of the
    // error.
    const QString rest = QStringLiteral("<?xml version=\"1.0\"?><TwilioResponse><RestException><Code>21211</Code>"
                                        "<Message>The 'To' number is not valid</Message><Detail>%1</Detail>"
                                        "</RestException></TwilioResponse>");
    struct Case
    {
        const char* what;
        json sms;
        QString status; // the status written; "error: " and the text unless it is "sent"
    };
    const QString file = path(QStringLiteral("text.xml"));
    // A 201 counts as sent whatever its body holds. For the other codes the body must be XML with
    // a TwilioResponse root; the error then joins the code and the reason with the message and the
    // detail, as far as they are given.
    const Case cases[] = {
        {"accepted", {{"status", 201}, {"reason", "Created"}, {"body", "<TwilioResponse><Message/></TwilioResponse>"}},
         QStringLiteral("sent")},
        {"accepted, not XML", {{"status", 201}, {"reason", "Created"}, {"body", "{\"sid\": \"SM1\"}"}}, QStringLiteral("sent")},
        {"accepted, empty", {{"status", 201}, {"reason", "Created"}, {"body", ""}}, QStringLiteral("sent")},
        {"refused", {{"status", 400}, {"reason", "Bad Request"}, {"body", rest.arg(QStringLiteral("See the docs")).toStdString()}},
         QStringLiteral("error: Error, server returned 400 Bad Request, The 'To' number is not valid, See the docs")},
        {"refused without detail", {{"status", 400}, {"reason", "Bad Request"}, {"body", rest.arg(QString()).toStdString()}},
         QStringLiteral("error: Error, server returned 400 Bad Request, The 'To' number is not valid")},
        {"failed", {{"status", 500}, {"reason", "Internal Server Error"}, {"body", "<html>oops"}},
         QStringLiteral("error: Send text thread: invalid XML response")},
        {"another document", {{"status", 404}, {"reason", "Not Found"}, {"body", "<Error/>"}},
         QStringLiteral("error: <TwilioResponse> tag not found: ") + file},
        {"busy", {{"status", 503}, {"reason", "Service Unavailable"}, {"body", "<TwilioResponse/>"}},
         QStringLiteral("error: Error, server returned 503 Service Unavailable")},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_fake->setPlan({{"sms", c.sms}});
        // Writing the request anew removes the status of the previous case, and the restart makes
        // the queue look at the same path again.
        request(QStringLiteral("text.xml"), QStringLiteral("07911123456"), QStringLiteral("Hi"));
        restart();
        sendAll();
        EXPECT_EQ(statuses(file), QStringList{c.status});
        const QStringList lines = log();
        if (c.status == QLatin1String("sent")) {
            ++sent;
            EXPECT_EQ(lines, QStringList{QStringLiteral("Sent text to ") + kNumber + QStringLiteral(", ") + file});
        } else {
            // Drops the seven characters of "error: ", because the log line has an opening of its
            // own.
            EXPECT_EQ(lines, QStringList{QStringLiteral("Error sending text to ") + kNumber + QStringLiteral(": ")
                                         + c.status.mid(7)});
        }
        EXPECT_EQ(m_state->Counters().textsSent, sent);
        // A failed request does not stay pending either; only a new run takes it up again.
        EXPECT_TRUE(m_sharing->Queue().PendingTexts().empty());
    }
}

TEST_F(TextSenderTest, AFailingRequestIsTriedOncePerRunAndAtMostFiveTimes)
{
    s_fake->setPlan({{"sms", {{"status", 500}, {"reason", "Internal Server Error"}, {"body", "<TwilioResponse/>"}}}});
    const QString file = request(QStringLiteral("text.xml"), kNumber, QStringLiteral("Hi"));
    // Each run makes two passes, but the second finds nothing pending. The file has one status
    // after the first run, five after the fifth, and still five after the sixth and seventh.
    for (int run = 1; run <= 7; ++run) {
        restart();
        sendAll();
        sendAll();
        EXPECT_EQ(statuses(file).size(), std::min(run, 5));
    }
    // The service was asked as often as there are statuses, so the last two runs did not even try.
    EXPECT_EQ(newRequests("sms").size(), 5u);
}

TEST_F(TextSenderTest, ARequestIsSentOnceItWasQueuedMoreThanTwoSecondsBeforeThePass)
{
    request(QStringLiteral("text.xml"), kNumber, QStringLiteral("Hi"));
    // At time 0 the pass can only fill the queue: the request is stamped with the real clock, far
    // later than 0, and is not due yet.
    m_sharing->RunPass(m_settings, 0);
    ASSERT_EQ(m_sharing->Queue().PendingTexts().size(), 1u);
    const qint64 queued = m_sharing->Queue().PendingTexts().begin()->second;
    // Exactly two seconds is not enough; the third makes it due. The wait gives a tablet time to
    // finish writing.
    m_sharing->RunPass(m_settings, queued + 2);
    EXPECT_TRUE(newRequests("sms").empty());
    m_sharing->RunPass(m_settings, queued + 3);
    EXPECT_EQ(newRequests("sms").size(), 1u);
}

TEST_F(TextSenderTest, EachTypeDecidesWhatBecomesOfThePicture)
{
    struct Case
    {
        const char* type; // nullptr: no type element
        const char* message;
        bool uploads;
        bool shortens;
        QString body;      // "{url}" and "{short}" stand for the picture's address and its short link
        bool mediaUrl;
    };
    // "SMS+image" appends a short link unless the message places the address itself; {url} then
    // stays long, and {tinyUrl,...} shortens it. "2MMS" leaves the message alone and passes the
    // address as MediaUrl. "MMS" and the lower-case "sms+image" upload the picture but only fill
    // in {url}, so the spelling of a type matters.
    const Case cases[] = {
        {nullptr, "Hi {url}", false, false, QStringLiteral("Hi"), false},
        {"SMS", "Hi", false, false, QStringLiteral("Hi"), false},
        {"SMS+image", "Your photo", true, true, QStringLiteral("Your photo\n{short}"), false},
        {"SMS+image", "See {url} now", true, false, QStringLiteral("See {url} now"), false},
        {"SMS+image", "Short: {tinyUrl,{url}}", true, true, QStringLiteral("Short: {short}"), false},
        {"2MMS", "Your photo", true, false, QStringLiteral("Your photo"), true},
        {"MMS", "Your photo {url}", true, false, QStringLiteral("Your photo {url}"), false},
        {"sms+image", "Your photo", true, false, QStringLiteral("Your photo"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "no type");
        SCOPED_TRACE(c.message);
        // The marks move up for each case, so the counts below concern that case alone.
        m_seenSms = s_fake->requests("sms").size();
        m_seenMedia = s_fake->requests("media").size();
        m_seenShort = s_fake->requests("short").size();
        const QByteArray type = c.type ? "<type>" + QByteArray(c.type) + "</type>" : QByteArray();
        request(QStringLiteral("text.xml"), kNumber, QString::fromUtf8(c.message), type + photo());
        restart();
        sendAll();

        const std::vector<json> media = newRequests("media");
        // Each upload is two requests to the media service, and the picture goes up only once even
        // when the message names it.
        ASSERT_EQ(media.size(), c.uploads ? 2u : 0u);
        QString address;
        // Without an upload the address stays empty, and no expected body of such a case contains
        // a placeholder.
        if (c.uploads)
            address = QStringLiteral("https://") + s_fake->mediaHost() + QStringLiteral("/uploads/")
                + QString::fromStdString(media[0]["fields"][0]["value"]);
        const std::vector<json> shortened = newRequests("short");
        ASSERT_EQ(shortened.size(), c.shortens ? 1u : 0u);
        QString shortLink;
        if (c.shortens) {
            EXPECT_EQ(QString::fromStdString(shortened[0]["url"]), address);
            // The same rule by which the fake makes its links, so the expected one can be worked
            // out from the address.
            shortLink = QStringLiteral("https://sho.rt/")
                + QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex().left(6));
        }
        const std::vector<json> sms = newRequests("sms");
        ASSERT_EQ(sms.size(), 1u);
        QString body = c.body;
        body.replace(QStringLiteral("{url}"), address).replace(QStringLiteral("{short}"), shortLink);
        EXPECT_EQ(QString::fromStdString(formField(sms[0], "Body")), body);
        // The number, the sender and the body are sent with each text; the picture's address is a
        // fourth field.
        EXPECT_EQ(formFields(sms[0]).size(), c.mediaUrl ? 4u : 3u);
        if (c.mediaUrl) {
            EXPECT_EQ(formFields(sms[0])[3].first, "MediaUrl");
            EXPECT_EQ(QString::fromStdString(formFields(sms[0])[3].second), address);
        }
        EXPECT_EQ(statuses(path(QStringLiteral("text.xml"))), QStringList{QStringLiteral("sent")});
    }
}

TEST_F(TextSenderTest, AFailedUploadStillSendsTheTextWithoutItsLinkAndTheLogSaysWhy)
{
    // One type would put the address into the body, the other into a field of its own; both have
    // to do without it.
    for (const char* type : {"SMS+image", "2MMS"}) {
        SCOPED_TRACE(type);
        m_seenSms = s_fake->requests("sms").size();
        // "first" is the reply to the first of the two upload requests, so the picture itself is
        // refused.
        s_fake->setPlan({{"media", {{"first", {{"reply", "text"}, {"text", "Service closed"}}}}}});
        const QString file = request(QStringLiteral("text.xml"), kNumber, QStringLiteral("Your photo {url}"),
                                     "<type>" + QByteArray(type) + "</type>" + photo());
        restart();
        sendAll();
        const std::vector<json> sms = newRequests("sms");
        ASSERT_EQ(sms.size(), 1u);
        // Neither a MediaUrl field nor the blank before the removed {url} is left.
        EXPECT_EQ(formFields(sms[0]), (std::vector<std::pair<std::string, std::string>>{
                                          {"To", kNumber.toStdString()}, {"From", "+15005550006"}, {"Body", "Your photo"}}));
        // The upload comes before the text, and so does its line in the log.
        EXPECT_EQ(log(), (QStringList{QStringLiteral("Error uploading file: Service closed"),
                                      QStringLiteral("Sent text to ") + kNumber + QStringLiteral(", ") + file}));
    }

    // Without any reply to the upload, the request ends for this run without a send or a status.
    s_fake->setPlan({{"media", {{"first", {{"reply", "close"}}}}}});
    m_seenSms = s_fake->requests("sms").size();
    const QString file = request(QStringLiteral("text.xml"), kNumber, QStringLiteral("Hi"), "<type>SMS+image</type>" + photo());
    restart();
    sendAll();
    EXPECT_TRUE(newRequests("sms").empty());
    // With no status written, this attempt does not count towards the five, and a later run can
    // try again.
    EXPECT_TRUE(statuses(file).isEmpty());
    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 1);
    // The rest is the network layer's own wording, which the test does not fix.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Error sending text to ") + kNumber + QStringLiteral(": Error: ")))
        << lines[0].toStdString();
}

TEST_F(TextSenderTest, AConfidentialNumberIsMaskedInEveryLogLineAndStatusButSentWhole)
{
    const QString to = u':' + EncryptStoredSecret(QStringLiteral("07911 123456"));
    const QString masked = QStringLiteral("+4479111*****");
    // After the failed upload {url} is empty, so its first three characters are empty too, and the
    // body ends at the colon once trimmed.
    const QString sentFile = request(QStringLiteral("sent.xml"), to, QStringLiteral("For {to}: {left,3,{url}}"),
                                     "<type>SMS+image</type>" + photo());
    // The media service's answer contains the full number as well, to show that masking covers
    // text that comes from outside.
    s_fake->setPlan({{"media", {{"first", {{"reply", "text"}, {"text", "No uploads for +447911123456"}}}}}});
    sendAll();
    std::vector<json> sms = newRequests("sms");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(formField(sms[0], "To"), kNumber.toStdString());
    // Masking is for logs and statuses only; the message to the recipient keeps the number whole.
    EXPECT_EQ(formField(sms[0], "Body"), "For +447911123456:");
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Error uploading file: No uploads for ") + masked,
                                  QStringLiteral("Sent text to ") + masked + QStringLiteral(", ") + sentFile}));

    const QString refusedFile = request(QStringLiteral("refused.xml"), to, QStringLiteral("Hi"));
    s_fake->setPlan({{"sms", {{"status", 400}, {"reason", "Bad Request"},
                              {"body", "<TwilioResponse><RestException><Message>The 'To' number +447911123456 is not "
                                       "a mobile number</Message></RestException></TwilioResponse>"}}}});
    // No restart is needed: refused.xml is new to the queue, and sent.xml is already done with.
    sendAll();
    const QString error = QStringLiteral("Error, server returned 400 Bad Request, The 'To' number ") + masked
        + QStringLiteral(" is not a mobile number");
    // The number is hidden in the request file too, not just in the log.
    EXPECT_EQ(statuses(refusedFile), QStringList{QStringLiteral("error: ") + error});
    EXPECT_EQ(log(), QStringList{QStringLiteral("Error sending text to ") + masked + QStringLiteral(": ") + error});

    // Only blanks are removed from a number, so the hyphens stay and make it invalid. Its last
    // five characters, "-5678", are the part that is masked.
    const QString badFile = request(QStringLiteral("bad.xml"), u':' + EncryptStoredSecret(QStringLiteral("12-34-5678")),
                                    QStringLiteral("Hi"));
    sendAll();
    EXPECT_EQ(log(), QStringList{QStringLiteral("Send text error: Invalid phone number: +4412-34*****")});
    EXPECT_TRUE(statuses(badFile).isEmpty());
}

TEST_F(TextSenderTest, RequestsThatCannotBeSentAreLoggedAndDropped)
{
    struct Case
    {
        const char* what;
        QByteArray body;
        QString log;          // %1 stands for the request's path
        QStringList statuses; // what the request records
        // True when the request is kept for another pass instead of being dropped.
        bool staysPending = false;
    };
    const QByteArray photoElement = photo();
    // The point where a request fails decides what it leaves behind: a missing file element is
    // recorded as an error status, while the others only give a log line. The extra 0 before the
    // last case's checksum makes it 33 digits long, so it can never match the picture.
    const Case cases[] = {
        {"no to", "<text_info><message>Hi</message></text_info>", QStringLiteral("Send text error: <to> tag not found: %1"), {}},
        {"no message", "<text_info><to>07911123456</to></text_info>",
         QStringLiteral("Error sending text to +447911123456: <message> tag not found: %1"), {}},
        {"a number with letters", "<text_info><to>0791 CALL ME</to><message>Hi</message></text_info>",
         QStringLiteral("Send text error: Invalid phone number: +44791CALLME"), {}},
        {"an empty number", "<text_info><to> </to><message>Hi</message></text_info>",
         QStringLiteral("Send text error: Invalid phone number: "), {}},
        {"no attachments", "<text_info><to>07911123456</to><message>Hi</message><type>2MMS</type></text_info>",
         QStringLiteral("Error sending text to +447911123456: <attachments> tag not found: %1"), {}},
        {"attachments without a file",
         "<text_info><to>07911123456</to><message>Hi</message><type>2MMS</type><attachments/></text_info>",
         QStringLiteral("Error sending text to +447911123456: <file> tag not found: %1"),
         {QStringLiteral("error: <file> tag not found: %1")}},
        {"a picture still arriving",
         "<text_info><to>07911123456</to><message>Hi</message><type>2MMS</type>"
             + QByteArray(photoElement).replace("md5=\"", "md5=\"0") + "</text_info>",
         QStringLiteral("Error sending text to +447911123456: Retry later - attachment chksum error (IMG_0001.jpg) in %1"),
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_seenSms = s_fake->requests("sms").size();
        const QString file = path(QStringLiteral("text.xml"));
        writeFile(file, "<quillon_systems_photobooth>" + c.body + "</quillon_systems_photobooth>");
        restart();
        // Queues the request without sending it. at() throws if it is not pending, so this also
        // shows that incomplete requests are queued and fail only when their turn comes.
        m_sharing->RunPass(m_settings, 0);
        const qint64 queued = m_sharing->Queue().PendingTexts().at(file);
        // Three seconds is past the waiting time and still well before a request with a wrong
        // checksum is given up.
        m_sharing->RunPass(m_settings, queued + 3);
        // replace() also suits texts without a placeholder, for which arg() would print a warning.
        EXPECT_EQ(log(), QStringList{QString(c.log).replace(QStringLiteral("%1"), file)});
        QStringList expected;
        for (const QString& status : c.statuses)
            expected.append(QString(status).replace(QStringLiteral("%1"), file));
        EXPECT_EQ(statuses(file), expected);
        EXPECT_EQ(m_sharing->Queue().PendingTexts().count(file), c.staysPending ? 1u : 0u);
        EXPECT_TRUE(newRequests("sms").empty());
        if (c.staysPending) {
            // Still wrong 20 seconds after it was queued: the request is given up.
            m_sharing->RunPass(m_settings, queued + 21);
            EXPECT_EQ(log(), QStringList{QStringLiteral("Error sending text to +447911123456: Abort - attachment chksum "
                                                        "error (IMG_0001.jpg) in ") + file});
            EXPECT_TRUE(m_sharing->Queue().PendingTexts().empty());
        }
    }
}

TEST_F(TextSenderTest, StoppingInTheMiddleOfAPassLeavesTheRestForLater)
{
    const QString gate = m_folder.filePath(QStringLiteral("gate"));
    // The fake holds its reply back until the gate file exists, so the pass can be caught in the
    // middle of a text.
    s_fake->setPlan({{"sms", {{"status", 201}, {"reason", "Created"}, {"body", ""}, {"hold", gate.toStdString()}}}});
    const QString first = request(QStringLiteral("1.xml"), kNumber, QStringLiteral("one"));
    const QString second = request(QStringLiteral("2.xml"), kNumber, QStringLiteral("two"));
    // The pass blocks on the held reply and therefore needs a thread of its own.
    std::thread pass([this] { sendAll(); });
    // Kept for later instead of asserted here: a return before join() would destroy a running
    // thread and end the whole program.
    const bool reached = pollUntil([&] { return !newRequests("sms").empty(); }, 20000);
    // Sending has to be off before the gate opens, or the pass could go on to the second request
    // first.
    m_state->SetSendingEnabled(false);
    writeFile(gate, "open");
    pass.join();
    ASSERT_TRUE(reached);
    EXPECT_EQ(newRequests("sms").size(), 1u);
    // The text under way was finished; the other one stays queued.
    EXPECT_EQ(m_sharing->Queue().PendingTexts().size(), 1u);

    m_state->SetSendingEnabled(true);
    // Without a restart, the same queue goes on with the request it still holds.
    sendAll();
    EXPECT_EQ(newRequests("sms").size(), 2u);
    EXPECT_EQ(statuses(first), QStringList{QStringLiteral("sent")});
    EXPECT_EQ(statuses(second), QStringList{QStringLiteral("sent")});
    EXPECT_EQ(m_state->Counters().textsSent, 2);
}

TEST_F(TextSenderTest, ATextTheServiceTookIsNeverSentAgainWhenItsStatusCannotBeSaved)
{
    const QString gate = m_folder.filePath(QStringLiteral("gate"));
    // The held reply leaves time to move the folder after the service has received the text and
    // before its status is written.
    s_fake->setPlan({{"sms", {{"status", 201}, {"reason", "Created"}, {"body", ""}, {"hold", gate.toStdString()}}}});
    const QString file = request(QStringLiteral("booth/text.xml"), kNumber, QStringLiteral("Hi"));
    std::thread pass([this] { sendAll(); });
    const bool reached = pollUntil([&] { return !newRequests("sms").empty(); }, 20000);
    // The request's folder goes away while the service handles the text, so its status cannot be saved.
    const bool moved = QDir().rename(path(QStringLiteral("booth")), path(QStringLiteral("elsewhere")));
    // The gate lies outside the moved folder, so it can still be written.
    writeFile(gate, "open");
    pass.join();
    // Checked only now that the thread has been joined.
    ASSERT_TRUE(reached);
    ASSERT_TRUE(moved);
    // The text counts as sent because the service took it; the failed save is a line of its own
    // after that.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Sent text to ") + kNumber + QStringLiteral(", ") + file,
                                  QStringLiteral("Error adding sent status to text XML file ") + file}));
    EXPECT_EQ(m_state->Counters().textsSent, 1);

    // Back in place for the next run: the status is written instead of a second text.
    ASSERT_TRUE(QDir().rename(path(QStringLiteral("elsewhere")), path(QStringLiteral("booth"))));
    // The new run remembers nothing, and the file has no status yet. Only the record on the disk
    // tells that the text has gone out.
    restart();
    sendAll();
    EXPECT_EQ(newRequests("sms").size(), 1u);
    EXPECT_EQ(statuses(file), QStringList{QStringLiteral("sent")});
    // Now the status in the file does the work. A single "sent" at the end shows that the record
    // was not written back a second time.
    restart();
    sendAll();
    EXPECT_EQ(newRequests("sms").size(), 1u);
    EXPECT_EQ(statuses(file), QStringList{QStringLiteral("sent")});
}

} // namespace
