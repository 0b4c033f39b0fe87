#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <vector>

/**
 * Reads one FILE message (a JSON object in UTF-8, optionally after a byte-order mark) as
 * its bytes arrive, without holding the message.
 *
 * The text members "msg", "name", "id", "path", "md5" and "key" of the top-level object are
 * kept; the characters of "data" go to the data callback as they are read (after JSON
 * unescaping), so a file of any size passes through in small chunks. Numbers and other values
 * are checked as they pass and never kept, whatever their length. A member given twice
 * counts with its last value; "data" then starts over through the restart callback.
 * The message is complete once the top-level object is closed (later bytes are not read); a
 * syntax error before that makes it invalid. No later bytes can change either outcome.
 */
class FileMessageStream
{
public:
    enum class State { Incomplete, Complete, Invalid, TooLarge };

    struct Callbacks
    {
        std::function<void()> dataRestart;
        std::function<void(const char* chars, qsizetype length)> data;
    };

    /** Everything but "data" is held in memory; beyond maxHeldBytes the message is refused. */
    FileMessageStream(Callbacks callbacks, qsizetype maxHeldBytes);

    State feed(QByteArrayView bytes);
    State state() const { return m_state; }

    /** True once a "msg" member was read. */
    bool hasMsg() const { return m_hasMsg; }
    QString msg() const { return text(Member::Msg); }
    QString name() const { return text(Member::Name); }
    QString id() const { return text(Member::Id); }
    QString path() const { return text(Member::Path); }
    QString md5() const { return text(Member::Md5); }
    QString key() const { return text(Member::Key); }
    /** Number of characters of the last "data" value. */
    qint64 dataLength() const { return m_dataLength; }

private:
    enum class Member { Msg, Name, Id, Path, Md5, Key, Data, Other };
    enum class Lex { Bom, Value, AfterValue, Key, Colon, String, Escape, Unicode, Literal, Number };
    enum class NumberPart {
        Start, Sign, Zero, Integer, Point, Fraction, Exponent, ExponentSign, ExponentDigits, Wrong
    };

    QString text(Member member) const { return QString::fromUtf8(m_members[int(member)]); }

    void fail(State state = State::Invalid) { m_state = state; }
    void beginValue(char c);
    void endValue();
    void endString();
    void endLiteral();
    void takeNumberChar(char c);
    bool numberMayEnd() const;
    void appendChar(const char* chars, qsizetype length);
    void flushData();
    void appendCodePoint(char32_t codePoint);
    qsizetype feedString(const char* begin, const char* end);

    Callbacks m_callbacks;
    qsizetype m_maxHeldBytes;
    qsizetype m_heldBytes = 0;
    State m_state = State::Incomplete;
    Lex m_lex = Lex::Bom;
    int m_bomSeen = 0;
    std::vector<bool> m_containers; // true = object, false = array
    bool m_expectKeyOrEnd = false;  // just after '{'
    bool m_expectValueOrEnd = false; // just after '['
    bool m_stringIsKey = false;
    Member m_stringTarget = Member::Other;
    Member m_currentKey = Member::Other;
    std::string m_token; // a key or a literal; numbers are checked as they pass, never kept
    NumberPart m_number = NumberPart::Start;
    std::string m_dataOut;
    std::string m_unicodeDigits;
    char32_t m_highSurrogate = 0;
    std::string m_members[7];
    bool m_hasMsg = false;
    qint64 m_dataLength = 0;
};
