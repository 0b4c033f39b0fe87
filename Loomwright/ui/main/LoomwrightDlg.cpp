/*
 * Builds the editor's main window and ties together the open events file, the values kept in the
 * registry and the local sync server. Start-up reads the registry values, opens the remembered
 * events file and starts a timer that polls the server's status. Commands on single events are
 * passed to EventListCommands, which calls back here to refresh, select and save. List items carry
 * an index into currentEvents, which is why the rows are rebuilt whenever that list changes order.
 * Changed values reach the registry only in OnCloseEditor(), when the window closes.
 */
#include "ui/main/LoomwrightDlg.h"

#include <stdexcept>

#include "app/BuildDate.h"
#include "crypto/StoredSecretCipher.h"
#include "events/FolderTrash.h"
#include "model/ProgramVersion.h"
#include "net/NetworkText.h"
#include "platform/RegistryKey.h"
#include "qr/QrDefaults.h"
#include "screens/EventGenerator.h"
#include "sync/SyncStatusText.h"
#include "ui/AboutDlg.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/event/EventListCommands.h"
#include "ui/main/MyListBox.h"
#include "ui/qr/QRCodeDlg.h"
#include "ui/qr/QRSecureCodeDlg.h"
#include "ui/sync/LocalSyncDialog.h"
#include "ui/wizard/SetupWizard.h"
#include "wizard/EventSkeleton.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 11;
constexpr int kSlowTickMs = 1000;
constexpr int kFastTickMs = 250;
const QString kEventsFilter = QStringLiteral("Event settings (events.xml)");
const QString kHelpPage = QStringLiteral("event_editor.htm");

// Creates a control whose object name is its id. Buttons get their text and a width of at least
// 100: a size hint of 80 gives 100, one of 130 stays 130. For other widgets the text is ignored,
// and if constexpr keeps the button calls from being compiled for them.
template<typename Widget>
Widget* createControl(QWidget* parent, const char* id, const QString& text = {})
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(id));
    if constexpr (std::is_base_of_v<QPushButton, Widget>) {
        widget->setText(text);
        widget->setAutoDefault(false);
        widget->resize(std::max(widget->sizeHint().width(), 100), widget->sizeHint().height());
    }
    return widget;
}

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

QMessageBox::StandardButton ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons)
{
    return UserPrompts::message(parent, QMessageBox::Question, kEditorDisplayName, text, buttons);
}

} // namespace

