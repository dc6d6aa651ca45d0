// The board's messages in the running game: the message-and-wait by its modes and flags, the yes/no
// question with the computer players' answer and the online decision, the face messages with their
// portrait and the boss's line. A board scene runs the messages as the board mode's first behaviour;
// the player's keys are pressed on the keyboard slot, the windows are watched frame by frame.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/CoMessageFace.h"
#include "game/message/CoMessageWait.h"
#include "game/message/CoMsgBoss.h"
#include "game/message/MessageFaceStore.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "graphics/board/Face.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/ThreadRecord.h"
#include "support/FramePixels.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace BoardMessageTestLocal {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Window::CWindowMessage;

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;

std::shared_ptr<CWindowMessage> Message() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

bool WindowOpen() {
    const auto m = Message();
    return m && m->GetState() != CWindowMessage::Closed;
}

// The characters and line breaks typed so far (an English text starts with the proportional mode's
// marker, which shows nothing).
std::size_t Shown() {
    const auto m = Message();
    if (!m || !m->GetTextObject()) return 0;
    const auto& display = m->GetTextObject()->GetDisplay();
    return static_cast<std::size_t>(std::count_if(
        display.begin(), display.end(), [](const auto& e) { return e.code == 10 || e.value != 0; }));
}

// The player at the keyboard: presses decide once whenever the message window waits for a key,
// and answers a question that takes input by moving to a row and deciding.
struct Player {
    int answerRow = 0;
    // Set: the player does not press at key waits.
    bool away = false;
    int presses = 0;
    // The number of characters on show at each key press.
    std::vector<std::size_t> shownAtPress;
    bool pressedLast = false;

    void Frame() {
        Gamepad::Words& w = GamepadInstance().Slot(4);
        w = Gamepad::Words{};
        const auto m = Message();
        if (!m) return;
        std::uint32_t button = 0;
        if (m->GetQuestion() && m->GetQuestion()->GetChoice().active) {
            if (answerRow >= 0)
                button = m->GetQuestion()->GetChoice().GetCursor() == answerRow ? kDecide : kDown;
        } else if (((m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) || m->showMark) &&
                   !pressedLast && !away) {
            button = kDecide;
            ++presses;
            shownAtPress.push_back(Shown());
        }
        pressedLast = button == kDecide;
        w.trigger = w.repeat = w.hold = button;
    }
};

// Watches the automatic presses that the board asks for (and passes them on).
class KeyRecorder : public String::IMessageInput {
public:
    struct Push {
        std::uint32_t mask;
        int frames;
        std::uint64_t pass;
    };
    KeyRecorder() : m_inner(String::GetMessageInput()), m_scope(*this) {}
    bool CheckMessageKey(bool keyWait) override { return m_inner.CheckMessageKey(keyWait); }
    void CpuKeyPush(std::uint32_t mask, int frames) override {
        Game::GameMain* mode = Game::GameMain::Current();
        pushes.push_back({mask, frames, mode ? mode->GetMain().GetPassCount() : 0});
        m_inner.CpuKeyPush(mask, frames);
    }
    bool IsSyncButtonActive() override { return m_inner.IsSyncButtonActive(); }
    bool SyncButtonStart(const std::shared_ptr<QXFramework::Behaviour>& b) override {
        return m_inner.SyncButtonStart(b);
    }
    bool SyncButtonStop(const std::shared_ptr<QXFramework::Behaviour>& b) override {
        return m_inner.SyncButtonStop(b);
    }
    std::vector<Push> pushes;

private:
    String::IMessageInput& m_inner;
    Utility::Service<String::IMessageInput>::Scope m_scope;
};

class BoardMessageTest : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        Game::AutoInputFlag = 0;
        Game::CpuAnswerNo = 0;
        Game::YesNoResult = -1;
        Window::QuestionReady = false;
        String::ClearAutoKeys();
        Game::ClearComKeyQueue();
        String::AutoKeyRequest = false;
        QXFramework::Behaviour::DrawHook0 = {};
        QXFramework::Behaviour::DrawHook1 = {};
    }

    // Enters the board with the steps as its scene, the player at the keyboard answering, and runs
    // until the last step has run; each frame also calls watch when given.
    std::shared_ptr<BoardScene> RunSteps(std::vector<BoardScene::Step> steps, int budget = 600,
                                         std::function<void()> watch = nullptr) {
        GameHarness::beforeFrame = [this, watch] {
            TestSupport::WaitForWorkers();
            player.Frame();
            if (watch) watch();
        };
        auto scene = BoardScene::Steps(std::move(steps));
        if (!Enter(scene)) return nullptr;
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene->Finished(); }, budget,
                                                  "the scene's steps");
        return scene;
    }
    static Game::GameMain& Mode() { return *Game::GameMain::Current(); }
    static std::uint64_t Pass() { return Mode().GetMain().GetPassCount(); }
    // Every pass of the board: the draw hook 1 of the scene (the board's per-pass update).
    static void EveryPass(BoardScene& scene, std::function<void()> step) {
        scene.SetDrawHooks(
            nullptr, [step](Behaviour::Ptr) { step(); }, nullptr);
    }

    // The record as the current game state, its messages typed a character a frame.
    void Use(const BoardRecord& record, GameWork::Est::Speed speed = GameWork::Est::SpeedFast) {
        UseRecord(record);
        GameWork::Est::GetInstance().m_msgSpeed = speed;
    }
    // Enters the board with the steps as its scene and returns once it has run its first step.
    std::shared_ptr<BoardScene> StartSteps(std::vector<BoardScene::Step> steps) {
        GameHarness::beforeFrame = [this] { player.Frame(); };
        auto scene = BoardScene::Steps(std::move(steps));
        return Enter(scene) ? scene : nullptr;
    }

    Player player;
    TestSupport::MessageRecorder log;
};

