/*
 * Checks the pieces of the tablet link that work without a socket or a thread: cutting the byte
 * stream into messages, bounding JSON nesting, holding the queued command and the touchscreen
 * actions, masking secrets in log texts, and turning battery and storage numbers into texts and
 * colours. Many checks are tables of input and expected result. Each test builds the objects it
 * needs, so the tests do not depend on their order.
 */
#include "link/JsonText.h"
#include "link/LinkState.h"
#include "link/LogMasking.h"
#include "link/MessageFramer.h"
#include "link/StatusTexts.h"

#include <gtest/gtest.h>

TEST(MessageFramer, CutsTheStreamAtZeroBytes)
{
    struct Case
    {
        QByteArray stream;
        QList<QByteArray> messages;
    };
    // The lengths are given because a plain literal would end at its first zero byte. A message
    // needs more than {} and has to end with } right before the zero: a newline in between drops
    // it. Blanks and junk ahead of it do no harm. {"a"} passes although it is not valid JSON,
    // since the framer looks at the shape and leaves parsing to others.
    const Case cases[] = {
        {QByteArray("{\"cmd\":\"SET\"}\0", 14), {"{\"cmd\":\"SET\"}"}},
        {QByteArray("{}\0", 3), {}},
        {QByteArray("{\"a\"}\0", 6), {"{\"a\"}"}},
        {QByteArray("  \r\n{\"cmd\":1}\0", 14), {"{\"cmd\":1}"}},
        {QByteArray("{\"cmd\":1}\n\0", 11), {}},
        {QByteArray("\xff\xd8junk}\0{\"b\":2}\0", 17), {"{\"b\":2}"}},
        {QByteArray("{\"a\":1}\0{\"b\":2}\0", 16), {"{\"a\":1}", "{\"b\":2}"}},
    };
    for (const Case& c : cases) {
        MessageFramer framer;
        QList<QByteArray> messages;
        for (char byte : c.stream) {
            // The message is fetched as soon as it is reported, before the next byte is fed.
            if (framer.feed(byte) == MessageFramer::Result::Message)
                messages.append(framer.message());
        }
        EXPECT_EQ(messages, c.messages) << c.stream.toStdString();
        // Holds for dropped messages too: nothing of them is carried into the next one.
        EXPECT_TRUE(framer.isEmpty());
    }
}

TEST(MessageFramer, DropsAMessageOverTheLimitUpToItsZeroByte)
{
    // The first message is 46 bytes long and breaks the limit of 16; the second has 8 and fits.
    MessageFramer framer(16);
    QByteArray stream = "{\"" + QByteArray(40, 'x') + "\":1}";
    stream.append('\0');
    stream.append("{\"ok\":1}");
    stream.append('\0');
    QList<MessageFramer::Result> results;
    QList<QByteArray> messages;
    for (char byte : stream) {
        const MessageFramer::Result result = framer.feed(byte);
        if (result == MessageFramer::Result::Message)
            messages.append(framer.message());
        if (result != MessageFramer::Result::Pending)
            results.append(result);
    }
    // The overflow is reported once, not for each byte beyond the limit, and the rest of that
    // message is skipped.
    EXPECT_EQ(results, (QList<MessageFramer::Result>{MessageFramer::Result::Overflow, MessageFramer::Result::Message}));
    EXPECT_EQ(messages, QList<QByteArray>{"{\"ok\":1}"});
}

TEST(JsonText, NestingIsBounded)
{
    // 64 levels are allowed, 65 are not. In the last check the 100 brackets stand inside a string
    // and do not count; the escaped quote after them does not end that string.
    EXPECT_TRUE(JsonDepthWithin(QByteArray(64, '[') + QByteArray(64, ']')));
    EXPECT_FALSE(JsonDepthWithin(QByteArray(65, '[') + QByteArray(65, ']')));
    EXPECT_TRUE(JsonDepthWithin("{\"a\":\"" + QByteArray(100, '[') + "\\\"\"}"));
}

TEST(LinkState, PendingCommandNeedsATabletAndIsReplaced)
{
    CLinkState state;
    // Without a connection the command is dropped, not kept for later.
    state.QueueCommand(QStringLiteral("Start"), true);
    EXPECT_FALSE(state.hasQueuedCommand());

    state.setConnection(true);
    state.QueueCommand(QStringLiteral("Start"), true);
    // There is one place for a waiting command, so the later one takes it over along with its own
    // flag. Taking the command empties the place.
    state.QueueCommand(QStringLiteral("SCREEN"), false);
    const auto [text, mustBeDefined] = state.TakeQueuedCommand();
    EXPECT_EQ(text, QStringLiteral("SCREEN"));
    EXPECT_FALSE(mustBeDefined);
    EXPECT_FALSE(state.hasQueuedCommand());

    // A command meant for a tablet that went away is not sent to the next one.
    state.QueueCommand(QStringLiteral("Print"), true);
    // Losing the connection is what clears the command; the new connection starts with nothing
    // queued.
    state.setConnection(false);
    state.setConnection(true);
    EXPECT_FALSE(state.hasQueuedCommand());
}

