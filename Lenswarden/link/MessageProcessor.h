#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class CameraAccess;
class Clock;
class CLinkState;
class TabletConnection;
class TabletDisplay;

/**
 * Answers the messages of an authorised tablet other than Connect: its status report,
 * camera settings, live-view frames, shots, photo fetches and screenshots. Runs on the
 * tablet link's worker thread; camera calls go through the camera lock.
 */
class CMessageProcessor
{
public:
    /**
     * A screenshot announced with this many bytes or fewer is no picture: a tablet that failed to
     * take one may send nothing after it, so nothing is read and the framing skips what follows.
     */
    static constexpr qint64 kMinScreenshotBytes = 1024;
    /** Screenshots announced larger than this are skipped unread. */
    static constexpr qint64 kMaxScreenshotBytes = 32 * 1024 * 1024;

    CMessageProcessor(std::shared_ptr<CLinkState> state, std::shared_ptr<CameraAccess> camera,
                      std::shared_ptr<TabletDisplay> display, std::shared_ptr<Clock> clock = nullptr);

    void ProcessMessage(TabletConnection& connection, const nlohmann::ordered_json& message);
    /** Forgets the prefetched live-view frame (the tablet went away). */
    void reset();

private:
    void handleStatus(const nlohmann::ordered_json& message);
    void handleBattery(const nlohmann::ordered_json& message);
    void handleStorage(const nlohmann::ordered_json& message);
    void handleTabletText(const nlohmann::ordered_json& message);
    void handleSet(TabletConnection& connection, const nlohmann::ordered_json& message);
    void handleGetEvf(TabletConnection& connection, const nlohmann::ordered_json& message);
    void handleTakePhoto(TabletConnection& connection, const nlohmann::ordered_json& message);
    void handleGetPhoto(TabletConnection& connection);
    void handleScreen(TabletConnection& connection, const nlohmann::ordered_json& message);
    bool downloadFrame(QByteArray& frame);

    std::shared_ptr<CLinkState> m_state;
    std::shared_ptr<CameraAccess> m_camera;
    std::shared_ptr<TabletDisplay> m_display;
    std::shared_ptr<Clock> m_clock;
    QByteArray m_prefetch;
    qint64 m_prefetchStoredMs = 0;
};