// ---- Message and wait ----

TEST_F(BoardMessageTest, ModesAndFlagsOpenClearTypeWaitAskAndClose) {
    struct Case {
        const char* name;
        bool openBefore; // "AAA" already stands in an open window
        unsigned flags;
        int answerRow;                    // the player's answer to a question
        std::vector<std::size_t> presses; // the characters on show at each key press
        bool openAfter;
        std::size_t shownAfter; // characters on show once the message has finished (open window)
        int result;             // Game::YesNoResult afterwards
    };
    const std::vector<Case> cases{
        {"mode 0", false, 0x00, 0, {2}, false, 0, -1},
        {"mode 0 with a key wait", false, 0x20, 0, {2, 2}, false, 0, -1},
        {"mode 1", false, 0x01, 0, {}, true, 2, -1},
        {"mode 1 with a key wait", false, 0x21, 0, {2}, true, 2, -1},
        {"mode 2 types after the text", true, 0x02, 0, {5}, false, 0, -1},
        {"mode 3 clears", true, 0x03, 0, {}, true, 2, -1},
        {"mode 4 clears and closes", true, 0x04, 0, {2}, false, 0, -1},
        {"mode 5 clears and stays", true, 0x05, 0, {}, true, 2, -1},
        {"question, mode 1, yes", false, 0x41, 0, {}, true, 2, 0},
        {"question, mode 1, no", false, 0x41, 1, {}, true, 2, 1},
        {"question, mode 0: closes without a key", false, 0x40, 0, {}, false, 0, 0},
        {"question, mode 3", true, 0x43, 1, {}, true, 2, 1},
        {"question, mode 4, no", true, 0x44, 1, {}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(BoardRecord().Human(4));
        player = Player{};
        player.answerRow = c.answerRow;
        const std::size_t logged = log.messages.size();
        Game::YesNoResult = 7;
        bool flagWhileShown = false;
        auto scene = RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                               [&c](BoardScene& s) {
                                   if (c.openBefore) s.MessageWaitString("AAA", 1);
                               },
                               [&](BoardScene& s) {
                                   player.presses = 0;
                                   player.shownAtPress.clear();
                                   EXPECT_TRUE(s.MessageWaitString("BB", c.flags));
                                   flagWhileShown = Game::GameFlags & Game::Flag::kWaitingForInput;
                               },
                               [](BoardScene&) {}});
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(flagWhileShown) << "bit 0x20 is set while the message exists";
        EXPECT_FALSE(Game::GameFlags & Game::Flag::kWaitingForInput) << "and restored after it";
        EXPECT_EQ(player.shownAtPress, c.presses);
        EXPECT_EQ(WindowOpen(), c.openAfter);
        if (c.openAfter) {
            EXPECT_EQ(Shown(), c.shownAfter);
        }
        EXPECT_EQ(Game::YesNoResult, c.result);
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(log.messages.back().text, "BB");
        EXPECT_EQ(log.messages.back().flags, static_cast<int>(c.flags));
        EXPECT_EQ(log.messages.size() - logged, c.openBefore ? 2u : 1u) << log.Last(3);
        LeaveBoard();
    }
}

TEST_F(BoardMessageTest, WithoutAnOpenWindowTheLaterModesEndAtOnceAndAFollowingMessageClearsTheAnswer) {
    Use(BoardRecord().Human(4));
    std::vector<std::uint64_t> passes;
    std::vector<int> results;
    std::vector<bool> open;
    auto mark = [&](BoardScene&) {
        passes.push_back(Pass());
        results.push_back(Game::YesNoResult);
        open.push_back(WindowOpen());
    };
    player.answerRow = 1;
    ASSERT_NE(RunSteps({[](BoardScene&) { Game::SelectActingPad(); }, mark,
                        [](BoardScene& s) { s.MessageWaitString("BB", 2); }, mark,
                        [](BoardScene& s) { s.MessageWaitString("BB", 4); }, mark,
                        // Nothing to ask in: the answer is no.
                        [](BoardScene& s) { s.MessageWaitString("Go?", 0x42); }, mark,
                        [](BoardScene& s) { s.MessageWaitString("Go?", 0x41); }, mark,
                        [](BoardScene& s) { s.MessageWaitString("BB", 3); }, mark}),
              nullptr);
    ASSERT_EQ(passes.size(), 6u);
    // Each step runs in the pass after the previous one: the message started in one pass ended in
    // its first step in the next.
    EXPECT_EQ(passes[1] - passes[0], 2u) << "mode 2 without a window";
    EXPECT_EQ(passes[2] - passes[1], 2u) << "mode 4 without a window";
    EXPECT_EQ(passes[3] - passes[2], 2u) << "a question in mode 2 without a window";
    EXPECT_EQ(open, (std::vector<bool>{false, false, false, false, true, true})) << "only mode 1 opened it";
    EXPECT_EQ(player.presses, 0);
    EXPECT_EQ(results, (std::vector<int>{results[0], -1, -1, 1, 1, -1}));
}

TEST_F(BoardMessageTest, Flag80TypesTheWholeTextAtOnce) {
    for (const unsigned flags : {0x01u, 0x81u}) {
        Use(BoardRecord().Human(4), GameWork::Est::SpeedSlow); // 10 frames a character
        std::uint64_t typedAt = 0, shownAt = 0;
        auto scene = RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                               [&](BoardScene& s) {
                                   s.MessageWaitString("ABCD", flags);
                                   EveryPass(s, [&] {
                                       if (!shownAt && Shown() > 0) shownAt = Pass();
                                       if (!typedAt && Shown() == 4) typedAt = Pass();
                                   });
                               },
                               [](BoardScene&) {}});
        ASSERT_NE(scene, nullptr);
        if (flags & 0x80)
            EXPECT_EQ(typedAt, shownAt) << "the whole text in the first frame";
        else
            EXPECT_GE(typedAt - shownAt, 20u) << "a character every 10 frames";
        LeaveBoard();
    }
}

