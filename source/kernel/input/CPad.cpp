/*
 * Turns game controllers, other joysticks, the keyboard and the mouse into button words and stick
 * values, refreshed by each Poll. _EnumDevices lists the attached devices and ties pad records to
 * device indices. Poll then fills the records: _UpdateXInput handles controllers with a fixed
 * layout, _UpdateDirectInput reads the other devices through per-device button maps, and
 * _UpdateKeyboard fills the keyboard's own record. The key and mouse copies are shared by all CPad
 * objects, and _UpdateDirectInput has to run before _UpdateKeyboard because it refreshes them.
 */
#include "kernel/input/CPad.h"

#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/platform/OsWindow.h"

#include <algorithm>
#include <mutex>

namespace Kernel {

namespace CPadLocal {

// Indexed by key code; bit 0x80 of a byte means the key is down.
std::array<std::uint8_t, 256> s_keyState{};
CPad::MouseRecord s_mouse;

// The keys that always press buttons 0-23 besides the keyboard map (0 = none).
constexpr std::uint8_t kFixedKeys[24] = {0xC8, 0xD0, 0xCB, 0xCD, 0x1C, 0x0E, 0x39, 0x1D, 0x47, 0x49, 0, 0,
                                         0,    0,    0x4A, 0x4E, 0,    0,    0,    0,    0,    0,    0, 0};
constexpr std::uint8_t kLeftAlt = 0x38, kRightAlt = 0xB8, kReturn = 0x1C;

// Exchanges button bits 4 and 5, and bits 6 and 7, when the setting is on: 0x50 becomes 0xA0. Pad
// records pass through here, the keyboard record does not.
std::uint32_t SwapAB(std::uint32_t bits) {
    if (!Settings::ExchangeAB) return bits;
    auto swap = [&](std::uint32_t a, std::uint32_t b) {
        // Both bits are read before either is cleared, otherwise the second would be lost.
        const bool hasA = bits & a, hasB = bits & b;
        bits &= ~(a | b);
        if (hasA) bits |= b;
        if (hasB) bits |= a;
    };
    swap(0x10, 0x20);
    swap(0x40, 0x80);
    return bits;
}

// Stick direction bits from the four stick values into bits first.. first+3 (up, down, left, right).
std::uint32_t StickBits(std::int16_t x, std::int16_t y, int first) {
    // Negative y is up and negative x is left. Each axis sets at most one bit: with first = 16, x
    // = 13000 and y = -20000 give bits 19 and 16, that is 0x90000.
    std::uint32_t bits = 0;
    if (y < -0x3000)
        bits |= 1u << first;
    else if (y >= 0x3000)
        bits |= 1u << (first + 1);
    if (x < -0x3000)
        bits |= 1u << (first + 2);
    else if (x >= 0x3000)
        bits |= 1u << (first + 3);
    return bits;
}

// Values outside the zone pass unscaled, so the output jumps at the edge: with zone 7849, 7848
// gives 0 and 7849 stays 7849.
std::int16_t DeadZone(std::int16_t v, int zone) {
    return (v > -zone && v < zone) ? 0 : v;
}

void Disconnect(CPadButton& button) {
    // The lock spans both calls, so a thread that takes the same lock cannot find the button
    // disconnected with its old state still in place.
    ScopedLock lock(button);
    button.SetConnected(false);
    button.SetState(0, nullptr);
}

} // namespace CPadLocal

// The pointer stays valid for the whole program, but the bytes behind it change with each Poll
// that reads input.
const std::uint8_t* CPad::KeyState() {
    return CPadLocal::s_keyState.data();
}
const CPad::MouseRecord& CPad::Mouse() {
    return CPadLocal::s_mouse;
}

CPad::CPad() {
    // The keyboard and controller events reach the input store from the window thread; the store
    // outlives every pad object, so its hook is registered once.
    static std::once_flag hook;
    std::call_once(hook, [] { Platform::AddEventHook(&Platform::PadInput::OnEvent); });
    _EnumDevices();
    CPadLocal::s_keyState.fill(0);
}

CPad::~CPad() = default;

void CPad::_GetAxisRange(AxisRange& range, bool present) {
    // The reset comes first so that nothing from an earlier device survives. Centre, limits and
    // scale are left for _EnumDevices to fill in.
    range = AxisRange();
    if (!present) return; // a missing axis (or one without a range) is absent, never fatal
    // SDL reports every axis as -32768..32767; it is read shifted to 0..65535.
    range.minimum = 0;
    range.maximum = 65535;
    range.absent = false;
}

void CPad::_EnumDevices() {
    // The old identities and slots are saved before the records are wiped; the slot search below
    // needs them to recognise a controller that stayed.
    for (int i = 0; i < m_deviceCount; ++i) {
        m_previous[i] = {m_devices[i].instance, m_devices[i].guid, m_devices[i].userIndex};
        m_devices[i] = DeviceRecord();
    }
    m_previousCount = m_deviceCount;
    m_deviceCount = 0;

    const auto list = Platform::PadInput::EnumerateDevices(kMaxDevices);
    for (const Platform::PadDeviceInfo& info : list) {
        DeviceRecord& d = m_devices[m_deviceCount];
        d.instance = info.instance;
        d.guid = info.guid;
        // Vendor in the low half, product in the high half: 0x1234 and 0x5678 give 0x56781234.
        d.productWord = info.vendor | static_cast<std::uint32_t>(info.product) << 16;
        d.family = info.family;
        d.controllerLayout = info.gameController;
        d.userIndex = -1;
        if (info.gameController) {
            // A controller keeps its slot while it stays attached; a new one takes the lowest slot
            // that neither the last scan nor this one uses.
            for (int p = 0; p < m_previousCount; ++p) {
                if (m_previous[p].instance == d.instance && m_previous[p].guid == d.guid &&
                    m_previous[p].userIndex >= 0) {
                    d.userIndex = m_previous[p].userIndex;
                    break;
                }
            }
            // Slots of the last scan stay reserved even if their controller has gone, so a
            // controller swapped in for the one in slot 0 gets another slot. If all four are
            // taken, userIndex stays -1 and the pad reports no input.
            for (int slot = 0; slot < 4 && d.userIndex < 0; ++slot) {
                bool taken = false;
                for (int p = 0; p < m_previousCount; ++p)
                    taken = taken || m_previous[p].userIndex == slot;
                for (int k = 0; k < m_deviceCount; ++k)
                    taken = taken || m_devices[k].userIndex == slot;
                if (!taken) d.userIndex = slot;
            }
        } else {
            for (int a = 0; a < 8; ++a) {
                _GetAxisRange(d.axes[a], a < info.axes);
                AxisRange& r = d.axes[a];
                if (r.absent) continue;
                // For the range 0..65535 the span is 65536, which gives low 9830, high 55705 and
                // scale 1/256.
                const std::uint32_t span = static_cast<std::uint32_t>(r.maximum - r.minimum + 1);
                if (a < 6) {
                    r.centre = (r.minimum + r.maximum) / 2;
                    r.low =
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(r.minimum) + span * 15 / 100);
                } else {
                    // With low at 0 no reading can fall below it, so axes 6 and 7 press a button
                    // only at their high end.
                    r.centre = 0;
                    r.low = 0;
                }
                r.high = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.minimum) + span * 85 / 100);
                r.scale = 256.0f / static_cast<float>(span);
            }
        }
        // Counted only now, so that the slot search above compares the device with earlier ones
        // and not with itself.
        ++m_deviceCount;
    }

    bool used[kMaxDevices] = {};
    // Ties a record to device j and marks the device used. The map is loaded by device index, the
    // same number _UpdateDirectInput uses to pick a row of ButtonMaps.
    auto bind = [&](PadRecord& r, int j) {
        used[j] = true;
        for (auto& s : r.sticks)
            s = 0;
        r.deviceIndex = j;
        r.instance = m_devices[j].instance;
        r.guid = m_devices[j].guid;
        r.productWord = m_devices[j].productWord;
        r.family = m_devices[j].family;
        LoadDefaultPadMap(j, m_devices[j].productWord);
    };
    // Lowest device index that no record has claimed in this scan, or -1.
    auto firstFree = [&] {
        for (int j = 0; j < m_deviceCount; ++j)
            if (!used[j]) return j;
        return -1;
    };
    // The same controller keeps its record; a record whose controller left waits for one of the
    // same product.
    for (PadRecord& r : m_pads) {
        if (r.deviceIndex < 0) continue;
        int match = -1;
        bool sameProduct = false;
        for (int j = 0; j < m_deviceCount; ++j) {
            if (m_devices[j].guid != r.guid) continue;
            sameProduct = true;
            if (m_devices[j].instance == r.instance && match < 0) match = j;
        }
        if (match >= 0)
            bind(r, match);
        else
            r.deviceIndex = sameProduct ? -2 : -1;
    }
    for (PadRecord& r : m_pads) {
        if (r.deviceIndex != -2) continue;
        const int j = firstFree();
        if (j >= 0)
            bind(r, j);
        else
            r.deviceIndex = -1;
    }
    // When the number of devices has dropped, records without a device stay unbound instead of
    // taking over another one. A nonzero productWord tells that a record was bound before, since
    // unbinding leaves it in place.
    if (m_deviceCount >= m_previousCount) {
        // Records that were bound before come first, then the never-bound ones.
        for (PadRecord& r : m_pads) {
            if (r.deviceIndex >= 0 || r.productWord == 0) continue;
            if (const int j = firstFree(); j >= 0) bind(r, j);
        }
        for (PadRecord& r : m_pads) {
            if (r.deviceIndex >= 0) continue;
            if (const int j = firstFree(); j >= 0) bind(r, j);
        }
    }
}