// The order matters: the controls must exist before the commands are connected, and OnInitDialog()
// comes last because it already fills the list and may start the server.
CLoomwrightDlg::CLoomwrightDlg(QWidget* parent)
    : QDialog(parent)
    , m_server(std::make_unique<LocalSyncServer>([] { return EditorInstanceLock::CountWithEventsOpen(); }))
{
    setObjectName(QStringLiteral("102"));
    setSizeGripEnabled(true);
    auto* menuBar = new QMenuBar(this);
    CreateMenu(menuBar);
    m_client = new QWidget(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setMenuBar(menuBar);
    frame->addWidget(m_client);
    CreateControls();
    m_commands = new EventListCommands(*this);
    connect(this, &CLoomwrightDlg::importEventRequested, m_commands, &EventListCommands::OnImportEvent);
    connect(this, &CLoomwrightDlg::editEventRequested, m_commands, &EventListCommands::OnEditEvent);
    // The index in the signal is dropped because the commands ask for the selection themselves
    // when they run.
    connect(this, &CLoomwrightDlg::eventContextMenuRequested, m_commands,
            [this](int, const QPoint& position) { m_commands->OnListContextMenu(position); });
    setAcceptDrops(true);
    resize(640, 480);
    OnInitDialog();
}

CLoomwrightDlg::~CLoomwrightDlg()
{
    // Joins the listen thread; a transfer under way ends at its next step and keeps its own state.
    m_server->Stop();
}

void CLoomwrightDlg::CreateMenu(QMenuBar* menuBar)
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New..."), this, &CLoomwrightDlg::OnFileNew)->setObjectName(QStringLiteral("1016"));
    file->addAction(QStringLiteral("&Open..."), this, &CLoomwrightDlg::OnFileOpen)->setObjectName(QStringLiteral("1000"));
    // Kept in a member so that UpdateButtons() can enable it together with the Save button.
    m_saveAction = file->addAction(QStringLiteral("&Save"), this, &CLoomwrightDlg::OnSaveEvents);
    m_saveAction->setObjectName(QStringLiteral("1008"));
    file->addSeparator();
    file->addAction(QStringLiteral("QR Code Generator..."), this, &CLoomwrightDlg::OnQrCodeGenerator)
        ->setObjectName(QStringLiteral("32867"));
    file->addAction(QStringLiteral("Secure single use QR code..."), this, &CLoomwrightDlg::OnSecureQrCode)
        ->setObjectName(QStringLiteral("32868"));
    file->addSeparator();
    // Exit goes through reject() like the close box, so it also asks about unsaved changes.
    file->addAction(QStringLiteral("E&xit"), this, &CLoomwrightDlg::reject)->setObjectName(QStringLiteral("32853"));

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("View help online"), this, &CLoomwrightDlg::OnHelp)
        ->setObjectName(QStringLiteral("32854"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About Event Editor..."), this, &CLoomwrightDlg::OnAppAbout)
        ->setObjectName(QStringLiteral("32856"));
}

void CLoomwrightDlg::CreateControls()
{
    m_save = createControl<QPushButton>(m_client, "1008", QStringLiteral("Save"));
    connect(m_save, &QPushButton::clicked, this, &CLoomwrightDlg::OnSaveEvents);
    m_import = createControl<QPushButton>(m_client, "1007", QStringLiteral("Import event..."));
    connect(m_import, &QPushButton::clicked, this, &CLoomwrightDlg::importEventRequested);
    m_edit = createControl<QPushButton>(m_client, "1005", QStringLiteral("Edit event..."));
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editEventRequested(SelectedEvent()); });
    m_create = createControl<QPushButton>(m_client, "1073", QStringLiteral("Create event..."));
    connect(m_create, &QPushButton::clicked, this, &CLoomwrightDlg::OnCreateEvent);
    m_localSync = createControl<QPushButton>(m_client, "1020", QStringLiteral("Local sync..."));
    connect(m_localSync, &QPushButton::clicked, this, &CLoomwrightDlg::OnLocalSync);

    m_list = new CMyListBox(m_client);
    m_list->setObjectName(QStringLiteral("1001"));
    connect(m_list, &QListWidget::currentRowChanged, this, &CLoomwrightDlg::UpdateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { emit editEventRequested(SelectedEvent()); });
    connect(m_list, &CMyListBox::rowContextMenuRequested, this, [this](int row, const QPoint& position) {
        // The row is translated into the index stored in the item, since the signal speaks of
        // events and not of rows.
        emit eventContextMenuRequested(m_list->item(row)->data(Qt::UserRole).toInt(), position);
    });

    m_status = createControl<QLabel>(m_client, "1207");

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CLoomwrightDlg::OnHelp);
}

// Sets defaults, overlays them with the registry, then opens the events file and starts the timer.
// Defaults come first so that a value missing from the registry still has something to fall back
// on.
void CLoomwrightDlg::OnInitDialog()
{
    setWindowTitle(kEditorDisplayName);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The default password is encrypted here because the values hold passwords in their stored
    // form.
    m_values = EditorRegistryValues::Defaults(now, EncryptStoredSecret(QrDefaults::SecureCodePassword()));
    m_values.read(RegistryKey(EditorRegistryValues::kRegistryKey));
    m_events.eventsRootFolder = m_values.eventsRootFolder;
    // With no remembered events file but a known root, an events.xml in the root is used. Trailing
    // separators are cut from a local copy first, so "D:/Events//" leads to "D:/Events/events.xml"
    // and the root itself keeps its spelling.
    if (m_values.eventsPathname.isEmpty() && !m_values.eventsRootFolder.isEmpty()) {
        QString root = m_values.eventsRootFolder;
        while (root.endsWith(u'/') || root.endsWith(u'\\'))
            root.chop(1);
        if (QFileInfo::exists(root + QStringLiteral("/events.xml")))
            m_values.eventsPathname = root + QStringLiteral("/events.xml");
    }
    const std::shared_ptr<SyncServerState> state = m_server->State();
    state->SetEventsRootFolder(m_events.eventsRootFolder);
    state->SetSyncPort(m_values.SyncPort);
    // A remembered file that no longer exists is passed over without an error, leaving the editor
    // with no file open.
    if (QFileInfo(m_values.eventsPathname).isFile())
        LoadEventsFile(m_values.eventsPathname);
    // Needs the registry values, because RunLocalSyncServer decides whether room is kept for the
    // status line.
    LayoutControls();
    UpdateButtons();

    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &CLoomwrightDlg::UpdateSyncServerStatus);
    m_statusTimer->start(kSlowTickMs);
    if (m_values.RunLocalSyncServer)
        StartSyncServer();
}