TEST_F(BoardMessageTest, TheTextIdCreatorShowsTheTextOfTheCurrentLanguageAndLogsItsId) {
    Use(BoardRecord().Human(4));
    ASSERT_NE(
        RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                  [](BoardScene& s) { s.GetCoroutines().Start(Game::Makers::messageWaitById(255, 1)); },
                  [](BoardScene& s) { s.MessageWait(256, 3, {QXFramework::String_Arg::FromNumber(50)}); },
                  [](BoardScene&) {}}),
        nullptr);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].textId, 255);
    EXPECT_EQ(log.messages[0].text, GetText(255));
    EXPECT_EQ(log.messages[1].textId, 256);
    EXPECT_EQ(log.messages[1].flags, 3);
    ASSERT_EQ(log.messages[1].args.size(), 1u);
    EXPECT_EQ(log.messages[1].args[0].value, "50");
    EXPECT_TRUE(WindowOpen());
}

// ---- Yes/no and the computer players ----

// A yes/no question asked for the current fighter; the pass of each automatic press is compared
// with the first pass in which the question stood undecided.
struct QuestionRun {
    std::uint64_t firstUndecided = 0;
    int result = -2;
    int presetAfter = -2;
};

TEST_F(BoardMessageTest, AComputerAnswersAfterTheIntervalWithDecideOrWithCancel) {
    for (const int answerNo : {0, 1}) {
        SCOPED_TRACE(answerNo);
        Use(BoardRecord().Human(4).Computer().CurrentPlayer(1));
        KeyRecorder keys;
        QuestionRun run;
        player.answerRow = -1; // nobody at the keyboard answers
        auto scene =
            RunSteps({[answerNo](BoardScene& s) {
                          Game::SelectActingPad();
                          // The turn's set-up marks a computer's turn as automatic.
                          Game::AutoInputFlag = 1;
                          Game::CpuAnswerNo = answerNo;
                          // Until the board's frame update lands, the scene feeds the
                          // automatic key queue into the virtual pad once a pass.
                          EveryPass(s, [] { Game::CpuKeyUpdate(); });
                      },
                      [&run](BoardScene& s) {
                          s.MessageWaitString("Go?", 0x41);
                          EveryPass(s, [&run] {
                              Game::CpuKeyUpdate();
                              const auto m = Message();
                              if (!run.firstUndecided && m && m->IsQuestionShown() && !Window::QuestionReady)
                                  run.firstUndecided = Pass();
                          });
                      },
                      [&run](BoardScene&) {
                          run.result = Game::YesNoResult;
                          run.presetAfter = Game::CpuAnswerNo;
                      }},
                     400);
        ASSERT_NE(scene, nullptr);
        // The preset answers this question only: a later question of any computer gets yes again.
        EXPECT_EQ(run.presetAfter, 0);
        ASSERT_EQ(keys.pushes.size(), 1u);
        EXPECT_EQ(keys.pushes[0].mask, answerNo ? 0x20u : 0x10u);
        EXPECT_EQ(keys.pushes[0].frames, -1) << "pressed at the next update";
        EXPECT_EQ(keys.pushes[0].pass - run.firstUndecided, 40u) << "in the 41st undecided pass";
        EXPECT_EQ(run.result, answerNo);
        LeaveBoard();
    }
}

TEST_F(BoardMessageTest, CheckYesNoAsksWithItsDefaultRowWhichTheComputersDecideTakes) {
    Use(BoardRecord().Computer().Human(4));
    KeyRecorder keys;
    player.answerRow = -1;
    int state = -1;
    ASSERT_NE(RunSteps({[](BoardScene& s) {
                            Game::SelectActingPad();
                            Game::AutoInputFlag = 1;
                            EveryPass(s, [] { Game::CpuKeyUpdate(); });
                            s.MessageWaitString("Go?", 1);
                        },
                        [](BoardScene& s) { EXPECT_TRUE(s.CheckYesNo(1)); },
                        [&state](BoardScene&) {
                            if (const auto m = Message()) state = m->GetState();
                        }}),
              nullptr);
    ASSERT_EQ(keys.pushes.size(), 1u);
    EXPECT_EQ(keys.pushes[0].mask, 0x10u);
    EXPECT_EQ(state, CWindowMessage::No) << "decide took the default row, no";
    EXPECT_EQ(Message()->GetQuestion(), nullptr);
}

TEST_F(BoardMessageTest, OnlyAnAutomaticOrComputerActingPlayerGetsAnAutomaticPress) {
    struct Case {
        const char* name;
        BoardRecord record;
        int autoInput;
        bool pressed;
    };
    BoardRecord controlled = BoardRecord().Human(4).Computer();
    controlled.Player(0).status[29] = 1; // the human's fighter is run by the computer player
    BoardRecord automatic = BoardRecord().Human(4).Human(0);
    automatic.Player(0).status[28] = 1; // acts automatically
    BoardRecord redirected = BoardRecord().Computer().Human(4);
    redirected.Player(0).status[29] = 1; // the computer's fighter is run by the human
    const std::vector<Case> cases{
        {"a human", BoardRecord().Human(4).Computer(), 0, false},
        {"a human while the turn is automatic", BoardRecord().Human(4), 1, true},
        {"a computer player", BoardRecord().Computer().Human(4), 0, true},
        {"a human acting automatically", automatic, 0, true},
        {"a human's fighter under a computer", controlled, 0, true},
        {"a computer's fighter under a human", redirected, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.record);
        KeyRecorder keys;
        player.answerRow = -1;
        QuestionRun run;
        auto scene = StartSteps({[&c, &run](BoardScene& s) {
            Game::SelectActingPad();
            Game::AutoInputFlag = c.autoInput;
            s.MessageWaitString("Go?", 0x41);
            EveryPass(s, [&run] {
                const auto m = Message();
                if (!run.firstUndecided && m && m->IsQuestionShown() && !Window::QuestionReady)
                    run.firstUndecided = Pass();
            });
        }});
        ASSERT_NE(scene, nullptr);
        for (int i = 0; i < 130; ++i)
            GameHarness::Frame();
        ASSERT_NE(run.firstUndecided, 0u);
        if (c.pressed) {
            ASSERT_GE(keys.pushes.size(), 1u);
            EXPECT_EQ(keys.pushes[0].mask, 0x10u);
            EXPECT_EQ(keys.pushes[0].pass - run.firstUndecided, 40u);
        } else {
            EXPECT_TRUE(keys.pushes.empty()) << "no automatic press";
            EXPECT_EQ(Message()->GetState(), CWindowMessage::Busy) << "the question waits for its player";
        }
        LeaveBoard();
    }
}

