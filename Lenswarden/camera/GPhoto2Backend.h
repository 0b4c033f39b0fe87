/*
 * Declares a CameraBackend that holds one libgphoto2 context and one camera at a time, both as raw
 * pointers that are null at first. Callers use the public methods, which speak in numeric
 * properties, commands and CameraItem numbers, while the private helpers speak in the library's
 * configuration names and integer results. The mutex, the stop flag and the event queue are what
 * the callers' side and the poll thread have between them.
 */
#pragma once

#include "camera/CameraBackend.h"
#include "camera/CameraEventQueue.h"

#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

/* Declared here by name only, since the class holds just pointers to them; files that include this
   header need no library headers. */
struct _Camera;
struct _GPContext;

/**
 * An attached Canon camera through libgphoto2. Every library call is made under one lock;
 * a poll thread of its own waits for the camera's events (new pictures, a lost camera) and
 * hands them to the event queue. Live view is the library's preview capture, the shutter
 * its trigger capture.
 */
class GPhoto2Backend : public CameraBackend
{
public:
    GPhoto2Backend();
    ~GPhoto2Backend() override;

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
    /* The buffer is the caller's memory, and size is the only word the method gets on its length. */
    CameraCode::Error downloadItem(CameraItem item, std::uint64_t size, char* buffer) override;
    CameraCode::Error downloadComplete(CameraItem item) override;
    void releaseItem(CameraItem item) override;

private:
    bool firstCanon(QString& model, QString& port);
    CameraCode::Error textConfig(const QString& name, QByteArray& bytes);
    CameraCode::Error setChoice(std::uint32_t property, std::uint32_t code);
    CameraCode::Error setToggle(const char* name, int value);
    void closeLocked();
    CameraCode::Error checked(int result);
    void poll();

    /* Not recursive: code that holds it must not call a method that locks it again. */
    std::mutex m_mutex;
    _GPContext* m_context = nullptr;
    _Camera* m_camera = nullptr;
    QString m_model;
    std::uint32_t m_outputDevice = 0;
    std::uint32_t m_liveViewMode = 0;
    std::map<CameraItem, std::pair<QString, QString>> m_items;
    CameraItem m_nextItem = 1;
    /* Atomic, so one thread can set it while another reads it without taking m_mutex. */
    std::atomic<bool> m_stop{false};
    CameraEventQueue m_events;
    /* Must be joined before destruction, because destroying a joinable std::thread ends the
       program. */
    std::thread m_poller;
};
