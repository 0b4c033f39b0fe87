/*
 * Follows the e-mail template from its XML file into the settings, through the composed preview
 * page and into the dialog that edits it. The global EmailTemplate is the shared state: newly
 * constructed CPhotoboothSettings take their page and fragments from it. Tests that need those run
 * on the ShippedTemplate fixture, which loads the global before the test body and empties it
 * afterwards. The reader and loader tests use local targets and leave the global alone.
 */
#include "email/SimpleEmailPreview.h"
#include "model/EmailTemplateXml.h"
#include "model/PhotoboothSettings.h"
#include "model/XmlFile.h"
#include "ui/email/EmailTemplateDialog.h"
#include "ui/UserPrompts.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// Turns the reader's exception into its text, with an empty string for success. The target belongs
// to the caller, who can then see what a failed read left in it. The XML has to be well-formed,
// since the errors of interest here concern its structure.
QString readError(const QByteArray& xml, CEmailTemplateSettings& target)
{
    pugi::xml_document document;
    EXPECT_TRUE(XmlFile::Parse(xml, document));
    try {
        ReadEmailTemplateXml(document, target);
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Works like readError for a file on disk, but the settings read are thrown away: callers want the
// message alone.
QString loadError(const QString& path)
{
    CEmailTemplateSettings target;
    try {
        LoadEmailTemplateFile(path, target);
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped template, as the editor loads it at start-up, for the tests that need its page.
class ShippedTemplate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before loading because the reader leaves the body as it was when a file has
        // none, so text from an earlier test could survive. Settings constructed before this point
        // would lack the shipped page.
        EmailTemplate = {};
        LoadEmailTemplateFile(EmailTemplatePath());
        UserPrompts::reset();
        // Preview and help buttons open URLs; recording them keeps a browser from starting and
        // lets tests inspect them.
        UserPrompts::setRecordUrls(true);
    }
    void TearDown() override
    {
        // Tests outside this fixture must not find the shipped page in the global.
        EmailTemplate = {};
        UserPrompts::reset();
    }
};

template<typename Widget>
Widget* control(QWidget& dialog, const char* id)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Lets tests set a field without knowing whether it has one line or several. The first lookup may
// fail without harm; if the id matches neither kind, control() reports it.
void setField(QWidget& dialog, const char* id, const QString& text)
{
    if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(id))) {
        edit->setText(text);
        return;
    }
    control<QPlainTextEdit>(dialog, id)->setPlainText(text);
}

} // namespace

