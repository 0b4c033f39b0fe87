#pragma once

#include <QObject>
#include <QStringList>

class CEventInfo;
class CLoomwrightDlg;
class QMenu;
class QPoint;
class QWidget;

/**
 * The commands of the main window on the events of its list: Edit, Import, Clone, Regenerate
 * manifests, Remove, Delete (to the trash) and drops of event_info.xml, events.xml and event
 * folders. Each command that changes the list ends by refreshing it and saving events.xml.
 * Messages go through UserPrompts, dialogs through ModalRun.
 */
class EventListCommands : public QObject
{
    Q_OBJECT

public:
    explicit EventListCommands(CLoomwrightDlg& window);

    void OnEditEvent();
    void OnImportEvent();
    /** Imports the event of an event_info.xml: copied in when it lies elsewhere, listed when it lies in the events root. */
    void ImportEventFile(const QString& path);
    void OnCloneEvent();
    void OnRegenerateManifests();
    void OnRemoveEvent();
    void OnDeleteEvent();
    /** Files and folders dropped on the window. */
    void ImportDroppedItems(const QStringList& paths);

    /** The menu of a right click on a row: Edit, Clone, Regenerate manifests, Remove, Delete. */
    QMenu* CreateContextMenu(QWidget* parent);
    void OnListContextMenu(const QPoint& globalPosition);

private:
    QWidget* Window() const;
    void Refused(const QString& text) const;
    void AppendAndSelect(const CEventInfo& event);
    void SaveWhenModified();
    void LoadDroppedEventsFile(const QString& path);

    CLoomwrightDlg& m_window;
};
