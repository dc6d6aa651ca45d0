// Kernel::CPad: the kernel's input object. Once per frame it reads the controllers, the keyboard
// and the mouse buttons and wheel into five input records: four pad records, each bound to at most
// one controller, and the keyboard record. Controllers that SDL's controller database knows are
// read with their fixed layout; others as joysticks through the button maps of Setting.ini.
#pragma once

#include "kernel/input/CPadButton.h"
#include "kernel/platform/PadInput.h"

#include <array>
#include <cstdint>

namespace Kernel {

class CPad {
public:
    static constexpr int kPads = 4;
    static constexpr int kMaxDevices = 16;

    struct AxisRange {
        std::int32_t minimum = 0, maximum = 0, centre = 0, low = 0, high = 0;
        float scale = 0.0f;
        bool absent = true;
    };
    // One attached controller of the last scan.
    struct DeviceRecord {
        std::int64_t instance = -1;          // stays the same while the controller stays attached
        std::array<std::uint8_t, 16> guid{}; // the product's identity
        std::uint32_t productWord = 0;       // vendor id | product id << 16
        Platform::PadFamily family = Platform::PadFamily::Unknown;
        bool controllerLayout = false;       // read with the fixed layout
        std::array<AxisRange, 8> axes{};     // X, Y, Z, Rx, Ry, Rz, slider 0, slider 1
        int userIndex = -1;                  // 0-3 for a fixed-layout controller that got a slot
    };
    // A pad record: its button words and its binding to a device.
    struct PadRecord {
        CPadButton button;
        std::int16_t sticks[4] = {}; // left X, left Y, right X, right Y; Y grows downwards
        std::int64_t instance = -1;
        std::array<std::uint8_t, 16> guid{};
        std::uint32_t productWord = 0;
        Platform::PadFamily family = Platform::PadFamily::Unknown;
        int deviceIndex = -1; // -1 unbound; -2 only inside a scan
    };
    struct MouseRecord {
        std::int32_t x = 0, y = 0, wheel = 0;
        std::uint8_t left = 0, right = 0, middle = 0; // 0x80 = down
    };

    CPad();
    virtual ~CPad();
    CPad(const CPad&) = delete;
    CPad& operator=(const CPad&) = delete;

    // The per-frame poll of every input.
    void Poll();
    void Update() { Poll(); }

    CPadButton& Pad(int i) { return m_pads[i].button; }
    CPadButton& Keyboard() { return m_keyboard.button; }
    const PadRecord& Record(int i) const { return m_pads[i]; }
    int DeviceIndex(int i) const { return m_pads[i].deviceIndex; }
    std::uint32_t ProductWord(int i) const { return m_pads[i].productWord; }
    Platform::PadFamily Family(int i) const { return m_pads[i].family; }
    int DeviceCount() const { return m_deviceCount; }
    const DeviceRecord& Device(int i) const { return m_devices[i]; }

    // The process-wide key state (bit 7 of a byte = that DirectInput key is down) and mouse state
    // of the last full poll; the key configuration reads the key state directly.
    static const std::uint8_t* KeyState();
    static const MouseRecord& Mouse();

    // One scan of the attached controllers and the binding of the pad records.
    void _EnumDevices();

private:
    void _UpdateXInput();
    void _ReadDevices();
    void _UpdateDirectInput();
    void _UpdateKeyboard();
    static void _GetAxisRange(AxisRange& range, bool present);

    struct PreviousDevice {
        std::int64_t instance = -1;
        std::array<std::uint8_t, 16> guid{};
        int userIndex = -1;
    };

    struct DeviceState {
        bool empty = true; // nothing was read from the device in this poll
        Platform::PadDeviceState state;
    };

    int m_deviceCount = 0;
    std::array<DeviceState, kMaxDevices> m_states{};
    std::array<DeviceRecord, kMaxDevices> m_devices{};
    int m_previousCount = 0;
    std::array<PreviousDevice, kMaxDevices> m_previous{};
    std::array<PadRecord, kPads> m_pads;
    PadRecord m_keyboard;
};

} // namespace Kernel
