// The controller assignment on the setup behaviour, in the running game loop, with two controllers
// attached beside the keyboard: claims by both claim buttons (a slot shared, the keyboard too, one
// row per hold), computer rows skipped, the confirmation answered only by assigned controllers and
// No starting again, a pulled controller re-pointing the players and restarting, and cancel by mode.
// Then the controller step of a new game around it.
#include "game/pads/CoPadSelect.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/VariousWindow.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "kernel/app/Application.h"
#include "kernel/platform/PadInput.h"
#include "support/TestControllers.h"
#include "title/flow/StartStand.h"
#include "title/screens/InpSel.h"
#include "title/screens/SetupScreenFixture.h"

#include <algorithm>
#include <map>

namespace ControllersTestLocal {

using namespace TitleScreensTest;
using Game::CoPadSelect;
using Kernel::Platform::PadDeviceInfo;
using Kernel::Platform::PadInput;
using Title::TitleGo;

constexpr std::uint32_t kClaim = 0x300, kClaimA = 0x100;
constexpr int kKeyboard = 4;

using TestSupport::TestController;

void Attach(const std::vector<PadDeviceInfo>& devices) {
    TestSupport::AttachControllers(devices, 3);
}

struct Seat {
    const char* name;
    int com;
    int pad;
};

class NewGameScreensPads : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        Attach({TestController(31), TestController(32)});
        ASSERT_TRUE(GamepadInstance().IsPadConnected(0));
        ASSERT_TRUE(GamepadInstance().IsPadConnected(1));
        ASSERT_FALSE(GamepadInstance().IsPadConnected(2));
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        for (int s = 0; s < 5; ++s)
            GamepadInstance().Slot(s) = Gamepad::Words{};
        GamepadInstance().SetInputMode(0);
        Attach({});
        PadInput::UseSystemDevices();
        Kernel::PadRescanRequest = true;
        GameHarness::Frame();
        SetupScreens::TearDown();
    }

    static void Players(const std::vector<Seat>& seats) {
        std::vector<GameWork::Player>& players = GameWork::PlayerVector();
        players.assign(seats.size(), GameWork::Player());
        for (std::size_t i = 0; i < seats.size(); ++i) {
            players[i].m_param.p.name = seats[i].name;
            players[i].m_param.com = static_cast<unsigned>(seats[i].com);
            players[i].m_param.pad_slot = seats[i].pad;
        }
    }
    static std::vector<int> Pads() {
        std::vector<int> pads;
        for (const GameWork::Player& p : GameWork::PlayerVector())
            pads.push_back(p.m_param.pad_slot);
        return pads;
    }

    // Opens the screen in mode and drives the slots: each frame the next press of the plan whose
    // screen state is ready is held on its slot for its frames; questions are answered on answerSlot.
    void Open(int mode) {
        Start([this, mode](ScreenHost& host) {
            screen = std::dynamic_pointer_cast<CoPadSelect>(CoPadSelect::Start(host, mode));
        });
        ASSERT_TRUE(RunUntil([this] { return screen != nullptr; })) << "the screen was not started";
    }
    void Start(ScreenHost::Starter start) {
        screen = nullptr;
        plan.clear();
        answers.clear();
        ASSERT_NE(Run(std::move(start)), nullptr);
        // The title runs its screens with every pad combined.
        GamepadInstance().SetInputMode(2);
        GameHarness::beforeFrame = [this] { Drive(); };
    }
    struct Step {
        std::function<bool()> ready;
        int slot;
        std::uint32_t buttons;
        int frames;
    };
    // A claim on slot for the row now asked, held for frames.
    void Claim(int slot, int frames = 1) {
        plan.push_back({[this] { return screen->IsChoosing(); }, slot, kClaim, frames});
    }
    void PressOn(int slot, std::uint32_t buttons) {
        plan.push_back({[this] { return screen->IsChoosing(); }, slot, buttons, 1});
    }
    bool RunToEnd() {
        return RunUntil([this] { return Host().returned; }, 1500);
    }
    bool RunPlan() {
        return RunUntil([this] { return plan.empty() && m_holding == 0 && screen->IsChoosing(); }, 1500);
    }

    std::shared_ptr<CoPadSelect> screen;
    std::deque<Step> plan;
    // The answer (0 yes, 1 no) and the slot that gives it; after it, yes on answerSlot.
    std::deque<int> answers;
    int answerSlot = kKeyboard;
    // Decide presses given on an unassigned slot while the confirmation is up.
    int strayFrames = 0;
    int strayPresses = 0;

