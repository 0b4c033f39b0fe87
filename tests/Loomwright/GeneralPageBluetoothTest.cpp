/*
 * Checks the editor for the Bluetooth command of each application state, along with its XML export
 * and import. The list has one row per state in AppStateNames() order, and the edit field holds
 * the command of the selected row. That text is taken over when another row is selected, when OK
 * is pressed and when an export starts, while an import discards it and clears the selection.
 * Results are read from the list items, from the dialog's Settings() after OK, or from files in a
 * temporary folder.
 */
#include "ui/pages/BluetoothDialog.h"

#include "model/AppStateNames.h"
#include "model/XmlFile.h"
#include "pages/BluetoothCommands.h"

#include "PagesTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace PagesTest;

namespace {

class BluetoothCommands : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
        m_settings = fixtureSettings();
        m_dialog = std::make_unique<CBluetoothDialog>(nullptr, m_settings);
        m_dialog->show();
        m_list = control<QListWidget>(m_dialog.get(), "1166");
        m_edit = control<QLineEdit>(m_dialog.get(), "1106");
    }

    // Turns a state name into its list row. The name must exist: an unknown one gives the row
    // after the last, where the list has no item for item() to read.
    int row(const char* state) const
    {
        const auto& names = AppStateNames();
        return int(std::find(names.begin(), names.end(), QLatin1String(state)) - names.begin());
    }
    QString item(const char* state) const { return m_list->item(row(state))->text(); }
    void select(const char* state) { m_list->setCurrentRow(row(state)); }

    // Returns the path of a finished file: the local QFile flushes and closes when the function
    // ends, before the dialog opens it. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
    std::unique_ptr<CBluetoothDialog> m_dialog;
    // Both pointers refer to widgets of m_dialog and are valid only as long as it lives.
    QListWidget* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
};

} // namespace

TEST(BluetoothCommandRules, ListItemsAndExportNames)
{
    // The command is trimmed for display, and one that is empty or all white space leaves the bare
    // state name without a colon.
    EXPECT_EQ(BluetoothListItem(QStringLiteral("gifReady"), QStringLiteral("  G2 \t")), QStringLiteral("gifReady: G2"));
    EXPECT_EQ(BluetoothListItem(QStringLiteral("gifReady"), QStringLiteral(" \t ")), QStringLiteral("gifReady"));
    EXPECT_EQ(BluetoothListItem(QStringLiteral("App settings"), QString()), QStringLiteral("App settings"));
    struct Case
    {
        const char16_t* chosen;
        const char16_t* path;
    };
    // The extension is added unless the path already ends in ".xml" in any letter case.
    // "commands.xml.txt" ends otherwise and gets a second one, and a file named just "xml" has no
    // dot, so it becomes "xml.xml". Naming Case in the first element gives the braced list its
    // type.
    for (const Case& c : {Case{u"/d/commands", u"/d/commands.xml"}, {u"/d/commands.xml", u"/d/commands.xml"},
                          {u"/d/COMMANDS.XML", u"/d/COMMANDS.XML"}, {u"/d/commands.xml.txt", u"/d/commands.xml.txt.xml"},
                          {u"/d/xml", u"/d/xml.xml"}})
        EXPECT_EQ(BluetoothExportPath(QString::fromUtf16(c.chosen)), QString::fromUtf16(c.path));
}

TEST_F(BluetoothCommands, ListsEveryStateWithItsCommand)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Bluetooth Commands"));
    // Fatal on mismatch, because the checks below dereference items by row.
    ASSERT_EQ(m_list->count(), kAppStateCount);
    EXPECT_EQ(item("Startup"), QStringLiteral("Startup"));
    EXPECT_EQ(item("App settings"), QStringLiteral("App settings: A1"));
    EXPECT_EQ(item("gifReady"), QStringLiteral("gifReady: G&2"));
    EXPECT_EQ(m_list->item(kAppStateCount - 1)->text(), QStringLiteral("menu4"));
    // Nothing is selected at the start, so the edit field has no command to show.
    EXPECT_EQ(m_list->currentRow(), -1);
    EXPECT_EQ(m_edit->text(), QString());
}

