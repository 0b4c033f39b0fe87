/*
 * Checks the functions written as {name,arguments} inside a text, which TemplateFunctions
 * evaluates in place. A table covers each function's results and its behaviour with odd arguments,
 * further cases make sure that nested calls which cannot be evaluated come to an end, and the last
 * test covers the Editor dialect. Inputs that might loop go through expectEndsWith, which turns a
 * hang into a test failure.
 */
#include "text/PlaceholderTokens.h"
#include "text/TemplateFunctions.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

QString evaluated(const QString& text, TokenDialect dialect = TokenDialect::Hub)
{
    // The evaluation changes its argument, so it works on a copy and the caller's text stays as it
    // was.
    QString copy = text;
    TemplateFunctions(copy, dialect);
    return copy;
}

// Runs the evaluation on a worker and fails instead of hanging the test program.
void expectEndsWith(const QString& text, const QString& expected)
{
    // Left allocated on purpose when it times out: destroying the future would wait for ever.
    auto* result = new std::future<QString>(std::async(std::launch::async, [text] { return evaluated(text); }));
    if (result->wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "evaluation did not end: " << text.left(80).toStdString();
        return;
    }
    // The future is ready here, so get returns at once and the delete below does not block.
    EXPECT_EQ(result->get(), expected) << text.left(80).toStdString();
    delete result;
}

} // namespace

TEST(TemplateFunctions, LanguageCases)
{
    // A call with a missing argument or a word where a number belongs stays in the text as
    // written. Numbers out of range are cut to fit instead: {mid,-1,2,abcd} starts at 0 and gives
    // "ab", {mid,3,9,abcd} gives the one character left. The field function treats a run of
    // separators as one, so "  a -- b\\c" has "b" as its second field; field2 splits at the
    // separator it is given.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"{left,3,Harborline}", u"Har"},
        {u"{left,30,abc}", u"abc"},
        {u"{left,-2,abc}", u""},
        {u"{left, 2,abc}", u"ab"},
        {u"{left,x,abc}", u"{left,x,abc}"},
        {u"{mid,1,2,abcd}", u"bc"},
        {u"{mid,-1,2,abcd}", u"ab"},
        {u"{mid,3,9,abcd}", u"d"},
        {u"{mid,1,2}", u"{mid,1,2}"},
        {u"{right,2,abcd}", u"cd"},
        {u"{right,9,abcd}", u"abcd"},
        {u"{field,2,IMG_0042.jpg}", u"0042"},
        {u"{field,5,IMG_0042.jpg}", u""},
        {u"{field,0,a b}", u""},
        {u"{field,2,  a -- b\\c}", u"b"},
        {u"{field2,2,;,a;;b;c}", u"b"},
        {u"{field2,3,,,a,b,c}", u"c"},
        {u"{field2,1,;}", u"{field2,1,;}"},
        {u"{first,  --Hello world}", u"Hello"},
        {u"{last,Hello world!}", u"world"},
        {u"{first,!!!}", u""},
        {u"{hulaencode,My Party 2024!}", u"my-party-2024-"},
        {u"{hulaEncode,  Ça -- va  }", u"ça-va"},
        {u"{lower,ÀBC}", u"Àbc"},
        {u"{upper,straße é}", u"STRAßE É"},
        {u"{capitalize,hELLO wORLD}", u"Hello world"},
        {u"{capitalize,12 abc}", u"12 Abc"},
        {u"{urlencode,a b/é€}", u"a%20b%2Fé%20AC"},
        {u"{urlEncode,x-y_z.}", u"x-y_z%2E"},
        {u"{default, ,fallback}", u"fallback"},
        {u"{default, x ,fallback}", u"x"},
        {u"{default,x}", u"{default,x}"},
        {u"{if,0,yes,no}", u"no"},
        {u"{if, ,yes,no}", u"no"},
        {u"{if,x,yes,no}", u"yes"},
        {u"{if,x,yes}", u"{if,x,yes}"},
        {u"{compare, a ,a}", u"1"},
        {u"{compare,a,A}", u""},
        {u"{contains,abc,}", u"1"},
        {u"{contains,abc,d}", u""},
        {u"{upper,{lower,ABC}}", u"ABC"},
        {u"{upper,{left,2,abc}} {left,1,{lower,XY}}", u"AB x"},
        {u"{if,{compare,a,a},same,other}", u"same"},
        // contains is not evaluated first: the outer function takes the text up to the first '}'
        {u"{upper,{contains,abc,b}}", u"{CONTAINS,ABC,B}"},
        {u"{left,2,abc} and {left,2,abc}", u"ab and ab"},
        {u"{nothing}", u"{nothing}"},
        {u"a {b", u"a {b"},
        {u"x}{", u"x}{"},
        {u"", u""},
    };
    // Conditions work on text: if takes "0" and blank as false, which fits compare and contains
    // returning "1" or nothing.
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(input).toStdString());
        EXPECT_EQ(evaluated(QString::fromUtf16(input)), QString::fromUtf16(expected));
    }
}

TEST(TemplateFunctions, InnerFunctionThatDoesNotApplyEnds)
{
    // The inner call lacks an argument and stays, so the outer one must stay too: upper-casing the
    // unfinished text would give "{LEFT,ABC}".
    expectEndsWith(QStringLiteral("{upper,{left,abc}}"), QStringLiteral("{upper,{left,abc}}"));
    expectEndsWith(QStringLiteral("{lower,{mid,1,abc}}"), QStringLiteral("{lower,{mid,1,abc}}"));
    expectEndsWith(QStringLiteral("a{if,{default,x},1,2}b"), QStringLiteral("a{if,{default,x},1,2}b"));
    // The stuck nest must not end the evaluation, as {left,1,ok} after it still has to become "o".
    expectEndsWith(QStringLiteral("{upper,{lower,{left,x,Y}}} {left,1,ok}"),
                   QStringLiteral("{upper,{lower,{left,x,Y}}} o"));

    QString nested = QStringLiteral("x");
    // Fifteen turns of two functions make 30 levels. They are evaluated from the inside out, so
    // upper has the last word.
    for (int i = 0; i < 15; ++i)
        nested = QStringLiteral("{upper,{lower,") + nested + QStringLiteral("}}");
    expectEndsWith(nested, QStringLiteral("X"));
    QString deep = QStringLiteral("x");
    for (int i = 0; i < 200; ++i)
        deep = QStringLiteral("{upper,") + deep + u'}';
    expectEndsWith(deep, QStringLiteral("X"));
    // Balanced braces without a function name are plain text, even 5000 deep.
    const QString braces = QString(5000, u'{') + QString(5000, u'}');
    expectEndsWith(braces, braces);

    // A deep nest around a function that does not apply, and text after it that does.
    QString stuck = QStringLiteral("{left,x}");
    for (int i = 0; i < 60; ++i)
        stuck = QStringLiteral("{upper,") + stuck + u'}';
    expectEndsWith(stuck + QStringLiteral(" {left,1,ok}"), stuck + QStringLiteral(" o"));
}

TEST(TemplateFunctions, EditorDialect)
{
    // This dialect encodes the UTF-8 bytes, so é becomes %C3%A9, while the Hub dialect in the
    // table above keeps the letter.
    EXPECT_EQ(evaluated(QStringLiteral("{urlencode,a é+}"), TokenDialect::Editor), QStringLiteral("a%20%C3%A9%2B"));
    EXPECT_EQ(evaluated(QStringLiteral("{tinyUrl,https://x.example/}"), TokenDialect::Editor),
              QStringLiteral("{tinyUrl,https://x.example/}"));
}
