#pragma once

#include <memory>
#include <thread>

class CameraAccess;
class CameraOwner;

/**
 * Looks for the camera and opens its session on a thread of its own, one attempt at a time,
 * so that a camera slow to answer never stalls the window or the tablet link: the camera
 * lock is held only before and after the backend opens its session, never while it does.
 * A success is reported to the owner with the camera's model and serial number.
 */
class CameraDetector
{
public:
    CameraDetector(std::shared_ptr<CameraAccess> camera, std::shared_ptr<CameraOwner> owner);
    /** An attempt still running is left to end on its own; it holds what it uses. */
    ~CameraDetector();
    CameraDetector(const CameraDetector&) = delete;
    CameraDetector& operator=(const CameraDetector&) = delete;

    /**
     * Starts one attempt: restart the backend, then open the first camera when the camera
     * object exists and is neither open nor opening. False when an attempt still runs.
     */
    bool detect();
    /** An attempt was asked for or runs. */
    bool isDetecting() const;

private:
    struct Shared;
    static void run(const std::shared_ptr<Shared>& shared);
    static void attempt(Shared& shared);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
