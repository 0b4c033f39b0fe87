#pragma once

#include "HubReport.h"
#include "link/DeviceTable.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class DiscoveryLink;
class HubState;
class QTimer;
class RegistryKey;
struct HubSettings;

/**
 * The hub's 100 ms timer and the work of each tick, in this order: the log drain into the
 * status log file, the event-info re-read, the title and log label, the status datagram
 * receive with the device ageing, the devices header and the discovery broadcast.
 *
 * It lives on the hub's timer thread: begin() and end() run there (they create and destroy
 * the UDP sockets), and every tick that has something new emits reported().
 */
class HubTimerSteps : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimerIntervalMs = 100;

    explicit HubTimerSteps(std::shared_ptr<HubState> state);
    ~HubTimerSteps() override;

    /** Opens the UDP sockets and the event-info key and starts the timer. */
    void begin();
    /** Stops the timer and closes the sockets. */
    void end();

    /**
     * Takes the queued log lines and appends them to the status log file when that is on.
     * Also called once the thread has ended, for the lines logged after the last tick.
     */
    QStringList drainLog(const HubSettings& settings);

signals:
    void reported(const HubReport& report);

private:
    HubReport tick();
    void readEventInfo();
    void receiveStatus(const HubSettings& settings, HubReport& report);

    std::shared_ptr<HubState> m_state;
    QTimer* m_timer = nullptr;
    std::unique_ptr<DiscoveryLink> m_discovery;
    std::unique_ptr<RegistryKey> m_eventInfoKey;
    DeviceTable m_devices;
    QElapsedTimer m_clock;
    // The texts last reported, so that only changes travel to the window.
    QString m_title;
    QString m_logLabel;
    QString m_devicesHeader;
};
