/*
 * Drives the event info dialog through its widgets and checks which values it gives back or stores
 * in the registry key. The first test takes the whole path: key, current values, main window menu
 * command, dialog fields, and the key again. The other two build the dialog from an
 * EventInfoValues and look at result() and values() after accept(). Widgets are found by object
 * names that are numbers in text form, so those names are part of what the tests rely on.
 */
#include "ui/EventInfoDialog.h"

#include "HubWindow.h"
#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "eventinfo/EventInfoRegistry.h"
#include "platform/RegistryKey.h"
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The main window binds its ports and broadcasts; keep that inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

} // namespace

TEST(EventInfoDialogTest, MenuCommandKeepsPrintsCountedWhileTheDialogWasOpen)
{
    ASSERT_TRUE(kPrivateNetwork);
    // Settings left on disk by an earlier run would otherwise shape the window built below.
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    {
        RegistryKey key(EventInfoRegistry::kKeyPath);
        key.setDword(QStringLiteral("PrintCounter"), 10);
        key.setString(QStringLiteral("EventName"), QStringLiteral("Before"));
    }
    HubWindow hub;
    hub.window.show();
    // The dialog must not be opened until the window has taken the key's values over, so this
    // waits for the name written above.
    ASSERT_TRUE(QTest::qWaitFor([] { return EventInfoValues::current().eventName == QStringLiteral("Before"); }));
    bool seen = false;
    // trigger() below does not return while the modal dialog is open, so the click has to be armed
    // first and runs inside the dialog's own event loop. A failed ASSERT in the lambda leaves only
    // the lambda; the check of seen afterwards reports that case too.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<CEventInfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("1032"))->text(), QStringLiteral("10"));
        dialog->findChild<QLineEdit*>(QStringLiteral("1464"))->setText(QStringLiteral("After"));
        {
            RegistryKey key(EventInfoRegistry::kKeyPath);
            key.setDword(QStringLiteral("PrintCounter"), 8); // the print thread printed two meanwhile
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    hub.window.findChild<QAction*>(QStringLiteral("32774"))->trigger();
    EXPECT_TRUE(seen);
    RegistryKey key(EventInfoRegistry::kKeyPath);
    EXPECT_EQ(key.stringValue(QStringLiteral("EventName")), QStringLiteral("After"));
    // The counter field still showed 10 and was not edited, so accepting must leave the 8 stored
    // meanwhile instead of writing 10 back.
    EXPECT_EQ(key.dwordValue(QStringLiteral("PrintCounter")), 8u);
}

TEST(EventInfoDialogTest, CounterOutsideItsRangeIsRefused)
{
    EventInfoValues values;
    values.printCounter = 3;
    CEventInfoDialog dialog(values);
    dialog.show();
    auto* counter = dialog.findChild<QLineEdit*>(QStringLiteral("1032"));
    // One above the top of the range, one below zero, and text that is no number.
    for (const QString& text : {QStringLiteral("100000001"), QStringLiteral("-1"), QStringLiteral("ten")}) {
        counter->setText(text);
        // Refusing raises a prompt during accept(), so its answer has to be set before the call.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << text.toStdString();
        EXPECT_TRUE(UserPrompts::lastMessage().contains(QStringLiteral("Please enter an integer"))) << text.toStdString();
    }
    // The top of the range itself is accepted.
    counter->setText(QStringLiteral("100000000"));
    dialog.findChild<QLineEdit*>(QStringLiteral("1466"))->setText(QStringLiteral("two"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.values().printCounter, 100000000u);
    EXPECT_EQ(dialog.values().eventStrings[1], QStringLiteral("two"));
}

TEST(EventInfoDialogTest, CounterAboveTheFieldsRangeIsShownAtItsTopAndKeptUnlessEdited)
{
    EventInfoValues values;
    values.printCounter = 0xFFFFFFFFu;
    for (const bool edit : {false, true}) {
        CEventInfoDialog dialog(values);
        dialog.show();
        auto* counter = dialog.findChild<QLineEdit*>(QStringLiteral("1032"));
        EXPECT_EQ(counter->text(), QStringLiteral("100000000"));
        if (edit)
            counter->setText(QStringLiteral("5"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Accepting without an edit returns the original 4294967295, not the 100000000 shown in
        // the field.
        EXPECT_EQ(dialog.values().printCounter, edit ? 5u : 0xFFFFFFFFu);
    }
}
