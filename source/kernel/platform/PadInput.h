// Keyboard and controller input over SDL. SDL's events arrive on the window thread (OnEvent is
// registered as an event hook); they are kept here, under a lock, as the key state in DirectInput
// key numbering (the numbering Setting.ini stores) and as one state record per opened controller,
// which the pad object's poll copies on the game thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;

namespace Kernel::Platform {

// The family of a controller as SDL's controller database tells it, for controllers whose vendor and
// product ids alone do not say what they are (a licensed pad of another maker, say).
enum class PadFamily : std::uint8_t {
    Unknown = 0,
    Xbox,
    PlayStation, // PlayStation 3 and 4 pads
    DualSense,
    SwitchPro,
    JoyConLeft,
    JoyConRight,
};

struct PadDeviceInfo {
    std::int32_t instance = -1;          // SDL's id of the opened device, unique while it is attached
    std::array<std::uint8_t, 16> guid{}; // SDL's device GUID (the same for equal products)
    std::uint16_t vendor = 0, product = 0;
    bool gameController = false;         // SDL's controller database knows its layout
    PadFamily family = PadFamily::Unknown;
    int axes = 0, hats = 0, buttons = 0; // of the raw joystick
};

struct PadDeviceState {
    // Raw joystick: buttons 0-127 as bits, axes 0-7, and hat 0 as a point-of-view angle in
    // hundredths of a degree clockwise from up (0, 4500, ... 31500), 0xFFFFFFFF when centred.
    std::array<std::uint32_t, 4> buttons{};
    std::array<std::int16_t, 8> axes{};
    std::uint32_t pov = 0xFFFFFFFF;
    // Fixed layout: bit n is logical button n (0-3 d-pad up, down, left, right, 4 right face button,
    // 5 bottom, 6 top, 7 left, 8/9 shoulders, 12/13 stick clicks, 14 back, 15 start); axes left X,
    // left Y, right X, right Y (Y down positive), left and right trigger (0-32767).
    std::uint32_t controllerButtons = 0;
    std::array<std::int16_t, 6> controllerAxes{};
};

class PadInput {
public:
    // The event hook (window thread).
    static void OnEvent(const SDL_Event& event);

    // The 256-byte key state (bit 7 = down), indexed by DirectInput key code.
    static void CopyKeyState(std::uint8_t* out);
    static void ClearKeyState();
    // The DirectInput key code of an SDL scancode; 0 for keys without one.
    static std::uint8_t KeyCodeFromScancode(int scancode);

    // The family of one of SDL's controller types (an SDL_GameControllerType value).
    static PadFamily FamilyOfControllerType(int type);

    // Lists the attached controllers (at most `max`) and opens each, closing those that left.
    static std::vector<PadDeviceInfo> EnumerateDevices(std::size_t max);
    // The current state of an opened device; false when it is gone.
    static bool ReadDevice(std::int32_t instance, PadDeviceState& out);

    // Tests: a fixed device list instead of SDL's (empty list = no devices); their state comes from
    // the events the test feeds to OnEvent.
    static void UseTestDevices(const std::vector<PadDeviceInfo>& devices);
    static void UseSystemDevices();
};

} // namespace Kernel::Platform
