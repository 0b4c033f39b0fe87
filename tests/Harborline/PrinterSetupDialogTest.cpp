// The Printer Setup dialog with its print setup answered in advance, and its menu command in the
// hub's window. No print server is reachable here, so printers show by name; PrintCupsTest shows
// full descriptions and Qt's own dialogs on a real queue.

#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "platform/RegistryKey.h"
#include "printing/PrinterDescription.h"
#include "printing/PrinterSlots.h"
#include "ui/printing/PrinterSetupDialog.h"
#include "ui/printing/PrinterSetupPrompt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The hub's window binds its ports and broadcasts; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Sets only the name and a borderless 4 x 6 inch portrait page; resolution, copies, colour and
// duplex keep the defaults of PrinterSetup, which the expected texts below rely on.
PrinterSetup printer(const QString& name)
{
    PrinterSetup setup;
    setup.printerName = name;
    setup.pageLayout = QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")),
                                   QPageLayout::Portrait, QMarginsF());
    return setup;
}

class PrinterSetupDialogTest : public ::testing::Test
{
public:
    // No print server of the machine is asked.
    static void SetUpTestSuite() { qputenv("CUPS_SERVER", (TestEnvironment::home() + QStringLiteral("/no-cups.sock")).toUtf8()); }

protected:
    // Slots and filters left by an earlier test would change what the dialog shows, so the stored
    // values go before each test. m_slots is already constructed by then, since fixture members
    // are built before SetUp runs.
    void SetUp() override { QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey)); }
    // The answer is set through a static function and outlives the test, while the callback set in
    // a test refers to that test's local variables. Clearing it keeps a later prompt from calling
    // into them.
    void TearDown() override { PrinterSetupPrompt::setAnswer({}); }

    // Saving takes no setup of its own: it writes whatever is current, so the setup has to be made
    // current first. Afterwards that printer stays the current one.
    void store(int slot, const QString& name)
    {
        m_slots.SetPrinterSettings(printer(name));
        m_slots.SavePrinterSettings(slot);
    }

    // Finds the button by its object name, which for this dialog is a number written as text.
    static void click(CPrinterSetupDialog& dialog, const char* id)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(id)), Qt::LeftButton);
    }

    // The callback stands for the system's default printer. Returning nothing makes an unset slot
    // 1 really empty, which the "Unknown" texts depend on.
    PrinterSlots m_slots{HubSettings::kRegistryKey, [] { return std::optional<PrinterSetup>(); }};
};

} // namespace

TEST(PrinterDescription, PageTextsAsTheDialogShowsThem)
{
    struct Case {
        QSize pixels;
        QSize millimetres;
        int dpi;
        const char* text;
    };
    // Inches are pixels divided by dpi, with at most two decimals and no trailing zeros: 1234 /
    // 300 = 4.113 gives 4.11, and 1950 / 300 gives 6.5. The millimetres appear only in the last
    // row, where a dpi of 0 rules out the division; that text also ends in a line break.
    const Case cases[] = {
        {{1800, 1200}, {152, 102}, 300, "Page size in inches: 6\" x 4\", size in pixels: 1800 x 1200"},
        {{1950, 1200}, {165, 102}, 300, "Page size in inches: 6.5\" x 4\", size in pixels: 1950 x 1200"},
        {{1234, 1815}, {104, 154}, 300, "Page size in inches: 4.11\" x 6.05\", size in pixels: 1234 x 1815"},
        {{2400, 3750}, {203, 317}, 600, "Page size in inches: 4\" x 6.25\", size in pixels: 2400 x 3750"},
        {{1000, 1500}, {85, 127}, 0, "Page width: 1000 pixels (85 mm), height: 1500 pixels (127 mm)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterDescription::PageText(c.pixels, c.millimetres, c.dpi, c.dpi).toStdString(), c.text);

    // The helper sets no resolution, so 1200 x 1800 pixels on 4 x 6 inches shows the default of
    // 300 dpi.
    EXPECT_EQ(PrinterDescription::Describe(printer(QStringLiteral("Booth")), true).toStdString(),
              "Booth\nPage size in inches: 4\" x 6\", size in pixels: 1200 x 1800");
    EXPECT_EQ(PrinterDescription::Describe(printer(QStringLiteral("Booth")), false).toStdString(), "Booth");
}

TEST_F(PrinterSetupDialogTest, EachSlotShowsThePrinterItsJobsUse)
{
    {
        // With nothing stored and no system printer there is no fallback left, so all three slots
        // read Unknown.
        CPrinterSetupDialog dialog(m_slots, QString(), QString());
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Printer Setup");
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_TRUE(dialog.slotText(slot).endsWith(QStringLiteral(": Unknown"))) << dialog.slotText(slot).toStdString();
    }
    store(1, QStringLiteral("Booth"));
    store(3, QStringLiteral("Kiosk"));
    // Slot 2 was never stored, so its label names the printer of slot 1, while slot 3 shows its
    // own.
    CPrinterSetupDialog dialog(m_slots, QString(), QString());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1094"))->text().toStdString(), "Default printer: Booth");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1095"))->text().toStdString(), "Printer 2: Booth");
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1096"))->text().toStdString(), "Printer 3: Kiosk");
}