TEST_F(BoardMessageTest, AHumanAnswersWithThePadAndNoAutomaticPressComes) {
    Use(BoardRecord().Human(4).Computer());
    KeyRecorder keys;
    int result = -2;
    player.answerRow = -1;
    auto scene = StartSteps({[](BoardScene& s) {
                                 Game::SelectActingPad();
                                 s.MessageWaitString("Go?", 0x41);
                             },
                             [&result](BoardScene&) { result = Game::YesNoResult; }});
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 200; ++i)
        GameHarness::Frame();
    EXPECT_FALSE(scene->Finished());
    EXPECT_TRUE(keys.pushes.empty());
    player.answerRow = 1;
    TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene->Finished(); }, 60, "the player's answer");
    EXPECT_EQ(result, 1);
}

// ---- Online ----

// The peer's side of a decision: its decision sync over the same message, as the operating
// machine (sending its answer) or as a follower (taking the operating machine's answer).
struct PeerDecision {
    bool operating = false;
    bool answer = false; // the operating peer's answer (true: yes)
    int received = 0;    // what a following peer took: 1 yes, 2 no
    bool done = false;

    void Run(NetTest::OnlinePeer& peer) {
        peer.Run([this, &peer, line = 0, frames = 0]() mutable {
            switch (line) {
            case 0:
                line = 1;
                if (peer.pad->SyncButtonStart(peer.script)) return true;
                [[fallthrough]];
            case 1: {
                auto* sync = peer.pad->GetSyncButton();
                if (!sync) return false;
                if (operating) {
                    // The player thinks a little, then answers.
                    if (++frames < 30) return true;
                    sync->SendValue(answer);
                } else {
                    if (!received) received = sync->PollValue();
                    if (!received) return true;
                }
                line = 2;
                if (peer.pad->SyncButtonStop(peer.script)) return true;
                [[fallthrough]];
            }
            default:
                done = true;
                return false;
            }
        });
    }
};

TEST_F(BoardMessageTest, OnlineAYesNoAnsweredOnOneMachineGivesTheSameAnswerOnTheOther) {
    for (const bool operatingHere : {true, false}) {
        for (const int row : {0, 1}) {
            SCOPED_TRACE(std::string(operatingHere ? "answered here" : "answered on the peer") + ", row " +
                         std::to_string(row));
            BoardTest::OnlineBoard online;
            ASSERT_TRUE(online.Grouped());
            BoardRecord record = online.Record();
            record.CurrentPlayer(operatingHere ? 0 : 1);
            Use(record);
            // The peer sees the other machine's player on pad 6 and its own on its keyboard.
            online.peer.game.players = {{online.SelfId(), 6}, {online.peer.Id(), 4}};
            online.peer.game.target = operatingHere ? 6 : 4;
            PeerDecision peer;
            peer.operating = !operatingHere;
            peer.answer = row == 0;
            player.answerRow = operatingHere ? row : -1;
            online.Pump([this] { player.Frame(); });
            int result = -2;
            auto scene = BoardScene::Steps({[&](BoardScene& s) {
                                                Game::SelectActingPad();
                                                peer.Run(online.peer);
                                                s.MessageWaitString("Go?", 0x41);
                                            },
                                            [&result](BoardScene&) { result = Game::YesNoResult; }});
            ASSERT_NE(Enter(scene), nullptr);
            TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene->Finished() && peer.done; }, 400,
                                                      "the answer on both machines");
            EXPECT_EQ(result, row);
            if (operatingHere) {
                EXPECT_EQ(peer.received, row == 0 ? 1 : 2) << "the peer took the same answer";
            }
            EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
            EXPECT_FALSE(online.peer.qx->IsConnectionLost());
            LeaveBoard();
        }
    }
}

// ---- Face messages ----