void CPad::Poll() {
    // The exchange takes and clears the request in one step, so a request raised during the scan
    // is kept for the next Poll. The rescan also happens while the window is inactive.
    if (PadRescanRequest.exchange(false)) _EnumDevices();
    if (g_WindowState.load() != 15) {
        // An inactive window reads no input: every record reads 0 until it is active again.
        for (PadRecord& r : m_pads)
            CPadLocal::Disconnect(r.button);
        CPadLocal::Disconnect(m_keyboard.button);
        return;
    }
    _UpdateXInput();
    _UpdateDirectInput();
    _UpdateKeyboard();
}

void CPad::_UpdateXInput() {
    for (PadRecord& r : m_pads) {
        const int d = r.deviceIndex;
        if (d < 0 || d >= m_deviceCount || !m_devices[d].controllerLayout || m_devices[d].userIndex < 0)
            continue;
        Platform::PadDeviceState s;
        // A failed read leaves the record with its last buttons and sticks.
        if (!Platform::PadInput::ReadDevice(static_cast<std::int32_t>(m_devices[d].instance), s)) continue;
        // The mask clears bits 10 and 11, which the triggers set below, and everything from bit 16
        // up, where the stick directions go.
        std::uint32_t bits = s.controllerButtons & 0xF3FF;
        // Triggers as 0-255 values pressed above 30.
        if (s.controllerAxes[4] * 255 / 32767 > 30) bits |= 0x400;
        if (s.controllerAxes[5] * 255 / 32767 > 30) bits |= 0x800;
        r.sticks[0] = CPadLocal::DeadZone(s.controllerAxes[0], 7849);
        r.sticks[1] = CPadLocal::DeadZone(s.controllerAxes[1], 7849);
        r.sticks[2] = CPadLocal::DeadZone(s.controllerAxes[2], 8689);
        r.sticks[3] = CPadLocal::DeadZone(s.controllerAxes[3], 8689);
        // The direction threshold of 0x3000 (12288) lies above both dead zones, so zeroing small
        // values never removes a direction bit.
        bits |= CPadLocal::StickBits(r.sticks[0], r.sticks[1], 16) | CPadLocal::StickBits(r.sticks[2], r.sticks[3], 20);
        bits = CPadLocal::SwapAB(bits);
        r.button.SetConnected(true);
        r.button.SetState(bits, r.sticks);
    }
}

