#include "qr/ExpiryText.h"
#include "ui/UserPrompts.h"
#include "ui/qr/QRCodeDlg.h"
#include "ui/qr/QRExpiryDialog.h"
#include "ui/qr/QRSecureCodeDlg.h"

#include "Printers.h"
#include "QrPeers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Finds a control by type and object name. Ids are unique within one dialog, not across them: 1016
// picks the overlay in the admin dialog and updates the code in the secure one.
template<typename Widget>
Widget* control(QWidget& dialog, const char* id)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

void click(QWidget& dialog, const char* id)
{
    QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton);
}

// Answers the next modal dialog once it is shown.
template<typename Dialog, typename Answer>
void whenModal(Answer answer)
{
    // The answer is captured by copy, since this function has returned by the time the timer
    // fires.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// Fills the optional fields too, so that each of them has to appear in the payload.
AdminQrSettings adminSettings()
{
    AdminQrSettings settings;
    settings.level = 2;
    settings.code.baseUrl = QStringLiteral("https://admin.test/");
    settings.code.syncMethod = QrSyncMethod::HttpPost;
    settings.code.syncUrl = QStringLiteral("https://post.test/up");
    settings.code.postPassword = QStringLiteral("pp");
    settings.code.autoRun = true;
    settings.code.userName = QStringLiteral("operator");
    settings.code.password = QStringLiteral("secret");
    settings.code.vendorId = QStringLiteral("V1");
    settings.code.expiryEnabled = true;
    // Lies above 2147483647, so a time squeezed into a signed 32-bit number on its way would be
    // noticed.
    settings.code.expiryTime = 4000000000;
    return settings;
}

// The prompt state is shared by the whole program, so it is cleared on both sides of a test to
// keep a leftover answer or message from reaching the next one.
class QrDialogs : public ::testing::Test
{
protected:
    void SetUp() override { UserPrompts::reset(); }
    void TearDown() override { UserPrompts::reset(); }
};

} // namespace

// Goes full circle: settings into the controls, back out through Settings, and into the code text.
// A field lost in either direction breaks one of the comparisons.
TEST_F(QrDialogs, AdminDialogShowsItsValuesAndGivesThemBack)
{
    const AdminQrSettings settings = adminSettings();
    CQRCodeDlg dialog(nullptr, settings);
    const AdminQrSettings shown = dialog.Settings();
    EXPECT_EQ(shown.level, 2);
    EXPECT_EQ(shown.code.syncMethod, QrSyncMethod::HttpPost);
    EXPECT_EQ(shown.code.postPassword, QStringLiteral("pp"));
    EXPECT_EQ(shown.code.expiryTime, 4000000000);
    // The user password and the post password are both masked on screen.
    EXPECT_EQ(control<QLineEdit>(dialog, "1004")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>(dialog, "1007")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QCheckBox>(dialog, "1167")->text(), QStringLiteral("Expiry: ") + LongDateTimeText(4000000000));
    // Comparing with the builder shows that the dialog uses the same text as the settings would
    // give; the decoded payload below pins down its content.
    EXPECT_EQ(dialog.CodeText(), BuildAdminQrUrl(settings.code));
    EXPECT_EQ(QrPeers::ReadPayload(dialog.CodeText()),
              (QStringList{QStringLiteral("https://admin.test/"), QStringLiteral("user=operator:str"),
                           QStringLiteral("pw=secret:str"), QStringLiteral("post=https://post.test/up:str"),
                           QStringLiteral("post_pw=pp:str"), QStringLiteral("id=V1:str"), QStringLiteral("autorun=1:int"),
                           QStringLiteral("expiry=4000000000:int")}));

    const QImage before = dialog.CodeImage();
    EXPECT_FALSE(before.isNull());
    // The field already holds V1, so typing 2 at its end gives V12, and the image must follow
    // without a button press.
    QTest::keyClicks(control<QLineEdit>(dialog, "1006"), QStringLiteral("2"));
    EXPECT_NE(dialog.CodeImage(), before);
    EXPECT_EQ(dialog.Settings().code.vendorId, QStringLiteral("V12"));
}