TEST_F(PrinterSetupDialogTest, OkStoresTheSlotAndCancelStoresNothing)
{
    store(1, QStringLiteral("Booth"));
    std::vector<QString> offered;
    // The callback reads this variable by reference, so changing it between clicks changes the
    // next reply. Empty means the user cancelled.
    std::optional<PrinterSetup> answer;
    PrinterSetupPrompt::setAnswer([&](const PrinterSetup& initial) {
        offered.push_back(initial.printerName);
        return answer;
    });
    CPrinterSetupDialog dialog(m_slots, QString(), QString());

    // Cancelling the print setup of an unset slot leaves it unset (jobs keep falling back to slot 1).
    click(dialog, "1093");
    EXPECT_FALSE(m_slots.StoredSetup(3));
    answer = printer(QStringLiteral("Kiosk"));
    click(dialog, "1093");
    EXPECT_EQ(m_slots.StoredSetup(3), printer(QStringLiteral("Kiosk")));
    EXPECT_EQ(dialog.slotText(3).toStdString(), "Printer 3: Kiosk");
    // Slot 2 is still unset, so a new printer in slot 1 must show up in the text of slot 2 as
    // well.
    answer = printer(QStringLiteral("Office"));
    click(dialog, "1091");
    EXPECT_EQ(dialog.slotText(1).toStdString(), "Default printer: Office");
    EXPECT_EQ(dialog.slotText(2).toStdString(), "Printer 2: Office");
    // The prompt for slot 2 opens on Office, borrowed from slot 1; cancelling must not turn that
    // borrowed setup into a stored one.
    answer.reset();
    click(dialog, "1092");
    EXPECT_FALSE(m_slots.StoredSetup(2));

    // Each print setup opens on what the slot prints with now.
    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("Booth"), QStringLiteral("Booth"), QStringLiteral("Booth"),
                                             QStringLiteral("Office")}));
}

TEST_F(PrinterSetupDialogTest, TheMenuCommandKeepsTypedFiltersOnlyOnClose)
{
    // The filters have to be written and synced before the hub's window is built, because the test
    // expects its settings to hold them from the start.
    RegistryKey key(HubSettings::kRegistryKey);
    key.setString(QStringLiteral("Printer2Filter"), QStringLiteral("Kiosk"));
    key.setString(QStringLiteral("Printer3Filter"), QStringLiteral("^booth[0-9]+$"));
    key.sync();
    HubWindow hub;
    QAction* command = hub.window.findChild<QAction*>(QStringLiteral("32772"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text().toStdString(), "Printer Setup...");

    // The modal dialog holds up trigger() until it closes, so the work is queued beforehand and
    // runs in the dialog's own event loop. A failed ASSERT leaves just the inner lambda; the seen
    // flag then stays false and fails the outer check.
    const auto whileOpen = [&](const std::function<void(CPrinterSetupDialog&)>& act) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CPrinterSetupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("1013"))->text(), hub.controller.settings().Printer3Filter);
            act(*dialog);
        });
        command->trigger();
        EXPECT_TRUE(seen);
    };

    whileOpen([](CPrinterSetupDialog& dialog) {
        QLineEdit* filter = dialog.findChild<QLineEdit*>(QStringLiteral("1070"));
        EXPECT_EQ(filter->text().toStdString(), "Kiosk");
        filter->setText(QStringLiteral("Typed"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(hub.controller.settings().Printer2Filter.toStdString(), "Kiosk") << "Esc drops the edit";

    // Button "1" accepts the dialog. A cleared field must be stored as an empty filter and not be
    // taken for "unchanged".
    whileOpen([](CPrinterSetupDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("1070"))->setText(QStringLiteral("Typed"));
        dialog.findChild<QLineEdit*>(QStringLiteral("1013"))->clear();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    EXPECT_EQ(hub.controller.settings().Printer2Filter.toStdString(), "Typed");
    EXPECT_TRUE(hub.controller.settings().Printer3Filter.isEmpty());
}
