/*
 * Parses one JSON object that arrives in pieces of any size, without holding the whole message.
 * feed() runs a state machine whose position, open containers and half-read tokens stay in
 * members, so a piece may end anywhere, even inside an escape. Named texts of the outermost object
 * are gathered under a common byte limit, while the characters of "data" go to a callback as they
 * come. Completion or failure stops the reading, and bytes after that point are left unread.
 */
#include "link/FileMessageStream.h"

#include <cstring>

namespace {

constexpr qsizetype kDataFlushBytes = 256 * 1024;
constexpr qsizetype kDirectDataBytes = 4096;
constexpr size_t kMaxDepth = 256; // nesting no tablet sends; deeper counts as invalid
constexpr uchar kBom[] = {0xEF, 0xBB, 0xBF};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Only tells which characters can belong to a number; their order is checked by takeNumberChar().
bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Eight bytes at a time until one of them is '"', '\\' or a control character.
const char* skipPlainChars(const char* p, const char* end)
{
    // The XOR with a repeated character turns a matching byte into zero, which the subtraction
    // then shows in that byte's high bit. A borrow can also flag a neighbour, but only when the
    // same word holds a real hit, so the byte loop below stops within these eight bytes.
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kHighBits = 0x8080808080808080ull;
    const auto hasZeroByte = [](quint64 v) { return (v - kOnes) & ~v & kHighBits; };
    for (; end - p >= 8; p += 8) {
        quint64 word;
        // Copied because p need not be aligned for a 64-bit read.
        std::memcpy(&word, p, 8);
        // A byte below 0x20 keeps its high bit clear and borrows when 0x20 is taken away.
        const quint64 control = (word - 0x20 * kOnes) & ~word & kHighBits;
        if (control | hasZeroByte(word ^ (kOnes * '"')) | hasZeroByte(word ^ (kOnes * '\\')))
            break;
    }
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise look smaller
    // than 0x20.
    while (p < end && *p != '"' && *p != '\\' && uchar(*p) >= 0x20)
        ++p;
    return p;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

FileMessageStream::FileMessageStream(Callbacks callbacks, qsizetype maxHeldBytes)
    : m_callbacks(std::move(callbacks))
    , m_maxHeldBytes(maxHeldBytes)
{
}

FileMessageStream::State FileMessageStream::feed(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && m_state == State::Incomplete) {
        const char c = *p;
        switch (m_lex) {
        // The byte order mark is optional. A first byte that does not match is left in place and
        // read again as the start of the value, but a mark that breaks off midway is an error.
        case Lex::Bom:
            if (uchar(c) == kBom[m_bomSeen]) {
                ++p;
                if (++m_bomSeen == 3)
                    m_lex = Lex::Value;
                continue;
            }
            if (m_bomSeen > 0) {
                fail();
                continue;
            }
            m_lex = Lex::Value;
            continue;
        case Lex::Value:
            ++p;
            if (!isSpace(c))
                beginValue(c);
            continue;
        case Lex::Key:
            ++p;
            if (isSpace(c))
                continue;
            if (c == '"') {
                m_stringIsKey = true;
                m_token.clear();
                m_lex = Lex::String;
            } else if (c == '}' && m_expectKeyOrEnd) {
                // A closing brace is taken here only straight after the opening one. A comma
                // clears the flag, so {} passes and {"a":1,} fails.
                m_containers.pop_back();
                endValue();
            } else {
                fail();
            }
            continue;
        case Lex::Colon:
            ++p;
            if (c == ':')
                m_lex = Lex::Value;
            else if (!isSpace(c))
                fail();
            continue;
        case Lex::AfterValue:
            ++p;
            if (isSpace(c))
                continue;
            if (c == ',') {
                m_expectKeyOrEnd = false;
                m_expectValueOrEnd = false;
                // The stack holds true for an object and false for an array. It is not empty in
                // this state, because closing the outermost object completes the message instead.
                m_lex = m_containers.back() ? Lex::Key : Lex::Value;
            } else if ((c == '}' && m_containers.back()) || (c == ']' && !m_containers.back())) {
                m_containers.pop_back();
                endValue();
            } else {
                fail();
            }
            continue;
        case Lex::String:
            p += feedString(p, end);
            continue;
        // Being a state of its own, an escape may have its backslash at the end of one piece and
        // its letter at the start of the next.
        case Lex::Escape: {
            ++p;
            m_lex = Lex::String;
            char out = 0;
            switch (c) {
            case '"': out = '"'; break;
            case '\\': out = '\\'; break;
            case '/': out = '/'; break;
            case 'b': out = '\b'; break;
            case 'f': out = '\f'; break;
            case 'n': out = '\n'; break;
            case 'r': out = '\r'; break;
            case 't': out = '\t'; break;
            case 'u':
                m_unicodeDigits.clear();
                m_lex = Lex::Unicode;
                continue;
            default:
                fail();
                continue;
            }
            appendChar(&out, 1);
            continue;
        }
        case Lex::Unicode: {
            ++p;
            if (hexValue(c) < 0) {
                fail();
                continue;
            }
            m_unicodeDigits += c;
            if (m_unicodeDigits.size() < 4)
                continue;
            char32_t unit = 0;
            for (const char digit : m_unicodeDigits)
                unit = unit * 16 + char32_t(hexValue(digit));
            m_lex = Lex::String;
            // A high half waits for its partner: D83D then DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. A half without a partner becomes the replacement character U+FFFD.
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (m_highSurrogate) {
                    m_highSurrogate = 0;
                    appendCodePoint(0xFFFD);
                }
                m_highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                const char32_t high = m_highSurrogate;
                // Cleared before the append, since appendChar() would take a half still waiting
                // for a lone one and put U+FFFD in front.
                m_highSurrogate = 0;
                appendCodePoint(high ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
            } else {
                appendCodePoint(unit);
            }
            continue;
        }
        case Lex::Literal:
            // Five letters are enough for "false". A sixth is left unread, so "falsex" ends the
            // literal and then fails on the x in the next state.
            if (c >= 'a' && c <= 'z' && m_token.size() < 5) {
                m_token += c;
                ++p;
            } else {
                endLiteral();
            }
            continue;
        case Lex::Number:
            if (isNumberChar(c)) {
                takeNumberChar(c);
                ++p;
            } else if (numberMayEnd()) {
                // The character that ends the number is not consumed; the loop reads it again as a
                // comma, bracket or blank.
                endValue();
            } else {
                fail();
            }
            continue;
        }
    }
    // Runs after completion and failure too, so nothing gathered from this piece is still waiting
    // when the caller sees the state.
    flushData();
    return m_state;
}

void FileMessageStream::beginValue(char c)
{
    // Only a direct member of the outermost object can have a target; a "name" deeper down is
    // checked for syntax and dropped.
    const bool memberValue = m_containers.size() == 1 && m_containers.back();
    const Member target = memberValue ? m_currentKey : Member::Other;
    if (target != Member::Other) {
        // A value of any kind replaces an earlier one; only a text counts.
        if (target == Member::Data) {
            // Characters not handed out yet belong to the replaced value and must not follow the
            // restart.
            m_dataOut.clear();
            m_dataLength = 0;
            m_callbacks.dataRestart();
        } else {
            // The replaced text is given back to the limit, so a repeated member counts once. A
            // later "msg" that is not a text also takes back m_hasMsg.
            m_heldBytes -= qsizetype(m_members[int(target)].size());
            m_members[int(target)].clear();
            if (target == Member::Msg)
                m_hasMsg = false;
        }
    }
    // The outermost value must be an object, so a bare text, number or array fails at its first
    // character.
    if (m_containers.empty() && c != '{') {
        fail();
        return;
    }
    if ((c == '{' || c == '[') && m_containers.size() >= kMaxDepth) {
        fail();
        return;
    }
    switch (c) {
    case '{':
        m_containers.push_back(true);
        m_expectKeyOrEnd = true;
        m_lex = Lex::Key;
        return;
    case '[':
        m_containers.push_back(false);
        m_expectValueOrEnd = true;
        m_lex = Lex::Value;
        return;
    case ']':
        // Accepts the empty array only: in [1,] the comma has cleared the flag, and the bracket
        // fails.
        if (m_expectValueOrEnd && !m_containers.empty() && !m_containers.back()) {
            m_containers.pop_back();
            endValue();
        } else {
            fail();
        }
        return;
    case '"':
        m_stringIsKey = false;
        // Kept for the whole string, as its characters may come over many feed() calls.
        m_stringTarget = target;
        if (target == Member::Msg)
            m_hasMsg = true;
        m_lex = Lex::String;
        return;
    default:
        break;
    }
    if (c == 't' || c == 'f' || c == 'n') {
        m_token.assign(1, c);
        m_lex = Lex::Literal;
    } else if (c == '-' || isDigit(c)) {
        m_number = NumberPart::Start;
        m_lex = Lex::Number;
        // The first character goes through the same grammar, which makes a leading zero or sign
        // known to the next step.
        takeNumberChar(c);
    } else {
        fail();
    }
}

// For -0.5e3 the parts run Sign, Zero, Point, Fraction, Exponent, ExponentDigits. In 01 the digit
// after Zero is Wrong, and the message fails at once.
void FileMessageStream::takeNumberChar(char c)
{
    // JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, one character at a time
    // so that no digit is kept.
    using P = NumberPart;
    const bool digit = isDigit(c);
    const bool exponent = c == 'e' || c == 'E';
    P next = P::Wrong;
    switch (m_number) {
    case P::Start:
        next = c == '-' ? P::Sign : c == '0' ? P::Zero : digit ? P::Integer : P::Wrong;
        break;
    case P::Sign:
        next = c == '0' ? P::Zero : digit ? P::Integer : P::Wrong;
        break;
    case P::Zero:
    case P::Integer:
        next = c == '.' ? P::Point : exponent ? P::Exponent : digit && m_number == P::Integer ? P::Integer : P::Wrong;
        break;
    case P::Point:
    case P::Fraction:
        next = digit ? P::Fraction : exponent && m_number == P::Fraction ? P::Exponent : P::Wrong;
        break;
    case P::Exponent:
        next = c == '+' || c == '-' ? P::ExponentSign : digit ? P::ExponentDigits : P::Wrong;
        break;
    case P::ExponentSign:
    case P::ExponentDigits:
        next = digit ? P::ExponentDigits : P::Wrong;
        break;
    case P::Wrong:
        break;
    }
    m_number = next;
    if (next == P::Wrong)
        fail();
}

bool FileMessageStream::numberMayEnd() const
{
    // The other parts still need a digit, so "-", "1." and "1e+" are not complete numbers.
    return m_number == NumberPart::Zero || m_number == NumberPart::Integer || m_number == NumberPart::Fraction
        || m_number == NumberPart::ExponentDigits;
}

// Callers that close a container pop it first; an empty stack therefore means that the outermost
// object has just ended.
void FileMessageStream::endValue()
{
    m_expectKeyOrEnd = false;
    m_expectValueOrEnd = false;
    if (m_containers.empty())
        m_state = State::Complete;
    else
        m_lex = Lex::AfterValue;
}

void FileMessageStream::endLiteral()
{
    if (m_token == "true" || m_token == "false" || m_token == "null")
        endValue();
    else
        fail();
}

void FileMessageStream::endString()
{
    // A high half right before the closing quote has no partner left to come. It is settled before
    // a key is compared with the names.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendCodePoint(0xFFFD);
    }
    if (!m_stringIsKey) {
        endValue();
        return;
    }
    // The position is cast to Member, so the order here must be that of the enumerators.
    static const char* const kNames[] = {"msg", "name", "id", "path", "md5", "key", "data"};
    m_currentKey = Member::Other;
    if (m_containers.size() == 1) {
        for (int i = 0; i < 7; ++i) {
            if (m_token == kNames[i])
                m_currentKey = Member(i);
        }
    }
    // A key counts towards the limit only while it is being read, but one very long key can still
    // exceed it.
    m_heldBytes -= qsizetype(m_token.size());
    m_token.clear();
    m_lex = Lex::Colon;
}