// Gives an index into currentEvents, or -1. Qt can have a current item that is not selected, so
// both are checked.
int CLoomwrightDlg::SelectedEvent() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

// Looks for the item that carries this index instead of using it as a row. An index that no item
// carries, such as -1, leaves the selection alone.
void CLoomwrightDlg::SelectEvent(int index)
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toInt() == index) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

// Sorts currentEvents itself and numbers the new items by their place in it. Clearing the list
// drops the selection and indexes taken earlier may be out of date, so callers that want an event
// selected do it afterwards. The row text is the title, followed by " - " and the description when
// there is one.
void CLoomwrightDlg::RefreshEventList()
{
    m_list->clear();
    m_events.SortEvents();
    for (qsizetype i = 0; i < m_events.currentEvents.size(); ++i) {
        const CEventInfo& event = m_events.currentEvents[i];
        QString text = event.title;
        if (!event.description.isEmpty())
            text += QStringLiteral(" - ") + event.description;
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, int(i));
    }
}

// Derives the enabled states from the list and the selection, so it has to run after anything that
// changes either. Import and Create need an open events file, because the new event is listed
// there.
void CLoomwrightDlg::UpdateButtons()
{
    const bool modified = m_events.IsEventListModified();
    m_save->setEnabled(modified);
    m_saveAction->setEnabled(modified);
    m_import->setEnabled(!m_events.eventsPathname.isEmpty());
    m_create->setEnabled(!m_events.eventsPathname.isEmpty());
    m_edit->setEnabled(SelectedEvent() >= 0);
}

// Brings the title, the instance lock and the sync server in line with the open file. The server
// has its own copy of the root folder, which would otherwise still point to the previous one.
void CLoomwrightDlg::SetEventsFileShown()
{
    setWindowTitle(kEditorDisplayName + QStringLiteral(": ") + m_events.eventsPathname);
    m_instanceLock.SetEventsFileOpen(!m_events.eventsPathname.isEmpty());
    m_server->State()->SetEventsRootFolder(m_events.eventsRootFolder);
}

void CLoomwrightDlg::LoadEventsFile(const QString& path)
{
    QString error;
    QString report;
    if (m_events.LoadEventsFile(path, &error, &report)) {
        SetEventsFileShown();
        // A load can succeed and still have something to report, so this is shown in addition to
        // the loaded list.
        if (!report.isEmpty())
            showError(this, report);
    } else {
        showError(this, error);
    }
    m_events.SortEvents();
    RefreshEventList();
    UpdateButtons();
}

void CLoomwrightDlg::OnSaveEvents()
{
    QString error;
    if (!m_events.SaveEvents(&error))
        showError(this, error);
    UpdateButtons();
}

