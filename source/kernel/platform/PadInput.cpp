/*
 * Keeps the current state of keyboard and pads from SDL events, so that reading it needs no call
 * to SDL. OnEvent records changes, EnumerateDevices opens newly found devices and closes those
 * that left, and ReadDevice and CopyKeyState copy out what is stored. A pad has to be enumerated
 * before its events count or it can be read. The state lives in one store guarded by one mutex,
 * and devices are known by SDL's instance id, which stays the same while a device is connected.
 * UseTestDevices puts a given list in place of the system's devices.
 */
#include "kernel/platform/PadInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Kernel::Platform {

namespace PadInputLocal {

// SDL scancode -> DirectInput key code.
struct KeyPair {
    SDL_Scancode scancode;
    std::uint8_t code;
};
// No entry has code 0, so KeyCodeFromScancode can return 0 for a key that is not listed; new
// entries must keep to that.
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_SLEEP, 0xDF},
};

// SDL controller button -> logical button bit of the fixed layout.
std::uint32_t LayoutBit(int button) {
    // Buttons outside the layout give 0, which callers can set or clear without effect and so need
    // not check for. The bits 0x400 and 0x800 are not produced here; SDL reports the triggers as
    // axes, not as buttons.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 0x1;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 0x2;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 0x4;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 0x8;
    case SDL_CONTROLLER_BUTTON_B:
        return 0x10;
    case SDL_CONTROLLER_BUTTON_A:
        return 0x20;
    case SDL_CONTROLLER_BUTTON_Y:
        return 0x40;
    case SDL_CONTROLLER_BUTTON_X:
        return 0x80;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 0x100;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 0x200;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return 0x1000;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return 0x2000;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 0x4000;
    case SDL_CONTROLLER_BUTTON_START:
        return 0x8000;
    default:
        return 0;
    }
}

// SDL hat bits -> point-of-view angle.
std::uint32_t PovOf(std::uint8_t hat) {
    // Angles are hundredths of a degree clockwise from up, so right and down together give 13500.
    // Since 0 means up, a centred hat needs a value of its own, 0xFFFFFFFF.
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFFFFFF;
    }
}

struct Closer {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

// An opened device: its SDL handle (none for test devices) and the state its events leave.
struct OpenDevice {
    // A system device holds one of the two handles: controller when SDL knows it as a game
    // controller, joystick otherwise. The joystick inside a controller belongs to that controller
    // and must not be closed separately.
    std::unique_ptr<SDL_GameController, Closer> controller;
    std::unique_ptr<SDL_Joystick, Closer> joystick;
    PadDeviceState state;
    bool removed = false; // SDL reported its removal; the next scan closes it
};

struct Store {
    // Guards the fields below and is not recursive. KeyCodeFromScancode and FamilyOfControllerType
    // can be called while it is held because they do not take it.
    std::mutex mutex;
    // Indexed by key code: 0x80 while the key is down, 0 while it is up.
    std::array<std::uint8_t, 256> keys{};
    std::map<std::int32_t, OpenDevice> devices;
    // Unset means the system's devices are used; set but empty means there are no devices at all.
    std::optional<std::vector<PadDeviceInfo>> testDevices;
};

Store& TheStore() {
    static Store store;
    return store;
}

void SetBit(std::uint32_t* words, unsigned bit, bool on) {
    // Bit 37, for example, is bit 5 of the second word, mask 0x20. The caller keeps bit within the
    // array.
    const std::uint32_t mask = 1u << (bit % 32);
    if (on)
        words[bit / 32] |= mask;
    else
        words[bit / 32] &= ~mask;
}

// Reads the state a device already has when it is opened (events report changes only).
void SeedState(OpenDevice& device) {
    // Without this, a button held while the device is opened would read as up until it is released
    // and pressed again.
    PadDeviceState& s = device.state;
    if (SDL_GameController* c = device.controller.get()) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
                s.controllerButtons |= LayoutBit(b);
        for (int a = 0; a < 6; ++a)
            s.controllerAxes[a] = SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a));
    }
    SDL_Joystick* j = device.joystick.get();
    // A controller sends plain joystick events as well, so its raw buttons, axes and hat are
    // seeded too.
    if (!j && device.controller) j = SDL_GameControllerGetJoystick(device.controller.get());
    if (!j) return;
    // OnEvent applies the same limits, 128 buttons and 8 axes. A negative count, SDL's sign of an
    // error, skips the loop.
    for (int b = 0; b < std::min(SDL_JoystickNumButtons(j), 128); ++b)
        SetBit(s.buttons.data(), static_cast<unsigned>(b), SDL_JoystickGetButton(j, b) != 0);
    for (int a = 0; a < std::min(SDL_JoystickNumAxes(j), 8); ++a)
        s.axes[a] = SDL_JoystickGetAxis(j, a);
    // Only the first hat is kept, as in OnEvent; without one, pov stays as it was.
    if (SDL_JoystickNumHats(j) > 0) s.pov = PovOf(SDL_JoystickGetHat(j, 0));
}

} // namespace PadInputLocal