// Returns how many bytes were used, including the quote or backslash that ended the run. Reaching
// the end of the piece leaves the state at String, and the next feed() goes on from there.
qsizetype FileMessageStream::feedString(const char* begin, const char* end)
{
    const char* run = begin;
    const char* p = skipPlainChars(run, end);
    // A waiting high half rules out this shortcut, because appendChar() has to write its
    // replacement first. The loop needs both bytes of the escape in this piece; a split one goes
    // through the Escape state.
    if (!m_stringIsKey && m_stringTarget == Member::Data && !m_highSurrogate) {
        // Writers that escape every "/" put one in about every 64 Base64 characters; those are
        // taken in the same pass.
        for (; end - p >= 2 && p[0] == '\\' && p[1] == '/'; p = skipPlainChars(run, end)) {
            m_dataOut.append(run, size_t(p - run));
            m_dataOut.push_back('/');
            // Counts the run and the one slash, not the backslash: for ab\/cd this adds 3, and
            // "cd" stays as the next run.
            m_dataLength += p - run + 1;
            run = p + 2;
        }
        if (qsizetype(m_dataOut.size()) >= kDataFlushBytes)
            flushData();
    }
    if (p > run)
        appendChar(run, p - run);
    // appendChar() may have failed on the limit; going on could overwrite that state through
    // endString().
    if (p == end || m_state != State::Incomplete)
        return p - begin;
    if (*p == '"')
        endString();
    else if (*p == '\\')
        m_lex = Lex::Escape;
    else
        fail();
    return p - begin + 1;
}