void CPad::_ReadDevices() {
    for (int j = 0; j < m_deviceCount; ++j) {
        DeviceState& ds = m_states[j];
        // Fixed-layout controllers stay marked empty, which keeps button maps from reading them.
        ds.empty = true;
        if (m_devices[j].controllerLayout) continue;
        ds.empty =
            !Platform::PadInput::ReadDevice(static_cast<std::int32_t>(m_devices[j].instance), ds.state);
    }
    Platform::PadInput::CopyKeyState(CPadLocal::s_keyState.data());
    CPadLocal::s_mouse.x = g_Mouse.x.load();
    CPadLocal::s_mouse.y = g_Mouse.y.load();
    // Reading the wheel also resets it, so one movement counts in a single Poll. The mouse buttons
    // are stored as 0x80 to match the key bytes.
    CPadLocal::s_mouse.wheel = g_Mouse.wheel.exchange(0);
    CPadLocal::s_mouse.left = g_Mouse.left.load() ? 0x80 : 0;
    CPadLocal::s_mouse.right = g_Mouse.right.load() ? 0x80 : 0;
    CPadLocal::s_mouse.middle = g_Mouse.middle.load() ? 0x80 : 0;
}

void CPad::_UpdateDirectInput() {
    _ReadDevices();
    // Alt+Enter switches the screen mode; it must not also press Enter's button.
    if ((CPadLocal::s_keyState[CPadLocal::kLeftAlt] & 0x80) || (CPadLocal::s_keyState[CPadLocal::kRightAlt] & 0x80)) CPadLocal::s_keyState[CPadLocal::kReturn] = 0;

    for (PadRecord& r : m_pads) {
        const int d = r.deviceIndex;
        if (d < 0) {
            CPadLocal::Disconnect(r.button);
            continue;
        }
        if (d < m_deviceCount && m_devices[d].controllerLayout) {
            if (m_devices[d].userIndex < 0) {
                // A fixed-layout controller without a free slot: connected, nothing pressed.
                r.button.SetConnected(true);
                r.button.SetState(0, nullptr);
            }
            // A controller that has a slot was already filled in by _UpdateXInput and must not be
            // overwritten here.
            continue;
        }
        std::uint32_t bits = 0;
        std::int16_t analog[4] = {};
        // The row at KeyboardMapIndex belongs to the keyboard; a device with that index or a
        // higher one is connected but presses nothing.
        if (d < KeyboardMapIndex) {
            const ButtonMapEntry* map = ButtonMaps[d];
            auto stateOf = [&](std::int32_t code) -> const DeviceState* {
                // A map code holds the device in its upper 16 bits, the element in bits 8-15 and
                // the direction in bits 0-7, so a map may name a device other than d. Code
                // 0x00018101 is device 1, element 129 (axis 1), direction 1: pressed below the low
                // limit. The unsigned shift turns a negative code into a large index, which the
                // range check rejects.
                const std::uint32_t device = static_cast<std::uint32_t>(code) >> 16;
                if (device >= static_cast<std::uint32_t>(m_deviceCount) || m_states[device].empty)
                    return nullptr;
                return &m_states[device];
            };
            auto raw = [](const DeviceState& s, int axis) {
                // Shifts -32768..32767 to 0..65535, the scale on which the axis limits were
                // computed.
                return static_cast<std::uint32_t>(static_cast<std::int32_t>(s.state.axes[axis]) + 32768);
            };
            for (int n = 0; n < 24; ++n) {
                if (map[n].kind != 3) continue;
                const DeviceState* s = stateOf(map[n].code);
                if (!s) continue;
                const std::uint32_t device = static_cast<std::uint32_t>(map[n].code) >> 16;
                const int element = (map[n].code >> 8) & 0xFF;
                const int direction = map[n].code & 0xFF;
                bool pressed = false;
                if (element >= 128 && element <= 135) {
                    const AxisRange& range = m_devices[device].axes[element - 128];
                    if (!range.absent) {
                        const auto v = static_cast<std::int64_t>(raw(*s, element - 128));
                        pressed = (direction == 1 && v < range.low) || (direction == 2 && v > range.high);
                    }
                } else if (element == 136) {
                    const std::uint32_t pov = s->state.pov;
                    // 0xFFFF in the low half means the hat is centred. Angles are in hundredths of
                    // a degree, and each direction also accepts its two diagonals, so 4500 presses
                    // both direction 6 and direction 9.
                    if ((pov & 0xFFFF) != 0xFFFF) {
                        auto is = [pov](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                            return pov == a || pov == b || pov == c;
                        };
                        pressed = (direction == 6 && is(0, 4500, 31500)) ||
                                  (direction == 7 && is(13500, 18000, 22500)) ||
                                  (direction == 8 && is(22500, 27000, 31500)) ||
                                  (direction == 9 && is(4500, 9000, 13500));
                    }
                } else if (element < 128) {
                    // Buttons are packed 32 to a word: element 37 is bit 5 of word 1.
                    pressed = direction == 0 && (s->state.buttons[element / 32] & (1u << (element % 32)));
                }
                if (pressed) bits |= 1u << n;
            }
            for (int k = 0; k < 4; ++k) {
                // Entries 24-27 name the axes for the four stick values; an entry without a usable
                // axis leaves its value at 0.
                const ButtonMapEntry& e = map[24 + k];
                const DeviceState* s = e.kind == 3 ? stateOf(e.code) : nullptr;
                const int element = (e.code >> 8) & 0xFF;
                if (!s || element < 128 || element > 135) continue;
                const AxisRange& range =
                    m_devices[static_cast<std::uint32_t>(e.code) >> 16].axes[element - 128];
                if (range.absent) continue;
                const auto scaled =
                    static_cast<std::int32_t>(static_cast<float>(raw(*s, element - 128)) * range.scale);
                // Goes through 256 steps around 128: raw 0 gives -32768, 32768 gives 0 and 65535
                // gives 32512. The dead zone below includes its limits, unlike DeadZone.
                analog[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>((scaled - 128) << 8));
                if (analog[k] >= -0x2000 && analog[k] <= 0x2000) analog[k] = 0;
            }
            const std::uint32_t stickBits =
                CPadLocal::StickBits(analog[0], analog[1], 16) | CPadLocal::StickBits(analog[2], analog[3], 20);
            // A direction comes from the stick only where the map leaves that button unassigned;
            // an assigned one is decided by its map entry alone.
            for (int n = 16; n < 24; ++n)
                if (map[n].kind == 0) bits |= stickBits & (1u << n);
        }
        std::copy(analog, analog + 4, r.sticks);
        bits = CPadLocal::SwapAB(bits);
        r.button.SetConnected(true);
        r.button.SetState(bits, r.sticks);
    }
}