TEST(EmailTemplateTest, ReaderTakesTheTokensAndBodyOfAnEmailTemplateFile)
{
    struct Case {
        const char* what;
        QByteArray xml;
        QHash<QString, QString> insertions;
        QString msgHTML;
        QString error;
    };
    // The body every case starts with, so a case that expects it back is saying that the reader
    // did not touch it.
    const QString before = QStringLiteral("<p>before</p>");
    const QString notTemplate = QStringLiteral("XML file is not email_template file");
    // The first case mixes what must be skipped (no token, an empty token, an element other than
    // text) with a duplicate whose later value wins. Its CDATA markup and the blanks around the
    // body must come through unchanged. The last three fail before anything is written, so both
    // the old token and the old body remain. The root name is compared with its case.
    const QList<Case> cases = {
        {"a later token wins, one without a token is ignored",
         "<quillon_ravaz any=\"x\"><email_template><insertions>"
         "<text token=\"{{logo}}\">first</text><text>no token</text><text token=\"\">empty</text>"
         "<other token=\"{{x}}\">x</other><text token=\"{{logo}}\"><![CDATA[<img src=\"{{logo}}\">]]></text>"
         "</insertions><msgHTML>  &lt;b&gt;{{logo}}&lt;/b&gt;\n</msgHTML></email_template></quillon_ravaz>",
         {{QStringLiteral("{{logo}}"), QStringLiteral("<img src=\"{{logo}}\">")}},
         QStringLiteral("  <b>{{logo}}</b>\n"), {}},
        {"no body: the insertions are read, the body stays",
         "<quillon_ravaz><email_template><insertions><text token=\"{{email}}\">e</text></insertions>"
         "</email_template></quillon_ravaz>",
         {{QStringLiteral("{{email}}"), QStringLiteral("e")}}, before, {}},
        {"no insertions: the map is emptied",
         "<quillon_ravaz><email_template><msgHTML>m</msgHTML></email_template></quillon_ravaz>",
         {}, QStringLiteral("m"), {}},
        {"root email_template", "<email_template><msgHTML>m</msgHTML></email_template>",
         {{QStringLiteral("{{old}}"), QStringLiteral("o")}}, before, notTemplate},
        {"root in another case", "<Quillon_Ravaz><email_template/></Quillon_Ravaz>",
         {{QStringLiteral("{{old}}"), QStringLiteral("o")}}, before, notTemplate},
        {"no email_template", "<quillon_ravaz><settings/></quillon_ravaz>",
         {{QStringLiteral("{{old}}"), QStringLiteral("o")}}, before, notTemplate},
    };
    for (const Case& test : cases) {
        CEmailTemplateSettings target;
        // This old entry tells the outcomes apart: a successful read replaces the whole map, so it
        // disappears even when the file has no insertions, while a failed read keeps it.
        target.insertions.insert(QStringLiteral("{{old}}"), QStringLiteral("o"));
        target.msgHTML = before;
        EXPECT_EQ(readError(test.xml, target), test.error) << test.what;
        EXPECT_EQ(target.insertions, test.insertions) << test.what;
        EXPECT_EQ(target.msgHTML, test.msgHTML) << test.what;
    }
}

TEST(EmailTemplateTest, LoadingNamesAMissingOrBrokenFile)
{
    const QString missing = TestEnvironment::home() + QStringLiteral("/none/email_template.xml");
    EXPECT_EQ(loadError(missing), QStringLiteral("email template file not found:\n") + missing);

    // Neither element is closed, so the parser rejects the text. The inner block ends the life of
    // the QFile, which puts the bytes on disk before loadError reads them.
    const QString broken = TestEnvironment::home() + QStringLiteral("/broken_template.xml");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<quillon_ravaz><email_template>");
    }
    EXPECT_EQ(loadError(broken), QStringLiteral("email_template file is not a valid XML file:\n") + broken);
}

TEST_F(ShippedTemplate, NewSettingsTakeItsPageAndEveryFragment)
{
    QByteArray output;
    // Exit code 0 from xmllint means that the shipped file is well-formed by a second parser's
    // judgement as well.
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), EmailTemplatePath()},
                                          &output), 0) << output.constData();
    EXPECT_EQ(QFileInfo(EmailTemplatePath()).dir().dirName(), QStringLiteral("resources"));

    const CPhotoboothSettings settings;
    EXPECT_EQ(settings.simpleEmailMsg, EmailTemplate.msgHTML);
    // With equal counts, the loop below then checks that the settings contain known tokens with
    // usable fragments.
    ASSERT_EQ(settings.simple_email_insertions.size(), SimpleEmailPreview::FieldTokens().size());
    for (const CSimpleEmailToken& insertion : settings.simple_email_insertions) {
        EXPECT_TRUE(SimpleEmailPreview::FieldTokens().contains(insertion.token)) << insertion.token.toStdString();
        // A fragment has to hold its own token, as that is where the user's value is put in.
        EXPECT_TRUE(insertion.text.contains(insertion.token)) << insertion.token.toStdString();
        // The two tokens starting with footer_url may be absent from the page itself; the others
        // have to appear in it.
        EXPECT_TRUE(settings.simpleEmailMsg.contains(insertion.token) || insertion.token.startsWith(u"{{footer_url"))
            << insertion.token.toStdString();
    }
}

