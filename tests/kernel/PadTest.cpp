// Recorded SDL events in, button words out: auto-repeat, the Alt rule, mouse fallbacks, inactive
// windows, the fixed controller layout, joystick maps, rebinding and bindings across rescans.
#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/input/CPad.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace PadTestLocal {

using Kernel::CPad;
using Kernel::CPadButton;
using Kernel::Platform::PadDeviceInfo;
using Kernel::Platform::PadInput;

// Hands the event straight to the input state, bypassing SDL's queue. Nothing shows in the button
// words until the next Poll().
void Feed(const SDL_Event& e) {
    PadInput::OnEvent(e);
}

// Only the scancode is filled in, since the button state follows the physical key and not the
// character it types.
void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Feed(e);
}
// The which value in these helpers is the instance number given to Device(), not a position in the
// device list.
void ControllerButton(int which, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    Feed(e);
}
// Stick values span -32768 to 32767, while triggers run from 0 to 32767.
void ControllerAxis(int which, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    Feed(e);
}
void JoyButton(int which, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = which;
    e.jbutton.button = static_cast<Uint8>(button);
    Feed(e);
}
void JoyAxis(int which, int axis, int value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = which;
    e.jaxis.axis = static_cast<Uint8>(axis);
    e.jaxis.value = static_cast<Sint16>(value);
    Feed(e);
}
// A hat event carries the complete hat state, so each call replaces the previous direction and
// SDL_HAT_CENTERED releases everything.
void JoyHat(int which, Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = which;
    e.jhat.value = value;
    Feed(e);
}
// Sends the removal only. The device list stays as it was, which lets a test look at the time
// between unplugging and the next rescan.
void JoyRemoved(int which) {
    SDL_Event e{};
    e.type = SDL_JOYDEVICEREMOVED;
    e.jdevice.which = which;
    Feed(e);
}

// Describes a made-up device. Two calls with the same product number give devices of the same
// model that differ only in their instance, which the rescan test relies on.
PadDeviceInfo Device(int instance, bool controller, std::uint8_t product = 1) {
    PadDeviceInfo d;
    d.instance = instance;
    d.guid[0] = product;
    d.vendor = 0x1234;
    d.product = product;
    d.gameController = controller;
    // Four axes means a map entry for a slider finds no source on such a device.
    d.axes = 4;
    d.hats = 1;
    d.buttons = 12;
    return d;
}

struct Words {
    std::uint32_t hold, repeat, trigger, release;
};
// Takes all four words after one Poll(), so they describe the same moment.
Words Read(CPadButton& b) {
    return {b.GetState(CPadButton::Hold), b.GetState(CPadButton::Repeat), b.GetState(CPadButton::Trigger),
            b.GetState(CPadButton::Release)};
}

// Fixture owning the CPad under test. Input state, window state, maps and settings are globals
// shared by the whole program, so Start() puts them into a known state before it builds a new
// CPad.
class Pads : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    // The pad goes first, while the devices it was built on are still in place. The globals are
    // then put back for whatever test runs next.
    void TearDown() override {
        pad.reset();
        PadInput::UseSystemDevices();
        Kernel::Settings::ExchangeAB = 0;
    }
    // May be called again in the middle of a test. The table-driven tests use it between cases and
    // rely on it to forget keys that are still down, since they send no key-up events.
    void Start(const std::vector<PadDeviceInfo>& devices) {
        pad.reset();
        PadInput::UseTestDevices(devices);
        // 15 is the state in which input is read. The inactive-window test switches to 7 and back.
        Kernel::g_WindowState = 15;
        Kernel::g_Mouse.left = Kernel::g_Mouse.right = Kernel::g_Mouse.middle = 0;
        Kernel::g_Mouse.wheel = 0;
        Kernel::PadRescanRequest = false;
        Kernel::Settings::ExchangeAB = 0;
        Kernel::ResetPadMaps();
        // Built last because the constructor already scans the devices: the tests read
        // DeviceIndex() right after Start(), without a Poll(). It therefore needs the new list and
        // the reset maps in place.
        pad = std::make_unique<CPad>();
    }
    CPadButton& Keyboard() { return pad->Keyboard(); }
    std::unique_ptr<CPad> pad;
};

