/*
 * Edits one command per app state through a single line edit shared by all rows of a list. A row
 * number is also the index into AppStateNames(), and m_current remembers which row the text in the
 * edit belongs to. Typed text reaches m_settings only through StoreCurrentCommand, which runs
 * before the selection moves, before an export and on OK. The caller reads the result from
 * Settings(), since the dialog works on its own copy.
 */
#include "ui/pages/BluetoothDialog.h"

#include "model/AppStateNames.h"
#include "pages/BluetoothCommands.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/pages/PageFields.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

} // namespace

CBluetoothDialog::CBluetoothDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("179"));
    setWindowTitle(QStringLiteral("Bluetooth Commands"));
    m_command = edit(this, "1106");
    m_states = new QListWidget(this);
    m_states->setObjectName(QStringLiteral("1166"));
    m_import = button(this, "1016", QStringLiteral("Import..."));
    auto* exportButton = button(this, "1060", QStringLiteral("Export..."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_import);
    buttonRow->addWidget(exportButton);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, QStringLiteral("Command string for state:"), m_command));
    layout->addWidget(m_command);
    layout->addWidget(label(this, QStringLiteral("State:"), m_states));
    layout->addWidget(m_states, 1);
    layout->addLayout(buttonRow);

    connect(m_states, &QListWidget::currentRowChanged, this, &CBluetoothDialog::OnSelectionChanged);
    connect(m_import, &QPushButton::clicked, this, &CBluetoothDialog::OnImport);
    connect(exportButton, &QPushButton::clicked, this, &CBluetoothDialog::OnExport);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBluetoothDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBluetoothDialog::reject);
    FillList();
    resize(420, 460);
}

void CBluetoothDialog::showEvent(QShowEvent* event)
{
    // The Import button's geometry is settled once the layout has run for showing, which is too
    // late for the constructor to use.
    QDialog::showEvent(event);
    // The smallest size keeps the proportions of the buttons' row.
    const int importRight = m_import->geometry().right() + 1;
    // With the button's right edge at 90 pixels the floor is 405 by 270, unless the layout's own
    // hint is larger in either direction.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(importRight * 9 / 2, importRight * 3)));
}

void CBluetoothDialog::FillList()
{
    // With no current row, the text still in the edit cannot be stored into settings that were
    // just replaced.
    m_current = -1;
    // Clearing and filling the list would otherwise emit currentRowChanged and run
    // OnSelectionChanged halfway through the rebuild.
    const QSignalBlocker blocker(m_states);
    m_states->clear();
    m_command->clear();
    for (const QString& state : AppStateNames())
        m_states->addItem(BluetoothListItem(state, m_settings.bluetoothCommands.value(state)));
    m_states->setCurrentRow(-1);
}

void CBluetoothDialog::StoreCurrentCommand()
{
    if (m_current < 0)
        return;
    const QString& state = AppStateNames().at(m_current);
    const QString command = m_command->text().trimmed();
    m_settings.bluetoothCommands.insert(state, command);
    // The row's label includes the command, so it is rebuilt whenever the command is stored.
    m_states->item(m_current)->setText(BluetoothListItem(state, command));
}

void CBluetoothDialog::OnSelectionChanged(int selection)
{
    if (selection == m_current)
        return;
    // This must come before m_current changes, or the old state's text would be stored under the
    // newly selected state.
    StoreCurrentCommand();
    m_current = selection;
    // A selection of -1 means no row, which empties the edit instead of indexing the state names.
    m_command->setText(selection < 0 ? QString() : m_settings.bluetoothCommands.value(AppStateNames().at(selection)).trimmed());
}

void CBluetoothDialog::accept()
{
    StoreCurrentCommand();
    QDialog::accept();
}

void CBluetoothDialog::OnImport()
{
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Load Bluetooth Settings"), QString(),
                                                   QStringLiteral("Bluetooth settings (*.xml)"));
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QMap<QString, QString>> commands = ReadBluetoothCommandsFile(path, &error);
    // A failed read leaves the settings, the list and the typed text as they were.
    if (!commands) {
        showError(this, error);
        return;
    }
    // The imported map replaces the old one whole rather than merging: commands it lacks are gone,
    // and text typed but not yet stored is dropped when FillList clears the edit.
    m_settings.bluetoothCommands = *commands;
    FillList();
}

void CBluetoothDialog::OnExport()
{
    // Storing first puts the typed command into the exported file; it stays in m_settings even if
    // the file prompt is cancelled.
    StoreCurrentCommand();
    const QString chosen = UserPrompts::saveFileName(this, QStringLiteral("Save Bluetooth Settings"), QString(),
                                                     QStringLiteral("Share Bluetooth settings (*.xml)"));
    if (chosen.isEmpty())
        return;
    const QString path = BluetoothExportPath(chosen);
    if (!WriteBluetoothCommandsFile(m_settings, path))
        showError(this, QStringLiteral("Error saving Bluetooth settings to file:\n") + path);
}
