// The Preferences dialog and its menu command in the hub's window: what it shows, what it
// refuses, which controls it enables, its two sub-dialogs, and how sending pauses while it is open.

#include "ui/settings/PreferencesDialog.h"

#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"
#include "ui/UserPrompts.h"
#include "ui/email/EmailSettingsDialog.h"
#include "ui/settings/TextSettingsDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The hub's window binds its ports and broadcasts; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Finds a child by its object name, which here is the control's numeric id as text. The type
// defaults to QLineEdit, so a plain control(dialog, "1014") means an edit field. findChild gives
// nullptr when no child has both that name and that type, and the callers use the result directly,
// so ids must exist.
template<typename Widget = QLineEdit>
Widget* control(QWidget& dialog, const char* id)
{
    return dialog.findChild<Widget*>(QString::fromLatin1(id));
}

void click(QWidget& dialog, const char* id)
{
    QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton);
}

// A click on the check box's indicator (a wide box's middle may lie beyond its label).
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Runs what the test does with the next modal dialog of type Dialog once it is open.
template<typename Dialog>
void whenOpen(std::function<void(Dialog&)> act, bool* seen = nullptr)
{
    // Call this before the action that opens the dialog. The zero timer cannot fire until an event
    // loop runs, and the next one is the dialog's own modal loop, started inside the click or
    // trigger. The action passed in must close the dialog, or that click never returns. act is
    // copied because this function has returned by then; what seen points to must still be alive.
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // The cast also gives nullptr when a different dialog is on top. The assertion then leaves
        // just this lambda, so seen stays false and the test that passed it notices as well.
        ASSERT_NE(dialog, nullptr);
        if (seen)
            *seen = true;
        act(*dialog);
    });
}

} // namespace

TEST(PreferencesDialogTest, PortsOutsideTheirRangeAreRefusedWithTheStandardMessage)
{
    struct Case
    {
        const char* field;
        const char* typed;
        const char* message; // nullptr: accepted
    };
    // The cases sit on both sides of each limit: 80 and 65536 are refused, 1024 and 65535 are
    // accepted. Text that is no number and an empty field get the other message, without the
    // range.
    const Case cases[] = {
        {"1011", "80", "Please enter an integer between 1024 and 65535."},
        {"1012", "65536", "Please enter an integer between 1024 and 65535."},
        {"1013", "port", "Please enter an integer."},
        {"1013", "", "Please enter an integer."},
        {"1011", "1024", nullptr},
        {"1013", "65535", nullptr},
    };
    for (const Case& c : cases) {
        CPreferencesDialog dialog{HubSettings()};
        dialog.show();
        control(dialog, c.field)->setText(QString::fromUtf8(c.typed));
        // The accepted cases expect an empty last message, so what an earlier refused case left
        // behind has to be cleared first.
        UserPrompts::reset();
        // The answer is set before the click because the prompt comes up while that click is still
        // being handled.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(dialog, "1");
        if (c.message) {
            // A refusal keeps the dialog open, shows one message and moves the focus to the field
            // at fault, so the user can correct it at once.
            EXPECT_TRUE(dialog.isVisible()) << c.field << '=' << c.typed;
            EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Hub\n") + QString::fromUtf8(c.message));
            EXPECT_EQ(dialog.focusWidget(), control(dialog, c.field));
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.field << '=' << c.typed;
            EXPECT_EQ(UserPrompts::lastMessage(), QString());
        }
    }
}

TEST(PreferencesDialogTest, ControlsAreEnabledOnlyWhileTheirCheckBoxIsTicked)
{
    // Two of the options start on and three start off, so the rules are met from both starting
    // states.
    HubSettings settings;
    settings.enableSyncService = true;
    settings.print = false;
    settings.sendEmails = false;
    settings.sendTexts = true;
    settings.runCommandOnDownloadedFiles = false;
    CPreferencesDialog dialog(settings);
    dialog.show();
    struct Rule
    {
        const char* checkBox;
        std::vector<const char*> controls;
    };
    const Rule rules[] = {
        {"1034", {"1010", "1014", "1011", "1012", "1013"}},
        {"1007", {"1008", "1009", "1015", "1049"}},
        {"1018", {"1019"}},
        {"1020", {"1021"}},
        {"1016", {"1017"}},
    };
    for (const Rule& rule : rules) {
        auto* box = control<QCheckBox>(dialog, rule.checkBox);
        // Two rounds show each rule in both states. For a box that starts ticked: the controls are
        // enabled, a click unticks it, the controls are disabled, and a second click ticks it
        // again before the next rule.
        for (int click = 0; click < 2; ++click) {
            for (const char* id : rule.controls)
                EXPECT_EQ(control<QWidget>(dialog, id)->isEnabled(), box->isChecked()) << rule.checkBox << " -> " << id;
            const bool was = box->isChecked();
            tick(box);
            // Without this check a click that missed the indicator would leave both rounds looking
            // at the same state, and the test would still pass.
            ASSERT_NE(box->isChecked(), was) << rule.checkBox;
        }
    }
}