TEST(PadFamilies, SdlControllerTypesGiveTheirFamily) {
    using Kernel::Platform::PadFamily;
    // Each single Joy-Con has a family of its own, but the pair gives Unknown, as do the virtual
    // and Stadia types.
    const std::pair<int, PadFamily> cases[] = {
        {SDL_CONTROLLER_TYPE_UNKNOWN, PadFamily::Unknown},
        {SDL_CONTROLLER_TYPE_XBOX360, PadFamily::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, PadFamily::Xbox},
        {SDL_CONTROLLER_TYPE_PS3, PadFamily::PlayStation},
        {SDL_CONTROLLER_TYPE_PS4, PadFamily::PlayStation},
        {SDL_CONTROLLER_TYPE_PS5, PadFamily::DualSense},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadFamily::SwitchPro},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, PadFamily::JoyConLeft},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT, PadFamily::JoyConRight},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, PadFamily::Unknown},
        {SDL_CONTROLLER_TYPE_VIRTUAL, PadFamily::Unknown},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, PadFamily::Unknown},
    };
    for (const auto& [type, family] : cases)
        EXPECT_EQ(Kernel::Platform::PadInput::FamilyOfControllerType(type), family) << "SDL type " << type;
}

TEST_F(Pads, HeldKeyRepeatsAfter20PollsThenEvery4) {
    Key(SDL_SCANCODE_UP, true);
    std::vector<int> repeats;
    // Polls 0 to 32 are just enough to see the first press, the first repeat at 20 and the
    // following ones up to 32.
    for (int poll = 0; poll < 33; ++poll) {
        pad->Poll();
        const Words w = Read(Keyboard());
        EXPECT_EQ(w.hold, poll >= 22 ? 0x9u : 0x1u) << poll;
        // Trigger marks only the poll in which a key goes down: 0x1 for up at poll 0 and 0x8 for
        // right at poll 22, while hold keeps both.
        EXPECT_EQ(w.trigger, poll == 0 ? 0x1u : poll == 22 ? 0x8u : 0u) << poll;
        if (w.repeat) repeats.push_back(poll);
        // Fed after this turn's Poll(), so the key is first seen at poll 22.
        if (poll == 21) Key(SDL_SCANCODE_RIGHT, true); // joins the running direction group
        if (poll == 22) {
            EXPECT_EQ(w.repeat, 0x8u); // only the new key; the group's timer runs on
        }
    }
    // Poll 22 is the added key's own first report. The next repeat still comes at 24, four polls
    // after 20, and not 20 polls after the new key.
    EXPECT_EQ(repeats, (std::vector<int>{0, 20, 22, 24, 28, 32}));
    Key(SDL_SCANCODE_UP, false);
    Key(SDL_SCANCODE_RIGHT, false);
    pad->Poll();
    // Both keys went up between two polls, so their bits arrive together as 0x1 | 0x8. Release
    // lasts one poll, like trigger.
    EXPECT_EQ(Read(Keyboard()).release, 0x9u);
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).release, 0u);
}

TEST_F(Pads, EnterAndTheMappedKeyPressDecideButAltEnterDoesNot) {
    // The cases separate the two ways to press 0x10: Alt suppresses it when it comes from Enter,
    // but not when it comes from the mapped E key.
    struct Case {
        std::vector<SDL_Scancode> keys;
        std::uint32_t hold;
    } cases[] = {
        {{SDL_SCANCODE_RETURN}, 0x10},
        {{SDL_SCANCODE_E}, 0x10}, // the default keyboard map
        {{SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN}, 0},
        {{SDL_SCANCODE_RALT, SDL_SCANCODE_RETURN}, 0},
        {{SDL_SCANCODE_LALT, SDL_SCANCODE_E}, 0x10},
        {{SDL_SCANCODE_KP_PLUS}, 0x8000},
        {{SDL_SCANCODE_KP_ENTER}, 0}, // not a button key
    };
    for (const Case& c : cases) {
        // The previous case's keys were never released. Without a fresh start the E of the second
        // case would still give 0x10 in the Alt cases, which expect 0.
        Start({});
        for (SDL_Scancode k : c.keys)
            Key(k, true);
        pad->Poll();
        EXPECT_EQ(Read(Keyboard()).hold, c.hold) << c.keys.size() << " keys, last " << c.keys.back();
    }
    EXPECT_EQ(CPad::KeyState()[0x1C], 0); // Enter's byte is cleared for the key configuration too
}

