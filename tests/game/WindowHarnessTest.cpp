#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/Est.h"
#include "foundation/records/TOTAL.h"
#include "foundation/records/WorldRecord.h"
#include "framework/FrameworkFakes.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/LicensesWindow.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/thread/FramePacing.h"
#include "screen/CFont.h"
#include "screen/ModeManager.h"
#include "shell/ExitWindow.h"
#include "shell/GameMain.h"
#include "shell/SwkbWindow.h"
#include "shell/Syuukei.h"
#include "support/GameRun.h"
#include "support/ShownCharacters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace WindowHarnessTestLocal {

using FwTest::ScriptBehaviour;
using QXFramework::Behaviour;
using QXFramework::Main;
using Window::CWindowMessage;

// A mode that runs one scene script on its own scheduler.
class ScriptMode : public Mode {
public:
    explicit ScriptMode(ScriptBehaviour::Body body) : behaviour(FwTest::MakeBehaviour(std::move(body))) {
        behaviour->Start();
        main.AddBehaviour(behaviour);
        serial = ++s_made;
    }
    static inline int s_made = 0;
    int serial = 0;
    void Update() override {
        main.Exec();
        main.Draw();
    }
    Main main;
    std::shared_ptr<ScriptBehaviour> behaviour;
};

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;

// The real game loop, frame by frame, with scripted pad input on the keyboard slot.
class WindowScripts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        Main::ClearWindows();
        TestSupport::StopGame();
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        String::ClearAutoKeys();
        String::AutoKeyRequest = false;
    }

    // Starts a script mode and runs frames until it is the current mode.
    ScriptMode* Run(ScriptBehaviour::Body body) {
        ModeManager& modes = ModeManager::GetInstance();
        modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
        const int before = ScriptMode::s_made;
        modes.Request([body] { return std::unique_ptr<Utility::Task<>>(new ScriptMode(body)); });
        for (int i = 0; i < 200; ++i) {
            GameHarness::Frame();
            if (auto* m = dynamic_cast<ScriptMode*>(modes.Current());
                m && m->serial > before && m->behaviour->steps > 0)
                return m;
        }
        ADD_FAILURE() << "the script mode did not start";
        return nullptr;
    }
    // Presses the buttons of the next frames on the keyboard slot, one entry per frame.
    void Script(std::vector<std::uint32_t> presses) {
        auto queue = std::make_shared<std::vector<std::uint32_t>>(std::move(presses));
        auto index = std::make_shared<std::size_t>(0);
        GameHarness::beforeFrame = [queue, index] {
            const std::uint32_t b = *index < queue->size() ? (*queue)[(*index)++] : 0;
            Gamepad::Words& w = GamepadInstance().Slot(4);
            w.trigger = w.repeat = w.hold = b;
        };
    }
    static std::shared_ptr<CWindowMessage> Message() { return Window::ToMessageWindow(Main::GetWindow(0)); }
    // The player answers the question of a window once it takes input: moves to row, then decides.
    static void Answer(std::function<std::shared_ptr<CWindowMessage>()> window, int row) {
        GameHarness::beforeFrame = [window, row] {
            Gamepad::Words& w = GamepadInstance().Slot(4);
            w = Gamepad::Words{};
            auto m = window();
            if (!m || !m->GetQuestion() || !m->GetQuestion()->GetChoice().active) return;
            const std::uint32_t b = m->GetQuestion()->GetChoice().GetCursor() == row ? kDecide : kDown;
            w.trigger = w.repeat = w.hold = b;
        };
    }
    // The characters and line breaks typed so far (an English text starts with the proportional
    // mode's marker, which shows nothing).
    static std::size_t Shown() {
        auto m = Message();
        if (!m || !m->GetTextObject()) return 0;
        const auto& display = m->GetTextObject()->GetDisplay();
        return static_cast<std::size_t>(std::count_if(
            display.begin(), display.end(), [](const auto& e) { return e.code == 10 || e.value != 0; }));
    }
};

// A script that shows one message and then finishes.
// Scripts keep what they report in shared state: a script may run a few frames past its test.
ScriptBehaviour::Body MessageScript(std::string text, std::shared_ptr<bool> done) {
    return [text, done](ScriptBehaviour& b, const Behaviour::Ptr&) {
        if (b.Resume() == 0) {
            b.Resume() = 1;
            b.Message(text);
            return true;
        }
        if (b.Resume() == 1) *done = true;
        b.Resume() = 2;
        return true;
    };
}

