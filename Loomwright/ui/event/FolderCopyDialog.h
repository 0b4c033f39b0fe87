#pragma once

#include "copying/CopyJobs.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QPushButton;

/**
 * The frame of the clone, import and copy-profile dialogs: a worker thread copies while the
 * dialog shows its status line (control 1112).
 *
 * Cancel (control 2, also Esc and the close box) pauses the copy while it asks the abort
 * question; Yes aborts it and the dialog ends with Cancel once the worker has stopped. A copy
 * that ran to its end turns Cancel into "Close": after a success Close ends with OK, after a
 * failure with Cancel. After a failure or an abort the dialog offers to remove the folder the
 * copy made. The dialog never ends while its worker runs.
 */
class FolderCopyDialog : public QDialog
{
    Q_OBJECT

public:
    ~FolderCopyDialog() override;

    bool IsWorking() const;
    /** The copy has ended without abort: Cancel reads "Close". */
    bool IsFinished() const { return m_finished; }
    const CopyOutcome& Outcome() const { return m_outcome; }

    void reject() override;

protected:
    FolderCopyDialog(QWidget* parent, const QString& abortQuestion);

    QLabel* StatusLine() const { return m_status; }
    QPushButton* CancelButton() const { return m_cancel; }

    /** Runs job on the worker thread with the dialog's hooks; its status lines appear in the status line. */
    void StartCopy(std::function<CopyOutcome(const CopyHooks&)> job);

private:
    void OnWorkerDone(const CopyOutcome& outcome);
    void OfferRemovalOfPartialCopy();

    QString m_abortQuestion;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    std::shared_ptr<CopyControl> m_control = std::make_shared<CopyControl>();
    std::thread m_worker;
    CopyOutcome m_outcome;
    bool m_finished = false;
    bool m_cancelWhenDone = false;
};