TEST(PreferencesDialogTest, SubDialogsEditTheCopiesAndOnlyOkTakesThemBack)
{
    // Both kinds of sending must be on, because the buttons 1019 and 1021 are enabled only with
    // their check boxes. A disabled button would ignore the click and no sub-dialog would open.
    HubSettings settings;
    settings.sendEmails = true;
    settings.sendTexts = true;
    settings.emailServer = QStringLiteral("smtp.example.com");
    settings.emailPassword = QStringLiteral("mail secret");
    settings.MmsTwilioAuthToken = QStringLiteral("token");
    CPreferencesDialog dialog(settings);
    dialog.show();

    bool seen = false;
    whenOpen<CTextSettingsDialog>([](CTextSettingsDialog& text) {
        EXPECT_EQ(control(text, "1287")->text(), QStringLiteral("token"));
        control(text, "1315")->setText(QStringLiteral("+1 555 0100"));
        control(text, "1286")->setText(QStringLiteral("AC1"));
        click(text, "1");
    }, &seen);
    click(dialog, "1021");
    EXPECT_TRUE(seen);

    // Cleared before each opening, so that the flag of the previous sub-dialog cannot stand in for
    // this one.
    seen = false;
    whenOpen<CEmailSettingsDialog>([](CEmailSettingsDialog& email) {
        // Which field is changed does not matter here, so the first line edit found will do. The
        // cancel that follows must throw the text away.
        email.findChildren<QLineEdit*>().value(0)->setText(QStringLiteral("changed but cancelled"));
        click(email, "2");
    }, &seen);
    click(dialog, "1019");
    EXPECT_TRUE(seen);

    seen = false;
    // The same sub-dialog is opened a second time to show that the cancelled text is gone: it
    // starts from the original host and password again. This time it is closed with OK.
    whenOpen<CEmailSettingsDialog>([](CEmailSettingsDialog& email) {
        EXPECT_EQ(email.Values().host, QStringLiteral("smtp.example.com"));
        EXPECT_EQ(email.Values().password, QStringLiteral("mail secret"));
        click(email, "1");
    }, &seen);
    click(dialog, "1019");
    EXPECT_TRUE(seen);

    // The sub-dialogs changed just the dialog's own copy. The merged result is read through
    // settings() after the main dialog has been accepted as well.
    click(dialog, "1");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings().MmsTwilioFrom, QStringLiteral("+1 555 0100"));
    EXPECT_EQ(dialog.settings().MmsTwilioAccountSID, QStringLiteral("AC1"));
    EXPECT_EQ(dialog.settings().emailServer, QStringLiteral("smtp.example.com"));
}

class PreferencesCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no hub window binds a port
        // outside the private network.
        ASSERT_TRUE(kPrivateNetwork);
        // The registry key is kept in a file here. Removing it makes each test start from the
        // default settings.
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    }

    // Seeds the stored settings. It must run before the HubWindow is built, because the tests
    // expect the new window to start with these values. The sync puts them in the file instead of
    // leaving them in this key object.
    static void store(const std::function<void(RegistryKey&)>& edit)
    {
        RegistryKey key(HubSettings::kRegistryKey);
        edit(key);
        key.sync();
    }
};

TEST_F(PreferencesCommandTest, OkStoresEveryValueAtOnceWithTheSecretsEnciphered)
{
    store([](RegistryKey& key) {
        // The hub expects the stored password in enciphered form, so the seed is enciphered too.
        // The dialog then has to show the plain text again.
        key.setString(QStringLiteral("password"), EncryptStoredSecret(QStringLiteral("hub secret")));
        key.setDword(QStringLiteral("sendEmails"), 1);
    });
    HubWindow hub;
    hub.window.show();
    bool seen = false;
    whenOpen<CPreferencesDialog>([&hub](CPreferencesDialog& dialog) {
        EXPECT_EQ(control(dialog, "1014")->text(), QStringLiteral("hub secret"));
        EXPECT_EQ(control(dialog, "1014")->echoMode(), QLineEdit::Password);
        // Sending pauses while the dialog is open.
        EXPECT_FALSE(hub.controller.settings().sendEmails);
        EXPECT_FALSE(hub.state()->SendingEnabled());
        control(dialog, "1014")->setText(QStringLiteral("new secret"));
        control(dialog, "1013")->setText(QStringLiteral("6502"));
        control(dialog, "1017")->setText(QStringLiteral("convert \"{path}\""));
        click(dialog, "1");
    }, &seen);
    // The trigger returns once the modal dialog has been closed, so the lines below already see
    // the outcome.
    hub.window.findChild<QAction*>(QStringLiteral("32773"))->trigger();
    ASSERT_TRUE(seen);

    // In the registry before the window closes, the password enciphered.
    RegistryKey key(HubSettings::kRegistryKey);
    const QString stored = key.stringValue(QStringLiteral("password")).value_or(QString());
    // Two checks belong together: the stored text differs from the plain password, and deciphering
    // it gives that password back.
    EXPECT_NE(stored, QStringLiteral("new secret"));
    EXPECT_EQ(DecryptStoredSecret(stored), QStringLiteral("new secret"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("syncPort")), 6502u);
    EXPECT_EQ(key.stringValue(QStringLiteral("cmdline")), QStringLiteral("convert \"{path}\""));
    EXPECT_EQ(key.dwordValue(QStringLiteral("sendEmails")), 1u);
    EXPECT_TRUE(hub.controller.settings().sendEmails);
    // The controller holds the password enciphered in memory too, so a comparison needs
    // deciphering here as well.
    EXPECT_EQ(DecryptStoredSecret(hub.controller.settings().password), QStringLiteral("new secret"));
}

