/*
 * Asks for a sub-folder name and copies a settings file's folder into the event folder under that
 * name. DoModal first derives the explanation and the suggested name from the two paths, so both
 * must be set before it runs. OnCopy checks the name, locks the controls and passes the work to
 * StartCopy of the base class, whose outcome supplies ResultPath().
 */
#include "ui/event/CopyProfileDlg.h"

#include "copying/CloneNames.h"
#include "copying/CopyProfileNames.h"
#include "event/FolderPaths.h"
#include "ui/sheet/FieldValidator.h"
#include "ui/sheet/ModalRun.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCopyProfileDlg::CCopyProfileDlg(QWidget* parent)
    : FolderCopyDialog(parent, QStringLiteral("Abort the copying of this profile?"))
{
    setWindowTitle(QStringLiteral("Copy Profile"));
    m_what = new QLabel(this);
    m_what->setObjectName(QStringLiteral("1223"));
    m_what->setWordWrap(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("1106"));
    m_copy = new QPushButton(QStringLiteral("Copy"), this);
    m_copy->setObjectName(QStringLiteral("1016"));
    // As the default button, Copy also answers Enter in the name field.
    m_copy->setDefault(true);
    connect(m_copy, &QPushButton::clicked, this, &CCopyProfileDlg::OnCopy);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Subfolder name:"), m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(CancelButton());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_what);
    layout->addLayout(form);
    layout->addWidget(StatusLine());
    layout->addLayout(buttons);
}

void CCopyProfileDlg::OnInitDialog()
{
    m_what->setText(CopyProfileText(m_sourceSettingsPath, m_eventFolder));
    m_name->setText(SuggestedProfileSubfolder(m_sourceSettingsPath, m_eventFolder));
    StatusLine()->clear();
}

int CCopyProfileDlg::DoModal()
{
    OnInitDialog();
    return ModalRun::exec(*this);
}

void CCopyProfileDlg::OnCopy()
{
    // Ignores a repeated call during or after a copy; disabling the button covers only clicks.
    if (IsWorking() || IsFinished())
        return;
    FieldValidator check(this);
    const QString name = m_name->text().trimmed();
    // The checks run in order and stop at the first failure. The name must be a single path
    // component, so separators are refused: "a/b" does not pass, while "a" passes if the event
    // folder has no such entry.
    if (!check.require(!name.isEmpty(), m_name, QStringLiteral("Please enter the subfolder name for the copied profile"),
                       QMessageBox::Critical)
        || !check.require(!HasForbiddenFolderCharacter(name), m_name,
                          QStringLiteral("Destination subfolder can't contain any of the following characters:\n"
                                         "\\ / : * ? < > \" |"),
                          QMessageBox::Critical)
        || !check.require(!EntryExists(m_eventFolder, name), m_name,
                          QStringLiteral("ERROR: Destination subfolder '") + name
                              + QStringLiteral("'already exists\n\nThe event folder already contains the folowing "
                                               "subfolders:\n")
                              + SubfolderNames(m_eventFolder).join(QStringLiteral(", ")),
                          QMessageBox::Critical))
        return;
    m_name->setEnabled(false);
    m_copy->setEnabled(false);
    // Local copies let the task run without touching the dialog's fields.
    const QString source = m_sourceSettingsPath;
    const QString destination = JoinFolder(m_eventFolder, name);
    StartCopy([source, destination](const CopyHooks& hooks) { return RunCopyProfile(source, destination, hooks); });
}