private:
    void Drive() {
        Gamepad& pad = GamepadInstance();
        for (int s = 0; s < 5; ++s)
            pad.Slot(s) = Gamepad::Words{};
        m_frame ^= 1;
        if (m_holding > 0) {
            --m_holding;
            Gamepad::Words& w = pad.Slot(m_held.slot);
            w.hold = m_held.buttons;
            return;
        }
        if (!screen) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (!m_frame) return;
            if (strayFrames > 0) {
                --strayFrames;
                ++strayPresses;
                Gamepad::Words& w = pad.Slot(kKeyboard == answerSlot ? 0 : kKeyboard);
                w.trigger = w.hold = w.repeat = kDecide;
                return;
            }
            const int answer = answers.empty() ? 0 : answers.front();
            const bool on = message->GetQuestion()->GetChoice().GetCursor() == answer;
            if (on && !answers.empty()) answers.pop_front();
            Gamepad::Words& w = pad.Slot(answerSlot);
            w.trigger = w.hold = w.repeat = on ? kDecide : kDown;
            return;
        }
        if (!plan.empty() && plan.front().ready() && m_frame) {
            m_held = plan.front();
            plan.pop_front();
            Gamepad::Words& w = pad.Slot(m_held.slot);
            w.trigger = w.hold = w.repeat = m_held.buttons;
            m_holding = m_held.frames - 1;
        }
    }
    int m_frame = 0;
    int m_holding = 0;
    Step m_held{};
};

// Whether window slot holds exactly the text of id with args.
bool WindowShows(int slot, int id, const String::CStringBase::Args& args) {
    const auto window = std::dynamic_pointer_cast<QXFramework::VariousWindow>(QXFramework::Main::GetWindow(slot));
    if (!window || window->GetTexts().size() != 1) return false;
    const String::CStringBase expected(std::string_view(GetText(id)), args, 0, 0u, nullptr, nullptr);
    return window->GetTexts().front().text->GetTokens() == expected.GetTokens();
}

// The glyph of a row's pad icon, and the sequence of its pad-number mark (-1 when there is none).
int IconGlyph(const ScreenHost& host, int row) {
    auto icon = std::dynamic_pointer_cast<QXFramework::UIPadObject>(host.GetObject(CoPadSelect::kPadIcon + row));
    return icon ? static_cast<int>(icon->GetButton()) : -1;
}
int PadNumber(const ScreenHost& host, int row) {
    auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(host.GetObject(CoPadSelect::kPadNumber + row));
    return mark ? mark->GetSequence() : -1;
}

TEST_F(NewGameScreensPads, BothClaimButtonsAssignASlotToOneRowAndASlotCanBeShared) {
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        std::vector<int> claims;  // one slot per asked row
        int holdFrames;
        std::vector<int> expected;
        int listenSlot;
    };
    const Case cases[] = {
        {"two controllers", {{"A", 0, -1}, {"B", 0, -1}}, {1, 0}, 1, {1, 0}, 1},
        {"a shared controller, held long", {{"A", 0, -1}, {"B", 0, -1}}, {0, 0}, 6, {0, 0}, 0},
        // Computer rows without a pad are not asked and keep having none.
        {"the keyboard, computers skipped", {{"C1", 1, -1}, {"A", 0, 2}, {"C2", 1, -1}}, {4}, 1, {-1, 4, -1}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Players(c.seats);
        Open(0);
        ASSERT_TRUE(RunUntil([this] { return screen->IsChoosing(); }));
        // One claim button alone claims nothing.
        PressOn(c.claims.front(), kClaimA);
        ASSERT_TRUE(RunPlan());
        EXPECT_EQ(screen->GetCurrentRow(), c.seats[0].com ? 1 : 0);
        answerSlot = c.listenSlot;
        for (std::size_t k = 0; k < c.claims.size(); ++k) {
            const int asked = screen->GetCurrentRow();
            Claim(c.claims[k], c.holdFrames);
            if (k + 1 == c.claims.size()) break;
            ASSERT_TRUE(RunPlan());
            EXPECT_EQ(screen->GetCurrentRow(), asked + 1) << "a claim, however long held, answers one row";
        }
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(Pads(), c.expected);
        EXPECT_EQ(GamepadInstance().GetInputMode(), 2) << "the input mode is put back";
    }
}

TEST_F(NewGameScreensPads, AClaimedRowShowsItsControllerAndTheKeyboardHasNoPadNumber) {
    Players({{"A", 0, -1}, {"B", 0, -1}, {"C", 0, -1}});
    Open(0);
    ASSERT_TRUE(RunUntil([this] { return screen->IsChoosing(); }));
    // Before any claim: only the first row without a pad shows the "no controller" glyph.
    EXPECT_EQ(IconGlyph(Host(), 0), 65);
    Claim(1);
    Claim(kKeyboard);
    ASSERT_TRUE(RunPlan());
    EXPECT_EQ(screen->GetCurrentRow(), 2);
    EXPECT_EQ(IconGlyph(Host(), 0), 70 + GamepadInstance().GetButtonLayoutType(1));
    EXPECT_EQ(PadNumber(Host(), 0), 5 + 1);
    EXPECT_EQ(IconGlyph(Host(), 1), 77);
    EXPECT_EQ(PadNumber(Host(), 1), -1);
    Claim(0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Pads(), (std::vector<int>{1, 4, 0}));
    // Everything the screen made is gone.
    for (int id = CoPadSelect::kCharacterMark; id <= CoPadSelect::kPanel + 3; ++id)
        EXPECT_EQ(Host().GetObject(id), nullptr) << id;
}