// Counts the portrait loads and the threads they ran on.
class FaceLoads {
public:
    FaceLoads()
        : m_scope(Game::Makers::faceLoader, [this](int face) {
              std::string thread;
              if (Kernel::g_Thread) {
                  Kernel::g_Thread->Lock();
                  if (Kernel::ThreadRecord* r = Kernel::g_Thread->GetCurrentThreadRecord()) thread = r->name;
                  Kernel::g_Thread->Unlock();
              }
              std::lock_guard lock(m_mutex);
              loads.push_back({face, thread});
              return QX2D::Face::Create(face);
          }) {}
    std::vector<std::pair<int, std::string>> Loads() {
        std::lock_guard lock(m_mutex);
        return loads;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, std::string>> loads;
    Game::Maker<std::shared_ptr<QX2D::Face>(int)>::Scope m_scope;
};

bool PortraitRegistered() {
    return Game::MessageFaceSlot && Game::GameMain::Current() &&
           Game::GameMain::Current()->GetMain().FindRegistered(Game::MessageFaceSlot);
}

TEST_F(BoardMessageTest, AFaceChainLoadsItsPortraitOnceKeepsItAndRemovesItWithTheWindow) {
    Use(BoardRecord().Human(4));
    FaceLoads faces;
    std::vector<std::size_t> voices; // the characters on show when a voice started
    Game::Maker<void(int, int, int)>::Scope voice(Game::Makers::faceVoice,
                                                  [&voices](int, int, int) { voices.push_back(Shown()); });
    std::shared_ptr<QX2D::Face> first;
    int priority = -1;
    int windowOpenings = 0;
    bool wasOpen = false;
    float entrance = -1;
    ASSERT_NE(RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                        // The voice before the text (look 0x20).
                        [](BoardScene& s) { s.MessageFaceString("one", 0x21, 3, 0x21); },
                        [&](BoardScene& s) {
                            first = Game::MessageFaceSlot;
                            entrance = first ? first->OverlayHeight() : -1;
                            priority = Mode().GetMain().GetObjectPriority(first);
                            EXPECT_TRUE(PortraitRegistered());
                            EXPECT_TRUE(WindowOpen());
                            // The voice as the window opens (0x40): not here, the window is open already.
                            s.MessageFace(255, 4, 3, 0x42);
                        },
                        [](BoardScene&) {}},
                       600,
                       [&] {
                           const bool open = WindowOpen();
                           windowOpenings += open && !wasOpen;
                           wasOpen = open;
                       }),
              nullptr);
    const auto loads = faces.Loads();
    ASSERT_EQ(loads.size(), 1u) << "\"Read Face\" starts once";
    EXPECT_EQ(loads[0], (std::pair<int, std::string>{3, "Read Face"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(entrance, 1.0f) << "the entrance layer had unfolded";
    EXPECT_EQ(priority, 1);
    EXPECT_EQ(first->GetX(), 0);
    EXPECT_EQ(first->GetY(), 40);
    EXPECT_EQ(windowOpenings, 1);
    EXPECT_EQ(voices, (std::vector<std::size_t>{0})) << "one voice, before the first text";
    ASSERT_EQ(player.shownAtPress.size(), 2u) << "the first's key wait, the second's closing key wait";
    EXPECT_EQ(player.shownAtPress[0], 3u);
    EXPECT_EQ(Game::MessageFaceSlot, nullptr) << "the closing message took the portrait away";
    EXPECT_FALSE(Mode().GetMain().FindRegistered(first));
    EXPECT_EQ(QXFramework::Main::GetWindow(0), nullptr) << "and emptied the window slot";
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(TestSupport::MessageRecorder::Describe(log.messages[0]), "\"one\" flags 0x21 face 3");
    EXPECT_EQ(log.messages[1].textId, 255);
    EXPECT_EQ(log.messages[1].face, 3);
}

TEST_F(BoardMessageTest, AKeptPortraitHiddenBeforeTheNextMessageIsShownAgainAndItsOpeningEnds) {
    // A battle hides every object of the board; the portrait the last message kept must show and
    // play its opening again, or the next message waits for that opening for ever.
    Use(BoardRecord().Human(4));
    // The pass hook stays with the scene after the test body; it keeps its flags with it.
    struct Seen {
        bool hidden = false, shownAgain = false;
    };
    const auto seen = std::make_shared<Seen>();
    bool& hidden = seen->hidden;
    const bool& shownAgain = seen->shownAgain;
    ASSERT_NE(RunSteps({[seen](BoardScene& s) {
                            Game::SelectActingPad();
                            EveryPass(s, [seen] {
                                if (seen->hidden && Game::MessageFaceSlot &&
                                    Game::MessageFaceSlot->GetVisible())
                                    seen->shownAgain = true;
                            });
                        },
                        [](BoardScene& s) { s.MessageFaceString("one", 0x21, 10, 0); },
                        [&](BoardScene& s) {
                            ASSERT_TRUE(PortraitRegistered());
                            Mode().GetMain().HideObjects();
                            hidden = !Game::MessageFaceSlot->GetVisible();
                            s.MessageFaceString("two", 0, 10, 0);
                        },
                        [](BoardScene&) {}}),
              nullptr)
        << "the second message ended";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(Game::MessageFaceSlot, nullptr);
}

TEST_F(BoardMessageTest, TheMouthMovesWhileTheTextTypesAndRestsAtAKeyWaitAndAStillPortraitKeepsItShut) {
    // Face 3, row 0: rest is sequence 0, the blink 3, speaking 4; the row has no opening animation.
    for (const int look : {0x00, 0x80}) {
        SCOPED_TRACE(look);
        Use(BoardRecord().Human(4), GameWork::Est::SpeedNormal); // 5 frames a character
        player = Player{};
        player.away = true;
        std::vector<std::uint32_t> typing, atKeyWait; // the mouth's sequences
        auto scene = StartSteps({[look](BoardScene& s) {
            Game::SelectActingPad();
            s.MessageFaceString("ABCDEFGHIJKLMNOP\\kQR", 1, 3, look);
            EveryPass(s, [] {});
        }});
        ASSERT_NE(scene, nullptr);
        const auto sample = [&] {
            if (!Game::MessageFaceSlot || !Game::MessageFaceSlot->Expression()) return;
            const std::uint32_t sequence = Game::MessageFaceSlot->Expression()->sequence;
            if (Shown() > 0 && !Game::CoMessageFace::IsAtKeyWait()) typing.push_back(sequence);
            if (Game::CoMessageFace::IsAtKeyWait()) atKeyWait.push_back(sequence);
        };
        TestSupport::FrameWatchdog(&log).RunUntil(
            [&] {
                TestSupport::WaitForWorkers();
                sample();
                return atKeyWait.size() >= 120;
            },
            600, "the key wait");
        ASSERT_FALSE(typing.empty());
        const std::set<std::uint32_t> typed(typing.begin(), typing.end());
        const std::set<std::uint32_t> rested(atKeyWait.end() - 60, atKeyWait.end());
        if (look & 0x80) {
            EXPECT_EQ(typed.count(4), 0u) << "a still portrait does not speak";
            EXPECT_EQ(rested.count(4), 0u);
        } else {
            EXPECT_EQ(typed, (std::set<std::uint32_t>{4})) << "speaking while the text types";
            EXPECT_EQ(rested, (std::set<std::uint32_t>{0}))
                << "at rest once its speech has ended at the key wait";
        }
        LeaveBoard();
    }
}

TEST_F(BoardMessageTest, FacesFromTenSlideInBobAndSlideOut) {
    Use(BoardRecord().Human(4));
    FaceLoads faces;
    std::vector<std::array<int, 2>> positions; // the portrait's place after each pass
    std::set<std::pair<int, int>> kept;        // (face, animation row) of the message
    int priority = -1;
    ASSERT_NE(
        RunSteps({[&](BoardScene& s) {
                      Game::SelectActingPad();
                      EveryPass(s, [&] {
                          if (!Game::MessageFaceSlot) return;
                          positions.push_back({Game::MessageFaceSlot->GetX(), Game::MessageFaceSlot->GetY()});
                          if (PortraitRegistered())
                              priority = Mode().GetMain().GetObjectPriority(Game::MessageFaceSlot);
                          if (auto co = std::dynamic_pointer_cast<Game::CoMessageFace>(
                                  Mode().GetFirstBehaviour()->GetCoroutines().Top()))
                              kept.insert({co->Face(), co->Expression()});
                      });
                  },
                  [](BoardScene& s) { s.MessageFaceString("Hello", 0, 10, 1); }, [](BoardScene&) {}}),
        nullptr);
    const auto loads = faces.Loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].first, 10) << "the large portrait";
    EXPECT_EQ(priority, 0);
    EXPECT_EQ(kept, (std::set<std::pair<int, int>>{{10, 1}})) << "face 10 with look 1 plays row 1";
    EXPECT_EQ(player.presses, 1);

    // In: from (200, -60) by (-4, +2) a pass, 30 passes.
    std::vector<std::array<int, 2>> in;
    for (int k = 1; k <= 30; ++k)
        in.push_back({200 - 4 * k, -60 + 2 * k});
    const auto start = std::search(positions.begin(), positions.end(), in.begin(), in.end());
    ASSERT_NE(start, positions.end()) << "the slide in";
    // Out: from (80, 0) 3 to the left a pass while falling ever faster, 45 passes, the last ones.
    std::vector<std::array<int, 2>> out;
    for (int k = 1, fall = 0; k <= 45; ++k) {
        fall -= k;
        out.push_back({80 - 3 * k, fall >> 3});
    }
    ASSERT_GE(positions.size(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), positions.end() - static_cast<std::ptrdiff_t>(out.size())))
        << "the slide out ends at (" << positions.back()[0] << ", " << positions.back()[1] << ")";
    EXPECT_EQ(out.back(), (std::array<int, 2>{-55, -130}));
    // Between them the portrait bobs up and down by up to 4.
    std::set<int> heights;
    for (auto p = start + 30; p < positions.end() - static_cast<std::ptrdiff_t>(out.size()); ++p) {
        EXPECT_EQ((*p)[0], 80);
        heights.insert((*p)[1]);
    }
    ASSERT_FALSE(heights.empty());
    EXPECT_GE(heights.size(), 2u);
    EXPECT_LE(*heights.rbegin() - *heights.begin(), 4);
    EXPECT_EQ(Game::MessageFaceSlot, nullptr);
}

