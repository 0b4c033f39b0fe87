/*
 * Checks the local sync dialog by building it from three fixed events and a SyncServerState with
 * no server behind it, then reading its child widgets by object name. Dialog and test share that
 * state through a shared_ptr, so a test changes the port or the listening flag there and looks at
 * what the dialog shows. Expected QR texts come from the free function BuildSyncQrText with the
 * same GetLocalIpAddress() call, which keeps the tests free of a fixed address. One test also
 * needs the zbarimg program to read the drawn code back.
 */
#include "ui/sync/LocalSyncDialog.h"

#include "Printers.h"
#include "TestEnvironment.h"
#include "net/NetworkText.h"
#include "qr/QrPayloads.h"
#include "sync/SyncServerState.h"
#include "ui/qr/QrCodeView.h"
#include "ui/sync/SyncServerSettingsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

CEventInfo event(const char* title, const char* description)
{
    CEventInfo info;
    info.title = QString::fromUtf8(title);
    info.description = QString::fromUtf8(description);
    return info;
}

// The blanks matter to the combo test: " Gamma " is listed as "Gamma", while "Beta" and " the
// second " are joined with ": " and lose only the outer blanks, which leaves two spaces in "Beta:
// the second".
const QList<CEventInfo> kEvents{event("Alpha", ""), event("Beta", " the second "), event(" Gamma ", "")};

std::shared_ptr<SyncServerState> serverOn(int port)
{
    auto state = std::make_shared<SyncServerState>();
    state->SetSyncPort(port);
    return state;
}

QStringList comboItems(CLocalSyncDialog& dialog)
{
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("1169"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

TEST(SyncDialogTest, TheComboListsEveryEventAndStartsOnTheSelectedOne)
{
    CLocalSyncDialog none(nullptr, kEvents, -1, serverOn(8080));
    EXPECT_EQ(none.windowTitle(), QStringLiteral("Local Syncing"));
    EXPECT_EQ(comboItems(none), QStringList({QStringLiteral("All events"), QStringLiteral("Alpha"),
                                             QStringLiteral("Beta:  the second"), QStringLiteral("Gamma")}));
    struct Case
    {
        int selected;
        std::optional<int> chosen;
    };
    // Indexes 0 to 2 name an event. Both negative values and 3, one past the end, come back as no
    // choice, the same as "All events".
    for (const Case& c : {Case{-1, std::nullopt}, Case{0, 0}, Case{2, 2}, Case{3, std::nullopt}, Case{-5, std::nullopt}}) {
        CLocalSyncDialog dialog(nullptr, kEvents, c.selected, serverOn(8080));
        EXPECT_EQ(dialog.SelectedEvent(), c.chosen) << c.selected;
    }
}

TEST(SyncDialogTest, TheInstructionAndTheCodeFollowTheChoice)
{
    CLocalSyncDialog dialog(nullptr, kEvents, -1, serverOn(9000));
    auto* instruction = dialog.findChild<QLabel*>(QStringLiteral("1207"));
    EXPECT_EQ(instruction->text(), QStringLiteral("Connect your iPad to the same network as this computer and scan the "
                                                  "QR code below to sync all events to the iPad."));
    EXPECT_EQ(dialog.BuildSyncQrText(), BuildSyncQrText(GetLocalIpAddress(), 9000, std::nullopt));

    // Item 0 is "All events", so combo index 2 is event 1, "Beta", and the QR text below carries
    // 1.
    dialog.findChild<QComboBox*>(QStringLiteral("1169"))->setCurrentIndex(2);
    EXPECT_EQ(instruction->text(), QStringLiteral("Connect your iPad to the same network as this computer and scan the "
                                                  "QR code below to sync the \"Beta\" event to the iPad."));
    EXPECT_EQ(dialog.BuildSyncQrText(), BuildSyncQrText(GetLocalIpAddress(), 9000, 1));

    // The code shown is the text a scanner reads back.
    const QString png = TestEnvironment::home() + QStringLiteral("/sync-code.png");
    ASSERT_TRUE(dialog.findChild<QrCodeView*>()->Image().save(png));
    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}, &output), 0);
    // zbarimg may warn on the same channel (no system bus here): the code is its own line.
    const QStringList decoded = QString::fromUtf8(output).split(u'\n').filter(QStringLiteral("quillonbooth:"));
    // The test has to stop here when nothing matched, because the next line reads decoded[0].
    ASSERT_EQ(decoded.size(), 1) << output.toStdString();
    EXPECT_EQ(decoded[0].trimmed(), dialog.BuildSyncQrText());
}

TEST(SyncDialogTest, TheStatusLineFollowsTheServer)
{
    auto state = serverOn(80);
    CLocalSyncDialog dialog(nullptr, kEvents, -1, state);
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("1208"));
    EXPECT_EQ(status->text(), QStringLiteral("Local sync server"));
    // The label keeps its plain caption until this call. No loop was begun on the state, so the
    // first update reports an error.
    dialog.UpdateLocalSyncDialogStatus();
    EXPECT_EQ(status->text(), QStringLiteral("Local sync server: error not running"));
    // Port 80 is the HTTP default, so the expected address shows no port number.
    state->BeginLoop();
    state->SetListening(true, 80);
    state->AddFileServed();
    dialog.UpdateLocalSyncDialogStatus();
    EXPECT_EQ(status->text(), QStringLiteral("Local sync server http://") + GetLocalIpAddress() + QStringLiteral(", files served: 1"));
}

TEST(SyncDialogTest, SetupChangesThePortOnlyOnOk)
{
    auto state = serverOn(8080);
    CLocalSyncDialog dialog(nullptr, kEvents, -1, state);
    auto* setup = dialog.findChild<QPushButton*>(QStringLiteral("1016"));
    // Has to be called before the click: the click opens a modal dialog and returns only once that
    // closes, so the zero timer fires inside the dialog's own event loop and answers it from
    // there. The inner lambda copies text and ok because it runs after this one has returned.
    const auto answer = [](const char* text, bool ok) {
        QTimer::singleShot(0, [text, ok] {
            auto* settings = qobject_cast<CSyncServerSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(settings->windowTitle(), QStringLiteral("Local Sync Server Settings"));
            auto* port = settings->findChild<QLineEdit*>(QStringLiteral("1106"));
            EXPECT_EQ(port->text(), QStringLiteral("8080"));
            port->setText(QString::fromUtf8(text));
            ok ? settings->accept() : settings->reject();
        });
    };
    answer("9123", false);
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_EQ(state->SyncPort(), 8080);
    // The settings must show 8080 again on this second opening, which proves that the rejected
    // 9123 was not kept anywhere.
    answer("9123", true);
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_EQ(state->SyncPort(), 9123);
    EXPECT_EQ(dialog.BuildSyncQrText(), BuildSyncQrText(GetLocalIpAddress(), 9123, std::nullopt));
}

} // namespace