TEST_F(PreferencesCommandTest, ChangedPreferencesSurviveARestartAndAnEmptyPasswordStaysEmpty)
{
    {
        // The inner scope destroys the window and its controller before the second controller is
        // built, so the values checked below can come only from what was stored.
        HubWindow hub;
        whenOpen<CPreferencesDialog>([](CPreferencesDialog& dialog) {
            control(dialog, "1010")->setText(QStringLiteral("Booth hub"));
            tick(control<QCheckBox>(dialog, "1007"));
            click(dialog, "1");
        });
        hub.window.findChild<QAction*>(QStringLiteral("32773"))->trigger();
    }
    HubController restarted;
    EXPECT_EQ(restarted.settings().serverName, QStringLiteral("Booth hub"));
    EXPECT_TRUE(restarted.settings().print);
    EXPECT_EQ(restarted.settings().password, QString());
    // An empty password is stored as an empty string and not as the cipher text of nothing. The
    // value must be present: an optional without a value would not equal QString().
    EXPECT_EQ(RegistryKey(HubSettings::kRegistryKey).stringValue(QStringLiteral("password")), QString());
}

TEST_F(PreferencesCommandTest, CancelPutsSendingBackExactlyAsItWasAndWritesNothing)
{
    struct Case
    {
        bool sendEmails;
        bool sendTexts;
        bool sendingEnabled; // Start/Stop state before the dialog
    };
    const Case cases[] = {
        {true, true, true},
        {true, true, false}, // paused stays paused
        {false, true, true},
        {true, false, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole loop, so each case has to clear the stored settings
        // itself.
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        store([&c](RegistryKey& key) {
            key.setDword(QStringLiteral("sendEmails"), c.sendEmails);
            key.setDword(QStringLiteral("sendTexts"), c.sendTexts);
            key.setDword(QStringLiteral("sendEmailsAndTextsAtStartup"), c.sendingEnabled);
        });
        // The raw bytes are compared instead of single values, so that any write that alters the
        // file shows up. The snapshot is taken before the hub exists, and the file is closed so
        // that it can be read from its start again later.
        QFile file(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        HubWindow hub;
        // Makes sure that the seed produced the intended starting state. Otherwise the comparison
        // after the cancel would prove nothing.
        ASSERT_EQ(hub.state()->SendingEnabled(), c.sendingEnabled);
        whenOpen<CPreferencesDialog>([](CPreferencesDialog& dialog) {
            // One check box and one text are changed before the cancel, so there is something to
            // discard.
            tick(control<QCheckBox>(dialog, "1018"));
            control(dialog, "1010")->setText(QStringLiteral("not kept"));
            click(dialog, "2");
        });
        hub.window.findChild<QAction*>(QStringLiteral("32773"))->trigger();
        EXPECT_EQ(hub.controller.settings().sendEmails, c.sendEmails);
        EXPECT_EQ(hub.controller.settings().sendTexts, c.sendTexts);
        EXPECT_EQ(hub.state()->SendingEnabled(), c.sendingEnabled);
        // This case never stored a server name, so the default must still be there, with its
        // placeholder unexpanded.
        EXPECT_EQ(hub.controller.settings().serverName, QStringLiteral("{computerName}"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}

TEST_F(PreferencesCommandTest, SwitchingEmailsOffLeavesTextSendingAsItWas)
{
    store([](RegistryKey& key) {
        key.setDword(QStringLiteral("sendEmails"), 1);
        key.setDword(QStringLiteral("sendTexts"), 1);
        key.setDword(QStringLiteral("sendEmailsAndTextsAtStartup"), 1);
    });
    HubWindow hub;
    whenOpen<CPreferencesDialog>([](CPreferencesDialog& dialog) {
        tick(control<QCheckBox>(dialog, "1018"));
        click(dialog, "1");
    });
    hub.window.findChild<QAction*>(QStringLiteral("32773"))->trigger();
    EXPECT_FALSE(hub.controller.settings().sendEmails);
    EXPECT_TRUE(hub.controller.settings().sendTexts);
    EXPECT_TRUE(hub.state()->SendingEnabled());
    // With emails off and texts on, the button names just the kind that is still being sent, and
    // it says "Stop" because sending is enabled.
    EXPECT_EQ(control<QPushButton>(hub.window, "1030")->text(), QStringLiteral("Stop texts"));
}
