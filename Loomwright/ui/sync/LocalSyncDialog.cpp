/*
 * Turns a choice of one event or all of them, this computer's address and the server's port into a
 * QR code with a matching instruction. A new choice or a new port redraws both through
 * DrawSyncQrCode(), while a timer refreshes the status line on its own. The server state is shared
 * with the caller: this code reads its port and status and changes only the port. The check box is
 * merely stored for RunServer(); ticking it starts or stops nothing here.
 */
#include "ui/sync/LocalSyncDialog.h"

#include "net/NetworkText.h"
#include "qr/QrPayloads.h"
#include "sync/SyncServerState.h"
#include "sync/SyncStatusText.h"
#include "ui/qr/QrCodeView.h"
#include "ui/sync/SyncServerSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Level Q: the code keeps working with a logo or a scratch over part of it.
constexpr int kSyncCodeLevel = 2;
// The status line is polled at the slow rate, and at the fast one just after its text has changed,
// so that follow-up changes show sooner.
constexpr int kSlowTickMs = 1000;
constexpr int kFastTickMs = 250;

// An event titled "Gala" with the description "Evening" reads "Gala: Evening"; without a
// description the title stands alone.
QString comboText(const CEventInfo& event)
{
    QString text = event.title;
    if (!event.description.isEmpty())
        text += QStringLiteral(": ") + event.description;
    return text.trimmed();
}

} // namespace

CLocalSyncDialog::CLocalSyncDialog(QWidget* parent, const QList<CEventInfo>& events, int selectedEvent,
                                   std::shared_ptr<SyncServerState> server)
    : QDialog(parent)
    , m_events(events)
    , m_server(std::move(server))
{
    setObjectName(QStringLiteral("201"));
    setWindowTitle(QStringLiteral("Local Syncing"));

    m_eventCombo = new QComboBox(this);
    m_eventCombo->setObjectName(QStringLiteral("1169"));
    m_eventCombo->addItem(QStringLiteral("All events"));
    for (const CEventInfo& event : m_events)
        m_eventCombo->addItem(comboText(event));
    // Row 0 is "All events", so event i sits in row i + 1. With three events count() is 4: a
    // selectedEvent of 2 picks row 3, while -1 or 3 falls back to row 0.
    m_eventCombo->setCurrentIndex(selectedEvent >= 0 && selectedEvent < m_eventCombo->count() - 1 ? selectedEvent + 1 : 0);

    m_instruction = new QLabel(this);
    m_instruction->setObjectName(QStringLiteral("1207"));
    m_instruction->setWordWrap(true);
    m_code = new QrCodeView(this);
    m_code->setMinimumSize(250, 250);
    m_runServer = new QCheckBox(QStringLiteral("Sync events via local network while Event Editor is running"), this);
    m_runServer->setObjectName(QStringLiteral("1108"));
    m_status = new QLabel(QStringLiteral("Local sync server"), this);
    m_status->setObjectName(QStringLiteral("1208"));

    auto* setup = new QPushButton(QStringLiteral("Setup..."), this);
    setup->setObjectName(QStringLiteral("1016"));
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &CLocalSyncDialog::OnSetup);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Sync:"), this));
    choice->addWidget(m_eventCombo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(setup);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_instruction);
    layout->addWidget(m_code, 1);
    layout->addWidget(m_runServer);
    layout->addLayout(buttons);
    resize(520, 640);

    // Connected only after the combo box is filled and preset, since those steps change the index
    // too and would each draw a code; the first one is drawn by the direct call.
    connect(m_eventCombo, &QComboBox::currentIndexChanged, this, &CLocalSyncDialog::DrawSyncQrCode);
    DrawSyncQrCode();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CLocalSyncDialog::UpdateLocalSyncDialogStatus);
    m_timer->start(kSlowTickMs);
}

void CLocalSyncDialog::SetRunServer(bool run)
{
    m_runServer->setChecked(run);
}

bool CLocalSyncDialog::RunServer() const
{
    return m_runServer->isChecked();
}

std::optional<int> CLocalSyncDialog::SelectedEvent() const
{
    const int index = m_eventCombo->currentIndex();
    // Undoes the shift by one row: row 3 gives event 2, and row 0 gives an empty result.
    return index > 0 ? std::optional<int>(index - 1) : std::nullopt;
}

QString CLocalSyncDialog::InstructionText() const
{
    const std::optional<int> event = SelectedEvent();
    // The index fits m_events because the rows were built from that same list and neither changes
    // afterwards.
    const QString what = event ? QStringLiteral("the \"") + m_events.at(*event).title + QStringLiteral("\" event")
                               : QStringLiteral("all events");
    return QStringLiteral("Connect your iPad to the same network as this computer and scan the QR code below to sync ")
        + what + QStringLiteral(" to the iPad.");
}

QString CLocalSyncDialog::BuildSyncQrText() const
{
    // The leading :: is needed, as the plain name would find this member, which takes no
    // arguments.
    return ::BuildSyncQrText(GetLocalIpAddress(), m_server->SyncPort(), SelectedEvent());
}

void CLocalSyncDialog::DrawSyncQrCode()
{
    m_instruction->setText(InstructionText());
    m_code->SetImage(RenderQrCode(BuildSyncQrText(), kSyncCodeLevel, QString(), m_qrCache));
}

void CLocalSyncDialog::UpdateLocalSyncDialogStatus()
{
    const SyncServerStatus status = m_server->Status();
    // While the server listens, the line names the port it has really bound, which can lag behind
    // the configured one after OnSetup().
    const QString text =
        SyncServerStatusLine(status, GetLocalIpAddress(), status.listening ? status.boundPort : m_server->SyncPort());
    if (text != m_status->text()) {
        m_status->setText(text);
        // Calling start() on a running timer restarts it with the new interval. A change is thus
        // followed by a look 250 ms later, and the first look that finds the same text goes back
        // to 1000 ms.
        m_timer->start(kFastTickMs);
    } else {
        m_timer->start(kSlowTickMs);
    }
}

void CLocalSyncDialog::OnSetup()
{
    CSyncServerSettingsDialog settings(this, m_server->SyncPort());
    if (settings.exec() != QDialog::Accepted)
        return;
    // The running server binds the new port within half a second.
    m_server->SetSyncPort(settings.Port());
    // The code carries the port, so it must be drawn again; the status line catches up at a later
    // tick.
    DrawSyncQrCode();
}