TEST_F(ShippedTemplate, PreviewFillsEveryPlaceholderAndLeavesOutEmptyFields)
{
    const CPhotoboothSettings settings;
    QHash<QString, QString> values;
    for (const QString& token : SimpleEmailPreview::FieldTokens())
        values.insert(token, QStringLiteral("value-of-") + token.mid(2, token.size() - 4));
    const QString image = QStringLiteral("https://example.test/sample.gif");

    const QString full = SimpleEmailPreview::Compose(settings, values, image);
    // Leftover braces would mean that a token was not replaced.
    EXPECT_FALSE(full.contains(QStringLiteral("{{"))) << full.toStdString();
    EXPECT_FALSE(full.contains(QStringLiteral("{image}")));
    EXPECT_TRUE(full.contains(QStringLiteral("<img src=\"") + image));
    EXPECT_TRUE(full.contains(QStringLiteral("href=\"value-of-facebook\">Facebook</a>")));
    // The prefix, the link target and the link text come from three separate fields but must end
    // up in a single paragraph.
    EXPECT_TRUE(full.contains(QStringLiteral("<p>value-of-footer_prefix <a href=\"value-of-footer_url\">"
                                             "value-of-footer_url_text</a></p>")));
    EXPECT_TRUE(full.contains(QStringLiteral("href=\"mailto:value-of-email\"")));

    // An empty value removes the whole fragment, label included, and not just the address in the
    // link. The neighbouring Instagram link has to survive.
    values[QStringLiteral("{{facebook}}")].clear();
    const QString withoutFacebook = SimpleEmailPreview::Compose(settings, values, image);
    EXPECT_FALSE(withoutFacebook.contains(QStringLiteral("Facebook")));
    EXPECT_TRUE(withoutFacebook.contains(QStringLiteral("Instagram")));
    EXPECT_FALSE(withoutFacebook.contains(QStringLiteral("{{")));
}

