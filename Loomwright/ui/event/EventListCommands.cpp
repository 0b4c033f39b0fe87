/*
 * Carries out the commands on the events of the main window's list, whether they come from a
 * button, the context menu or a drop. Edit, clone, regenerate, remove and delete start from the
 * window's selected index and return silently when it lies outside the list; imports start from a
 * path. The list belongs to the window: a command changes currentEvents in place, then calls back
 * into the window to rebuild the rows, update the buttons and save. Rebuilding sorts the events,
 * so an index taken before it can mean another event afterwards. Loading an event's file can
 * throw, and the commands that load one turn that into a message box.
 */
#include "ui/event/EventListCommands.h"

#include "event/FolderPaths.h"
#include "event/ProfileSettingsFile.h"
#include "events/EventListRules.h"
#include "events/FolderTrash.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/event/CloneEventDialog.h"
#include "ui/event/EventDialog.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sync/ManifestDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <stdexcept>

namespace {

// Ends in "before " because the caller appends what was attempted, such as "cloning".
const QString kOldEvent = QStringLiteral("ERROR: Old beta style event.\nPlease edit and save the event to update it before ");
// Starts with a line break because it is appended directly to a path.
const QString kDropHint = QStringLiteral("\nPlease drag and drop an event_info.xml file or event folder to import an event");

// Any result other than the Yes button counts as a refusal, so callers go on only after an
// explicit Yes.
bool askYes(QWidget* parent, const QString& question)
{
    return UserPrompts::message(parent, QMessageBox::Question, kEditorDisplayName, question,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Shows a warning, used for drops that cannot be taken; Refused() shows the critical box for
// commands that fail.
void hint(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Warning, kEditorDisplayName, text);
}

} // namespace

// The window is also the QObject parent, so it deletes this object and the commands can hold it by
// reference.
EventListCommands::EventListCommands(CLoomwrightDlg& window)
    : QObject(&window)
    , m_window(window)
{
}

QWidget* EventListCommands::Window() const
{
    return &m_window;
}

void EventListCommands::Refused(const QString& text) const
{
    UserPrompts::message(Window(), QMessageBox::Critical, kEditorDisplayName, text);
}

// Asks the window whether the list differs from what was saved, so an edit that leaves the list
// form of an event unchanged does not rewrite events.xml.
void EventListCommands::SaveWhenModified()
{
    if (m_window.IsEventListModified())
        m_window.OnSaveEvents();
}

// Shared last step of clone and import. The event goes in at the end, but RefreshEventList() sorts
// the list, so its index is looked up by equality afterwards instead of being taken as size - 1.
void EventListCommands::AppendAndSelect(const CEventInfo& event)
{
    QList<CEventInfo>& events = m_window.Events().currentEvents;
    events.append(event);
    m_window.RefreshEventList();
    m_window.SelectEvent(static_cast<int>(events.indexOf(event)));
    m_window.UpdateButtons();
    m_window.OnSaveEvents();
}

// Loads the full event from its file, lets the dialog edit a copy, and writes that copy back to
// the file before the list entry is replaced. If the save fails the entry stays as it was and the
// operator sees an error.
void EventListCommands::OnEditEvent()
{
    EventsList& list = m_window.Events();
    const int index = m_window.SelectedEvent();
    if (index < 0 || index >= list.currentEvents.size())
        return;
    // The dialog gets only a pointer to this set, so the set has to stay alive until the dialog is
    // done.
    const QSet<QString> titles = list.EventTitles();
    CEventInfo event = list.currentEvents.at(index);
    // A legacy event is not loaded from a file; it goes to the dialog from its list entry after
    // the conversion below.
    if (!event.legacy) {
        try {
            event.LoadEventInfo(list.eventsRootFolder);
        } catch (const std::runtime_error& error) {
            // Without its file the dialog would save the event without profiles, password and manifests.
            Refused(QString::fromUtf8(error.what()));
            return;
        } catch (...) {
            Refused(QStringLiteral("Error loading XML file:\n") + event.GetEventInfoPath());
            return;
        }
    }
    // Taken before the conversion, so whatever ConvertLegacyEvent() changes counts as a difference
    // below and a converted event can be saved although the operator edited nothing.
    const CEventInfo loaded = event;
    event.ConvertLegacyEvent();
    CEventDialog dialog(Window(), &titles);
    dialog.SetEvent(event);
    if (dialog.DoModal() != QDialog::Accepted) {
        m_window.UpdateButtons();
        return;
    }
    CEventInfo edited = dialog.GetEvent();
    // Pressing OK without a change writes no file and leaves the list entry alone.
    if (edited != loaded) {
        QString error;
        if (edited.SaveEventInfo(&error)) {
            // The list keeps only the list form of an event.
            edited.password.clear();
            edited.passwordHint.clear();
            edited.defaultProfile = 0;
            edited.initialProfile = 0;
            edited.profiles.clear();
            edited.legacy = false;
            list.currentEvents[index] = edited;
        } else {
            Refused(QStringLiteral("Error saving event: '") + edited.title + u'\'');
        }
    }
    m_window.RefreshEventList();
    m_window.SelectEvent(index);
    m_window.UpdateButtons();
    SaveWhenModified();
}

void EventListCommands::OnImportEvent()
{
    const QString path = UserPrompts::openFileName(Window(), QStringLiteral("Select an event to import"),
                                                   m_window.Events().eventsRootFolder,
                                                   QStringLiteral("Event info (event_info.xml)"));
    if (path.isEmpty())
        return;
    // The dialog's filter does not guarantee the chosen name, so it is checked again before the
    // path is split into folders.
    if (QFileInfo(path).fileName() != u"event_info.xml") {
        Refused(QStringLiteral("ERROR: please select an event_info.xml file to import"));
        return;
    }
    ImportEventFile(path);
}

// Splits the path into the event folder's name and the folder that holds it, and compares the
// latter with the events root. With a folder Party directly under the root, the event is listed
// where it lies; with Party under some other folder, the import dialog copies it into the root and
// supplies the new event. Exceptions from either way end up in the message boxes at the bottom.
void EventListCommands::ImportEventFile(const QString& path)
{
    EventsList& list = m_window.Events();
    const EventPath location = SplitEventPath(path);
    try {
        CEventInfo event;
        event.folderName = location.name;
        if (!IsSameFolder(location.parent, list.eventsRootFolder)) {
            // LoadEventInfo() combines the folder it is given with folderName, so folderName has
            // to be set first and the source's parent is passed here, not the events root.
            event.LoadEventInfo(location.parent);
            CCloneEventDialog dialog(Window(), &list.currentEvents, CCloneEventDialog::Import);
            dialog.SetDestinationRoot(list.eventsRootFolder);
            dialog.SetSourceEvent(event);
            if (dialog.DoModal() == QDialog::Accepted)
                AppendAndSelect(dialog.NewEvent());
            return;
        }
        // Checked by folder and before loading, so that one folder cannot be listed a second time
        // by this route.
        if (const auto listed = ListedEventForFolder(list.currentEvents, location.name)) {
            Refused(QStringLiteral("ERROR: this event is already in the event list:\n") + listed->title);
            return;
        }
        event.LoadEventInfo(list.eventsRootFolder);
        // The title is worked out against the events already listed, with the folder name as a
        // further input, so it can differ from the one in the file.
        event.title = ImportedEventTitle(list.currentEvents, event.title.trimmed(), location.name);
        AppendAndSelect(event);
    } catch (const std::runtime_error& error) {
        Refused(QStringLiteral("Error cloning event: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        Refused(QStringLiteral("Error cloning event"));
    }
}

void EventListCommands::OnCloneEvent()
{
    EventsList& list = m_window.Events();
    const int index = m_window.SelectedEvent();
    if (index < 0 || index >= list.currentEvents.size())
        return;
    // A copy, not a reference into the list, so the source stays the same whatever happens to the
    // list while the dialog is open.
    const CEventInfo source = list.currentEvents.at(index);
    // Cloning works from the event's own file; an event without one has to be edited and saved
    // first, which the message says.
    if (!HasEventInfoFile(source, list.eventsRootFolder)) {
        Refused(kOldEvent + QStringLiteral("cloning"));
        return;
    }
    CCloneEventDialog dialog(Window(), &list.currentEvents, CCloneEventDialog::Clone);
    dialog.SetDestinationRoot(list.eventsRootFolder);
    dialog.SetSourceEvent(source);
    if (dialog.DoModal() == QDialog::Accepted)
        AppendAndSelect(dialog.NewEvent());
}

// Only reads the event and leaves the list untouched, so unlike the other commands it ends without
// a refresh or a save.
void EventListCommands::OnRegenerateManifests()
{
    EventsList& list = m_window.Events();
    const int index = m_window.SelectedEvent();
    if (index < 0 || index >= list.currentEvents.size())
        return;
    const CEventInfo listed = list.currentEvents.at(index);
    if (!HasEventInfoFile(listed, list.eventsRootFolder)) {
        Refused(kOldEvent + QStringLiteral("regenerating the manifests"));
        return;
    }
    try {
        // List entries are stored without their profiles, so a fresh event is loaded from the file
        // just to find the settings files. Only the folder name is needed from the entry.
        CEventInfo event;
        event.folderName = listed.folderName;
        event.LoadEventInfo(list.eventsRootFolder);
        const QStringList files = ProfileSettingsFiles(event);
        if (files.isEmpty()) {
            Refused(QStringLiteral("Error: the event does not have any profiles"));
            return;
        }
        CManifestDialog dialog(Window(), files);
        ModalRun::exec(dialog);
    } catch (const std::runtime_error& error) {
        Refused(QString::fromUtf8(error.what()));
    } catch (...) {
        Refused(QStringLiteral("Error loading event_info.xml file"));
    }
}

// Takes the entry out of the list and saves, leaving the folder on disk, so the event can be
// imported again from there.
void EventListCommands::OnRemoveEvent()
{
    EventsList& list = m_window.Events();
    const int index = m_window.SelectedEvent();
    if (index < 0 || index >= list.currentEvents.size())
        return;
    if (!askYes(Window(), QStringLiteral("Are you sure you want to remove event '") + list.currentEvents.at(index).title
                              + QStringLiteral("'?\n\nNote: this will remove the event from the list of events but "
                                               "doesn't delete any files.")))
        return;
    list.currentEvents.removeAt(index);
    m_window.RefreshEventList();
    m_window.UpdateButtons();
    m_window.OnSaveEvents();
}

// Settles which folder would be deleted before asking, so the question can show the exact path and
// a folder that may not be deleted is refused without a question.
void EventListCommands::OnDeleteEvent()
{
    EventsList& list = m_window.Events();
    const int index = m_window.SelectedEvent();
    if (index < 0 || index >= list.currentEvents.size())
        return;
    // Copied because the entry is removed from the list further down.
    const CEventInfo event = list.currentEvents.at(index);
    QString refusal;
    const std::optional<QString> folder = DeletableEventFolder(event, list.eventsRootFolder, &refusal);
    if (!folder) {
        Refused(refusal);
        return;
    }
    if (!askYes(Window(), QStringLiteral("Are you sure you want to delete event '") + event.title
                              + QStringLiteral("' and all its files?\n\nFolder to be deleted:\n") + *folder))
        return;
    // The entry leaves the list before the folder is moved, so after a failed move the folder is
    // still on disk but no longer listed.
    list.currentEvents.removeAt(index);
    m_window.RefreshEventList();
    m_window.UpdateButtons();
    // Into the trash only: when that fails the folder stays where it is.
    if (!MoveFolderToTrash(*folder))
        Refused(QStringLiteral("Error deleting folder:\n") + *folder);
    SaveWhenModified();
}

// Narrows a drop down to one events.xml to load or one event_info.xml to import, and shows a hint
// for anything else. An empty list is ignored without a message.
void EventListCommands::ImportDroppedItems(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    if (paths.size() > 1) {
        hint(Window(), QStringLiteral("Please only drag and drop one file or folder at a time to import an event"));
        return;
    }
    const QString path = paths.first();
    const QFileInfo item(path);
    if (!item.exists()) {
        hint(Window(), QStringLiteral("File not found: ") + path + kDropHint);
        return;
    }
    QString eventInfo;
    if (item.isDir()) {
        // When a folder holds both files, event_info.xml wins and the folder is taken as a single
        // event. isFile() keeps a subfolder of that name from matching.
        if (QFileInfo(JoinFolder(path, QStringLiteral("event_info.xml"))).isFile()) {
            eventInfo = JoinFolder(path, QStringLiteral("event_info.xml"));
        } else if (QFileInfo(JoinFolder(path, QStringLiteral("events.xml"))).isFile()) {
            // Returns before the check for an open events file, because loading events.xml is
            // itself a way to open one.
            LoadDroppedEventsFile(JoinFolder(path, QStringLiteral("events.xml")));
            return;
        } else {
            hint(Window(), QStringLiteral("Folder does not contain an event_info.xml file: ") + path + kDropHint);
            return;
        }
    } else if (item.fileName().compare(u"event_info.xml", Qt::CaseInsensitive) == 0) {
        eventInfo = path;
    } else if (item.fileName().compare(u"events.xml", Qt::CaseInsensitive) == 0) {
        LoadDroppedEventsFile(path);
        return;
    } else {
        hint(Window(), QStringLiteral("Unrecognised file: ") + path + kDropHint);
        return;
    }
    // An event needs an open events file to be listed in and saved with.
    if (m_window.Events().eventsPathname.isEmpty()) {
        hint(Window(), QStringLiteral("Please open or create an events file before importing an event"));
        return;
    }
    ImportEventFile(eventInfo);
}

// The question comes only when there are unsaved changes; after No the new file is loaded without
// saving them.
void EventListCommands::LoadDroppedEventsFile(const QString& path)
{
    const EventsList& list = m_window.Events();
    if (list.IsEventListModified()
        && askYes(Window(), list.eventsPathname
                                + QStringLiteral(" has changed, do you wish to save it before loading events from:\n") + path))
        m_window.OnSaveEvents();
    m_window.LoadEventsFile(path);
}

// Builds a new menu for each call, owned by the given parent. The ids become object names by which
// the actions can be found, and the commands read the selection when they are triggered, not when
// the menu is built.
QMenu* EventListCommands::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const auto add = [this, menu](const QString& text, const char* id, void (EventListCommands::*command)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(id));
        connect(action, &QAction::triggered, this, command);
    };
    add(QStringLiteral("Edit event..."), "1005", &EventListCommands::OnEditEvent);
    add(QStringLiteral("Clone event..."), "32846", &EventListCommands::OnCloneEvent);
    add(QStringLiteral("Regenerate manifests..."), "32848", &EventListCommands::OnRegenerateManifests);
    menu->addSeparator();
    add(QStringLiteral("Remove event"), "1006", &EventListCommands::OnRemoveEvent);
    add(QStringLiteral("Delete event"), "32852", &EventListCommands::OnDeleteEvent);
    return menu;
}

void EventListCommands::OnListContextMenu(const QPoint& globalPosition)
{
    QMenu* menu = CreateContextMenu(Window());
    // popup() returns at once, so the menu cannot live on the stack; it deletes itself on closing,
    // otherwise menus would pile up under the window until that is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}