TEST_F(WindowScripts, MessageTypesAtEachSpeedWaitsForTheKeyAndCloses) {
    struct Speed {
        int option;
        int gap; // frames between two characters
    };
    for (const Speed s : {Speed{0, 9}, Speed{1, 4}, Speed{2, 0}, Speed{3, 0}}) {
        GameWork::Est::GetInstance().m_msgSpeed = static_cast<GameWork::Est::Speed>(s.option);
        auto done = std::make_shared<bool>(false);
        Script({});
        ASSERT_NE(Run(MessageScript("abcdef", done)), nullptr);
        std::vector<int> appeared;
        for (int frame = 1; frame <= 120 && appeared.size() < 6; ++frame) {
            GameHarness::Frame();
            while (appeared.size() < Shown())
                appeared.push_back(frame);
        }
        ASSERT_EQ(appeared.size(), 6u) << "speed " << s.option;
        for (std::size_t i = 1; i < appeared.size(); ++i)
            EXPECT_EQ(appeared[i] - appeared[i - 1], s.gap) << "speed " << s.option << " character " << i;
        // Typed: the window waits for the key and keeps waiting without it.
        for (int i = 0; i < 20; ++i)
            GameHarness::Frame();
        EXPECT_FALSE(*done);
        ASSERT_NE(Message(), nullptr);
        EXPECT_TRUE(Message()->GetTextObject()->NextIsKeyWait());
        Script({kDecide});
        for (int i = 0; i < 30 && !*done; ++i)
            GameHarness::Frame();
        EXPECT_TRUE(*done) << "speed " << s.option;
        EXPECT_EQ(Message()->GetState(), CWindowMessage::Closed);
    }
    GameWork::Est::GetInstance().m_msgSpeed = GameWork::Est::SpeedNormal;
}