std::uint8_t PadInput::KeyCodeFromScancode(int scancode) {
    for (const PadInputLocal::KeyPair& pair : PadInputLocal::kKeyTable)
        if (pair.scancode == scancode) return pair.code;
    return 0;
}

void PadInput::OnEvent(const SDL_Event& event) {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    // Null for a device that EnumerateDevices has not opened, whose events are then ignored. The
    // pointer may be used only while the lock is held.
    auto device = [&](std::int32_t which) -> PadDeviceState* {
        auto it = store.devices.find(which);
        return it == store.devices.end() ? nullptr : &it->second.state;
    };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const std::uint8_t code = KeyCodeFromScancode(event.key.keysym.scancode))
            store.keys[code] = event.type == SDL_KEYDOWN ? 0x80 : 0x00;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (PadDeviceState* s = device(event.cbutton.which)) {
            const std::uint32_t bit = PadInputLocal::LayoutBit(event.cbutton.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                s->controllerButtons |= bit;
            else
                s->controllerButtons &= ~bit;
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (PadDeviceState* s = device(event.caxis.which); s && event.caxis.axis < 6)
            s->controllerAxes[event.caxis.axis] = event.caxis.value;
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (PadDeviceState* s = device(event.jbutton.which); s && event.jbutton.button < 128)
            PadInputLocal::SetBit(s->buttons.data(), event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        if (PadDeviceState* s = device(event.jaxis.which); s && event.jaxis.axis < 8)
            s->axes[event.jaxis.axis] = event.jaxis.value;
        break;
    case SDL_JOYHATMOTION:
        if (PadDeviceState* s = device(event.jhat.which); s && event.jhat.hat == 0)
            s->pov = PadInputLocal::PovOf(event.jhat.value);
        break;
    case SDL_JOYDEVICEREMOVED:
        // The device is gone; its handle is closed at the next scan.
        if (auto it = store.devices.find(event.jdevice.which); it != store.devices.end()) {
            // Cleared at once so that no button stays pressed; ReadDevice refuses the device from
            // now on.
            it->second.state = PadDeviceState();
            it->second.removed = true;
        }
        break;
    default:
        break;
    }
}

void PadInput::CopyKeyState(std::uint8_t* out) {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    // The caller's buffer must have room for 256 bytes.
    std::copy(store.keys.begin(), store.keys.end(), out);
}

void PadInput::ClearKeyState() {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    // A key still held reads as up until SDL sends another key-down for it, which may be an
    // auto-repeat.
    store.keys.fill(0);
}

PadFamily PadInput::FamilyOfControllerType(int type) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4: return PadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_PS5: return PadFamily::DualSense;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return PadFamily::SwitchPro;
#if SDL_VERSION_ATLEAST(2, 24, 0)
    // These two constants do not exist before SDL 2.24, hence the guard.
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT: return PadFamily::JoyConLeft;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT: return PadFamily::JoyConRight;
#endif
    default: return PadFamily::Unknown;
    }
}

