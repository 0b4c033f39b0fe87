#pragma once

#include "event/EventInfo.h"
#include "qr/QrRenderer.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class QrCodeView;
class SyncServerState;

/**
 * "Local Syncing": the sync QR code that tells a tablet the local sync server's address and
 * which event (or all) to fetch, the server's status line, and Setup... for its port. The
 * dialog never starts the server; the caller does, and takes RunServer() back afterwards.
 * Each control's objectName is its control id.
 */
class CLocalSyncDialog : public QDialog
{
    Q_OBJECT

public:
    /** selectedEvent is the index in events of the event selected in the main window, -1 for none. */
    CLocalSyncDialog(QWidget* parent, const QList<CEventInfo>& events, int selectedEvent,
                     std::shared_ptr<SyncServerState> server);

    void SetRunServer(bool run);
    bool RunServer() const;

    /** The event the code names; empty for all events. */
    std::optional<int> SelectedEvent() const;
    /** The instruction above the code for the current choice. */
    QString InstructionText() const;
    /** The text of the sync code for the current choice, port and address. */
    QString BuildSyncQrText() const;

    /** The status line's timer step; also run once when the dialog opens. */
    void UpdateLocalSyncDialogStatus();

private:
    void DrawSyncQrCode();
    void OnSetup();

    QList<CEventInfo> m_events;
    std::shared_ptr<SyncServerState> m_server;
    QrSymbolCache m_qrCache;
    QComboBox* m_eventCombo = nullptr;
    QLabel* m_instruction = nullptr;
    QrCodeView* m_code = nullptr;
    QCheckBox* m_runServer = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_timer = nullptr;
};
