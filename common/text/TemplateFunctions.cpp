#include "text/TemplateFunctions.h"

#include "text/LiteralGuard.h"
#include "text/PlaceholderTokens.h"
#include "text/ShortenUrl.h"
#include "text/TextCase.h"
#include "text/TextFields.h"
#include "text/UrlEncode.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Functions that are evaluated first when they stand inside another one ("{contains," is not).
const char16_t* const kNestedPrefixes[] = {
    u"{left,", u"{mid,", u"{right,", u"{field,", u"{field2,", u"{first,", u"{last,",
    u"{urlencode,", u"{urlEncode,", u"{hulaencode,", u"{hulaEncode,", u"{lower,", u"{upper,",
    u"{capitalize,", u"{default,", u"{if,", u"{compare,", u"{tinyUrl,"};

// Below this depth inner functions are no longer evaluated first by recursion (which keeps the
// stack small); the scan still reaches them in turn, innermost first.
constexpr int kMaxNesting = 32;

// Reads a decimal integer the way "%d" does (leading white space, optional sign), clamped to int.
std::optional<int> readNumber(QStringView body, qsizetype& pos)
{
    while (pos < body.size() && (body[pos] == u' ' || (body[pos] >= u'\t' && body[pos] <= u'\r')))
        ++pos;
    bool negative = false;
    if (pos < body.size() && (body[pos] == u'+' || body[pos] == u'-'))
        negative = body[pos++] == u'-';
    const qsizetype start = pos;
    qint64 value = 0;
    while (pos < body.size() && body[pos] >= u'0' && body[pos] <= u'9') {
        value = std::min<qint64>(value * 10 + (body[pos].unicode() - u'0'), qint64(1) << 40);
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool readComma(QStringView body, qsizetype& pos)
{
    if (pos < body.size() && body[pos] == u',') {
        ++pos;
        return true;
    }
    return false;
}

// Reads "name,N1,...,Nk," and leaves pos at the start of the text part.
bool readNumbered(QStringView body, QStringView name, int count, int* numbers, qsizetype& pos)
{
    if (!body.startsWith(name))
        return false;
    pos = name.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !readComma(body, pos))
            return false;
        const std::optional<int> n = readNumber(body, pos);
        if (!n)
            return false;
        numbers[i] = *n;
    }
    return readComma(body, pos);
}

// Splits "A,B" at its first comma; a comma of outside text does not count.
std::optional<std::pair<QString, QString>> splitPair(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    return std::pair{text.left(comma), text.mid(comma + 1)};
}

// The text part of a function as plain text (guarded outside text included).
QString plain(const QString& text)
{
    return LiteralGuard::restore(text);
}

QString clampedMid(const QString& text, int start, int count)
{
    if (count <= 0 || start >= text.size())
        return {};
    start = std::max(start, 0);
    return text.mid(start, std::min<qsizetype>(count, text.size() - start));
}

QString lowerAscii(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return text;
}

QString hulaEncode(const QString& text)
{
    QString out = text.toLower().trimmed();
    for (QChar& c : out) {
        if (!c.isLetterOrNumber())
            c = u'-';
    }
    while (out.contains(QStringLiteral("--")))
        out.replace(QStringLiteral("--"), QStringLiteral("-"));
    return out;
}

QString capitalize(const QString& text)
{
    QString out = lowerAscii(text);
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - 32);
            break;
        }
    }
    return out;
}

bool isTrue(const QString& condition)
{
    const QString trimmed = condition.trimmed();
    return !trimmed.isEmpty() && trimmed != u"0";
}

class Evaluator
{
public:
    explicit Evaluator(TokenDialect dialect)
        : m_dialect(dialect)
    {
    }

    void run(QString& text, int depth) const;

private:
    std::optional<QString> apply(const QString& token) const;
    std::optional<QString> compute(const QString& body) const;

    TokenDialect m_dialect;
};

qsizetype innerFunctionStart(const QString& text, qsizetype open, qsizetype close)
{
    const QStringView initials = u"lmrfuhcdit";
    for (qsizetype i = text.indexOf(u'{', open + 1); i >= 0 && i < close; i = text.indexOf(u'{', i + 1)) {
        if (i + 1 >= text.size() || !initials.contains(text[i + 1]))
            continue;
        const QStringView at = QStringView(text).mid(i, 20);
        for (const char16_t* prefix : kNestedPrefixes) {
            if (at.startsWith(QStringView(prefix)))
                return i;
        }
    }
    return -1;
}