// A portrait shown a moment ago opens from memory: no "Read Face" thread, but a new portrait over
// the same sprite sets whose entrance layer unfolds again. The store keeps the last four faces, so
// a fifth pushes out the one shown longest ago.
TEST_F(BoardMessageTest, AFaceShownAMomentAgoOpensWithoutAThreadAndOnlyTheLastFourAreKept) {
    Use(BoardRecord().Human(4));
    FaceLoads faces;
    const std::vector<int> shown{3, 3, 0, 1, 2, 4, 3, 4};
    std::vector<std::shared_ptr<QX2D::Face>> portraits; // each message's portrait, in order
    std::vector<bool> unfolded;                         // whether its entrance layer was seen unfolding
    std::vector<BoardScene::Step> steps{[&](BoardScene& s) {
        Game::SelectActingPad();
        EveryPass(s, [&] {
            const std::shared_ptr<QX2D::Face>& portrait = Game::MessageFaceSlot;
            if (!portrait) return;
            if (portraits.empty() || portraits.back() != portrait) {
                portraits.push_back(portrait);
                unfolded.push_back(false);
            }
            if (portrait->OverlayHeight() >= 0.0f && portrait->OverlayHeight() < 1.0f) unfolded.back() = true;
        });
    }};
    for (const int face : shown)
        steps.push_back([face](BoardScene& s) { s.MessageFaceString("Hi", 0, face, 0); });
    steps.push_back([](BoardScene&) {});
    ASSERT_NE(RunSteps(std::move(steps), 3000), nullptr);

    std::vector<int> loaded;
    for (const auto& [face, thread] : faces.Loads()) {
        loaded.push_back(face);
        EXPECT_EQ(thread, "Read Face");
    }
    EXPECT_EQ(loaded, (std::vector<int>{3, 0, 1, 2, 4, 3}))
        << "3 again and 4 again come from memory; 3 was pushed out by 4";
    ASSERT_EQ(portraits.size(), shown.size());
    EXPECT_EQ(std::set<std::shared_ptr<QX2D::Face>>(portraits.begin(), portraits.end()).size(), shown.size())
        << "every message has a portrait of its own";
    EXPECT_EQ(unfolded, std::vector<bool>(shown.size(), true)) << "and its entrance layer unfolds";
    EXPECT_EQ(Game::MessageFaceStore::Instance().Size(), Game::MessageFaceStore::kCapacity);
    EXPECT_EQ(Game::MessageFaceSlot, nullptr);
}