// Generates the contents of an event whose folders already exist. The event joins the list only
// after generation succeeded; after a failure the operator is offered to move the half-made folder
// to the trash. Returns whether the event was added.
bool CLoomwrightDlg::GenerateCreatedEvent(EventSkeleton& skeleton, const SetupAnswers& answers)
{
    QString failure;
    try {
        GenerateEvent(skeleton, answers);
    } catch (const std::runtime_error& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Error creating event");
    }
    if (!failure.isEmpty()) {
        showError(this, failure);
        // The move to the trash is the last operand, so it happens only after Yes, and the error
        // only when that move fails.
        if (ask(this,
                QStringLiteral("The event was not completed. Do you want to remove its folder?\n") + skeleton.eventFolder,
                QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes
            && !MoveFolderToTrash(skeleton.eventFolder))
            showError(this, QStringLiteral("Unable to move folder to the trash:\n") + skeleton.eventFolder);
        return false;
    }
    AddCreatedEvent(m_events, skeleton);
    RefreshEventList();
    UpdateButtons();
    UserPrompts::message(this, QMessageBox::NoIcon, kEditorDisplayName, EventCreatedText(answers.eventName));
    if (m_events.IsEventListModified())
        OnSaveEvents();
    return true;
}

// Offers no Cancel: after No the caller simply goes on. OnCloseEditor() has its own question
// because there the operator can still back out.
void CLoomwrightDlg::AskToSaveFirst()
{
    if (!m_events.IsEventListModified())
        return;
    const auto answer = ask(this, m_events.eventsPathname + QStringLiteral(" has changed, do you wish to save it first?"),
                            QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        OnSaveEvents();
}

void CLoomwrightDlg::OnFileOpen()
{
    AskToSaveFirst();
    const QString path =
        UserPrompts::openFileName(this, QStringLiteral("Load Events (events.xml) File"), m_events.eventsRootFolder, kEventsFilter);
    if (!path.isEmpty())
        LoadEventsFile(path);
}

// Settles the final path, then either loads an existing file or creates a new one. The save
// question comes first, while the old list is still the open one.
void CLoomwrightDlg::OnFileNew()
{
    AskToSaveFirst();
    QString path =
        UserPrompts::saveFileName(this, QStringLiteral("Create New Events File"), m_events.eventsRootFolder, kEventsFilter);
    if (path.isEmpty())
        return;
    // Only a missing or different suffix gets one added: "party" becomes "party.xml" and
    // "party.txt" becomes "party.txt.xml", while "events.XML" is left as it is.
    if (QFileInfo(path).suffix().compare(u"xml", Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xml");
    // Tested after the suffix is added, as the path may now differ from the one chosen in the file
    // dialog. Existing files are loaded or left alone, not overwritten.
    if (QFileInfo::exists(path)) {
        if (ask(this, QStringLiteral("WARNING: file exists, do you want to load it?"), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            LoadEventsFile(path);
        return;
    }
    // Compares case-sensitively, so "Events.xml" also brings up the warning.
    if (QFileInfo(path).fileName() != u"events.xml"
        && ask(this, QStringLiteral("WARNING: event files should be named events.xml, do you want to continue?\n") + path,
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    QString error;
    if (!m_events.CreateEventsFile(path, &error))
        showError(this, error);
    SetEventsFileShown();
    RefreshEventList();
    UpdateButtons();
}

void CLoomwrightDlg::OnCreateEvent()
{
    SetupAnswers answers;
    CPhotoboothSettings sharingSettings;
    if (CSetupWizard::Run(this, m_events.eventsRootFolder, CSetupWizard::DefaultThemesFolder(), &answers,
                          &sharingSettings))
        createEventFromAnswers(answers, sharingSettings);
}

// Folders are made first and the contents second. If the folders cannot be made, the error is
// shown and generation is not attempted.
void CLoomwrightDlg::createEventFromAnswers(const SetupAnswers& answers, const CPhotoboothSettings& sharingSettings)
{
    EventSkeleton skeleton =
        BuildEventSkeleton(answers, sharingSettings, m_events.eventsRootFolder, answers.themesFolder);
    QString error;
    if (!CreateEventFolders(skeleton, &error)) {
        showError(this, error);
        return;
    }
    GenerateCreatedEvent(skeleton, answers);
}

// The port is handed over before the start, so the server begins with the configured one.
void CLoomwrightDlg::StartSyncServer()
{
    m_server->State()->SetSyncPort(m_values.SyncPort);
    m_server->Start();
}

// Runs on each timer tick and does two jobs: it restarts a server that should be running but is
// not, and shows the current status.
void CLoomwrightDlg::UpdateSyncServerStatus()
{
    const SyncServerStatus status = m_server->State()->Status();
    // While listening, the port really bound is shown; otherwise the configured one.
    const QString text =
        SyncServerStatusLine(status, GetLocalIpAddress(), status.listening ? status.boundPort : m_values.SyncPort);
    // A retry needs a server that is wanted, has left a status text, has no live loop and whose
    // retry time has come. Without the loop test a second start could hit a server that is still
    // winding down.
    if (!status.listening && !status.statusText.isEmpty() && m_values.RunLocalSyncServer
        && !m_server->State()->LoopAlive() && m_server->State()->RetryDue())
        StartSyncServer();
    // A changed text makes the next check come after 250 ms, so a transfer is followed closely;
    // the first tick without a change returns to 1000 ms. start() on a running timer replaces its
    // interval.
    if (text != m_status->text()) {
        m_status->setText(text);
        m_statusTimer->start(kFastTickMs);
    } else {
        m_statusTimer->start(kSlowTickMs);
    }
}

// The server runs while the dialog is open even when it is not set to run permanently. Afterwards
// the dialog's choice decides whether it goes on or is asked to stop.
void CLoomwrightDlg::OnLocalSync()
{
    CLocalSyncDialog dialog(this, m_events.currentEvents, SelectedEvent(), m_server->State());
    if (!m_server->State()->Status().listening)
        StartSyncServer();
    dialog.SetRunServer(m_values.RunLocalSyncServer);
    dialog.exec();
    // Read back from the shared state, which the dialog was given and through which the port may
    // have changed.
    m_values.SyncPort = m_server->State()->SyncPort();
    m_values.RunLocalSyncServer = dialog.RunServer();
    if (!m_values.RunLocalSyncServer)
        m_server->RequestStop();
    // The choice also decides whether the status line is visible.
    LayoutControls();
}

// Copies the stored values into the dialog's settings and, only after OK, back again. Passwords
// are decrypted on the way in and encrypted on the way out. The two blocks mirror each other, so a
// new field has to be added to both or it will be lost.
void CLoomwrightDlg::OnQrCodeGenerator()
{
    AdminQrSettings settings;
    settings.level = m_values.QRcodeQuality;
    settings.overlayPath = m_values.QRcodeOverlay;
    settings.code.baseUrl = m_values.QRcodeBaseUrl;
    settings.code.syncMethod = QrSyncMethod(m_values.QRcodeSyncMethod);
    settings.code.syncUrl = m_values.QRcodeSyncUrl;
    settings.code.postPassword = DecryptStoredSecret(m_values.QRcodePostPassword);
    settings.code.autoRun = m_values.QRcodeAutoRun;
    settings.code.userName = m_values.QRcodeUsername;
    settings.code.password = DecryptStoredSecret(m_values.QRcodePassword);
    settings.code.vendorId = m_values.QRcodeVendorId;
    settings.code.expiryEnabled = m_values.QRcodeExpiry;
    settings.code.expiryTime = m_values.QRcodeExpiryTime;
    CQRCodeDlg dialog(this, settings);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings = dialog.Settings();
    m_values.QRcodeQuality = settings.level;
    m_values.QRcodeOverlay = settings.overlayPath;
    m_values.QRcodeBaseUrl = settings.code.baseUrl;
    m_values.QRcodeSyncMethod = int(settings.code.syncMethod);
    m_values.QRcodeSyncUrl = settings.code.syncUrl;
    m_values.QRcodePostPassword = EncryptStoredSecret(settings.code.postPassword);
    m_values.QRcodeAutoRun = settings.code.autoRun;
    m_values.QRcodeUsername = settings.code.userName;
    m_values.QRcodePassword = EncryptStoredSecret(settings.code.password);
    m_values.QRcodeVendorId = settings.code.vendorId;
    m_values.QRcodeExpiry = settings.code.expiryEnabled;
    m_values.QRcodeExpiryTime = settings.code.expiryTime;
}

// Same round trip as OnQrCodeGenerator(), with the separate set of SecureQRcode values, so the two
// dialogs do not affect each other's settings.
void CLoomwrightDlg::OnSecureQrCode()
{
    SecureQrSettings settings;
    settings.level = m_values.SecureQRcodeQuality;
    settings.code.password = DecryptStoredSecret(m_values.SecureQRcodePassword);
    settings.code.command = m_values.SecureQRcodeC1;
    settings.code.baseUrl = m_values.SecureQRcodeBaseUrl;
    settings.code.vendorId = m_values.SecureQRcodeVendorId;
    settings.code.autoEmail = m_values.SecureQRcodeAutoEmail;
    settings.code.autoText = m_values.SecureQRcodeAutoText;
    settings.code.expiryTime = m_values.SecureQRcodeExpiryTime;
    CQRSecureCodeDlg dialog(this, settings);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings = dialog.Settings();
    m_values.SecureQRcodeQuality = settings.level;
    m_values.SecureQRcodePassword = EncryptStoredSecret(settings.code.password);
    m_values.SecureQRcodeC1 = settings.code.command;
    m_values.SecureQRcodeBaseUrl = settings.code.baseUrl;
    m_values.SecureQRcodeVendorId = settings.code.vendorId;
    m_values.SecureQRcodeAutoEmail = settings.code.autoEmail;
    m_values.SecureQRcodeAutoText = settings.code.autoText;
    m_values.SecureQRcodeExpiryTime = settings.code.expiryTime;
}

void CLoomwrightDlg::OnAppAbout()
{
    AboutInfo info{kEditorDisplayName, ProgramVersionText(), QStringLiteral("1186"), QStringLiteral("1196")};
    CAboutDlg about(info, this);
    // The editor's version line has a form of its own.
    if (auto* version = about.findChild<QLabel*>(info.versionControlId)) {
        QString text = QStringLiteral("Quillon Ruvaz Event Editor {version}\nBuild date: {date}");
        text.replace(QStringLiteral("{version}"), QStringLiteral("v") + ProgramVersionText());
        text.replace(QStringLiteral("{date}"), GetBuildDate());
        version->setText(text);
    }
    about.exec();
}

void CLoomwrightDlg::OnHelp()
{
    OpenOnlineHelp(kHelpPage);
}

// Returns false only when the operator picks Cancel. Otherwise the current paths and port are
// copied into the values, which are then written together with the QR settings gathered during the
// session. A failed write is only logged and does not keep the window open.
bool CLoomwrightDlg::OnCloseEditor()
{
    if (m_events.IsEventListModified()) {
        const auto answer =
            ask(this, m_events.eventsPathname + QStringLiteral(" has changed, do you wish to save it first?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes)
            OnSaveEvents();
    }
    m_values.eventsRootFolder = m_events.eventsRootFolder;
    m_values.eventsPathname = m_events.eventsPathname;
    m_values.SyncPort = m_server->State()->SyncPort();
    RegistryKey key(EditorRegistryValues::kRegistryKey);
    if (!key.update([this](RegistryKey& open) { m_values.write(open); }))
        qWarning("The editor's values could not be stored");
    return true;
}

void CLoomwrightDlg::reject()
{
    // The flag is set only once the close sequence went through, so a cancelled close asks again
    // next time, while a repeated reject() does not save or ask twice.
    if (!m_closing) {
        if (!OnCloseEditor())
            return;
        m_closing = true;
    }
    QDialog::reject();
}

void CLoomwrightDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc never closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CLoomwrightDlg::closeEvent(QCloseEvent* event)
{
    // The base class closes through reject(), which runs the close sequence once.
    QDialog::closeEvent(event);
}

void CLoomwrightDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void CLoomwrightDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts anything with URLs; whether they are usable is sorted out on the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CLoomwrightDlg::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses are skipped. If nothing local remains, the list is empty and
        // ImportDroppedItems() ignores it.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    m_commands->ImportDroppedItems(paths);
}

// Places the controls by hand: buttons from the left in as many rows as they need, the status line
// at the bottom, the list in between.
void CLoomwrightDlg::LayoutControls()
{
    // A resize can arrive before the controls have been created.
    if (!m_list)
        return;
    const int width = m_client->width();
    const int height = m_client->height();
    const int rowHeight = m_save->height();
    int x = kMargin;
    int y = kMargin;
    for (QPushButton* button : {m_save, m_import, m_edit, m_create, m_localSync}) {
        // With five buttons of 100 and a width of 400, the right limit is 389: three end at 111,
        // 222 and 333, the fourth would end at 444 and starts a new row. The first test keeps a
        // button wider than the window from leaving an empty row above it.
        if (x > kMargin && x + button->width() > width - kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
        }
        button->move(x, y);
        x += button->width() + kMargin;
    }
    const int listTop = y + rowHeight + kMargin;
    const int statusHeight = m_localSync->height();
    m_status->setGeometry(kMargin, height - statusHeight, width - 2 * kMargin, statusHeight);
    m_status->setVisible(m_values.RunLocalSyncServer);
    // At height 480 with a status line of 30, the list ends at 439, or at 469 when the line is
    // hidden.
    const int listBottom = m_values.RunLocalSyncServer ? height - statusHeight - kMargin : height - kMargin;
    // The lower bound of 0 keeps a very small window from giving the list a negative height.
    m_list->setGeometry(kMargin, listTop, width - 2 * kMargin, std::max(0, listBottom - listTop));
    update();
}