// Every key of the README's Controls table, typed through the window thread's event path (the hooks,
// then the window procedure), presses its button on the keyboard record with the default key map;
// Esc and F1 reach the window procedure as their virtual keys instead.
TEST_F(Pads, EveryKeyOfTheControlsTableGivesItsButton) {
    // Static because the procedure below captures nothing and can only name a variable of static
    // storage.
    static std::vector<std::uint64_t> keyDowns;
    const auto proc = [](std::uint32_t message, std::uint64_t wParam, std::int64_t) -> std::int64_t {
        if (message == Kernel::WM_KEYDOWN) keyDowns.push_back(wParam);
        return 0;
    };
    // The scancode decides which button is pressed, while the key symbol decides which virtual key
    // the window procedure receives. Passing them separately lets each path be tested alone.
    const auto type = [&](SDL_Scancode code, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        Kernel::Platform::DispatchEvent(e, proc);
    };
    // Keys listed together are held at the same time, and their bits add up: Z and X give 0x100 |
    // 0x200 = 0x300.
    struct Case {
        std::vector<SDL_Scancode> keys;
        std::uint32_t hold;
    } cases[] = {
        {{SDL_SCANCODE_W}, 0x1},
        {{SDL_SCANCODE_UP}, 0x1},
        {{SDL_SCANCODE_S}, 0x2},
        {{SDL_SCANCODE_DOWN}, 0x2},
        {{SDL_SCANCODE_A}, 0x4},
        {{SDL_SCANCODE_LEFT}, 0x4},
        {{SDL_SCANCODE_D}, 0x8},
        {{SDL_SCANCODE_RIGHT}, 0x8},
        {{SDL_SCANCODE_E}, 0x10},
        {{SDL_SCANCODE_RETURN}, 0x10},
        {{SDL_SCANCODE_Q}, 0x20},
        {{SDL_SCANCODE_BACKSPACE}, 0x20},
        {{SDL_SCANCODE_O}, 0x40},
        {{SDL_SCANCODE_SPACE}, 0x40},
        {{SDL_SCANCODE_I}, 0x80},
        {{SDL_SCANCODE_LCTRL}, 0x80},
        {{SDL_SCANCODE_Z}, 0x100},
        {{SDL_SCANCODE_KP_7}, 0x100},
        {{SDL_SCANCODE_X}, 0x200},
        {{SDL_SCANCODE_KP_9}, 0x200},
        {{SDL_SCANCODE_Z, SDL_SCANCODE_X}, 0x300},
        {{SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_9}, 0x300},
        {{SDL_SCANCODE_B}, 0x4000},
        {{SDL_SCANCODE_KP_MINUS}, 0x4000},
        {{SDL_SCANCODE_N}, 0x8000},
        {{SDL_SCANCODE_KP_PLUS}, 0x8000},
        {{SDL_SCANCODE_ESCAPE}, 0},
        {{SDL_SCANCODE_F1}, 0},
    };
    for (const Case& c : cases) {
        // With SDLK_UNKNOWN no key-down reaches the procedure, so the list compared at the end
        // holds only the two keys sent there with a real symbol.
        for (SDL_Scancode k : c.keys)
            type(k, SDLK_UNKNOWN, true);
        pad->Poll();
        EXPECT_EQ(Read(Keyboard()).hold, c.hold) << SDL_GetScancodeName(c.keys.back());
        for (SDL_Scancode k : c.keys)
            type(k, SDLK_UNKNOWN, false);
        // Polled again after the release, so a key that stays stuck is reported under its own name
        // and cannot colour the next case.
        pad->Poll();
        EXPECT_EQ(Read(Keyboard()).hold, 0u) << SDL_GetScancodeName(c.keys.back()) << " let go";
    }
    type(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    type(SDL_SCANCODE_F1, SDLK_F1, true);
    // Compares order and count too: one message for each key and none from the button keys.
    EXPECT_EQ(keyDowns, (std::vector<std::uint64_t>{Kernel::VK_ESCAPE, Kernel::VK_F1}));
    type(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    type(SDL_SCANCODE_F1, SDLK_F1, false);
}

TEST_F(Pads, KeyboardRebindingMovesAButtonToAnotherKey) {
    // Entry n of a map drives bit 1 << n for the buttons, so entry 4 is 0x10. The change is made
    // after the pad was built, which shows that polling reads the map as it is now.
    Kernel::ButtonMaps[Kernel::KeyboardMapIndex][4] = {1, 0x25}; // decide on K instead of E
    Key(SDL_SCANCODE_K, true);
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).hold, 0x10u);
    Key(SDL_SCANCODE_K, false);
    // The old key must give nothing: an entry holds one key, so rebinding replaces it and does not
    // add a second.
    Key(SDL_SCANCODE_E, true);
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).hold, 0u);
}

