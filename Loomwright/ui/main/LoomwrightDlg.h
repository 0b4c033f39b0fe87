#pragma once

#include "events/EventsList.h"
#include "settings/EditorRegistryValues.h"
#include "sync/EditorInstanceLock.h"
#include "sync/LocalSyncServer.h"

#include <QDialog>

#include <memory>

class CMyListBox;
class CPhotoboothSettings;
class EventListCommands;
struct EventSkeleton;
struct SetupAnswers;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;
struct SetupAnswers;

/**
 * The editor's main window and the owner of its state for the whole run: the events list of one
 * events.xml with its commands (New, Open, Save, About, help), the stored values, read when the
 * window opens and written when it closes, and the local sync server with its status line.
 * Each control's objectName is its control id.
 */
class CLoomwrightDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLoomwrightDlg(QWidget* parent = nullptr);
    ~CLoomwrightDlg() override;

    /** The list and its file; other commands change the list, then call RefreshEventList, UpdateButtons, OnSaveEvents. */
    EventsList& Events() { return m_events; }
    EditorRegistryValues& Values() { return m_values; }
    LocalSyncServer& SyncServer() { return *m_server; }
    /** The index in currentEvents of the selected row; -1 for none. */
    int SelectedEvent() const;
    /** Selects the row of the event at index in currentEvents. */
    void SelectEvent(int index);
    /** Edit, Import, Clone, Remove, Delete, Regenerate manifests and drops. */
    EventListCommands& Commands() { return *m_commands; }

    bool IsEventListModified() const { return m_events.IsEventListModified(); }
    void SortEvents() { m_events.SortEvents(); }
    void RefreshEventList();
    void UpdateButtons();
    void OnSaveEvents();
    void LoadEventsFile(const QString& path);
    /**
     * Draws the screens and writes the files of a new event whose folders were just made, lists it
     * and saves the list. A failure is shown, and the half-built event folder is moved to the trash
     * when the user agrees, so the name stays free. False when the event was not made.
     */
    bool GenerateCreatedEvent(EventSkeleton& skeleton, const SetupAnswers& answers);

    void OnFileNew();
    /** "Create event...": the setup wizard, then a new event from its answers. */
    void OnCreateEvent();
    /**
     * Makes the new event of finished wizard answers: its skeleton and folders, then its screens and
     * files. Failures are shown to the user and end the creation.
     */
    void createEventFromAnswers(const SetupAnswers& answers, const CPhotoboothSettings& sharingSettings);
    void OnFileOpen();
    void OnLocalSync();
    void OnQrCodeGenerator();
    void OnSecureQrCode();
    void OnAppAbout();
    void OnHelp();
    /** The close sequence: the save question, then the stored values; false when the user stays. */
    bool OnCloseEditor();
    /** The status line's timer step: shows the server's state and restarts a failed server. */
    void UpdateSyncServerStatus();
    void LayoutControls();

    void reject() override;

signals:
    void importEventRequested();
    void editEventRequested(int eventIndex);
    void eventContextMenuRequested(int eventIndex, const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenu(QMenuBar* menuBar);
    void CreateControls();
    void OnInitDialog();
    void SetEventsFileShown();
    void AskToSaveFirst();
    void StartSyncServer();

    EventsList m_events;
    EditorRegistryValues m_values;
    EditorInstanceLock m_instanceLock;
    std::unique_ptr<LocalSyncServer> m_server;
    QWidget* m_client = nullptr;
    CMyListBox* m_list = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_localSync = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_saveAction = nullptr;
    QTimer* m_statusTimer = nullptr;
    EventListCommands* m_commands = nullptr;
    bool m_closing = false;
};
