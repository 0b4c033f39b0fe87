#pragma once

#include "ui/event/FolderCopyDialog.h"

class QLabel;
class QLineEdit;

/**
 * "Copy Profile": copies the files of the folder of a settings file that lies outside an event
 * into a new sub-folder of the event's folder. The caller sets the source settings path and the
 * event folder, runs the dialog (DoModal) and, on OK, reads ResultPath(), the copied settings file.
 *
 * Controls: 1223 what is copied where, 1106 the sub-folder name, status 1112, Copy 1016, Cancel 2.
 */
class CCopyProfileDlg : public FolderCopyDialog
{
    Q_OBJECT

public:
    explicit CCopyProfileDlg(QWidget* parent);

    void SetSourceSettingsPath(const QString& path) { m_sourceSettingsPath = path; }
    void SetDestinationEventFolder(const QString& folder) { m_eventFolder = folder; }
    QString ResultPath() const { return Outcome().resultPath; }

    void OnInitDialog();
    /** OnInitDialog, then the dialog runs modally (ModalRun). */
    int DoModal();
    /** Copy: checks the sub-folder name, then starts the copy. */
    void OnCopy();

private:
    QString m_sourceSettingsPath;
    QString m_eventFolder;
    QLabel* m_what = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_copy = nullptr;
};