// The store keeps at most its budget of texture bytes, the portraits shown longest ago going first,
// and a portrait heavier than the whole budget is not kept. Four placeholder portraits fit the real
// store's budget (the test above keeps four through the game).
TEST_F(BoardMessageTest, TheFaceStoreKeepsItsBudgetOfTextureBytesDroppingThePortraitsShownLongestAgo) {
    Use(BoardRecord().Human(4));
    std::vector<std::shared_ptr<QX2D::Face>> faces;
    std::size_t bytes = 0, heaviest = 0;
    for (int face = 0; face <= 10; ++face) {
        faces.push_back(QX2D::Face::Create(face));
        ASSERT_NE(faces.back(), nullptr) << face;
        EXPECT_GT(faces.back()->Bytes(), 0u) << face;
        heaviest = std::max(heaviest, faces.back()->Bytes());
        if (face < 3) bytes += faces.back()->Bytes();
    }
    EXPECT_LE(Game::MessageFaceStore::kCapacity * heaviest, Game::MessageFaceStore::kBudget);
    const auto key = [](int face) { return Game::MessageFaceStore::Key{face, 0, 1}; };
    Game::MessageFaceStore store(bytes - 1);
    for (int face = 0; face < 3; ++face)
        EXPECT_TRUE(store.Keep(key(face), faces[std::size_t(face)])) << face;
    EXPECT_EQ(store.Size(), 2u);
    EXPECT_LE(store.Bytes(), bytes - 1);
    EXPECT_EQ(store.Take(key(0)), nullptr) << "the portrait shown longest ago went";
    ASSERT_NE(store.Take(key(1)), nullptr);
    EXPECT_TRUE(store.Keep(key(0), faces[0])); // 2 was used least recently now
    EXPECT_EQ(store.Take(key(2)), nullptr);
    EXPECT_NE(store.Take(key(1)), nullptr);

    Game::MessageFaceStore small(faces[0]->Bytes() - 1);
    EXPECT_FALSE(small.Keep(key(0), faces[0]));
    EXPECT_EQ(small.Size(), 0u);
    EXPECT_EQ(small.Take(key(0)), nullptr);
}

// A face whose files cannot be read is reported each time (nothing of it is kept), and the message
// shows without a portrait.
TEST_F(BoardMessageTest, AFaceThatCannotBeReadIsReportedEachTimeAndItsMessageStillShows) {
    Use(BoardRecord().Human(4));
    std::atomic<int> loads = 0;
    Game::Maker<std::shared_ptr<QX2D::Face>(int)>::Scope unreadable(Game::Makers::faceLoader, [&loads](int) {
        ++loads;
        return std::shared_ptr<QX2D::Face>();
    });
    testing::internal::CaptureStderr();
    const auto scene =
        RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                  [](BoardScene& s) { s.MessageFaceString("one", 0, 5, 0); },
                  [](BoardScene& s) { s.MessageFaceString("two", 0, 5, 0); }, [](BoardScene&) {}});
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(scene, nullptr) << "both messages ended";
    EXPECT_EQ(loads.load(), 2);
    const std::string report = "portrait 5 could not be read; the message shows without it";
    const auto first = errors.find(report);
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_NE(errors.find(report, first + 1), std::string::npos) << errors;
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1].text, "two");
    EXPECT_EQ(player.shownAtPress, (std::vector<std::size_t>{3, 3})) << "each text typed out and closed";
}

// The face messages on the OpenGL renderer (llvmpipe under the offscreen video driver); the game is
// started and stopped by the test on the real devices.
class BoardMessageRender : public BoardMessageTest {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
};

// Runs on until done() holds, once a pass.
class WaitUntil : public QXFramework::Behaviour::Co {
public:
    explicit WaitUntil(std::function<bool()> done) : m_done(std::move(done)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (!m_done()) return true;
        m_resume = kFinished;
        return false;
    }

private:
    std::function<bool()> m_done;
};

