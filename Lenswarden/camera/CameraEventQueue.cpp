/*
 * Moves camera events from the thread that reports them to a thread that handles them. A post
 * appends an entry and wakes run(), which takes one entry at a time and delivers it with the mutex
 * released. That mutex guards the entries, the handler and both flags. The destructor stops the
 * thread after the delivery in progress; entries still queued are not delivered.
 */
#include "camera/CameraEventQueue.h"

#include "core/Log.h"

// The thread member is declared last, so the mutex, the queue and the flags exist before run()
// uses them.
CameraEventQueue::CameraEventQueue()
    : m_thread([this] { run(); })
{
}

CameraEventQueue::~CameraEventQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CameraEventQueue::setHandler(const std::shared_ptr<CameraEventHandler>& handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = handler;
}

void CameraEventQueue::postState(std::uint32_t event, std::uint32_t parameter)
{
    post({Kind::State, event, 0, parameter, 0});
}

void CameraEventQueue::postProperty(std::uint32_t event, std::uint32_t property, std::uint32_t parameter)
{
    post({Kind::Property, event, property, parameter, 0});
}

void CameraEventQueue::postObject(std::uint32_t event, CameraItem item)
{
    post({Kind::Object, event, 0, 0, item});
}

void CameraEventQueue::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

bool CameraEventQueue::isIdle() const
{
    std::lock_guard lock(m_mutex);
    // An entry leaves the queue before its handler runs; m_delivering covers the time when the
    // queue is empty but the last event is still being handled.
    return m_entries.empty() && !m_delivering;
}

void CameraEventQueue::post(const Entry& entry)
{
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    m_wake.notify_one();
}

void CameraEventQueue::deliver(CameraEventHandler& handler, const Entry& entry)
{
    // A handler that fails (a picture too large for the memory left) costs that event only.
    try {
        switch (entry.kind) {
        case Kind::State:
            handler.onStateEvent(entry.event, entry.parameter);
            break;
        case Kind::Property:
            handler.onPropertyEvent(entry.event, entry.property, entry.parameter);
            break;
        case Kind::Object:
            handler.onObjectEvent(entry.event, entry.item);
            break;
        }
    } catch (const std::exception& error) {
        DebugTrace(QStringLiteral("Camera event 0x%1 failed: ").arg(entry.event, 0, 16) +
                   QString::fromLocal8Bit(error.what()));
    }
}

void CameraEventQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_entries.empty(); });
        if (m_stop)
            return;
        const Entry entry = m_entries.front();
        m_entries.pop_front();
        // The strong reference keeps the handler alive through the call even if its owner lets go
        // meanwhile. Without a handler the event is dropped.
        const std::shared_ptr<CameraEventHandler> handler = m_handler.lock();
        m_delivering = true;
        lock.unlock();
        if (handler)
            deliver(*handler, entry);
        lock.lock();
        m_delivering = false;
    }
}