TEST_F(ShippedTemplate, DialogShowsTheSettingsAndTakesBackEveryFieldOnOk)
{
    CPhotoboothSettings settings;
    settings.simpleEmailSubject = QStringLiteral("Your photos");
    // Replaces the default list with two tokens the dialog knows and one it has no field for, to
    // see what becomes of each kind.
    settings.simple_email_insertions = {{QStringLiteral("{{twitter}}"), QStringLiteral("https://t.test/"), QString()},
                                        {QStringLiteral("{{main_text}}"), QStringLiteral("Line 1\nLine 2"), QString()},
                                        {QStringLiteral("{{custom}}"), QStringLiteral("kept"), QStringLiteral("c")}};
    const CPhotoboothSettings original = settings;

    CEmailTemplateDialog dialog(nullptr, settings);
    EXPECT_EQ(control<QLineEdit>(dialog, "1115")->text(), QStringLiteral("Your photos"));
    EXPECT_EQ(control<QLineEdit>(dialog, "1112")->text(), QStringLiteral("https://t.test/"));
    EXPECT_EQ(control<QPlainTextEdit>(dialog, "1188")->toPlainText(), QStringLiteral("Line 1\nLine 2"));
    // The footer tokens are not in the list above, so these two fields show default texts.
    EXPECT_EQ(control<QLineEdit>(dialog, "1107")->text(), QStringLiteral("Powered by"));
    EXPECT_EQ(control<QLineEdit>(dialog, "1109")->text(), QStringLiteral("Your Photo Ruvaz Company"));

    setField(dialog, "1115", QStringLiteral("New subject"));
    // Field 1110 holds the Facebook address. Emptying it tests that a cleared field is stored as
    // empty.
    setField(dialog, "1110", QString());
    setField(dialog, "1188", QStringLiteral("Thanks!"));
    QTest::mouseClick(control<QPushButton>(dialog, "1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The dialog edits a copy of its own. The result is fetched from it, and the last check shows
    // that the caller's settings did not change.
    const CPhotoboothSettings& edited = dialog.Settings();
    EXPECT_EQ(edited.simpleEmailSubject, QStringLiteral("New subject"));
    QStringList order;
    for (const CSimpleEmailToken& insertion : edited.simple_email_insertions)
        order << insertion.token;
    // Existing tokens keep their place; the missing ones are appended in the order the dialog writes them.
    EXPECT_EQ(order, (QStringList{QStringLiteral("{{twitter}}"), QStringLiteral("{{main_text}}"),
                                  QStringLiteral("{{custom}}"), QStringLiteral("{{logo}}"),
                                  QStringLiteral("{{facebook}}"), QStringLiteral("{{instagram}}"),
                                  QStringLiteral("{{website}}"), QStringLiteral("{{email}}"),
                                  QStringLiteral("{{footer_prefix}}"), QStringLiteral("{{footer_url}}"),
                                  QStringLiteral("{{footer_url_text}}")}));
    EXPECT_EQ(edited.GetSimpleEmailTokenValue(QStringLiteral("{{main_text}}")), QStringLiteral("Thanks!"));
    // The token is in the list with an empty value, which differs from being absent: a missing
    // token would show its default again.
    EXPECT_EQ(edited.GetSimpleEmailTokenValue(QStringLiteral("{{facebook}}")), QString());
    // The dialog has no field for this token and so must pass it through unchanged.
    EXPECT_EQ(edited.GetSimpleEmailTokenValue(QStringLiteral("{{custom}}")), QStringLiteral("kept"));
    EXPECT_EQ(settings, original);
}

TEST_F(ShippedTemplate, PreviewIsWrittenPrivatelyOpenedAndRemovedWithTheDialog)
{
    const CPhotoboothSettings settings;
    QString path;
    {
        CEmailTemplateDialog dialog(nullptr, settings);
        path = dialog.PreviewPath();
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("email_preview.html"));
        // The mask keeps just the group and other bits for reading and writing, and none may be
        // set on the folder, since the preview holds the user's texts.
        EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                                                     QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());

        setField(dialog, "1110", QString());
        QTest::mouseClick(control<QPushButton>(dialog, "1016"), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::openedUrls(), QStringList{QUrl::fromLocalFile(path).toString()});
        const QByteArray bytes = readFile(path);
        // The UTF-8 byte order mark comes first, so a browser reads the local file in the right
        // encoding without an HTTP header to tell it.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
        const QString page = QString::fromUtf8(bytes);
        EXPECT_FALSE(page.contains(QStringLiteral("{{")));
        EXPECT_FALSE(page.contains(QStringLiteral("Facebook")));

        setField(dialog, "1110", QStringLiteral("https://fb.test/"));
        // A second preview from the same dialog replaces its own earlier file and opens it again.
        // This differs from a file the dialog did not write, as in the next test.
        QTest::mouseClick(control<QPushButton>(dialog, "1016"), Qt::LeftButton);
        EXPECT_TRUE(readFile(path).contains("href=\"https://fb.test/\">Facebook</a>"));
        EXPECT_EQ(UserPrompts::openedUrls().size(), 2);

        QTest::mouseClick(control<QPushButton>(dialog, "1119"), Qt::LeftButton);
        EXPECT_TRUE(UserPrompts::openedUrls().last().endsWith(QStringLiteral("/sharing_settings.htm")));

        // The button with id 2 cancels. Although field 1110 was edited and previewed, Settings()
        // still returns the values the dialog was given.
        QTest::mouseClick(control<QPushButton>(dialog, "2"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.Settings(), settings);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // The folder was made for this preview alone, so it has to go along with the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
}

TEST_F(ShippedTemplate, PreviewFileThatIsAlreadyThereIsNeverOpened)
{
    CEmailTemplateDialog dialog(nullptr, CPhotoboothSettings());
    {
        // Puts a foreign file at the preview path before the dialog has written one. The block
        // closes it so that its content is on disk when the button is clicked.
        QFile planted(dialog.PreviewPath());
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("<script>planted</script>");
    }
    // The failure is reported in a message box, whose answer has to be queued before the click.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(control<QPushButton>(dialog, "1016"), Qt::LeftButton);
    EXPECT_TRUE(UserPrompts::openedUrls().isEmpty());
    // The foreign content is still there: the dialog refuses to overwrite it as well as to open
    // it.
    EXPECT_EQ(readFile(dialog.PreviewPath()), "<script>planted</script>");
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nUnable to write the preview file:\n") + dialog.PreviewPath());
}
