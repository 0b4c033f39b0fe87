/*
 * Shows a source event read-only beside editable names for its copy, checks those names and then
 * starts copying the event folder. The new event begins as a full copy of the source with another
 * events root, so whatever the operator cannot edit here carries over. OnOK writes the checked
 * names into it and hands a CloneRequest to StartCopy of the base class, which also supplies the
 * status line and the Cancel button. Source event and destination root must be set before DoModal,
 * since filling the controls reads both.
 */
#include "ui/event/CloneEventDialog.h"

#include "copying/CloneNames.h"
#include "event/FolderPaths.h"
#include "ui/sheet/FieldValidator.h"
#include "ui/sheet/ModalRun.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* addField(QFormLayout* form, const QString& label, const char* id, bool readOnly)
{
    // The edit has no parent here; addRow hands it to the widget that owns the form, which then
    // deletes it.
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(readOnly);
    edit->setMinimumWidth(360);
    form->addRow(label, edit);
    return edit;
}

} // namespace

// The mode picks the abort question here and the captions in OnInitDialog; a value other than
// Import counts as Clone. The event list is kept as a bare pointer, so it must outlive the dialog,
// and it may be null.
CCloneEventDialog::CCloneEventDialog(QWidget* parent, const QList<CEventInfo>* events, int mode)
    : FolderCopyDialog(parent, mode == Import ? QStringLiteral("Abort the importing of this event?")
                                              : QStringLiteral("Abort the cloning of this event?"))
    , m_mode(mode)
    , m_events(events)
{
    auto* source = new QGroupBox(QStringLiteral("Source event"), this);
    auto* sourceForm = new QFormLayout(source);
    m_sourceName = addField(sourceForm, QStringLiteral("Name:"), "1106", true);
    m_sourceDescription = addField(sourceForm, QStringLiteral("Description:"), "1107", true);
    m_sourceFolder = addField(sourceForm, QStringLiteral("Folder:"), "1108", true);

    auto* target = new QGroupBox(QStringLiteral("New event"), this);
    auto* targetForm = new QFormLayout(target);
    m_newName = addField(targetForm, QStringLiteral("Name:"), "1109", false);
    m_newDescription = addField(targetForm, QStringLiteral("Description:"), "1110", false);
    m_newFolder = addField(targetForm, QStringLiteral("Folder:"), "1111", false);

    // Created without a caption: OnInitDialog supplies it, because it depends on the mode.
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CCloneEventDialog::OnOK);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(CancelButton());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(target);
    layout->addWidget(StatusLine());
    layout->addLayout(buttons);
}

void CCloneEventDialog::OnInitDialog()
{
    const bool import = m_mode == Import;
    setWindowTitle(import ? QStringLiteral("Import Event") : QStringLiteral("Clone Event"));
    m_ok->setText(import ? QStringLiteral("Import") : QStringLiteral("Clone"));
    // Start from the whole source event so that fields without a control here keep their values;
    // only the root changes now, while folder, title and description follow in OnOK.
    m_newEvent = m_sourceEvent;
    m_newEvent.eventsRoot = m_destinationRoot;
    m_sourceName->setText(m_sourceEvent.title);
    m_sourceDescription->setText(m_sourceEvent.description);
    m_sourceFolder->setText(m_sourceEvent.folderName);
    const CloneNames names = SuggestCloneNames(m_sourceEvent.title, m_sourceEvent.folderName, m_destinationRoot,
                                               events(), import);
    m_newName->setText(names.title);
    m_newDescription->setText(m_sourceEvent.description);
    m_newFolder->setText(names.folder);
    StatusLine()->clear();
}

const QList<CEventInfo>& CCloneEventDialog::events() const
{
    // Static, so that the returned reference stays valid when no list was given.
    static const QList<CEventInfo> none;
    return m_events ? *m_events : none;
}

int CCloneEventDialog::DoModal()
{
    OnInitDialog();
    return ModalRun::exec(*this);
}

void CCloneEventDialog::OnOK()
{
    // OnOK is public, so the disabled button alone would not stop a second copy from being
    // started.
    if (IsWorking() || IsFinished())
        return;
    FieldValidator check(this);
    const QString folder = m_newFolder->text().trimmed();
    const QString path = m_destinationRoot + folder;
    // A failed check ends the chain, so one message appears at a time. The empty test comes first
    // because an empty name would make the path the events root itself.
    if (!check.require(!folder.isEmpty(), m_newFolder, QStringLiteral("Please enter the destination folder"),
                       QMessageBox::Critical)
        || !check.require(!HasForbiddenFolderCharacter(folder), m_newFolder,
                          QStringLiteral("Destination folder can't contain any of the following characters:\n"
                                         "\\ / : * ? < > \" |"),
                          QMessageBox::Critical)
        || !check.require(!EntryExists(m_destinationRoot, folder), m_newFolder,
                          QStringLiteral("Error: Destination folder already exists:\n") + path, QMessageBox::Critical))
        return;
    const QString title = m_newName->text().trimmed();
    if (!check.require(!title.isEmpty(), m_newName, QStringLiteral("Please enter the destination event title"),
                       QMessageBox::Critical))
        return;
    // Titles are compared without regard to case: with "Gala" in the list, "gala" is refused.
    for (const CEventInfo& event : events()) {
        if (event.title.compare(title, Qt::CaseInsensitive) == 0) {
            check.require(false, m_newName,
                          QStringLiteral("There is already an event with this title:\n") + m_sourceEvent.eventsRoot
                              + event.folderName,
                          QMessageBox::Critical);
            return;
        }
    }

    m_newEvent.folderName = folder;
    m_newEvent.title = title;
    m_newEvent.description = m_newDescription->text().trimmed();
    // Locks the names so that what is displayed stays what is being copied.
    m_newName->setEnabled(false);
    m_newDescription->setEnabled(false);
    m_newFolder->setEnabled(false);
    m_ok->setEnabled(false);

    CloneRequest request;
    request.importMode = m_mode == Import;
    request.sourceRoot = m_sourceEvent.eventsRoot;
    request.sourceFolder = m_sourceEvent.folderName;
    request.destinationRoot = m_destinationRoot;
    request.newFolder = folder;
    request.newTitle = m_newEvent.title;
    request.newDescription = m_newEvent.description;
    // The task captures the request by value, so it uses neither this function's locals nor the
    // dialog's fields.
    StartCopy([request](const CopyHooks& hooks) { return RunCloneEvent(request, hooks); });
}