TEST_F(Pads, MouseStandsInOnlyWhileNoKeyIsDown) {
    // The order of precedence is visible in the table: any key first, so space hides the left
    // button and gives 0x40; then the left button before the right; then the wheel, so right with
    // a notch gives 0x20.
    struct Case {
        bool left, right, space;
        int wheel;
        std::uint32_t hold;
    } cases[] = {
        {true, false, false, 0, 0x10}, {false, true, false, 0, 0x20}, {true, true, false, 0, 0x10},
        {true, false, true, 0, 0x40},  {false, false, false, 1, 0x1}, {false, false, false, -2, 0x2},
        {false, true, false, 1, 0x20},
    };
    for (const Case& c : cases) {
        Start({});
        Kernel::g_Mouse.left = c.left;
        Kernel::g_Mouse.right = c.right;
        Kernel::g_Mouse.wheel = c.wheel;
        if (c.space) Key(SDL_SCANCODE_SPACE, true);
        pad->Poll();
        EXPECT_EQ(Read(Keyboard()).hold, c.hold) << c.left << c.right << c.space << c.wheel;
    }
    // A wheel notch is taken by one poll.
    Start({});
    // The whole value is used up at once. Although it is 2, the second poll sees no movement and
    // not another notch.
    Kernel::g_Mouse.wheel = 2;
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).trigger, 0x1u);
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).hold, 0u);
}

TEST_F(Pads, InactiveWindowClearsEveryRecordUntilItReturns) {
    // One keyboard key and one controller button are held throughout, so both kinds of record can
    // be checked for clearing and for returning.
    Start({Device(10, true)});
    Key(SDL_SCANCODE_UP, true);
    ControllerButton(10, SDL_CONTROLLER_BUTTON_B, true);
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).hold, 0x1u);
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x10u);
    Kernel::g_WindowState = 7; // inactive
    pad->Poll();
    for (CPadButton* b : {&Keyboard(), &pad->Pad(0)}) {
        const Words w = Read(*b);
        EXPECT_EQ(w.hold | w.repeat | w.trigger | w.release, 0u); // not connected: even release reads 0
        EXPECT_FALSE(b->IsConnected());
    }
    // No new events are sent. The input state still knows both are down, so the first active poll
    // sees them as newly pressed.
    Kernel::g_WindowState = 15;
    pad->Poll();
    EXPECT_EQ(Read(Keyboard()).trigger, 0x1u); // held across the return: pressed anew
    EXPECT_EQ(Read(pad->Pad(0)).trigger, 0x10u);
}

