/*
 * Checks a JSON reader that takes a message in chunks, hands the text of the outer "data" member
 * to callbacks as it arrives, and keeps "name" and "msg" itself. The helper read() feeds one text
 * to a new stream, gathers the callback output and returns it with the final state and members.
 * The tests compare these outcomes for valid, broken and cut-off messages and for the limit on
 * kept text.
 */
#include "link/FileMessageStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Outcome
{
    FileMessageStream::State state;
    std::string data;
    QString name;
    QString msg;
};

// Feeds the text whole or one byte at a time; both must give the same outcome.
Outcome read(const std::string& text, bool byteByByte, qsizetype maxHeld = 1024)
{
    // Declared before the stream, whose callbacks refer to it.
    std::string data;
    // The first callback empties what was gathered, since a repeated "data" member replaces the
    // earlier one; the second may run many times for a single value and only appends.
    FileMessageStream stream({[&data] { data.clear(); },
                              [&data](const char* chars, qsizetype length) { data.append(chars, size_t(length)); }},
                             maxHeld);
    if (byteByByte) {
        for (char c : text)
            stream.feed(QByteArrayView(&c, 1));
    } else {
        stream.feed(QByteArrayView(text.data(), qsizetype(text.size())));
    }
    return {stream.state(), data, stream.name(), stream.msg()};
}

} // namespace

TEST(FileMessageStreamTest, ReadsMembersAndDataInAnyChunking)
{
    using State = FileMessageStream::State;
    struct Row {
        std::string text;
        State state;
        std::string data;
        QString name;
    };
    // Members inside nested objects do not count, a "name" that is no string is skipped, and bytes
    // after the closing brace are ignored. A lone surrogate becomes U+FFFD. What was read before
    // an error or a cut stays available, as with "a" before the raw line break and "QU" in the
    // unfinished message. The 300 open brackets are Invalid rather than Incomplete, so nesting has
    // a limit below that.
    const std::vector<Row> rows = {
        {R"({"msg":"FILE","name":"Tab","data":"QUJD"})", State::Complete, "QUJD", QStringLiteral("Tab")},
        {"\xEF\xBB\xBF{\"name\":\"T\"}  \r\n", State::Complete, "", QStringLiteral("T")},
        {R"({"data":"a\/b\u0041\\"})", State::Complete, "a/bA\\", QString()},
        {R"({"data":"\/\/ab\/c\/\n\/","name":"\/"})", State::Complete, "//ab/c/\n/", QStringLiteral("/")},
        {R"({"name":"\u00e9\ud83d\ude00\ud800x"})", State::Complete, "", QStringLiteral("\u00e9\U0001F600\uFFFDx")},
        {R"({"data":"old","x":{"data":"nested","name":"n"},"data":"new"})", State::Complete, "new", QString()},
        {R"({"name":5,"n":[1,-2.5e+3,true,null,{}],"name":"last"})", State::Complete, "", QStringLiteral("last")},
        {R"({"name":"T"} x)", State::Complete, "", QStringLiteral("T")},
        {R"({"name":"T",})", State::Invalid, "", QStringLiteral("T")},
        {R"({"n":01})", State::Invalid, "", QString()},
        // Numbers are not kept, so their length does not count.
        {"{\"n\":" + std::string(401, '7') + ",\"name\":\"N\"}", State::Complete, "", QStringLiteral("N")},
        {"{\"n\":-1." + std::string(100000, '0') + "E-" + std::string(500, '9') + ",\"name\":\"N\"}", State::Complete,
         "", QStringLiteral("N")},
        {R"({"n":[-0,0.5,1e+5,2E-0],"name":"N"})", State::Complete, "", QStringLiteral("N")},
        {"{\"n\":" + std::string(500, '1') + ".}", State::Invalid, "", QString()},
        {R"({"n":-})", State::Invalid, "", QString()},
        {R"({"n":1.5e})", State::Invalid, "", QString()},
        {R"({"n":1-2})", State::Invalid, "", QString()},
        {R"({"n":.5})", State::Invalid, "", QString()},
        {R"({"n":tru})", State::Invalid, "", QString()},
        {"{\"name\":\"a\nb\"}", State::Invalid, "", QStringLiteral("a")},
        {R"(["msg"])", State::Invalid, "", QString()},
        {R"({"msg":"FILE","data":"QU)", State::Incomplete, "QU", QString()},
        {"{\"n\":" + std::string(300, '['), State::Invalid, "", QString()},
    };
    for (const Row& row : rows) {
        for (const bool byteByByte : {false, true}) {
            const Outcome outcome = read(row.text, byteByByte);
            EXPECT_EQ(outcome.state, row.state) << row.text;
            EXPECT_EQ(outcome.data, row.data) << row.text;
            EXPECT_EQ(outcome.name, row.name) << row.text;
        }
    }
}

TEST(FileMessageStreamTest, HeldMembersAreLimitedButDataIsNot)
{
    // 2000 characters exceed the 1024 that read() allows for kept text.
    const std::string bigName = "{\"name\":\"" + std::string(2000, 'n') + "\"}";
    EXPECT_EQ(read(bigName, false).state, FileMessageStream::State::TooLarge);
    // "data" goes out through the callback instead of being kept, so 200000 characters pass under
    // the same limit, and the "msg" after them is still read.
    const std::string bigData = "{\"data\":\"" + std::string(200000, 'A') + "\",\"msg\":\"FILE\"}";
    const Outcome outcome = read(bigData, false);
    EXPECT_EQ(outcome.state, FileMessageStream::State::Complete);
    EXPECT_EQ(outcome.data.size(), 200000u);
    EXPECT_EQ(outcome.msg, QStringLiteral("FILE"));
}
