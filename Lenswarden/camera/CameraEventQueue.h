#pragma once

#include "camera/CameraBackend.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

/**
 * Hands a backend's events to its handler on a thread of its own, in the order they were
 * queued. The backend's own calls only queue, so no call into a backend ever waits for a
 * handler, and a handler may call back into the backend.
 */
class CameraEventQueue
{
public:
    CameraEventQueue();
    ~CameraEventQueue();
    CameraEventQueue(const CameraEventQueue&) = delete;
    CameraEventQueue& operator=(const CameraEventQueue&) = delete;

    void setHandler(const std::shared_ptr<CameraEventHandler>& handler);

    void postState(std::uint32_t event, std::uint32_t parameter);
    void postProperty(std::uint32_t event, std::uint32_t property, std::uint32_t parameter);
    void postObject(std::uint32_t event, CameraItem item);

    /** Drops what is still queued (a closed session's events). */
    void clear();
    /** Every event posted so far was handed out or dropped. */
    bool isIdle() const;

private:
    enum class Kind { State, Property, Object };
    struct Entry
    {
        Kind kind;
        std::uint32_t event;
        std::uint32_t property;
        std::uint32_t parameter;
        CameraItem item;
    };

    void post(const Entry& entry);
    static void deliver(CameraEventHandler& handler, const Entry& entry);
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_entries;
    std::weak_ptr<CameraEventHandler> m_handler;
    bool m_stop = false;
    bool m_delivering = false;
    std::thread m_thread;
};