void Evaluator::run(QString& text, int depth) const
{
    const bool recurse = depth < kMaxNesting;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'{', pos);
        if (open < 0)
            return;
        qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 0)
            return;

        // Inner functions first; when they leave the text as it was, so does the outer one.
        bool innerStuck = false;
        for (;;) {
            const qsizetype inner = innerFunctionStart(text, open, close);
            if (inner < 0)
                break;
            if (!recurse) {
                innerStuck = true;
                break;
            }
            QString rest = text.mid(inner);
            const QString before = rest;
            run(rest, depth + 1);
            if (rest == before) {
                // Nothing applies from the inner function on, so nothing does from here on either:
                // every token that starts before it contains it. Scanning on would evaluate the
                // same rest again at each enclosing level, which takes exponential time.
                return;
            }
            text.replace(inner, text.size() - inner, rest);
            close = text.indexOf(u'}', open + 1);
            if (close < 0)
                return;
        }

        if (!innerStuck) {
            const QString token = text.mid(open, close - open + 1);
            if (const std::optional<QString> result = apply(token)) {
                // Every result holds fewer '{' than its token, so this cannot go on for ever.
                text.replace(token, *result);
                pos = open;
                continue;
            }
        }
        pos = open + 1;
    }
}

std::optional<QString> Evaluator::apply(const QString& token) const
{
    const QString body = token.mid(1, token.size() - 2);
    const std::optional<QString> result = compute(body);
    // What comes of outside text stays inert.
    if (result && LiteralGuard::isGuarded(body))
        return LiteralGuard::guard(*result);
    return result;
}

std::optional<QString> Evaluator::compute(const QString& body) const
{
    int n[2] = {0, 0};
    qsizetype pos = 0;
    if (readNumbered(body, u"left,", 1, n, pos))
        return clampedMid(plain(body.mid(pos)), 0, n[0]);
    if (readNumbered(body, u"mid,", 2, n, pos))
        return clampedMid(plain(body.mid(pos)), n[0], n[1]);
    if (readNumbered(body, u"right,", 1, n, pos)) {
        const QString text = plain(body.mid(pos));
        return n[0] <= 0 ? QString() : text.right(n[0]);
    }
    if (readNumbered(body, u"field,", 1, n, pos))
        return FieldOfText(plain(body.mid(pos)), n[0], QStringLiteral(" _-./\\"));
    if (readNumbered(body, u"field2,", 1, n, pos)) {
        // "{field2,N,C,text}": C is any one character.
        if (pos + 1 >= body.size() || body[pos + 1] != u',')
            return std::nullopt;
        return FieldOfText(plain(body.mid(pos + 2)), n[0], plain(QString(body[pos])));
    }

    const qsizetype comma = body.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QStringView name = QStringView(body).left(comma);
    const QString raw = body.mid(comma + 1);
    const QString text = plain(raw);
    if (name == u"first")
        return FirstWord(text);
    if (name == u"last")
        return LastWord(text);
    if (name == u"urlencode" || name == u"urlEncode")
        return m_dialect == TokenDialect::Hub ? UrlEncodeWide(text) : UrlEncodeUtf8(text);
    if (name == u"hulaencode" || name == u"hulaEncode")
        return hulaEncode(text);
    if (name == u"lower")
        return lowerAscii(text);
    if (name == u"upper")
        return ToUpperInvariant(text);
    if (name == u"capitalize")
        return capitalize(text);
    if (name == u"default") {
        const auto parts = splitPair(raw);
        if (!parts)
            return std::nullopt;
        const QString a = plain(parts->first).trimmed();
        return a.isEmpty() ? plain(parts->second) : a;
    }
    if (name == u"if") {
        const auto condition = splitPair(raw);
        const auto choices = condition ? splitPair(condition->second) : std::nullopt;
        if (!choices)
            return std::nullopt;
        return plain(isTrue(plain(condition->first)) ? choices->first : choices->second);
    }
    if (name == u"compare") {
        const auto parts = splitPair(raw);
        if (!parts)
            return std::nullopt;
        return plain(parts->first).trimmed() == plain(parts->second).trimmed() ? QStringLiteral("1") : QString();
    }
    if (name == u"contains") {
        const auto parts = splitPair(raw);
        if (!parts)
            return std::nullopt;
        return plain(parts->first).trimmed().contains(plain(parts->second).trimmed()) ? QStringLiteral("1")
                                                                                       : QString();
    }
    if (name == u"tinyUrl" && m_dialect == TokenDialect::Hub) {
        // The reply comes from outside; it is never read as template text.
        return LiteralGuard::guard(ShortenUrl(text));
    }
    return std::nullopt;
}

} // namespace

void TemplateFunctions(QString& text, TokenDialect dialect)
{
    Evaluator(dialect).run(text, 0);
    text = LiteralGuard::restore(text);
}

void TemplateFunctions(QString& text)
{
    TemplateFunctions(text, TokenDialect::Hub);
}