// A portrait from memory draws exactly as the one read from its files: the same message on two
// boards, the first reading face 3 on its thread and the second taking it from the store, gives
// the same frame; and the portrait is drawn (the frame with it hidden differs where it stands),
// whole above the message window.
TEST_F(BoardMessageRender, APortraitFromMemoryIsDrawnAsTheOneReadFromItsFiles) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    struct EveryFrameDrawn {
        EveryFrameDrawn() { Kernel::Graphics::SetDrawOnDemand(false); }
        ~EveryFrameDrawn() { Kernel::Graphics::SetDrawOnDemand(true); }
    } everyFrameDrawn;
    struct Frames {
        std::vector<std::uint8_t> shown, hidden;
        Kernel::Graphics::Size size{};
    };
    const auto show = [this](Frames& frames) {
        Use(BoardRecord().Human(4));
        int step = -1; // -1 until the message has typed its text
        const auto scene = RunSteps({[](BoardScene&) { Game::SelectActingPad(); },
                                     // Open and typed, the window and the portrait stay.
                                     [](BoardScene& s) { s.MessageFaceString("two", 1, 3, 0x80); },
                                     [&step](BoardScene& s) {
                                         step = 0;
                                         s.StartCo(std::make_shared<WaitUntil>([&step] { return step > 3; }));
                                     },
                                     [](BoardScene&) {}},
                                    600, [&] {
                                        const std::shared_ptr<QX2D::Face>& portrait = Game::MessageFaceSlot;
                                        if (step < 0 || step > 3 || !portrait) return;
                                        if (step == 1) portrait->SetVisible(0);
                                        if (step == 2) portrait->SetVisible(1);
                                        if (step < 2)
                                            Kernel::Graphics::CaptureNextPresent(
                                                step == 0 ? &frames.shown : &frames.hidden, &frames.size);
                                        ++step;
                                    });
        EXPECT_NE(scene, nullptr);
        LeaveBoard();
    };
    Frames read, kept;
    std::size_t loads = 0;
    {
        FaceLoads faces;
        show(read);
        show(kept);
        loads = faces.Loads().size();
    }
    record.reset();
    TestSupport::StopGame();
    EXPECT_EQ(loads, 1u) << "the second board found the portrait in memory";
    ASSERT_EQ(kept.size.width, 1280u) << "the frames were not captured";
    if (const char* prefix = std::getenv("MASU_DUMP_PICTURE")) {
        if (FILE* file = std::fopen((std::string(prefix) + "face.ppm").c_str(), "wb")) {
            std::fprintf(file, "P6 %u %u 255\n", kept.size.width, kept.size.height);
            for (std::size_t i = 0; i + 3 < kept.shown.size(); i += 4)
                std::fwrite(&kept.shown[i], 1, 3, file);
            std::fclose(file);
        }
    }
    const int width = int(kept.size.width), height = int(kept.size.height);
    EXPECT_EQ(TestSupport::ChangedPixels(read.shown, kept.shown, kept.size, 0, 0, width, height), 0);
    EXPECT_GE(TestSupport::ChangedPixels(kept.shown, kept.hidden, kept.size, 0, 0, width, height), 2000)
        << "the portrait is drawn";
    // It stands on the message window's top edge (layout y 40, row 480), whole above the window:
    // nothing of it shows through the window below, and its face is as tall as drawn (96 rows).
    constexpr int kWindowTop = 481;
    EXPECT_EQ(TestSupport::ChangedPixels(kept.shown, kept.hidden, kept.size, 0, kWindowTop, width,
                                         height - kWindowTop),
              0)
        << "the portrait lies partly under the message window";
    int rows = 0;
    for (int y = 0; y < kWindowTop; ++y)
        rows += TestSupport::ChangedPixels(kept.shown, kept.hidden, kept.size, 0, y, width, y + 1) > 0;
    EXPECT_GE(rows, 90) << "the whole portrait shows above the window";
}

TEST_F(BoardMessageTest, TheBossShowsHisPortraitAloneThenTheLineWithTheVoiceOfTheTable) {
    struct Case {
        int value;
        std::array<int, 3> voice;
    };
    // Values without a row keep the keys given before.
    for (const Case c :
         {Case{0, {0, 90, 16}}, Case{1, {2575, 186, 16}}, Case{3, {2315, 160, 16}}, Case{2, {7, 8, 16}}}) {
        SCOPED_TRACE(c.value);
        Use(BoardRecord().Human(4));
        player = Player{};
        FaceLoads faces;
        struct Voice {
            std::array<int, 3> keys;
            bool windowOpen;
            std::uint64_t pass;
        };
        std::vector<Voice> voices;
        Game::Maker<void(int, int, int)>::Scope voice(Game::Makers::faceVoice,
                                                      [&voices](int a, int b, int g) {
                                                          voices.push_back({{a, b, g}, WindowOpen(), Pass()});
                                                      });
        std::uint64_t typingFrom = 0; // the pass of the line's first character
        // What the screen shows pass by pass: the portrait alone (1), with the window (2), neither (0).
        std::vector<int> shows;
        std::set<std::pair<int, int>> rows; // (mode, animation row) of the face messages
        const std::size_t logged = log.messages.size();
        ASSERT_NE(RunSteps({[&](BoardScene& s) {
                                Game::SelectActingPad();
                                Game::MessageFaceVoice = {7, 8, 1};
                                EveryPass(s, [&] {
                                    const int show = PortraitRegistered() ? (WindowOpen() ? 2 : 1) : 0;
                                    if (!typingFrom && Shown() > 0) typingFrom = Pass();
                                    if (shows.empty() || shows.back() != show) shows.push_back(show);
                                    if (auto co = std::dynamic_pointer_cast<Game::CoMessageFace>(
                                            Mode().GetFirstBehaviour()->GetCoroutines().Top()))
                                        rows.insert({co->Mode(), co->Expression()});
                                });
                            },
                            [&c](BoardScene& s) { Game::MsgBoss(s, 259, c.value); }, [](BoardScene&) {}}),
                  nullptr);
        EXPECT_EQ(shows, (std::vector<int>{0, 1, 2, 0}));
        EXPECT_EQ(rows, (std::set<std::pair<int, int>>{{5, c.value}, {0, c.value}}));
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0].keys, c.voice);
        EXPECT_TRUE(voices[0].windowOpen) << "the voice starts as the window has opened";
        // Row 2 of the boss portrait has no opening animation.
        if (c.value != 2) {
            EXPECT_GT(typingFrom, voices[0].pass + 20) << "the voice came before the opening animation";
        }
        const auto loads = faces.Loads();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].first, 9);
        ASSERT_EQ(log.messages.size() - logged, 2u);
        EXPECT_EQ(TestSupport::MessageRecorder::Describe(log.messages[logged]), "\"\" flags 0x5 face 9");
        EXPECT_EQ(TestSupport::MessageRecorder::Describe(log.messages[logged + 1]),
                  "text 259 flags 0x0 face 9");
        EXPECT_EQ(player.presses, 1);
        LeaveBoard();
    }
}

} // namespace BoardMessageTestLocal