TEST_F(Pads, FixedLayoutControllerFaceButtonsSticksAndExchangeAB) {
    Start({Device(10, true)});
    ASSERT_EQ(pad->DeviceIndex(0), 0);
    // The product number sits in the upper half and the vendor in the lower: 1 << 16 | 0x1234.
    EXPECT_EQ(pad->ProductWord(0), 0x00011234u);
    // A record without a device has the index -1.
    EXPECT_EQ(pad->DeviceIndex(1), -1);
    // The exchange swaps 0x10 with 0x20 and 0x40 with 0x80. The other buttons are listed with
    // equal values to show that it leaves them alone.
    struct Case {
        SDL_GameControllerButton button;
        std::uint32_t bit, exchanged;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_B, 0x10, 0x20},         {SDL_CONTROLLER_BUTTON_A, 0x20, 0x10},
        {SDL_CONTROLLER_BUTTON_Y, 0x40, 0x80},         {SDL_CONTROLLER_BUTTON_X, 0x80, 0x40},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x1, 0x1},     {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100, 0x100},
        {SDL_CONTROLLER_BUTTON_START, 0x8000, 0x8000}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000, 0x2000},
    };
    for (const Case& c : cases) {
        for (int exchange : {0, 1}) {
            // Changed between polls on a living CPad, so the setting has to be looked up during
            // polling and not once at construction.
            Kernel::Settings::ExchangeAB = exchange;
            ControllerButton(10, c.button, true);
            pad->Poll();
            EXPECT_EQ(Read(pad->Pad(0)).hold, exchange ? c.exchanged : c.bit) << c.button;
            ControllerButton(10, c.button, false);
            pad->Poll();
        }
    }
    Kernel::Settings::ExchangeAB = 0;
    ControllerAxis(10, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ControllerAxis(10, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad->Poll();
    // Three sources add up: the right trigger gives 0x800, the left stick pushed left gives its
    // own bit 0x40000, and folding the stick into the directions adds 0x4.
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x800u | 0x40000u | 0x4u); // stick also presses left on this record
    // Turning the folding off removes only the 0x4. The stick's own bit stays.
    pad->Pad(0).m_stickToDirections = false;
    pad->Poll();
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x800u | 0x40000u);
    ControllerAxis(10, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    ControllerAxis(10, SDL_CONTROLLER_AXIS_LEFTX, -7000); // inside the dead zone
    ControllerAxis(10, SDL_CONTROLLER_AXIS_RIGHTY, 20000);
    pad->Poll();
    // The trigger is back at 0 and the left stick counts as centred, so only the right stick's
    // downward bit is left.
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x200000u);
    EXPECT_EQ(pad->Record(0).sticks[0], 0);
    // Outside the dead zone the value is passed on unchanged. Index 0 is the left stick's X and
    // index 3 the right stick's Y.
    EXPECT_EQ(pad->Record(0).sticks[3], 20000);
}

