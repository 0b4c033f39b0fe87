// The Text Message, Status Log and File Purge settings dialogs, driven as the operator would, and
// the two menu commands of the hub's window that open the last two.

#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"
#include "ui/UserPrompts.h"
#include "ui/settings/PurgeSettingsDialog.h"
#include "ui/settings/StatusLogSettingsDialog.h"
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

namespace {

// The hub's window binds its ports and broadcasts; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Dialog controls carry their numeric ids as Qt object names, so "1287" finds the token field. The
// result is null when no line edit has that name.
QLineEdit* edit(QDialog& dialog, const char* id)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(id));
}

// The click is handled before this returns, so a caller can look at the dialog's result at once.
// "1" is OK and "2" is Cancel in these dialogs.
void click(QDialog& dialog, const char* id)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(id)), Qt::LeftButton);
}

// Presses OK; a refusal is answered and its text returned (empty when the dialog closed).
QString pressOk(QDialog& dialog)
{
    // The prompt is answered while the click is still being handled, so the answer has to be in
    // place first. The reset keeps a message from an earlier dialog out of the result.
    UserPrompts::reset();
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(dialog, "1");
    return dialog.isVisible() ? UserPrompts::lastMessage() : QString();
}

// A file that is missing or cannot be opened gives an empty array, so comparing two snapshots also
// works before anything has been saved.
QByteArray registryFile()
{
    QFile file(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Starts from one acceptable set of values per case and alters a part of it, so the refusal shows
// which check fired and in what order.
TEST(HubSettingsDialogsTest, TextSettingsRefuseEachMissingOrMalformedValueInTurn)
{
    struct Case
    {
        TextSettingsValues values;
        const char* message; // nullptr: accepted
        const char* focus;
    };
    const TextSettingsValues good{QStringLiteral("+1 555 0100"), QStringLiteral("AC1"), QStringLiteral("token"),
                                  QStringLiteral("+1"), QString()};
    const auto with = [&good](auto change) {
        TextSettingsValues values = good;
        change(values);
        return values;
    };
    // Blanks alone count as missing, as "  " for the phone number shows. With both AccountSID and
    // AuthToken cleared, the AccountSID is named, so it is checked first. The number may hold
    // spaces, even around it, but needs the leading plus sign.
    const Case cases[] = {
        {with([](auto& v) { v.MmsTwilioFrom = QStringLiteral("  "); }), "Please enter the Twilio messaging phone number", "1315"},
        {with([](auto& v) { v.MmsTwilioFrom = QStringLiteral("555-0100"); }),
         "The Twilio messaging phone number must be in the form +12345678", "1315"},
        {with([](auto& v) { v.MmsTwilioAccountSID.clear(); v.MmsTwilioAuthToken.clear(); }), "Please enter the Twilio AccountSID", "1286"},
        {with([](auto& v) { v.MmsTwilioAuthToken = QStringLiteral(" "); }), "Please enter the Twilio AuthToken", "1287"},
        {with([](auto& v) { v.MmsCountryPrefix.clear(); }), "Please enter the country prefix", "1108"},
        {with([](auto& v) { v.MmsCountryPrefix = QStringLiteral("1"); }), "The country must be in the form +1 or +12", "1108"},
        {with([](auto& v) { v.MmsTwilioFrom = QStringLiteral(" +1 555 0100 "); }), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        CTextSettingsDialog dialog(c.values);
        dialog.show();
        const QString refusal = pressOk(dialog);
        if (c.message) {
            EXPECT_EQ(refusal, QStringLiteral("Quillon Hub\n") + QString::fromUtf8(c.message));
            // After a refusal the cursor sits in the field at fault, ready to be corrected.
            EXPECT_EQ(dialog.focusWidget(), edit(dialog, c.focus)) << c.message;
        } else {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // Handed back exactly as typed, blanks and all.
            EXPECT_EQ(dialog.values(), c.values);
        }
    }
}

// Cancel has to give back the values the dialog was opened with, even after a field was edited:
// "/texts" stays although "/elsewhere" was typed.
TEST(HubSettingsDialogsTest, TextSettingsMaskTheTokenAndCancelHandsNothingBack)
{
    const TextSettingsValues values{QStringLiteral("+15550100"), QStringLiteral("AC1"), QStringLiteral("secret"),
                                    QStringLiteral("+44"), QStringLiteral("/texts")};
    CTextSettingsDialog dialog(values);
    dialog.show();
    EXPECT_EQ(edit(dialog, "1287")->echoMode(), QLineEdit::Password);
    edit(dialog, "1024")->setText(QStringLiteral("/elsewhere"));
    click(dialog, "2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.values(), values);
}

TEST(HubSettingsDialogsTest, StatusLogPathGetsItsEndingAndIsRequiredWhileLogging)
{
    struct Case
    {
        bool logging;
        const char* typed;
        const char* stored; // nullptr: refused
    };
    // The endings .log and .txt are recognised regardless of case, so hub.Log and hub.TXT stay as
    // typed, while hub.csv becomes hub.csv.log. An empty path is refused only while logging is on;
    // with logging off it gets the ending too and becomes ".log".
    const Case cases[] = {
        {true, "/var/log/hub", "/var/log/hub.log"},
        {true, "/var/log/hub.TXT", "/var/log/hub.TXT"},
        {true, "/var/log/hub.Log", "/var/log/hub.Log"},
        {true, "/var/log/hub.csv", "/var/log/hub.csv.log"},
        {false, "", ".log"},
        {true, "", nullptr},
    };
    for (const Case& c : cases) {
        // The dialog opens with the opposite logging state, so the checkbox has to be read back
        // for the last check to pass.
        CStatusLogSettingsDialog dialog(!c.logging, QStringLiteral("before"));
        dialog.show();
        dialog.findChild<QCheckBox*>(QStringLiteral("1044"))->setChecked(c.logging);
        edit(dialog, "1043")->setText(QString::fromUtf8(c.typed));
        const QString refusal = pressOk(dialog);
        if (!c.stored) {
            EXPECT_EQ(refusal, QStringLiteral("Quillon Hub\nPlease enter a path for the status log file"));
            EXPECT_EQ(dialog.statusLogPath(), QStringLiteral("before"));
            continue;
        }
        EXPECT_EQ(refusal, QString()) << c.typed;
        EXPECT_EQ(dialog.statusLogPath(), QString::fromUtf8(c.stored));
        EXPECT_EQ(dialog.logStatusMsgs(), c.logging);
    }

    CStatusLogSettingsDialog dialog(true, QString());
    dialog.show();
    // The button fills in the default path with its placeholders unexpanded; they stay text at
    // this point.
    click(dialog, "1045");
    EXPECT_EQ(edit(dialog, "1043")->text(),
              QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\status_log_{dateLess8h}.log"));
}

TEST(HubSettingsDialogsTest, PurgeSettingsRefuseAgesOutOfRangeAndBaseFoldersThatMayNotBePurged)
{
    struct Case
    {
        bool purge;
        const char* age;
        QString base;
        const char* message; // part of the refusal; nullptr: accepted
        const char* focus;
    };
    const QString downloads = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads");
    // Both limits are inclusive: 1 and 1000 pass, 0 and 1001 do not. Text that is no number is
    // refused even with purging off, while an empty base folder is then accepted. The root, the
    // documents folder and the profile folder are refused as a base, whether written as a
    // placeholder or as a real path.
    const Case cases[] = {
        {true, "0", downloads, "Please enter an integer between 1 and 1000.", "1070"},
        {true, "1001", downloads, "Please enter an integer between 1 and 1000.", "1070"},
        {false, "ten", downloads, "Please enter an integer.", "1070"},
        {true, "24", QString(), "Please enter the base folder", "1046"},
        {true, "24", QStringLiteral("downloads"), "must be a full path", "1046"},
        {true, "24", QStringLiteral("\\"), "root folder", "1046"},
        {true, "24", QStringLiteral("{documents}"), "home or documents", "1046"},
        {true, "24", KnownFolders::profile(), "home or documents", "1046"},
        {true, "1", downloads, nullptr, nullptr},
        {true, "1000", downloads, nullptr, nullptr},
        {false, "24", QString(), nullptr, nullptr}, // nothing is purged while purging is off
    };
    for (const Case& c : cases) {
        CPurgeSettingsDialog dialog(PurgeSettingsValues{!c.purge, 5, QStringLiteral("/before")});
        dialog.show();
        dialog.findChild<QCheckBox*>(QStringLiteral("1028"))->setChecked(c.purge);
        edit(dialog, "1070")->setText(QString::fromUtf8(c.age));
        edit(dialog, "1046")->setText(c.base);
        const QString refusal = pressOk(dialog);
        if (c.message) {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Quillon Hub\n"))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.message))) << refusal.toStdString();
            EXPECT_EQ(dialog.focusWidget(), edit(dialog, c.focus)) << c.message;
            // After a refusal the values still hold the old base folder, not the text in the
            // field.
            EXPECT_EQ(dialog.values().purgeBaseDir, QStringLiteral("/before"));
        } else {
            EXPECT_EQ(refusal, QString()) << c.age << ' ' << c.base.toStdString();
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // commas into further macro arguments.
            EXPECT_EQ(dialog.values(), (PurgeSettingsValues{c.purge, QString::fromUtf8(c.age).toInt(), c.base}));
        }
    }
}

// The defaults cover the age and the folder but not the on/off flag, so this button cannot switch
// purging on by itself.
TEST(HubSettingsDialogsTest, PurgeSetDefaultsLeavesPurgingAsItWas)
{
    CPurgeSettingsDialog dialog(PurgeSettingsValues{false, 100, QStringLiteral("/elsewhere")});
    dialog.show();
    click(dialog, "1030");
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("1028"))->isChecked());
    EXPECT_EQ(edit(dialog, "1070")->text(), QStringLiteral("24"));
    EXPECT_EQ(edit(dialog, "1046")->text(), QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads"));
}

TEST(HubSettingsDialogsTest, MenuCommandsStoreOnOkAtOnceAndCancelWritesNothing)
{
    ASSERT_TRUE(kPrivateNetwork);
    // The file goes before the hub is built, which reads it at construction; the test then starts
    // from defaults with purging off.
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    HubWindow hub;
    hub.window.show();
    auto* purgeItem = hub.window.findChild<QAction*>(QStringLiteral("32784"));
    auto* logItem = hub.window.findChild<QAction*>(QStringLiteral("32786"));
    ASSERT_NE(purgeItem, nullptr);
    ASSERT_NE(logItem, nullptr);
    EXPECT_FALSE(purgeItem->isChecked());

    // Cancel: nothing changes, nothing is written.
    const QByteArray before = registryFile();
    // trigger() opens a modal dialog and returns only after it closes, so the operator's part is
    // queued beforehand. The timer fires inside the dialog's own event loop, where
    // activeModalWidget() finds it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CPurgeSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("1028"))->setChecked(true);
        click(*dialog, "2");
    });
    purgeItem->trigger();
    EXPECT_EQ(registryFile(), before);
    EXPECT_FALSE(hub.controller.settings().purgeFiles);

    // OK: in effect and in the registry while the hub still runs.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CPurgeSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("1028"))->setChecked(true);
        edit(*dialog, "1070")->setText(QStringLiteral("36"));
        click(*dialog, "1");
    });
    purgeItem->trigger();
    // The same flag has to arrive in three places: the running controller's settings, the menu
    // item's check mark and the registry.
    EXPECT_TRUE(hub.controller.settings().purgeFiles);
    EXPECT_TRUE(purgeItem->isChecked());
    {
        RegistryKey key(HubSettings::kRegistryKey);
        EXPECT_EQ(key.dwordValue(QStringLiteral("purgeFiles")), 1u);
        EXPECT_EQ(key.dwordValue(QStringLiteral("purgeAgeInHours")), 36u);
    }

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CStatusLogSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("1044"))->setChecked(true);
        // The path has no ending, so the dialog adds .log before it is stored, and {documents}
        // stays a placeholder in the registry.
        edit(*dialog, "1043")->setText(QStringLiteral("{documents}\\hub"));
        click(*dialog, "1");
    });
    logItem->trigger();
    EXPECT_TRUE(logItem->isChecked());
    RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("statusLogPath")), QStringLiteral("{documents}\\hub.log"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("logStatusMsgs")), 1u);
}