TEST_F(BluetoothCommands, ACommandIsKeptTrimmedWhenAnotherStateIsSelected)
{
    select("stillsReady");
    EXPECT_EQ(m_edit->text(), QStringLiteral("S3"));
    // The text is still only in the edit field here; selecting the next state trims it and puts it
    // in the list.
    m_edit->setText(QStringLiteral("  LIGHTS ON  "));
    select("gifReady");
    EXPECT_EQ(item("stillsReady"), QStringLiteral("stillsReady: LIGHTS ON"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("G&2"));
    m_edit->clear();
    select("menu1");
    EXPECT_EQ(item("gifReady"), QStringLiteral("gifReady"));
    EXPECT_EQ(m_list->currentRow(), row("menu1"));
    m_edit->setText(QStringLiteral("M1"));

    // OK keeps the command of the state still selected; a cleared one stays as an empty entry.
    EXPECT_EQ(pressOk(*m_dialog), int(QDialog::Accepted));
    // insert() replaces the value of an existing key, so this is the fixture's map with three
    // commands changed.
    QMap<QString, QString> expected = m_settings.bluetoothCommands;
    expected.insert(QStringLiteral("stillsReady"), QStringLiteral("LIGHTS ON"));
    expected.insert(QStringLiteral("gifReady"), QString());
    expected.insert(QStringLiteral("menu1"), QStringLiteral("M1"));
    EXPECT_EQ(m_dialog->Settings().bluetoothCommands, expected);
}

TEST_F(BluetoothCommands, ExportWritesOnlyTheCommandsUnderTheChosenNameWithItsExtension)
{
    select("Startup");
    // No other row is selected and OK is not pressed, so the export itself has to pick up this
    // text.
    m_edit->setText(QStringLiteral("GO"));
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    for (const Case& c : {Case{"commands", "commands.xml"}, {"BACKUP.XML", "BACKUP.XML"}}) {
        UserPrompts::setNextFileName(m_dir.filePath(QLatin1String(c.chosen)));
        click(m_dialog.get(), "1060");
        const QString written = m_dir.filePath(QLatin1String(c.written));
        ASSERT_TRUE(QFile::exists(written)) << c.written;
        pugi::xml_document document;
        ASSERT_TRUE(XmlFile::Load(written, document));
        const pugi::xml_node root = document.document_element();
        EXPECT_STREQ(root.name(), "quillon_ravaz");
        EXPECT_STREQ(root.first_child().name(), "bluetooth_commands");
        // The root has a single child, so no other group of settings is exported.
        EXPECT_FALSE(root.first_child().next_sibling());
        QString error;
        const auto commands = ReadBluetoothCommandsFile(written, &error);
        ASSERT_TRUE(commands) << error.toStdString();
        EXPECT_EQ(commands->value(QStringLiteral("Startup")), QStringLiteral("GO"));
        // An XML element name cannot contain a space, so finding this key shows that the reader
        // restores the state name from the element name.
        EXPECT_EQ(commands->value(QStringLiteral("App settings")), QStringLiteral("A1"));
    }
    // Exactly two files exist, so the name without an extension was not written as well.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("BACKUP.XML"), QStringLiteral("commands.xml")}));

    // The folder does not exist, so saving fails. The message shows the path with the extension
    // already added, not the name as chosen.
    UserPrompts::setNextFileName(m_dir.filePath(QStringLiteral("missing/folder/commands")));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(m_dialog.get(), "1060");
    EXPECT_EQ(UserPrompts::lastMessage(),
              refusal(QStringLiteral("Error saving Bluetooth settings to file:\n") + m_dir.filePath(QStringLiteral("missing/folder/commands.xml"))));
}

TEST_F(BluetoothCommands, ImportReplacesEveryCommandOrSaysWhyItCannot)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        const char16_t* message;
    };
    // The cases fail at successive stages: the text does not parse, the root element has another
    // name, or the root is right but has no bluetooth_commands child.
    const Case refused[] = {
        {"broken.xml", "<quillon_ravaz><bluetooth_commands>", u"ERROR: settings file is not a valid XML file"},
        {"other.xml", "<other><bluetooth_commands/></other>",
         u"Error reading Bluetooth settings: XML file is not a photo booth settings file"},
        {"none.xml", "<quillon_ravaz><general_settings/></quillon_ravaz>",
         u"Error reading Bluetooth settings: bluetooth_settings not found in XML file"},
    };
    for (const Case& c : refused) {
        UserPrompts::setNextFileName(writeFile(c.name, c.content));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(m_dialog.get(), "1016");
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QString::fromUtf16(c.message))) << c.name;
    }
    // A refused import leaves the existing commands in place.
    EXPECT_EQ(item("App settings"), QStringLiteral("App settings: A1"));

    // Puts "G&2" in the edit field before the import, to show that it is not written back over the
    // imported commands.
    select("gifReady");
    UserPrompts::setNextFileName(writeFile(
        "good.xml", "<quillon_ravaz><bluetooth_commands><Camera_settings> C9 </Camera_settings><menu2>M2</menu2>"
                    "</bluetooth_commands></quillon_ravaz>"));
    click(m_dialog.get(), "1016");
    // The file has no entry for this state, so its old command A1 is gone: an import replaces the
    // whole set and does not merge.
    EXPECT_EQ(item("App settings"), QStringLiteral("App settings"));
    EXPECT_EQ(item("Camera settings"), QStringLiteral("Camera settings: C9"));
    EXPECT_EQ(item("menu2"), QStringLiteral("menu2: M2"));
    EXPECT_EQ(m_list->currentRow(), -1);
    EXPECT_EQ(pressOk(*m_dialog), int(QDialog::Accepted));
    // The imported " C9 " keeps its blanks in the settings although the list shows it trimmed.
    // Trimming on storage applies to text taken from the edit field.
    EXPECT_EQ(m_dialog->Settings().bluetoothCommands,
              (QMap<QString, QString>{{QStringLiteral("Camera settings"), QStringLiteral(" C9 ")},
                                      {QStringLiteral("menu2"), QStringLiteral("M2")}}));
}

TEST_F(BluetoothCommands, TheDialogCannotBeMadeSmallerThanItsButtonsAllow)
{
    // QRect::right() is left + width - 1, so 1 is added to get the real edge.
    const int importRight = control<QPushButton>(m_dialog.get(), "1016")->geometry().right() + 1;
    // The product is taken before the integer division. With an edge at 75 the limit is 675 / 2 =
    // 337, while 9 / 2 first would give only 300.
    EXPECT_GE(m_dialog->minimumWidth(), importRight * 9 / 2);
    EXPECT_GE(m_dialog->minimumHeight(), importRight * 3);
    m_dialog->resize(900, 700);
    // Lets pending resize and layout events run before any geometry is read.
    QApplication::processEvents();
    const QRect list = m_list->geometry();
    auto* cancelButton = control<QPushButton>(m_dialog.get(), "2");
    // mapTo() gives the button's position in dialog coordinates even if it sits inside another
    // widget.
    const QRect cancel(cancelButton->mapTo(m_dialog.get(), QPoint(0, 0)), cancelButton->size());
    // At a width of 900 the list has to stretch and Cancel has to move along with the right edge,
    // with the list ending above the button.
    EXPECT_GT(list.width(), 800);
    EXPECT_LT(list.bottom(), cancel.top());
    EXPECT_GT(cancel.right(), 800);
}