TEST_F(Pads, JoystickReadsThroughItsButtonMapAndRebinds) {
    Start({Device(20, false, 7)});
    // Packs the device position, the element and the direction into one number: element 136 with
    // direction 6 on device 0 gives 0x8806.
    auto code = [](int element, int direction) { return (0 << 16) | (element << 8) | direction; };
    // A reference and not a copy, so the rebinding further down acts on the map that polling
    // reads.
    auto& map = Kernel::ButtonMaps[0];
    // Clears every entry first, so any bit seen below comes from an assignment made in this test.
    for (auto& e : map)
        e = {0, 0};
    // Element 136 is the hat, and directions 6 to 9 stand for up, down, left and right, in the
    // order of button bits 0 to 3.
    map[0] = {3, code(136, 6)};
    map[1] = {3, code(136, 7)};
    map[2] = {3, code(136, 8)};
    map[3] = {3, code(136, 9)};
    // A plain button is named by its own number as the element, here button 2, with direction 0.
    map[4] = {3, code(2, 0)};
    map[5] = {3, code(128, 1)}; // X axis below its low threshold
    // Entries 24 to 26 are not buttons: they name the axes whose values appear in sticks[0] to
    // sticks[2].
    map[24] = {3, code(128, 3)};
    map[25] = {3, code(129, 3)};
    map[26] = {3, code(135, 3)}; // slider 1: this joystick has only four axes

    // One hat event presses two directions, which the two map entries pick up separately as 0x1
    // and 0x8.
    JoyHat(20, SDL_HAT_RIGHTUP);
    JoyButton(20, 2, true);
    pad->Poll();
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x1u | 0x8u | 0x10u);

    JoyHat(20, SDL_HAT_CENTERED);
    JoyButton(20, 2, false);
    JoyAxis(20, 0, -32768); // fully left: raw 0, below 9830
    JoyAxis(20, 1, 32767);  // fully down
    pad->Poll();
    EXPECT_EQ(pad->Record(0).sticks[0], -32768);
    // Fully down arrives as 127 * 256 = 32512 and not as the 32767 that was sent, unlike the fixed
    // controller layout, which passes its values through.
    EXPECT_EQ(pad->Record(0).sticks[1], 32512);
    // The mapped slider does not exist on this device, so its value must read as centred and not
    // as an extreme.
    EXPECT_EQ(pad->Record(0).sticks[2], 0);
    // Button 5 from the axis; stick bits 18 and 17 from the analog values; and the folded
    // directions of the stick (left, down).
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x20u | 0x40000u | 0x20000u | 0x4u | 0x2u);

    JoyAxis(20, 0, 1000); // near the centre: below 0x2000 after scaling, reads 0
    JoyAxis(20, 1, 0);
    pad->Poll();
    EXPECT_EQ(pad->Record(0).sticks[0], 0);
    // Recentring the X axis also releases button 5, which was pressed through that axis, along
    // with the stick bits and the folded directions.
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0u);

    // Rebinding: decide moves to button 7.
    map[4] = {3, code(7, 0)};
    JoyButton(20, 7, true);
    pad->Poll();
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x10u);

    // A device that left (before the rescan) reads nothing pressed and no analog values.
    JoyAxis(20, 0, -32768);
    // Button 7 is still held and the X axis has just been pushed fully left, so both would show if
    // the departed device were still read.
    JoyRemoved(20);
    pad->Poll();
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0u);
    EXPECT_EQ(pad->Record(0).sticks[0], 0);
}

TEST_F(Pads, JoysticksOfAKnownVendorGetTheBuiltInMapOthersNone) {
    PadDeviceInfo sony = Device(30, false, 5);
    // The two devices get different vendor numbers and then the same hat and button events, so the
    // vendor is what makes the results differ.
    sony.vendor = 0x054C;
    PadDeviceInfo unknown = Device(31, false, 6);
    unknown.vendor = 0x7777;
    Start({sony, unknown});
    JoyHat(30, SDL_HAT_RIGHTUP);
    JoyButton(30, 2, true); // decide on this layout
    JoyHat(31, SDL_HAT_RIGHTUP);
    JoyButton(31, 2, true);
    pad->Poll();
    EXPECT_EQ(Read(pad->Pad(0)).hold, 0x1u | 0x8u | 0x10u);
    // The second record reads 0 although its device is connected, as the next check shows: without
    // map entries its events reach no button.
    EXPECT_EQ(Read(pad->Pad(1)).hold, 0u);
    EXPECT_TRUE(pad->Pad(1).IsConnected());
}

TEST_F(Pads, BindingsSurviveRescansAndAReturningRecordComesFirst) {
    Start({Device(1, false), Device(2, false)});
    EXPECT_EQ(pad->DeviceIndex(0), 0);
    EXPECT_EQ(pad->DeviceIndex(1), 1);

    // Swaps the device list and raises the request. The rescan itself happens inside Poll(), so
    // the new bindings can be checked as soon as this returns.
    auto rescan = [&](std::vector<PadDeviceInfo> devices) {
        PadInput::UseTestDevices(devices);
        Kernel::PadRescanRequest = true;
        pad->Poll();
    };
    rescan({Device(2, false)}); // the first controller is unplugged
    // The record is left empty, and the second controller does not move up into it, so a player
    // keeps their record when another one unplugs.
    EXPECT_EQ(pad->DeviceIndex(0), -1);
    EXPECT_EQ(pad->DeviceIndex(1), 0); // same controller, new position
    EXPECT_FALSE(pad->Pad(0).IsConnected());

    rescan({Device(2, false), Device(3, false)}); // a new one of the same product
    EXPECT_EQ(pad->DeviceIndex(0), 1);            // the record that had a controller before
    EXPECT_EQ(pad->DeviceIndex(1), 0);
    // Device 3 filled the gap in record 0, so no third record was taken into use.
    EXPECT_EQ(pad->DeviceIndex(2), -1);

    // The list order is reversed and a different model is added. Device 3 moves from position 1 to
    // 0 and device 2 the other way, while their records stay the same.
    rescan({Device(3, false), Device(2, false), Device(4, false, 9)});
    EXPECT_EQ(pad->DeviceIndex(0), 0); // each keeps its own controller by its instance
    EXPECT_EQ(pad->DeviceIndex(1), 1);
    EXPECT_EQ(pad->DeviceIndex(2), 2);
}

} // namespace PadTestLocal