void CPad::_UpdateKeyboard() {
    const ButtonMapEntry* map = ButtonMaps[KeyboardMapIndex];
    std::uint32_t bits = 0;
    for (int n = 0; n < 24; ++n) {
        // Entry 0 is tested first because it means no key, not key code 0. Button 4, for example,
        // is pressed by 0x1C or by the key in its map entry.
        const bool fixed = CPadLocal::kFixedKeys[n] && (CPadLocal::s_keyState[CPadLocal::kFixedKeys[n]] & 0x80);
        const bool mapped = CPadLocal::s_keyState[map[n].code & 0xFF] & 0x80;
        if (fixed || mapped) bits |= 1u << n;
    }
    // One mouse action counts at a time, in the order left, right, wheel; they give the same bits
    // as buttons 4, 5, 0 and 1.
    if (bits == 0) {
        // The mouse stands in only while no key is down.
        if (CPadLocal::s_mouse.left & 0x80)
            bits = 0x10;
        else if (CPadLocal::s_mouse.right & 0x80)
            bits = 0x20;
        else if (CPadLocal::s_mouse.wheel > 0)
            bits = 0x1;
        else if (CPadLocal::s_mouse.wheel < 0)
            bits = 0x2;
    }
    // The keyboard counts as connected whenever the window is active, and it has no stick values
    // to pass.
    m_keyboard.button.SetConnected(true);
    m_keyboard.button.SetState(bits, nullptr);
}

} // namespace Kernel
