#include "ui/email/EmailSettingsDialog.h"

#include "MailPeers.h"
#include "crypto/StoredSecretCipher.h"
#include "email/GMailAccessToken.h"
#include "email/TestMail.h"
#include "platform/RegistryKey.h"
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

using nlohmann::json;

// Both the SMTP server and the dialog's login fields start with this pair, so an untouched dialog
// can log in.
const QString kUser = QStringLiteral("booth");
const QString kPassword = QStringLiteral("pw");

// The dialog reaches the token object through a callback, so m_gmail is declared first and
// outlives m_dialog. It also lets a test put another token object in place while the dialog stays
// open.
class EmailSettingsDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The authority comes first because both servers are built with it, and it must be trusted
        // before a client connects to them.
        s_authority = new TestAuthority;
        ASSERT_TRUE(s_authority->isValid());
        s_authority->trust();
        s_server = new SmtpTestServer(*s_authority, {kUser, kPassword, {}});
        ASSERT_TRUE(s_server->isListening()) << s_server->output().constData();
        s_fake = new GmailFake(*s_authority);
        ASSERT_TRUE(s_fake->isListening());
    }

    static void TearDownTestSuite()
    {
        delete s_fake;
        delete s_server;
        delete s_authority;
    }

    void SetUp() override
    {
        UserPrompts::reset();
        UserPrompts::setRecordUrls(true);
        // Without this, a consent stored by one test would make the next one start with an account
        // that is already linked.
        QFile::remove(RegistryKey::filePathFor(CGMailAccessToken::kRegistryKey));
        GmailSettings settings = GmailSettings::defaults();
        settings.tokenUrl = s_fake->baseUrl() + QStringLiteral("/token");
        settings.apiBase = s_fake->baseUrl();
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The probe is closed again so that the
        // redirect can use the number.
        probe.listen(QHostAddress::LocalHost, 0);
        settings.redirectPort = probe.serverPort();
        probe.close();
        m_gmail = std::make_unique<CGMailAccessToken>(settings);
        open({QStringLiteral("127.0.0.1"), s_server->port(), kUser, kPassword, QStringLiteral("hub@example.com"),
              QStringLiteral("{documents}")});
    }

    // Replaces the current dialog, so pointers from control() taken before the call must not be
    // used after it.
    void open(const EmailSettingsValues& values)
    {
        m_dialog = std::make_unique<CEmailSettingsDialog>(values, nullptr,
                                                          [this]() -> CGMailAccessToken& { return *m_gmail; });
        m_dialog->SetTestPicturePath(m_folder.filePath(QStringLiteral("email_test.jpg")));
        m_dialog->show();
    }

    // Gives null if no child has both this name and this type, and callers use the result
    // unchecked. The default type suits text fields; buttons and the list have to name theirs.
    template<typename Widget = QLineEdit>
    Widget* control(const char* id) const
    {
        return m_dialog->findChild<Widget*>(QString::fromLatin1(id));
    }

    void setText(const char* id, const QString& text) { control(id)->setText(text); }

    QStringList logList() const
    {
        QStringList lines;
        auto* list = control<QListWidget>("1003");
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }

    // Runs the event loop while waiting, so the dialog's work can go on. The line may stand
    // anywhere in the list, so wait for one that is not there yet.
    bool waitForLine(const QString& line, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return logList().contains(line); }, timeoutMs);
    }

    static inline TestAuthority* s_authority = nullptr;
    static inline SmtpTestServer* s_server = nullptr;
    static inline GmailFake* s_fake = nullptr;
    QTemporaryDir m_folder;
    std::unique_ptr<CGMailAccessToken> m_gmail;
    std::unique_ptr<CEmailSettingsDialog> m_dialog;
};

TEST(EmailAddressCheck, AcceptsOnlyANameAnAtAndADomainWithADot)
{
    // Spaces around the address are accepted, and parts of a single letter are enough.
    for (const char* good : {"ann@example.com", "  ann@mail.example.org ", "a@b.c"})
        EXPECT_TRUE(IsValidEmailAddress(QString::fromLatin1(good))) << good;
    // Besides missing parts, a second @ and a domain that starts or ends with a dot are refused.
    for (const char* bad : {"", "@example.com", "ann@@example.com", "ann@", "ann@.example.com", "ann@example.",
                            "ann@example", "ann@exa@mple.com"})
        EXPECT_FALSE(IsValidEmailAddress(QString::fromLatin1(bad))) << bad;
}