TEST_F(NewGameScreensPads, OnlyAssignedControllersAnswerTheConfirmationAndNoStartsAgain) {
    Players({{"A", 0, 4}, {"B", 0, 4}});
    Open(0);
    Claim(0);
    Claim(0);
    // Decide on the keyboard, which no row chose, is not heard; then No on the chosen controller.
    strayFrames = 20;
    answerSlot = 0;
    answers = {1};
    ASSERT_TRUE(RunPlan());
    EXPECT_GT(strayPresses, 0);
    EXPECT_EQ(screen->GetCurrentRow(), 0) << "No asks from the first row again";
    EXPECT_EQ(Pads(), (std::vector<int>{4, 4})) << "nothing is written before Yes";
    for (const auto& row : screen->GetRows())
        EXPECT_EQ(row.pad, -1);
    EXPECT_EQ(GamepadInstance().GetInputMode(), 2);
    Claim(1);
    Claim(0);
    answerSlot = 1;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Pads(), (std::vector<int>{1, 0}));
}

TEST_F(NewGameScreensPads, PullingAControllerRepointsThePlayersAndStartsAgain) {
    Players({{"A", 0, 1}, {"B", 0, 0}, {"C", 1, 1}, {"D", 1, -1}});
    Open(0);
    Claim(1);
    ASSERT_TRUE(RunPlan());
    ASSERT_EQ(screen->GetCurrentRow(), 1);
    // Controller 1 goes: its record 1 leaves, record 0 stays in slot 0.
    Attach({TestController(31)});
    ASSERT_TRUE(RunUntil([this] { return screen->IsChoosing() && screen->GetCurrentRow() == 0; }));
    EXPECT_EQ(Pads(), (std::vector<int>{0, 0, 0, -1})) << "the players of the pulled pad have the first one";
    EXPECT_EQ(screen->GetPadStyles().size(), 2u);
    for (const auto& row : screen->GetRows()) {
        if (row.player != 3) {
            EXPECT_EQ(row.pad, -1);
        }
    }
    // Every controller goes: the keyboard is what is left.
    Attach({});
    ASSERT_TRUE(RunUntil([this] { return screen->IsChoosing() && screen->GetCurrentRow() == 0; }));
    EXPECT_EQ(Pads(), (std::vector<int>{4, 4, 4, -1}));
    // The computer with a pad is asked as well.
    Claim(kKeyboard);
    Claim(kKeyboard);
    Claim(kKeyboard);
    answerSlot = kKeyboard;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Pads(), (std::vector<int>{4, 4, 4, -1}));
}

TEST_F(NewGameScreensPads, CancelIsIgnoredOnTheFirstAskedRowInModeZeroAndLeavesModeOne) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Players({{"C1", 1, -1}, {"A", 0, 0}, {"C2", 1, -1}, {"C3", 1, -1}});
        Open(mode);
        // Mode 1 asks first whether to change; yes.
        answerSlot = kKeyboard;
        ASSERT_TRUE(RunUntil([this] { return screen->IsChoosing(); }));
        EXPECT_EQ(screen->GetCurrentRow(), 1) << "the computer row is skipped";
        PressOn(0, kCancel);
        if (mode == 0) {
            ASSERT_TRUE(RunPlan());
            for (int i = 0; i < 10; ++i)
                GameHarness::Frame();
            EXPECT_TRUE(screen->IsChoosing());
            EXPECT_EQ(screen->GetCurrentRow(), 1);
            EXPECT_EQ(Count(58), 0);
            Claim(0);
            answerSlot = 0;
            ASSERT_TRUE(RunToEnd());
            EXPECT_EQ(Pads(), (std::vector<int>{-1, 0, -1, -1}));
        } else {
            ASSERT_TRUE(RunToEnd());
            EXPECT_EQ(Count(58), 1);
            EXPECT_EQ(Pads(), (std::vector<int>{-1, 0, -1, -1})) << "left without change";
        }
    }
}

TEST_F(NewGameScreensPads, CancelAfterAnAskedRowStartsAgainFromTheFirst) {
    Players({{"A", 0, -1}, {"B", 0, -1}});
    Open(0);
    Claim(1);
    PressOn(0, kCancel);
    ASSERT_TRUE(RunPlan());
    EXPECT_EQ(screen->GetCurrentRow(), 0);
    EXPECT_EQ(Count(58), 1);
    EXPECT_EQ(screen->GetRows()[0].pad, -1);
    Claim(0);
    Claim(0);
    answerSlot = 0;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Pads(), (std::vector<int>{0, 0}));
}

