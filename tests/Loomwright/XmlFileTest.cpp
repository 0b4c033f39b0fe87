/*
 * Checks that XML survives a round trip through XmlFile character by character, and that saving
 * replaces a file or reports why it could not. The first test parses a sample full of fragile
 * whitespace, serializes it and hands the same bytes to XmlFile again, to Python's ElementTree and
 * to xmllint. The second saves over an existing file, loads it back and then provokes failures.
 * Files are written below the TestEnvironment home folder, and python3 and xmllint have to be
 * runnable.
 */
#include "model/XmlFile.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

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

// The folder part of the name must already exist. A failed open marks the test as failed but the
// path is still returned. The QFile destructor closes and flushes, so other programs can read the
// whole file once this returns.
QString writeTemp(const QByteArray& bytes, const QString& name)
{
    const QString path = TestEnvironment::home() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(XmlFileTest, TextsSurviveOurAndPythonsReader)
{
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Parse(kDocument, document));
    const QByteArray bytes = XmlFile::Serialize(document);

    pugi::xml_document again;
    ASSERT_TRUE(XmlFile::Parse(bytes, again));
    // Equal bytes after a second pass mean that serializing adds nothing, such as indentation,
    // that would pile up with every save.
    EXPECT_EQ(XmlFile::Serialize(again), bytes);
    const pugi::xml_node root = again.document_element();
    // XML readers turn a literal tab or line break in an attribute into a space, so these survive
    // only if they are written as character references.
    EXPECT_STREQ(root.attribute("a").value(), "line one\nline two\r\n\ttab");
    EXPECT_STREQ(root.child("blank").text().get(), "   ");
    EXPECT_STREQ(root.child("padded").text().get(), "  text  ");
    // A literal CR LF is read as a lone LF, so the CR has to be written as a reference.
    EXPECT_STREQ(root.child("crlf").text().get(), "one\r\ntwo");
    EXPECT_STREQ(root.child("cdata").text().get(), "<p>&amp;</p>");

    const QString path = writeTemp(bytes, QStringLiteral("texts.xml"));
    // ElementTree keeps the text after a child in that child's tail, so " after" is read from b
    // and not from mixed.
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
    // The listing also shows that no temporary file stays beside the saved one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("file.xml")});

    // Save does not create the missing parent folder; it fails and fills in the error text.
    EXPECT_FALSE(XmlFile::Save(document, folder + QStringLiteral("/missing/file.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(XmlFile::Load(folder + QStringLiteral("/none.xml"), loaded, &error));
    EXPECT_FALSE(XmlFile::Parse("<a><b></a>", loaded, &error));
    EXPECT_FALSE(error.isEmpty());
}
