#pragma once

#include "event/EventInfo.h"
#include "ui/event/FolderCopyDialog.h"

#include <QList>

class QLineEdit;

/**
 * "Clone Event" / "Import Event": copies an event's folder into the events root under a new
 * folder name, and gives the copy a new title and description. The caller sets the destination
 * root and the source event, runs the dialog (DoModal) and, on OK, appends NewEvent() to its list.
 *
 * Controls: source name, description and folder 1106 to 1108 (read-only), new name 1109, new
 * description 1110, new folder 1111, status 1112, the Clone or Import button 1, Cancel 2.
 */
class CCloneEventDialog : public FolderCopyDialog
{
    Q_OBJECT

public:
    enum Mode { Clone = 0, Import = 1 };

    CCloneEventDialog(QWidget* parent, const QList<CEventInfo>* events, int mode);

    /** The events root the copy goes into; ends with "/". */
    void SetDestinationRoot(const QString& root) { m_destinationRoot = root; }
    /** Its events root and folder name locate the folder to copy. */
    void SetSourceEvent(const CEventInfo& event) { m_sourceEvent = event; }
    const CEventInfo& NewEvent() const { return m_newEvent; }

    /** Fills the controls with the source and the suggested names. */
    void OnInitDialog();
    /** OnInitDialog, then the dialog runs modally (ModalRun). */
    int DoModal();
    /** The Clone or Import button: checks the new names, then starts the copy. */
    void OnOK();

private:
    const QList<CEventInfo>& events() const;

    int m_mode;
    const QList<CEventInfo>* m_events;
    QString m_destinationRoot;
    CEventInfo m_sourceEvent;
    CEventInfo m_newEvent;
    QLineEdit* m_sourceName = nullptr;
    QLineEdit* m_sourceDescription = nullptr;
    QLineEdit* m_sourceFolder = nullptr;
    QLineEdit* m_newName = nullptr;
    QLineEdit* m_newDescription = nullptr;
    QLineEdit* m_newFolder = nullptr;
    QPushButton* m_ok = nullptr;
};