// The controller step of a new game: the plates leave, the assignment runs in mode 0, and the
// plate windows come back off screen with their texts, only for the seats there are.
TEST_F(NewGameScreensPads, TheControllerStepRunsModeZeroAndMakesOnlyTheSeatsPlatesAgain) {
    std::vector<int> modes;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope pads(
        CoPadSelect::maker, [&](int mode) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            modes.push_back(mode);
            screen = CoPadSelect::MakeShared(mode);
            return screen;
        });
    Players({{"ALICE", 0, -1}, {"CPU", 1, -1}});
    auto flow = TitleGo::StartStand::Create();
    flow->players = 2;
    flow->entries[0].number = 0;
    flow->entries[1].number = 16;
    std::snprintf(flow->seatRecords[0].name, sizeof flow->seatRecords[0].name, "%s", "ALICE");
    std::shared_ptr<TitleGo::InpSel> step;
    Start([&](ScreenHost& host) {
        // The play order's plates and windows, as that screen leaves them.
        for (int n = 0; n < 4; ++n) {
            host.WindowCreate(n + 1, 100, 100, 192, 48, 17);
            host.CreateSpriteObjectAt(242 + n, 1, 3, 0, 0, 28);
        }
        step = TitleGo::InpSel::Create(flow.get());
        host.GetCoroutines().Start(step);
    });
    Claim(kKeyboard);
    ASSERT_TRUE(
        RunUntil([&] { return step && step->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, 1500));
    EXPECT_EQ(modes, std::vector<int>{0});
    EXPECT_EQ(Pads(), (std::vector<int>{4, -1}));
    EXPECT_TRUE(WindowShows(1, 4078, {String::CStringBase::Arg("ALICE")}));
    EXPECT_TRUE(WindowShows(2, 4076, {String::CStringBase::Arg::FromNumber(1)}));
    EXPECT_EQ(QXFramework::Behaviour::WindowGetPosition(1), QXFramework::Behaviour::WindowGetPosition(2));
    for (int n = 2; n < 8; ++n)
        EXPECT_EQ(QXFramework::Main::GetWindow(n + 1), nullptr) << n;
    for (int n = 0; n < 4; ++n) {
        auto plate = Host().GetObject(242 + n);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->GetVisible(), 0) << n;
    }
}

// The kind of each attached controller, as the setup screens show it: by its vendor and product ids
// first, then by the family SDL's controller database gives a pad of another maker.
TEST_F(NewGameScreensPads, ControllerKindsComeFromTheIdsThenFromTheControllerFamily) {
    using Kernel::Platform::PadFamily;
    struct Case {
        const char* what;
        std::uint16_t vendor, product;
        PadFamily family;
        int kind;
    };
    const Case cases[] = {
        {"another maker's Xbox-style pad", 0x0F0D, 0x00C1, PadFamily::Xbox, 0},
        {"a Microsoft pad whatever its family", 0x045E, 0x0B13, PadFamily::PlayStation, 0},
        {"a DualSense by its ids", 0x054C, 0x0CE6, PadFamily::Unknown, 2},
        {"a DualSense-style pad", 0x2DC8, 0x0001, PadFamily::DualSense, 2},
        {"a PlayStation-style pad", 0x2DC8, 0x6001, PadFamily::PlayStation, 1},
        {"a Joy-Con (L) by its ids", 0x057E, 0x2006, PadFamily::Unknown, 4},
        {"a right Joy-Con by its family", 0x2DC8, 0x0002, PadFamily::JoyConRight, 5},
        {"a Switch Pro-style pad", 0x0F0D, 0x00AA, PadFamily::SwitchPro, 3},
        {"a left Joy-Con by its family", 0x2DC8, 0x0003, PadFamily::JoyConLeft, 4},
        {"an unknown pad", 0x1234, 0x0003, PadFamily::Unknown, 6},
    };
    // Four controllers at a time, one per pad slot.
    for (std::size_t first = 0; first < std::size(cases); first += 4) {
        std::vector<PadDeviceInfo> devices;
        for (std::size_t i = first; i < std::min(first + 4, std::size(cases)); ++i) {
            PadDeviceInfo d = TestController(static_cast<int>(40 + i));
            d.vendor = cases[i].vendor;
            d.product = cases[i].product;
            d.family = cases[i].family;
            devices.push_back(d);
        }
        Attach(devices);
        for (std::size_t i = first; i < first + devices.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            EXPECT_EQ(GamepadInstance().GetControllerType(static_cast<int>(i - first)), cases[i].kind);
        }
        Attach({});
    }
}

} // namespace ControllersTestLocal