namespace PadTestLocal {

// The SDL path end to end, with SDL's virtual devices: a controller of a known layout and a plain
// joystick, opened by the scan and read from the events SDL produces for them.
TEST_F(Pads, SystemDevicesAreOpenedAndReadFromTheirEvents) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    // SDL checks the version field to know which layout the description has, so it must be set
    // before attaching.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.vendor_id = 0x045E;
    desc.product_id = 0x028E;
    const int controllerIndex = SDL_JoystickAttachVirtualEx(&desc);
    // Two axes, four buttons and one hat. The small axis count is what the absent check on axis 2
    // depends on.
    const int joystickIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(controllerIndex, 0);
    ASSERT_GE(joystickIndex, 0);
    // Instance numbers stay with a device, while device indices can shift as devices come and go,
    // so the later calls use these.
    const SDL_JoystickID controllerId = SDL_JoystickGetDeviceInstanceID(controllerIndex);
    const SDL_JoystickID joystickId = SDL_JoystickGetDeviceInstanceID(joystickIndex);

    // SetUp built a pad on an empty test list. It has to go before the device source is switched,
    // and the new one then scans and opens the virtual devices.
    pad.reset();
    PadInput::UseSystemDevices();
    pad = std::make_unique<CPad>();
    ASSERT_EQ(pad->DeviceCount(), 2);
    EXPECT_TRUE(pad->Device(0).controllerLayout);
    EXPECT_EQ(pad->Device(0).userIndex, 0);
    EXPECT_FALSE(pad->Device(1).controllerLayout);
    EXPECT_FALSE(pad->Device(1).axes[1].absent);
    EXPECT_TRUE(pad->Device(1).axes[2].absent); // two axes only
    // The same packing as for the test devices: product 0x028E above vendor 0x045E.
    EXPECT_EQ(pad->ProductWord(0), 0x028E045Eu);
    // The joystick is at position 1, so its entries go into the second map and their codes carry 1
    // in the upper half. The controller needs none because of its fixed layout.
    Kernel::ButtonMaps[1][0] = {3, (1 << 16) | (136 << 8) | 6}; // hat up
    Kernel::ButtonMaps[1][4] = {3, (1 << 16) | (3 << 8)};       // button 3

    // SDL_JoystickFromInstanceID finds only opened joysticks, so this works only after the new
    // CPad has opened them in its scan.
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(controllerId), SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualHat(SDL_JoystickFromInstanceID(joystickId), 0, SDL_HAT_UP);
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(joystickId), 3, 1);
    // The values set above turn into events only when SDL updates its joysticks, so this must come
    // before the queue is emptied.
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        PadInput::OnEvent(event);
    pad->Poll();
    EXPECT_EQ(pad->Pad(0).GetState(CPadButton::Hold), 0x10u);
    // Hat up gives 0x1 through entry 0 and button 3 gives 0x10 through entry 4.
    EXPECT_EQ(pad->Pad(1).GetState(CPadButton::Hold), 0x11u);

    pad.reset();
    PadInput::UseTestDevices({}); // closes the opened devices
    // The device attached last is detached first: removing an earlier one would shift the index of
    // those after it.
    SDL_JoystickDetachVirtual(joystickIndex);
    SDL_JoystickDetachVirtual(controllerIndex);
    // Balances the SDL_InitSubSystem call at the top, since SDL counts the users of each
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

} // namespace PadTestLocal