TEST_F(QrDialogs, AdminDialogLabelsFollowTheSyncMethodAndExpiryBox)
{
    AdminQrSettings settings = adminSettings();
    settings.code.expiryEnabled = false;
    // A stale time is not kept: the dialog moves it to one day, 86400 seconds, from now. The clock
    // readings around the constructor bound the result.
    settings.code.expiryTime = 100; // long past
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    CQRCodeDlg dialog(nullptr, settings);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // isVisible is false for children of a hidden window, so the visibility checks below need the
    // dialog on screen.
    dialog.show();
    EXPECT_GE(dialog.Settings().code.expiryTime, before + 86400);
    EXPECT_LE(dialog.Settings().code.expiryTime, after + 86400);

    const struct {
        int method;
        const char* label;
        bool postPassword;
    } methods[] = {{2, "Sync prefix:", false}, {0, "Sync URL:", false}, {1, "Sync URL:", true}};
    // The order 2, 0, 1 makes the index change between rows, which matters because a combo box
    // sends no change signal when the same index is set again. The post password and its label
    // belong to index 1 alone.
    for (const auto& method : methods) {
        control<QComboBox>(dialog, "1172")->setCurrentIndex(method.method);
        EXPECT_EQ(control<QLabel>(dialog, "1173")->text(), QString::fromLatin1(method.label));
        EXPECT_EQ(control<QLineEdit>(dialog, "1007")->isVisible(), method.postPassword);
        EXPECT_EQ(control<QLabel>(dialog, "1174")->isVisible(), method.postPassword);
        EXPECT_EQ(dialog.CodeText(), BuildAdminQrUrl(dialog.Settings().code));
    }

    auto* expiry = control<QCheckBox>(dialog, "1167");
    EXPECT_EQ(expiry->text(), QStringLiteral("Expiry (disabled)"));
    // The date/time button follows the check box, as a disabled expiry has no time to edit.
    EXPECT_FALSE(control<QPushButton>(dialog, "1060")->isEnabled());
    expiry->click();
    EXPECT_TRUE(control<QPushButton>(dialog, "1060")->isEnabled());
    EXPECT_TRUE(expiry->text().startsWith(QStringLiteral("Expiry: ")));

    // The date/time button takes the expiry dialog's time after OK.
    whenModal<CQRExpiryDialog>([](CQRExpiryDialog& expiryDialog) {
        click(expiryDialog, "1018");
        click(expiryDialog, "1");
    });
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    // Returns after the queued callback has pressed OK, so the new time can be read right away.
    click(dialog, "1060");
    const qint64 end = QDateTime::currentSecsSinceEpoch();
    // A week is 7 * 86400 = 604800 seconds, counted from the current time and not from the expiry
    // set before.
    EXPECT_GE(dialog.Settings().code.expiryTime, start + 604800);
    EXPECT_LE(dialog.Settings().code.expiryTime, end + 604800);
    EXPECT_EQ(expiry->text(), QStringLiteral("Expiry: ") + LongDateTimeText(dialog.Settings().code.expiryTime));
}

// Covers a successful save, a failed one and a cancelled file choice; the first two end in a
// message with the path.
TEST_F(QrDialogs, SaveAsPngWritesTheShownCodeAndSaysWhere)
{
    CQRCodeDlg dialog(nullptr, adminSettings());
    // The name has no extension, so .png is added both to the file and to the message.
    const QString chosen = TestEnvironment::home() + QStringLiteral("/admin code");
    UserPrompts::setNextFileName(chosen);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(dialog, "1008");
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nQR code saved as:\n") + chosen
                                              + QStringLiteral(".png"));
    EXPECT_EQ(QrPeers::DecodeImage(chosen + QStringLiteral(".png")), dialog.CodeText());

    // The upper-case extension counts as present, so nothing is appended. The missing folder makes
    // the save fail.
    const QString unwritable = TestEnvironment::home() + QStringLiteral("/missing/code.PNG");
    UserPrompts::setNextFileName(unwritable);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(dialog, "1008");
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nError saving QR code as:\n") + unwritable);

    UserPrompts::reset();
    // An empty file name is what a cancelled file dialog gives; it must end the action without a
    // message. The reset above removes the error text of the previous save.
    UserPrompts::setNextFileName(QString());
    click(dialog, "1008");
    EXPECT_TRUE(UserPrompts::lastMessage().isEmpty());
}