TEST_F(WindowScripts, AFourthLineWaitsForTheKeyAndScrolls) {
    auto done = std::make_shared<bool>(false);
    Script({});
    ASSERT_NE(Run([done](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  switch (b.Resume()) {
                  case 0:
                      b.Resume() = 1;
                      b.MessageWindowOpen({CWindowMessage::kDefault, CWindowMessage::kDefault},
                                          {CWindowMessage::kDefault, CWindowMessage::kDefault});
                      return true;
                  case 1:
                      b.Resume() = 2;
                      if (b.WindowTextOutString(0, "a\nb\nc\n", 0, 0, 0, 0)) return true;
                      [[fallthrough]];
                  case 2:
                      b.Resume() = 3;
                      if (b.WindowTextOutString(0, "d", 0, 0, 0, 0)) return true;
                      [[fallthrough]];
                  case 3:
                      b.Resume() = 4;
                      if (b.MessageWindowClose(false)) return true;
                      [[fallthrough]];
                  case 4:
                      *done = true;
                      b.Resume() = 5;
                      return true;
                  default:
                      return true;
                  }
              }),
              nullptr);
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    ASSERT_NE(Message(), nullptr);
    ASSERT_NE(Message()->GetTextObject(), nullptr);
    EXPECT_FALSE(*done);
    EXPECT_TRUE(Message()->GetTextObject()->NextIsKeyWait()) << "three full lines: the fourth waits";
    EXPECT_EQ(Shown(), 6u) << "a, b, c and their breaks";
    Script({kDecide});
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    const auto& display = Message()->GetTextObject()->GetDisplay();
    const auto first =
        std::find_if(display.begin(), display.end(), [](const auto& e) { return e.value != 0; });
    ASSERT_NE(first, display.end());
    EXPECT_EQ(first->code, CFont::ToZenkaku(static_cast<std::uint32_t>('b')))
        << "the first line scrolled away";
    for (int i = 0; i < 20 && !*done; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(*done);
}

TEST_F(WindowScripts, YesNoAnsweredBothWays) {
    struct Case {
        int row; // the row the player moves to before deciding
        int state;
    };
    for (const Case a : {Case{0, CWindowMessage::Yes}, Case{1, CWindowMessage::No}}) {
        auto state = std::make_shared<int>(-1);
        Answer(&Message, a.row);
        // The asker starts no online decision: the question takes input at once.
        GameHarness::beforeFrame = [answer = GameHarness::beforeFrame] {
            Window::QuestionReady = false;
            answer();
        };
        ASSERT_NE(Run([state](ScriptBehaviour& b, const Behaviour::Ptr&) {
                      switch (b.Resume()) {
                      case 0:
                          b.Resume() = 1;
                          b.MessageWindowOpen({CWindowMessage::kDefault, CWindowMessage::kDefault},
                                              {CWindowMessage::kDefault, CWindowMessage::kDefault});
                          return true;
                      case 1:
                          b.Resume() = 2;
                          if (auto m = Message()) m->OpenYesNo(0);
                          if (b.WindowTextOutString(0, "Go?", 0, 0, 0, 0)) return true;
                          [[fallthrough]];
                      default:
                          if (auto m = Message()) *state = m->GetState();
                          return true;
                      }
                  }),
                  nullptr);
        *state = -1;
        for (int i = 0; i < 90 && *state != CWindowMessage::Yes && *state != CWindowMessage::No; ++i)
            GameHarness::Frame();
        EXPECT_EQ(*state, a.state);
    }
}

TEST_F(WindowScripts, AComputerPlayersMessageClosesByItself) {
    struct ComputerActs : GameWork::IBoardInput {
        bool IsAutoInput() override { return true; }
    } computer;
    Utility::Service<GameWork::IBoardInput>::Scope board(computer);
    GameWork::Est::GetInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    auto done = std::make_shared<bool>(false);
    Script({});
    ASSERT_NE(Run(MessageScript("cpu", done)), nullptr);
    int frames = 0;
    while (!*done && frames < 100) {
        GameHarness::Frame();
        ++frames;
    }
    EXPECT_TRUE(*done) << "no key was pressed: the automatic press closes it";
    EXPECT_GE(frames, 30) << "the automatic press comes after its delay";
    GameWork::Est::GetInstance().m_msgSpeed = GameWork::Est::SpeedNormal;
}

TEST_F(WindowScripts, LostPadNoticesShowOneAfterAnother) {
    Script({});
    ASSERT_NE(Run([](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  b.Resume() = 1;
                  return true;
              }),
              nullptr);
    // Players 0 and 1 are read; both lost their pads in one frame.
    PadLostFlags = 0x1 | 0x2 | 0x100 | 0x200;
    const SwkbWindow& notices = SwkbWindow::Instance();
    std::vector<std::uint32_t> pending; // the pending notices after each frame, without repeats
    int shownFrames = 0;
    // The player presses decide whenever a notice waits for its key.
    GameHarness::beforeFrame = [] {
        Gamepad::Words& w = GamepadInstance().Slot(4);
        w = Gamepad::Words{};
        const auto& m = SwkbWindow::Instance().Current();
        if (m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) w.trigger = w.repeat = kDecide;
    };
    for (int i = 0; i < 200 && (PadLostFlags & 0x300 || notices.Current()); ++i) {
        GameHarness::Frame();
        shownFrames += notices.Current() != nullptr;
        if (pending.empty() || pending.back() != (PadLostFlags & 0x300))
            pending.push_back(PadLostFlags & 0x300);
    }
    EXPECT_EQ(pending, (std::vector<std::uint32_t>{0x200, 0})) << "player 0 first, then player 1";
    EXPECT_GT(shownFrames, 10);
    EXPECT_EQ(notices.Current(), nullptr);
    PadLostFlags = 0;
}

// A notice open when the game ends goes with it: its window draws with the game's fonts, and the
// next game the process starts (as each test program does) has lost no pad.
TEST_F(WindowScripts, ALostPadNoticeOpenWhenTheGameEndsIsNotCarriedIntoTheNextGame) {
    Script({});
    ASSERT_NE(Run([](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  b.Resume() = 1;
                  return true;
              }),
              nullptr);
    PadLostFlags = 0x1 | 0x100;
    for (int i = 0; i < 20 && !SwkbWindow::Instance().Current(); ++i)
        GameHarness::Frame();
    ASSERT_NE(SwkbWindow::Instance().Current(), nullptr);
    TestSupport::StopGame();
    EXPECT_EQ(SwkbWindow::Instance().Current(), nullptr);
    EXPECT_EQ(PadLostFlags, 0u);
    ASSERT_TRUE(TestSupport::StartGame());
    for (int i = 0; i < 10; ++i)
        GameHarness::Frame();
    EXPECT_EQ(SwkbWindow::Instance().Current(), nullptr);
}

TEST_F(WindowScripts, LicenceViewerShowsTheGeneratedFileAsPlainText) {
    QXFramework::LicensesWindow viewer({112, 120}, {1056, 576});
    auto& choice = viewer.GetChoice();
    // As many of the font's lines as fit inside the frame's insets (576 - 2 x 24), one more would not.
    const float line = choice.GetText()->GetFontMetrics(0)[1];
    EXPECT_LE(choice.GetVisibleRows() * line, 528.0f);
    EXPECT_GT((choice.GetVisibleRows() + 1) * line, 528.0f);
    EXPECT_GT(choice.GetRowCount(), 1000) << "the licence texts of every library and font";
    EXPECT_EQ(viewer.GetArrowBlink(), 0) << "longer than the window: arrows";
    // Every line is shown: nothing in the file is taken as a key wait, a page or a colour.
    for (const auto& t : choice.GetText()->GetTokens()) {
        ASSERT_NE(t.kind, String::CStringBase::KKeyWait);
        ASSERT_NE(t.kind, String::CStringBase::KPage);
        ASSERT_NE(t.kind, String::CStringBase::KColor);
    }
}

// The tally of a finished game: a player that no character record can take is told so in a message,
// and the others are counted.
TEST_F(WindowScripts, TallyToldThePlayerLeftOutAndCountsTheOthers) {
    auto& players = GameWork::PlayerVector();
    players.assign(3, GameWork::Player());
    const char* names[3] = {"Ann", "Bo", "Outsider"};
    for (int i = 0; i < 3; ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.w_name = names[i];
        p.p.name = names[i];
        p.rank = static_cast<unsigned>(i + 1);
        p.no = static_cast<signed char>(i);
    }
    static SaveData::TOTAL total;
    total.Reset();
    // Every record of the first set is taken by another name, but for the first two players'.
    for (int k = 0; k < 8; ++k)
        std::snprintf(total.p[0][k].name, sizeof total.p[0][k].name, "Other%d", k);
    std::snprintf(total.p[0][0].name, sizeof total.p[0][0].name, "Ann");
    std::snprintf(total.p[0][1].name, sizeof total.p[0][1].name, "Bo");
    static int counted = -1;
    auto done = std::make_shared<bool>(false);
    Script({});
    ASSERT_NE(Run([done](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  if (b.Resume() == 0) {
                      b.Resume() = 1;
                      SaveData::StartSyuukeiFromRanking(b, total, &counted);
                      return true;
                  }
                  *done = true;
                  return true;
              }),
              nullptr);
    bool sawMessage = false;
    for (int i = 0; i < 400 && !*done; ++i) {
        GameHarness::Frame();
        if (auto m = Message(); m && m->GetTextObject() && !m->GetTextObject()->GetDisplay().empty()) {
            if (!sawMessage) {
                EXPECT_NE(TestSupport::ShownCharacters(m->GetTextObject()).find("DuetoOutsider'splayresult"),
                          std::string::npos)
                    << "the message names the player: " << TestSupport::ShownCharacters(m->GetTextObject());
            }
            sawMessage = true;
            Script({kDecide});
        }
    }
    EXPECT_TRUE(sawMessage);
    EXPECT_TRUE(*done);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(total.p[0][0].nPlay[0], 1);
    EXPECT_EQ(total.p[0][1].nPlay[0], 1);
    players.clear();
}

// Runs last of the scripts: a yes leaves the game on its way out.
TEST_F(WindowScripts, EscAsksNoReturnsYesQuits) {
    Script({});
    ASSERT_NE(Run([](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  b.Resume() = 1;
                  return true;
              }),
              nullptr);
    OnKeyDown(Kernel::VK_ESCAPE);
    GameHarness::Frame();
    ASSERT_NE(ExitWindow::Current(), nullptr) << "Esc asks";
    EXPECT_EQ(ExitRequest.load(), 2);
    EXPECT_EQ(ExitWindow::Current()->GetQuestion()->GetChoice().GetCursor(), 1) << "No is the default answer";
    Answer(&ExitWindow::Current, 1);
    for (int i = 0; i < 60 && ExitWindow::Current(); ++i)
        GameHarness::Frame();
    EXPECT_EQ(ExitWindow::Current(), nullptr);
    GameHarness::Frame();
    EXPECT_EQ(ExitRequest.load(), 0) << "no returns to the game";
    EXPECT_FALSE(Kernel::QuitFlag.load());

    OnKeyDown(Kernel::VK_ESCAPE);
    Answer(&ExitWindow::Current, 0);
    bool running = true;
    for (int i = 0; i < 60 && running; ++i)
        running = GameHarness::Frame();
    EXPECT_FALSE(running) << "yes ends the frame loop";
    EXPECT_TRUE(Kernel::QuitFlag.load());
    Kernel::QuitFlag = false;
    // The game has ended as the program ends it; the suite's other tests play a new one.
    TestSupport::StopGame();
    ASSERT_TRUE(TestSupport::StartGame());
}

} // namespace WindowHarnessTestLocal
