#pragma once

#include <cstdint>

/**
 * The numbers the camera code speaks: property, command and event ids and error codes,
 * as the camera layer passes them between CCanonCamera and a CameraBackend.
 */
namespace CameraCode {

using Error = std::uint32_t;

enum ErrorCode : Error {
    Ok = 0x0000,
    InternalError = 0x0002,
    NotSupported = 0x0007,
    DeviceNotFound = 0x0080,
    DeviceBusy = 0x0081,
    CommunicationError = 0x00C0,
    FocusFailed = 0x8D01,
    LiveViewNotReady = 0xA102,
};

enum Property : std::uint32_t {
    ProductName = 0x0002,
    SaveTo = 0x000B,
    SerialNumber = 0x0015,
    WhiteBalance = 0x0106,
    IsoSpeed = 0x0402,
    Aperture = 0x0405,
    ShutterSpeed = 0x0406,
    Artist = 0x0418,
    LiveViewWhiteBalance = 0x0502,
    LiveViewOutputDevice = 0x0500,
    LiveViewMode = 0x0501,
    LiveViewSwitchReset = 0x0504,
    LiveViewWatched = 0x0510,
    HostTuning = 0x01000000,
};

/** Parameter of the HostTuning property and the value written to it. */
constexpr std::uint32_t HostTuningParameter = 0x22E1;
constexpr std::uint32_t HostTuningValue = 0x0C53;

/** SaveTo value: every new picture is handed to the computer. */
constexpr std::uint32_t SaveToHost = 2;
/** Bit of LiveViewOutputDevice that sends live view to the computer. */
constexpr std::uint32_t OutputToHost = 2;

enum class PropertyType : std::uint32_t {
    Unknown = 0xFFFFFFFF,
    Text = 2,
    UInt32 = 9,
};

enum Command : std::uint32_t {
    TakePicture = 0x0000,
    ExtendShutDownTimer = 0x0001,
    PressShutterButton = 0x0004,
    EndLiveViewSession = 0x0102,
    RemoteMode = 0x010F,
};

enum ShutterButton : std::uint32_t {
    ButtonReleased = 0,
    ButtonHalfway = 1,
    ButtonCompletely = 3,
};

enum StatusCommand : std::uint32_t {
    UiUnlock = 1,
};

enum Event : std::uint32_t {
    PropertyChanged = 0x0101,
    ObjectTransferRequest = 0x0208,
    StateShutDown = 0x0301,
    StateWillSoonShutDown = 0x0303,
};

/** Shutter speed code of "bulb" and of 1/125 s, which replaces it when a session closes. */
constexpr std::uint32_t TvBulb = 0x0C;
constexpr std::uint32_t Tv1_125 = 0x70;

} // namespace CameraCode
