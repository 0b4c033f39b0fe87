/*
 * Runs a copy job on a worker thread and decides how the dialog may end. StartCopy() launches the
 * job, whose status lines and final outcome are queued to the dialog's thread, so the label,
 * m_outcome and the two flags are touched only there. OnWorkerDone() joins the thread and either
 * ends the dialog or leaves it open with a Close button. Cancel, Esc and the close box meet in
 * reject(), which acts on whether the copy is finished, being cancelled or still working.
 */
#include "ui/event/FolderCopyDialog.h"

#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

FolderCopyDialog::FolderCopyDialog(QWidget* parent, const QString& abortQuestion)
    : QDialog(parent)
    , m_abortQuestion(abortQuestion)
{
    // The two controls are only created here, not placed; derived dialogs reach them through the
    // protected accessors.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("1112"));
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(420);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    // Keeps Enter in another field from pressing Cancel.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &FolderCopyDialog::reject);
}

// Destroying a std::thread that is still joinable terminates the program. The abort is requested
// first so that join() does not wait for the whole copy.
FolderCopyDialog::~FolderCopyDialog()
{
    if (m_worker.joinable()) {
        m_control->requestAbort();
        m_worker.join();
    }
}

bool FolderCopyDialog::IsWorking() const
{
    return m_control->isRunning();
}

// Must not be called while an earlier worker is unjoined, since assigning to a joinable
// std::thread terminates the program. The job has to report failures in its CopyOutcome, because
// an exception leaving the thread function does the same.
void FolderCopyDialog::StartCopy(std::function<CopyOutcome(const CopyHooks&)> job)
{
    m_control->start();
    // The worker holds its own share of the control, while the dialog is reached through this.
    m_worker = std::thread([this, control = m_control, job = std::move(job)] {
        // Status lines reach the label on the dialog's thread; the dialog outlives the worker.
        const CopyHooks hooks = control->hooks([this](const QString& line) {
            QMetaObject::invokeMethod(this, [this, line] { m_status->setText(line); }, Qt::QueuedConnection);
        });
        const CopyOutcome outcome = job(hooks);
        control->finish();
        QMetaObject::invokeMethod(this, [this, outcome] { OnWorkerDone(outcome); }, Qt::QueuedConnection);
    });
}

void FolderCopyDialog::OnWorkerDone(const CopyOutcome& outcome)
{
    // Waits only briefly, as posting this call is the last thing the worker does.
    if (m_worker.joinable())
        m_worker.join();
    m_outcome = outcome;
    // The flag also covers a copy that reached its end before it noticed the abort: the operator
    // has already said Yes, so the dialog still ends with Cancel.
    if (outcome.aborted || m_cancelWhenDone) {
        OfferRemovalOfPartialCopy();
        // Calls the base class directly, because the override returns at once while
        // m_cancelWhenDone is set.
        QDialog::reject();
        return;
    }
    m_finished = true;
    m_cancel->setText(QStringLiteral("Close"));
}

void FolderCopyDialog::reject()
{
    if (m_finished) {
        if (m_outcome.succeeded()) {
            accept();
            return;
        }
        OfferRemovalOfPartialCopy();
        QDialog::reject();
        return;
    }
    // The abort is already confirmed; further Esc or close attempts must not ask again.
    if (m_cancelWhenDone)
        return;
    if (IsWorking()) {
        // Only the answer No lifts the pause; after Yes the abort request follows while it is
        // still set.
        m_control->setPaused(true);
        const auto answer = UserPrompts::message(this, QMessageBox::Question, kEditorDisplayName, m_abortQuestion,
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_control->setPaused(false);
            return;
        }
        // The dialog ends when the worker reports that it stopped.
        m_cancelWhenDone = true;
        m_cancel->setEnabled(false);
        m_control->requestAbort();
        return;
    }
    QDialog::reject();
}

// Does nothing when the job made no folder or the folder is already gone.
void FolderCopyDialog::OfferRemovalOfPartialCopy()
{
    const QString folder = m_outcome.createdFolder;
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        return;
    const auto answer = UserPrompts::message(
        this, QMessageBox::Question, kEditorDisplayName,
        QStringLiteral("The copy is not complete.\n\nDo you want to remove the partly copied folder?\n") + folder,
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && !QDir(folder).removeRecursively())
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("Error deleting folder:\n") + folder);
}