// The chosen path must reach the settings and the image in one step. The blue square sits in the
// middle of a transparent picture, so the centre pixel shows that the overlay was painted.
TEST_F(QrDialogs, OverlayChosenWithItsButtonIsDrawnOverTheCode)
{
    const QString logo = TestEnvironment::home() + QStringLiteral("/overlay.png");
    QImage overlay(50, 50, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    for (int y = 20; y < 30; ++y) {
        for (int x = 20; x < 30; ++x)
            overlay.setPixelColor(x, y, Qt::blue);
    }
    ASSERT_TRUE(overlay.save(logo));

    CQRCodeDlg dialog(nullptr, adminSettings());
    UserPrompts::setNextFileName(logo);
    click(dialog, "1016");
    EXPECT_EQ(dialog.Settings().overlayPath, logo);
    EXPECT_EQ(dialog.CodeImage().pixelColor(250, 250), QColor(Qt::blue));
}

// Pressing update moves the expiry on by one second, which is enough to make a different code from
// otherwise equal settings. Two presses take 3000000000 to 3000000002, and the label follows.
TEST_F(QrDialogs, SecureDialogUpdateMakesANewCodeEachTime)
{
    SecureQrSettings settings;
    settings.level = 3;
    settings.code.baseUrl = QStringLiteral("https://secure.test/");
    settings.code.command = QStringLiteral("switchToStillsAndStart");
    // The leading plus has to survive the way through the URL and back.
    settings.code.autoText = QStringLiteral("+15550100");
    settings.code.password = QStringLiteral("shared");
    settings.code.expiryTime = 3000000000;
    CQRSecureCodeDlg dialog(nullptr, settings);
    EXPECT_EQ(control<QLineEdit>(dialog, "1004")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLabel>(dialog, "1183")->text(), QStringLiteral("Expiry: ") + LongDateTimeText(3000000000));

    const QString first = dialog.CodeText();
    click(dialog, "1016");
    click(dialog, "1016");
    const QString third = dialog.CodeText();
    EXPECT_EQ(dialog.Settings().code.expiryTime, 3000000002);
    EXPECT_EQ(control<QLabel>(dialog, "1183")->text(), QStringLiteral("Expiry: ") + LongDateTimeText(3000000002));
    // The part before the first ampersand must differ as well, so the change is not confined to
    // later parameters.
    EXPECT_NE(first.section(u'&', 0, 0), third.section(u'&', 0, 0));
    const QString base = QStringLiteral("https://secure.test/");
    EXPECT_EQ(QrPeers::ReadPayload(first, QStringLiteral("shared")),
              (QStringList{base, QStringLiteral("c1=switchToStillsAndStart:str"), QStringLiteral("autotext=+15550100:str"),
                           QStringLiteral("expiry=3000000000:int")}));
    EXPECT_EQ(QrPeers::ReadPayload(third, QStringLiteral("shared")).last(), QStringLiteral("expiry=3000000002:int"));

    UserPrompts::setNextFileName(TestEnvironment::home() + QStringLiteral("/secure.png"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(dialog, "1008");
    // The saved picture holds the code on display after the updates, not the one the dialog opened
    // with.
    EXPECT_EQ(QrPeers::DecodeImage(TestEnvironment::home() + QStringLiteral("/secure.png")), third);
    EXPECT_EQ(dialog.Settings().level, 3);
    EXPECT_EQ(dialog.Settings().code.password, QStringLiteral("shared"));
}

// A past time raises a warning but is not refused. The dialog is accepted and returns the time
// unchanged, even though the prompt is answered with No.
TEST_F(QrDialogs, ExpiryDialogWarnsAboutAPastTimeAndStillReturnsIt)
{
    // Built from local date and time, so the text in the warning is the same in whatever time zone
    // the test runs.
    const qint64 past = QDateTime(QDate(2020, 5, 17), QTime(13, 45, 10)).toSecsSinceEpoch();
    CQRExpiryDialog dialog(nullptr, past);
    UserPrompts::setNextAnswer(QMessageBox::No);
    click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ExpiryTime(), past);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nWARNING: expiry time is less than the current time: "
                             "Sunday, May 17, 2020, 13:45:10"));

    UserPrompts::reset();
    CQRExpiryDialog future(nullptr, past);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // This button sets two days from now, 2 * 86400 = 172800 seconds, and ignores the past time
    // the dialog was given, so OK raises no warning.
    click(future, "1017");
    click(future, "1");
    EXPECT_GE(future.ExpiryTime(), before + 172800);
    EXPECT_LE(future.ExpiryTime(), QDateTime::currentSecsSinceEpoch() + 172800);
    EXPECT_TRUE(UserPrompts::lastMessage().isEmpty());
}