void FileMessageStream::appendChar(const char* chars, qsizetype length)
{
    // Cleared before the call, as appendCodePoint() comes back into this function and would
    // otherwise never end.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendCodePoint(0xFFFD);
    }
    std::string* target = nullptr;
    if (m_stringIsKey) {
        target = &m_token;
    } else if (m_stringTarget == Member::Data) {
        m_dataLength += length;
        // Flushing first keeps the characters in order. The pointer given to the callback lies in
        // the caller's piece and is not kept here.
        if (length >= kDirectDataBytes) {
            // A long unescaped run goes out as it stands, after what was gathered before it.
            flushData();
            m_callbacks.data(chars, length);
            return;
        }
        m_dataOut.append(chars, size_t(length));
        if (qsizetype(m_dataOut.size()) >= kDataFlushBytes)
            flushData();
        return;
    } else if (m_stringTarget != Member::Other) {
        target = &m_members[int(m_stringTarget)];
    }
    // Text without a target is neither stored nor counted, so unknown members of any length do not
    // use up the limit.
    if (!target)
        return;
    // The total covers all held members and the current key. It is checked before the append, so a
    // text that just reaches the limit is kept and one byte more ends the message.
    m_heldBytes += length;
    if (m_heldBytes > m_maxHeldBytes) {
        fail(State::TooLarge);
        return;
    }
    target->append(chars, size_t(length));
}

void FileMessageStream::flushData()
{
    if (m_dataOut.empty())
        return;
    m_callbacks.data(m_dataOut.data(), qsizetype(m_dataOut.size()));
    m_dataOut.clear();
}

// Writes UTF-8 in one to four bytes: 0x20AC becomes E2 82 AC. The bytes go through appendChar(),
// so escaped characters obey the same target and limit as plain ones.
void FileMessageStream::appendCodePoint(char32_t codePoint)
{
    char utf8[4];
    qsizetype length = 0;
    if (codePoint < 0x80) {
        utf8[length++] = char(codePoint);
    } else if (codePoint < 0x800) {
        utf8[length++] = char(0xC0 | (codePoint >> 6));
        utf8[length++] = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8[length++] = char(0xE0 | (codePoint >> 12));
        utf8[length++] = char(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[length++] = char(0x80 | (codePoint & 0x3F));
    } else {
        utf8[length++] = char(0xF0 | (codePoint >> 18));
        utf8[length++] = char(0x80 | ((codePoint >> 12) & 0x3F));
        utf8[length++] = char(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[length++] = char(0x80 | (codePoint & 0x3F));
    }
    appendChar(utf8, length);
}