TEST_F(EmailSettingsDialogTest, AGmailHostGreysTheLoginFields)
{
    EXPECT_TRUE(control("1014")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("1041")->isVisible());
    // Focus moves (and the host field's focus-out) only happen in the active window.
    QApplication::setActiveWindow(m_dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    // The leading space and the capitals must not keep the host from being recognised.
    for (const char* host : {" smtp.gmail.com", "GMAIL"}) {
        control("1020")->setFocus();
        setText("1020", QString::fromLatin1(host));
        QTest::keyClick(control("1020"), Qt::Key_Tab);
        EXPECT_FALSE(control("1014")->isEnabled());
        EXPECT_FALSE(control("1021")->isEnabled());
        EXPECT_FALSE(control("1013")->isEnabled());
        EXPECT_TRUE(control<QPushButton>("1041")->isVisible());
    }
}

TEST_F(EmailSettingsDialogTest, TheTestMailRefusesMissingValuesOneByOne)
{
    // Which field gets which value, the message this must bring up and the field that must have
    // the focus afterwards.
    struct Case
    {
        const char* field;
        QString value;
        QString message;
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"1021", QStringLiteral("58x"), QStringLiteral("Please enter an integer."), "1021"},
        {"1020", QString(), QStringLiteral("Please enter the name of the email host"), "1020"},
        {"1013", QString(), QStringLiteral("Please enter the username"), "1013"},
        {"1014", QString(), QStringLiteral("Please enter the password"), "1014"},
        {"1023", QString(), QStringLiteral("Please enter the email address"), "1023"},
        {"1023", QStringLiteral("hub@"), QStringLiteral("Please enter a valid email address"), "1023"},
        {"1026", QString(), QStringLiteral("Please enter the email address to send the test email to"), "1026"},
        {"1026", QStringLiteral("@x.com"), QStringLiteral("Please enter a valid email address to send the email to"), "1026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Each case needs a fresh dialog, or the bad value of the case before would be refused
        // first.
        SetUp();
        // A valid recipient leaves the case's own field as the only wrong one. The cases about
        // 1026 overwrite it.
        setText("1026", QStringLiteral("guest@example.com"));
        setText(c.field, c.value);
        // The click runs the button's handler before it returns, so the answer to the prompt has
        // to be ready beforehand.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(control<QPushButton>("1025"), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Hub\n") + c.message);
        EXPECT_EQ(m_dialog->focusWidget(), control(c.focus));
        EXPECT_TRUE(logList().isEmpty());
    }
}

TEST_F(EmailSettingsDialogTest, TheTestMailUsesTheValuesOnScreenAndCancelKeepsTheOldOnes)
{
    QImage(20, 10, QImage::Format_RGB32).save(m_folder.filePath(QStringLiteral("email_test.jpg")));
    // The server is shared by the suite and may hold mails already, so only the difference counts.
    const int before = s_server->messageCount();
    setText("1026", QStringLiteral("guest@example.com"));
    setText("1023", QStringLiteral("Booth <booth@example.com>"));
    QTest::mouseClick(control<QPushButton>("1025"), Qt::LeftButton);
    ASSERT_TRUE(waitForLine(QStringLiteral("Email sent successfully"))) << logList().join(u'\n').toStdString();
    EXPECT_EQ(logList().first(), QStringLiteral("Sending test email to: guest@example.com"));
    ASSERT_EQ(s_server->messageCount(), before + 1);
    const json mail = ParseMail(s_server->messageFiles().back());
    EXPECT_EQ(mail["subject"], "Photo booth test message");
    EXPECT_EQ(mail["to"], json({"guest@example.com"}));
    ASSERT_EQ(mail["inline"].size(), 1u);
    // The HTML must point to the picture by the content id its own part carries, or a mail reader
    // could not show it in place.
    EXPECT_NE(mail["html"].get<std::string>().find("cid:" + mail["inline"][0]["cid"].get<std::string>()), std::string::npos);
    EXPECT_NE(std::find(mail["types"].begin(), mail["types"].end(), "text/plain"), mail["types"].end());

    QFile::remove(m_folder.filePath(QStringLiteral("email_test.jpg")));
    setText("1014", QStringLiteral("wrong"));
    QTest::mouseClick(control<QPushButton>("1025"), Qt::LeftButton);
    ASSERT_TRUE(waitForLine(QStringLiteral("SMTP login failed - invalid username or password")));
    // Comparing the whole list shows that a new test mail starts it afresh: no line of the first
    // mail is left. The missing picture is reported but does not stop the sending.
    EXPECT_EQ(logList(), QStringList({QStringLiteral("Sending test email to: guest@example.com"),
                                      QStringLiteral("email_test.jpg image not found, sending test email without an image attachment..."),
                                      QStringLiteral("SMTP login failed - invalid username or password")}));

    // The next dialog opens with these values, so after it is accepted the base folder may be the
    // only difference.
    const EmailSettingsValues original = m_dialog->Values();
    // Button "2" cancels and button "1" accepts, as the results checked after each click show.
    QTest::mouseClick(control<QPushButton>("2"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    open(original);
    setText("1024", QStringLiteral("/srv/booth"));
    QTest::mouseClick(control<QPushButton>("1"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EmailSettingsValues expected = original;
    expected.baseFolder = QStringLiteral("/srv/booth");
    EXPECT_EQ(m_dialog->Values(), expected);
}

TEST_F(EmailSettingsDialogTest, GmailWithoutConsentOpensTheBrowserAndShowsTheOutcome)
{
    // User name and password are empty, yet the test mail gets past the checks for them, because a
    // Gmail host uses the consent instead.
    open({QStringLiteral("gmail"), 587, {}, {}, QStringLiteral("hub@example.com"), {}});
    setText("1026", QStringLiteral("guest@example.com"));
    QTest::mouseClick(control<QPushButton>("1025"), Qt::LeftButton);
    ASSERT_TRUE(waitForLine(QStringLiteral("GMail account has not been authenticated.")));

    // A stored consent whose refresh fails: the browser consent starts instead.
    RegistryKey key(CGMailAccessToken::kRegistryKey);
    key.setString(CGMailAccessToken::kValueName,
                  EncryptStoredSecret(QStringLiteral("{\"access_token\":\"a\",\"expires_in\":3600,\"refresh_token\":\"r\"}")));
    key.sync();
    GmailSettings settings = m_gmail->Settings();
    // A short wait lets the missing answer from the browser be reported soon.
    settings.consentWait = std::chrono::milliseconds(200);
    // The new object starts from the consent just stored, which is why the key is synced first.
    m_gmail = std::make_unique<CGMailAccessToken>(settings);
    s_fake->setPlan({{"token", {{"status", 400}, {"body", {{"error", "invalid_grant"}}}}}});
    QTest::mouseClick(control<QPushButton>("1041"), Qt::LeftButton);
    // Nothing is awaited here: both lines must be in the list by the time the click returns. Only
    // the last two are compared, since the lines of the test mail may stand before them.
    EXPECT_EQ(logList().mid(logList().size() - 2),
              QStringList({QStringLiteral("Refreshing GMail access..."),
                           QStringLiteral("Opening web browser to request GMail access...")}));
    ASSERT_EQ(UserPrompts::openedUrls().size(), 1);
    EXPECT_TRUE(UserPrompts::openedUrls().first().startsWith(settings.authUrl));
    ASSERT_TRUE(waitForLine(QStringLiteral("No response from the browser!")));

    // With a refresh that works, the button only refreshes.
    key.setString(CGMailAccessToken::kValueName,
                  EncryptStoredSecret(QStringLiteral("{\"access_token\":\"a\",\"expires_in\":3600,\"refresh_token\":\"r\"}")));
    key.sync();
    m_gmail = std::make_unique<CGMailAccessToken>(settings);
    s_fake->setPlan({{"token", {{"status", 200}, {"body", {{"access_token", "b"}, {"expires_in", 3600}}}}}});
    QTest::mouseClick(control<QPushButton>("1041"), Qt::LeftButton);
    EXPECT_EQ(logList().back(), QStringLiteral("GMail access refreshed"));
    // Still the one URL from the first click, so the refresh that worked opened no browser.
    EXPECT_EQ(UserPrompts::openedUrls().size(), 1);
}

} // namespace
