#include "model/XmlFile.h"
#include "model/XmlNumbers.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <random>

namespace {

// A document with what a naive parse or format would lose: whitespace-only text, leading and
// trailing blanks, line breaks and tabs in attribute values, carriage returns, mixed content.
const char* const kDocument = "<root a=\"line one&#10;line two&#13;&#10;&#9;tab\">"
                              "<blank>   </blank>"
                              "<padded>  text  </padded>"
                              "<crlf>one&#13;\ntwo</crlf>"
                              "<mixed>before <b>bold</b> after</mixed>"
                              "<cdata><![CDATA[<p>&amp;</p>]]></cdata>"
                              "</root>";

QString writeTemp(const QByteArray& bytes, const QString& name)
{
    const QString path = TestEnvironment::home() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The C library's own "%g", in the C locale whatever the process locale is.
std::string printfG(double value)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(c);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    uselocale(previous);
    freelocale(c);
    return buffer;
}

} // namespace

TEST(XmlFileTest, RealsAreFormattedLikePrintfWhateverTheLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the German locale is needed";
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.95, "0.95"},   {2.0 / 3.0, "0.666667"}, {1e6, "1e+06"},  {123456, "123456"}, {1e-5, "1e-05"},
                 {0.0001, "0.0001"}, {-0.0, "-0"},         {1800, "1800"},  {-2.5, "-2.5"},     {1234567, "1.23457e+06"},
                 {std::numeric_limits<double>::infinity(), "inf"}};
    for (const auto& item : cases)
        EXPECT_EQ(XmlNumbers::FormatReal(item.value), item.text);

    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        ASSERT_EQ(XmlNumbers::FormatReal(value), printfG(value)) << value;
    }
    EXPECT_EQ(XmlNumbers::FormatInt(-2147483647 - 1), "-2147483648");
    std::setlocale(LC_ALL, "C");
}

TEST(XmlFileTest, LeadingNumbersAreRead)
{
    const struct
    {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {" 42x", 42, 42},
        {"\t\n-7", -7, -7},
        {"+3.75", 3, 3.75},
        {"1.5e2x", 1, 150},
        {".5", 0, 0.5},
        {"-.25", 0, -0.25},
        {"3,5", 3, 3},
        {"2147483648", 2147483647, 2147483648.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e999", 1, std::numeric_limits<double>::infinity()},
        {"1e-999", 1, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e", 1, 1},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(XmlNumbers::ReadLeadingInt(item.text), item.integer) << item.text;
        EXPECT_EQ(XmlNumbers::ReadLeadingReal(item.text), item.real) << item.text;
    }
}

TEST(XmlFileTest, TextsSurviveOurAndPythonsReader)
{
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Parse(kDocument, document));
    const QByteArray bytes = XmlFile::Serialize(document);

    pugi::xml_document again;
    ASSERT_TRUE(XmlFile::Parse(bytes, again));
    EXPECT_EQ(XmlFile::Serialize(again), bytes);
    const pugi::xml_node root = again.document_element();
    EXPECT_STREQ(root.attribute("a").value(), "line one\nline two\r\n\ttab");
    EXPECT_STREQ(root.child("blank").text().get(), "   ");
    EXPECT_STREQ(root.child("padded").text().get(), "  text  ");
    EXPECT_STREQ(root.child("crlf").text().get(), "one\r\ntwo");
    EXPECT_STREQ(root.child("cdata").text().get(), "<p>&amp;</p>");

    const QString path = writeTemp(bytes, QStringLiteral("texts.xml"));
    const QString script = QStringLiteral(
        "import json, sys, xml.etree.ElementTree as E\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "m = r.find('mixed')\n"
        "print(json.dumps([r.get('a'), r.find('blank').text, r.find('padded').text, r.find('crlf').text,\n"
        "                  m.text, m.find('b').text, m.find('b').tail, r.find('cdata').text]))\n");
    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}, &output), 0)
        << output.constData();
    EXPECT_EQ(QJsonDocument::fromJson(output).array(),
              (QJsonArray{QStringLiteral("line one\nline two\r\n\ttab"), QStringLiteral("   "), QStringLiteral("  text  "),
                          QStringLiteral("one\r\ntwo"), QStringLiteral("before "), QStringLiteral("bold"),
                          QStringLiteral(" after"), QStringLiteral("<p>&amp;</p>")}));
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
}

TEST(XmlFileTest, SavingReplacesTheFileOrFailsCleanly)
{
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Parse("<a>new</a>", document));
    const QString folder = TestEnvironment::home() + QStringLiteral("/save");
    QDir().mkpath(folder);
    const QString path = writeTemp("<a>old</a>", QStringLiteral("save/file.xml"));

    QString error;
    ASSERT_TRUE(XmlFile::Save(document, path, &error)) << error.toStdString();
    pugi::xml_document loaded;
    ASSERT_TRUE(XmlFile::Load(path, loaded));
    EXPECT_STREQ(loaded.document_element().text().get(), "new");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("file.xml")});

    EXPECT_FALSE(XmlFile::Save(document, folder + QStringLiteral("/missing/file.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(XmlFile::Load(folder + QStringLiteral("/none.xml"), loaded, &error));
    EXPECT_FALSE(XmlFile::Parse("<a><b></a>", loaded, &error));
    EXPECT_FALSE(error.isEmpty());
}