// Returns at most max devices and makes the store match that list, so a device that is not
// returned can no longer be read. A newly plugged pad needs another call.
std::vector<PadDeviceInfo> PadInput::EnumerateDevices(std::size_t max) {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    std::vector<PadDeviceInfo> list;
    if (store.testDevices) {
        for (const PadDeviceInfo& info : *store.testDevices) {
            if (list.size() >= max) break;
            list.push_back(info);
            // The lookup adds an entry with fresh state for a new device and leaves a known one as
            // its events made it.
            store.devices[info.instance].removed = false;
        }
        for (auto it = store.devices.begin(); it != store.devices.end();)
            it = std::any_of(list.begin(), list.end(), [&](const auto& d) { return d.instance == it->first; })
                     ? std::next(it)
                     : store.devices.erase(it);
        return list;
    }
    std::map<std::int32_t, PadInputLocal::OpenDevice> still;
    const int count = SDL_WasInit(SDL_INIT_JOYSTICK) ? SDL_NumJoysticks() : 0;
    for (int i = 0; i < count && list.size() < max; ++i) {
        PadDeviceInfo info;
        info.instance = SDL_JoystickGetDeviceInstanceID(i);
        // A negative id means the index is no longer valid, as when a pad is pulled out during the
        // scan.
        if (info.instance < 0) continue;
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        std::copy(std::begin(guid.data), std::end(guid.data), info.guid.begin());
        info.vendor = SDL_JoystickGetDeviceVendor(i);
        info.product = SDL_JoystickGetDeviceProduct(i);
        info.gameController = SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(i);
        if (info.gameController) info.family = FamilyOfControllerType(SDL_GameControllerTypeForIndex(i));
        auto existing = store.devices.find(info.instance);
        PadInputLocal::OpenDevice device;
        // A device already open is moved over with its handle and state, so a scan does not lose
        // held buttons. One marked as removed is not reused.
        if (existing != store.devices.end() && (existing->second.controller || existing->second.joystick) &&
            !existing->second.removed) {
            device = std::move(existing->second);
        } else if (info.gameController) {
            device.controller.reset(SDL_GameControllerOpen(i));
            // A device that cannot be opened is left out of the list, and the next scan tries it
            // again.
            if (!device.controller) continue;
            PadInputLocal::SeedState(device);
        } else {
            device.joystick.reset(SDL_JoystickOpen(i));
            if (!device.joystick) continue;
            PadInputLocal::SeedState(device);
        }
        // The counts come from the raw joystick for both kinds of device; SDL's negative error
        // results become 0.
        SDL_Joystick* j =
            device.joystick ? device.joystick.get() : SDL_GameControllerGetJoystick(device.controller.get());
        info.axes = std::max(0, SDL_JoystickNumAxes(j));
        info.hats = std::max(0, SDL_JoystickNumHats(j));
        info.buttons = std::max(0, SDL_JoystickNumButtons(j));
        still.emplace(info.instance, std::move(device));
        list.push_back(info);
    }
    // Entries of kept devices were moved from and hold no handle any more, so only devices that
    // left or did not fit within max are closed.
    store.devices.swap(still); // handles of devices that left close here
    return list;
}

bool PadInput::ReadDevice(std::int32_t instance, PadDeviceState& out) {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.devices.find(instance);
    // On false, out is left as it was. A removed device is refused although its entry stays until
    // the next scan.
    if (it == store.devices.end() || it->second.removed) return false;
    out = it->second.state;
    return true;
}

void PadInput::UseTestDevices(const std::vector<PadDeviceInfo>& devices) {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    store.testDevices = devices;
    // Closes the handles that were open. The test devices get their entries at the next
    // EnumerateDevices; until then ReadDevice fails for them and their events are ignored.
    store.devices.clear();
    store.keys.fill(0);
}

void PadInput::UseSystemDevices() {
    PadInputLocal::Store& store = PadInputLocal::TheStore();
    std::lock_guard lock(store.mutex);
    store.testDevices.reset();
    // The test entries go as well; the next EnumerateDevices opens the system's devices and seeds
    // their state.
    store.devices.clear();
}

} // namespace Kernel::Platform