TEST(LinkState, TouchscreenActionsChangeOnlyWhenTheyDiffer)
{
    CLinkState state;
    const QStringList actions{QStringLiteral("Start"), QStringLiteral("Print")};
    state.UpdateTouchscreenActions(actions);
    // Taking the change also marks it as seen, so the same list sent again reports nothing.
    EXPECT_TRUE(state.takeChangedActions().has_value());
    state.UpdateTouchscreenActions(actions);
    EXPECT_FALSE(state.takeChangedActions().has_value());
    // The order counts: the same two actions swapped are a change.
    state.UpdateTouchscreenActions({QStringLiteral("Print"), QStringLiteral("Start")});
    EXPECT_EQ(state.takeChangedActions(), (QStringList{QStringLiteral("Print"), QStringLiteral("Start")}));
    // An empty list is a change as well. It comes back as a value holding an empty list, which is
    // different from no value at all.
    state.UpdateTouchscreenActions({});
    EXPECT_TRUE(state.takeChangedActions().has_value());
    EXPECT_TRUE(state.touchscreenActions().isEmpty());
}

TEST(LogMasking, PasswordsNeverReachTheLog)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The mask is eight stars whatever the length of the secret. Secrets in JSON that is itself a
    // string value are masked too, with the escaping around them kept. The last case has a comma
    // too many and an escaped quote inside the hash: the hash is still masked as a whole and the
    // spacing stays as it was. Texts without a secret come back unchanged.
    const Case cases[] = {
        {R"({"cmd":"login","user":"ann","pw":"A1B2C3"})", R"({"cmd":"login","user":"ann","pw":"********"})"},
        {R"({"cmd":"TOUCH","value":"{\"cmd\":\"sync\",\"method\":\"post\",\"eventSyncServerPostPassword\":\"FF00\"}","mustBeDefined":false})",
         R"({"cmd":"TOUCH","value":"{\"cmd\":\"sync\",\"method\":\"post\",\"eventSyncServerPostPassword\":\"********\"}","mustBeDefined":false})"},
        {R"({"cmd":"logout"})", R"({"cmd":"logout"})"},
        {R"({"cmd":"Connect","seed":"1","hash":"ABC","id":"t"})", R"({"cmd":"Connect","seed":"1","hash":"********","id":"t"})"},
        {"Start", "Start"},
        {"{broken", "{broken"},
        {R"({"cmd":"Connect","hash" : "AB\"C","id":"t",})", R"({"cmd":"Connect","hash" : "********","id":"t",})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecretsForLog(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;

    // A tablet's string member may hold deeply nested JSON of its own: passed over, not walked.
    const int depth = 1000000;
    // A million nested brackets would exhaust the stack of a walk that calls itself for each
    // level.
    const QString deep = QStringLiteral(R"({"cmd":"TOUCH","value":"{\"pw\":\"x\",\"a\":)") +
                         QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']')) + QStringLiteral(R"(}"})");
    EXPECT_EQ(MaskSecretsForLog(deep), deep);
}

TEST(StatusTexts, BatteryAndStorage)
{
    const QRgb red = qRgb(226, 0, 0);
    const QRgb amber = qRgb(226, 197, 0);
    const QRgb green = qRgb(6, 176, 37);
    // The limits belong to the higher band: battery turns amber at 10 and green at 25, storage
    // amber at 50 and green at 200.
    EXPECT_EQ(StatusTexts::batteryColour(9), red);
    EXPECT_EQ(StatusTexts::batteryColour(10), amber);
    EXPECT_EQ(StatusTexts::batteryColour(24), amber);
    EXPECT_EQ(StatusTexts::batteryColour(25), green);
    EXPECT_EQ(StatusTexts::storageColour(49), red);
    EXPECT_EQ(StatusTexts::storageColour(50), amber);
    EXPECT_EQ(StatusTexts::storageColour(199), amber);
    EXPECT_EQ(StatusTexts::storageColour(200), green);

    // A missing state adds nothing to the text, and neither does "Full"; low power mode is added
    // after either.
    EXPECT_EQ(StatusTexts::batteryText(80, std::nullopt, false), QStringLiteral("Battery: 80%"));
    EXPECT_EQ(StatusTexts::batteryText(50, QStringLiteral("charging"), false), QStringLiteral("Battery: 50%, charging"));
    EXPECT_EQ(StatusTexts::batteryText(100, QStringLiteral("Full"), true),
              QStringLiteral("Battery: 100%, low power mode"));

    EXPECT_EQ(StatusTexts::storageText(3000, 15000), QStringLiteral("Storage: 2.9 GB of 14.6 GB remaining"));
    // Nothing free is written as N/A, and 500 stays in MB instead of becoming a fraction of a GB.
    EXPECT_EQ(StatusTexts::storageText(0, 500), QStringLiteral("Storage: N/A of 500 MB remaining"));
    EXPECT_EQ(StatusTexts::storageUsedPercent(3000, 15000), 80);
    // The result is kept within 0 and 100: more free than there is in total gives 0, a negative
    // amount gives 100. 1 free of 3 is 66.7 percent used and rounds to 67.
    EXPECT_EQ(StatusTexts::storageUsedPercent(20000, 15000), 0);
    EXPECT_EQ(StatusTexts::storageUsedPercent(-5, 15000), 100);
    EXPECT_EQ(StatusTexts::storageUsedPercent(1, 3), 67);
    // Multiplying 400000000000000000 by 100 would overflow 64 bits, so the share has to be worked
    // out another way.
    EXPECT_EQ(StatusTexts::storageUsedPercent(400000000000000000, 800000000000000000), 50);
}
