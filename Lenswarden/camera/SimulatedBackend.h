#pragma once

#include "camera/CameraBackend.h"
#include "camera/CameraEventQueue.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>

/** What the simulated camera presents itself as. */
struct SimulatedCameraSetup
{
    QString model = QStringLiteral("Canon EOS 600D");
    /** Reported as a 32-bit number when it is all digits and fits, else as text. */
    QString serialNumber = QStringLiteral("083021004512");
    QString artist = QStringLiteral("Quillon Booth");
    QSize liveViewSize{960, 640};
    QSize photoSize{1920, 1280};
};

/** One call the simulated camera received, with its time since the backend was made. */
struct SimulatedCall
{
    std::chrono::microseconds at;
    QString text;
};

/**
 * A camera that lives in memory, for tests, benchmarks and the --simulated-camera option.
 * Live view serves generated JPEG frames at once; a shot hands a generated JPEG photo to the
 * computer through an object event. Faults can be injected, and every call is logged.
 */
class SimulatedBackend : public CameraBackend
{
public:
    explicit SimulatedBackend(const SimulatedCameraSetup& setup = {});
    ~SimulatedBackend() override;

    // Test controls; any thread.
    /** Attaches the camera again after unplug(), or changes what it reports at the next open. */
    void plugIn(const SimulatedCameraSetup& setup);
    /** Detaches the camera: the open session ends with a shut-down event. */
    void unplug();
    /** The next count live-view downloads fail with LiveViewNotReady; switchedOff also turns live view off. */
    void injectLiveViewNotReady(int count, bool switchedOff);
    /** The next count shots fail with FocusFailed. */
    void injectFocusFailure(int count);
    /** Writes to property fail from now on. */
    void failPropertySets(std::uint32_t property);
    /** A shut-down warning from the camera. */
    void fireWillSoonShutDown();
    /** A property change from the camera. */
    void firePropertyChanged(std::uint32_t property);
    /** While held, openSession waits, as with a camera slow to answer over USB. */
    void holdOpens(bool hold);
    /** An openSession waits for holdOpens(false). */
    bool isOpenWaiting() const;
    /** Every event the camera sent was handed to the handler or dropped. */
    bool eventsDelivered() const { return m_events.isIdle(); }

    /** The latest calls, oldest first. */
    QList<SimulatedCall> callLog() const;
    void clearCallLog();
    /** The camera's current value of a 32-bit property, or fallback when never written. */
    std::uint32_t propertyValue(std::uint32_t property, std::uint32_t fallback = 0) const;
    bool isSessionOpen() const;

    CameraCode::Error initialise() override;
    void terminate() override;
    CameraCode::Error cameraCount(int& count) override;
    CameraCode::Error openSession() override;
    void closeSession() override;
    CameraCode::Error propertyInfo(std::uint32_t property, std::uint32_t parameter, CameraCode::PropertyType& type,
                                   std::uint32_t& size) override;
    CameraCode::Error getUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t& value) override;
    CameraCode::Error getText(std::uint32_t property, std::uint32_t parameter, QByteArray& bytes) override;
    CameraCode::Error setUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t value) override;
    CameraCode::Error sendCommand(std::uint32_t command, std::uint32_t parameter) override;
    CameraCode::Error sendStatusCommand(std::uint32_t command, std::uint32_t parameter) override;
    CameraCode::Error setHostCapacity(std::uint32_t freeClusters, std::uint32_t bytesPerSector) override;
    void setEventHandler(const std::shared_ptr<CameraEventHandler>& handler) override;
    CameraCode::Error downloadLiveViewFrame(QByteArray& frame) override;
    CameraCode::Error itemInfo(CameraItem item, CameraItemInfo& info) override;
    CameraCode::Error downloadItem(CameraItem item, std::uint64_t size, char* buffer) override;
    CameraCode::Error downloadComplete(CameraItem item) override;
    void releaseItem(CameraItem item) override;

private:
    void log(const QString& text);
    bool textProperty(std::uint32_t property, QByteArray& bytes) const;
    std::optional<std::uint32_t> numericSerial() const;
    CameraCode::Error shoot();
    void makeFrames();

    mutable std::mutex m_mutex;
    std::condition_variable m_openGate;
    bool m_holdOpens = false;
    bool m_openWaiting = false;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    SimulatedCameraSetup m_setup;
    bool m_attached = true;
    bool m_session = false;
    std::map<std::uint32_t, std::uint32_t> m_properties;
    std::set<std::uint32_t> m_failingSets;
    int m_notReadyCount = 0;
    bool m_notReadySwitchesOff = false;
    int m_focusFailures = 0;
    QList<QByteArray> m_frames;
    int m_framesServed = 0;
    int m_photoNumber = 0;
    CameraItem m_nextItem = 1;
    std::map<CameraItem, QByteArray> m_items;
    QList<SimulatedCall> m_calls;
    CameraEventQueue m_events;
};
