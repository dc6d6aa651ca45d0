// The pudding president (event 30): the shower's rule with its draws worked out by hand, and the
// scene run by the event manager on the board for computer players and a human on the keyboard:
// the puddings into every free slot, a full pocket, the puddings' flight as the rule places them,
// another C rand() seed, a missing sheet, and the landing chooser picking the event through the
// real square dispatch.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_38.h"
#include "event/manager/EventManager.h"
#include "event/rules/PuddingShower.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PuddingEventTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kPuddingEvent = 30;
constexpr int kPudding = Event::Event_38::kPuddingItem;
constexpr int kKeyboard = 4;
constexpr int kPlainSquare = 20;
constexpr std::uint32_t kDecide = 0x10;
constexpr int kOldItem = 1;

// A draw source that hands out the listed values, then `rest` for ever, counting what was taken.
struct Draws {
    std::deque<std::uint32_t> listed;
    std::uint32_t rest = 1;
    int taken = 0;
    std::function<std::uint32_t()> Source() {
        return [this] {
            ++taken;
            if (listed.empty()) return rest;
            const std::uint32_t v = listed.front();
            listed.pop_front();
            return v;
        };
    }
};

// The shower replayed from a generator state on a copy: the draws it makes and the state after.
struct Replay {
    int draws = 0;
    int frames = 0;
    CRandom::State after{};
};

Replay ReplayShower(const CRandom::State& from) {
    CRandom copy(0);
    copy.SetState(from);
    Replay replay;
    Event::PuddingShower shower;
    const auto draw = [&copy, &replay] {
        ++replay.draws;
        return (copy.Step() % 0xFFFFFFFEu) >> 1;
    };
    while (!shower.Done()) {
        shower.Pass(draw);
        shower.NextFrame();
        ++replay.frames;
    }
    copy.GetState(replay.after);
    return replay;
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

std::vector<int> Ids(const TestSupport::MessageRecorder& messages) {
    std::vector<int> ids;
    for (const Game::ShownMessage& m : messages.messages)
        ids.push_back(m.textId);
    return ids;
}

// What one run through the event manager left behind.
struct Outcome {
    std::int32_t followUp = 0;
    CRandom::State before{}, after{};
};

// The board scene that runs event 30 through the event manager once setup has shaped the records.
std::shared_ptr<BoardScene> ManagerScene(const std::function<void()>& setup, Outcome& run) {
    return BoardScene::Steps({
        [&run, setup](BoardScene&) {
            Game::CurrentSquareKind = kPlainSquare;
            if (setup) setup();
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            Game::SelectActingPad();
            run.before = TestSupport::Random();
        },
        [](BoardScene& s) { s.RunEvent(kPuddingEvent); },
        [&run](BoardScene&) {
            run.followUp = Event::Work.lastFollowUp;
            run.after = TestSupport::Random();
        },
    });
}

void HoldKey(bool human) {
    GameHarness::beforeFrame = [human] {
        if (!human) return;
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = kDecide;
    };
}

// Four players, player 1 acting: a human on the keyboard or a computer player.
BoardRecord FourPlayers(bool human) {
    BoardRecord board = BoardRecord().Computer();
    if (human)
        board.Human(kKeyboard);
    else
        board.Computer();
    return board.Computer().Computer().CurrentPlayer(1).Calendar(5, 2).Seed(11);
}

// Every pocket empty; the acting player's holds `held` old items of a 16-slot pocket.
void Pockets(int held) {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.item.fill(0);
        p.n_item = 0;
        p.m_item = 16;
    }
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
    for (int i = 0; i < held; ++i)
        acting.item[std::size_t(i)] = kOldItem;
    acting.n_item = unsigned(held);
}

int Count(const GameWork::PlayerParam& p, unsigned id) {
    int n = 0;
    for (unsigned item : p.item)
        n += item == id ? 1 : 0;
    return n;
}


class PuddingEventRules : public TravellerRules {};
class PuddingEvent : public EventFrameTest {};

// A pass's first draw starts a pudding on a multiple of 6; its slot is the counter mod 12 and its
// target the slot's base plus the next two draws mod 32; the first step moves it 1/30 of the way,
// the quotient truncated towards zero.
TEST_F(PuddingEventRules, APassStartsAPuddingOnADrawOfZeroModSix) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> draws;
        int taken;
        std::uint32_t started;
        int tx, ty, x, y;
    };
    const std::vector<Case> cases{
        {"a draw of 5 starts nothing", {5}, 1, 0, 0, 0, 0, 0},
        {"6: slot 0, spread 40 % 32 = 8 and 33 % 32 = 1", {6, 40, 33}, 3, 1, -144, -15, -70, -24},
        {"spread at its ends, 31 and 32", {0, 31, 32}, 3, 1, -121, -16, -69, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draws draws{{c.draws.begin(), c.draws.end()}, 1};
        Event::PuddingShower shower;
        const Event::PuddingShower::PassResult pass = shower.Pass(draws.Source());
        EXPECT_EQ(draws.taken, c.taken);
        EXPECT_EQ(pass.started, c.started);
        EXPECT_EQ(pass.ended, 0u);
        EXPECT_EQ(shower.GetCounter(), 0);
        const Event::PuddingShower::Slot& slot = shower.GetSlot(0);
        EXPECT_EQ(slot.live, c.started != 0);
        if (!slot.live) continue;
        EXPECT_EQ(std::make_pair(int(slot.targetX), int(slot.targetY)), std::make_pair(c.tx, c.ty));
        EXPECT_EQ(std::make_pair(slot.x, slot.y), std::make_pair(c.x, c.y));
        EXPECT_EQ(slot.step, 1);
        EXPECT_EQ(shower.ScaleUnits(0), 2);
    }
}

// A draw of 0 on a busy slot moves the counter on and draws again in the same pass; the pudding
// reaches its target at step 30 and ends at the next; the busy hit makes the shower one frame
// shorter than the 181 frames of a shower without one, with one draw per frame below 150.
TEST_F(PuddingEventRules, ABusySlotDrawsAgainAtOnceAndThePuddingEndsAfterThirtySteps) {
    Event::PuddingShower shower;
    // Pass 0 (counter 0): slot 0 towards its base (-152, -16) exactly.
    Draws first{{0, 0, 0}, 1};
    shower.Pass(first.Source());
    shower.NextFrame();
    Draws quiet{{}, 1};
    for (int pass = 1; pass < 12; ++pass) {
        shower.Pass(quiet.Source());
        shower.NextFrame();
    }
    EXPECT_EQ(quiet.taken, 11);
    // Pass 12 (counter 12): slot 0 is busy, counter 13, slot 1 starts towards (-32 + 31, -80 + 31).
    Draws busy{{0, 0, 31, 31}, 1};
    const Event::PuddingShower::PassResult hit = shower.Pass(busy.Source());
    EXPECT_EQ(busy.taken, 4);
    EXPECT_EQ(shower.GetCounter(), 13);
    EXPECT_EQ(hit.started, 2u);
    const Event::PuddingShower::Slot& second = shower.GetSlot(1);
    // -68 - (-68 + 1) * 1 / 30: -67 / 30 truncates to -2, not -3.
    EXPECT_EQ(std::make_pair(second.x, second.y), std::make_pair(-66, -24));
    shower.NextFrame();
    int passes = 13;
    Draws rest{{}, 1};
    for (; passes < 29; ++passes) {
        shower.Pass(rest.Source());
        shower.NextFrame();
    }
    // Pass 29: step 30, at the target.
    EXPECT_EQ(shower.Pass(rest.Source()).ended, 0u);
    shower.NextFrame();
    ++passes;
    const Event::PuddingShower::Slot& first0 = shower.GetSlot(0);
    EXPECT_EQ(std::make_pair(first0.x, first0.y), std::make_pair(-152, -16));
    EXPECT_EQ(shower.ScaleUnits(0), 31);
    // Pass 30: step 31 ends it.
    EXPECT_EQ(shower.Pass(rest.Source()).ended, 1u);
    EXPECT_FALSE(shower.GetSlot(0).live);
    shower.NextFrame();
    ++passes;
    while (!shower.Done()) {
        shower.Pass(rest.Source());
        shower.NextFrame();
        ++passes;
    }
    EXPECT_EQ(passes, 180);
    EXPECT_EQ(shower.GetCounter(), 181);
    // One draw per pass at counters 14-149 after the busy pass.
    EXPECT_EQ(rest.taken, 150 - 14);

    Event::PuddingShower plain;
    Draws none{{}, 5};
    int frames = 0;
    while (!plain.Done()) {
        plain.Pass(none.Source());
        plain.NextFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 181);
    EXPECT_EQ(none.taken, 150);
}

// The shipped rule draws from CRandom.
TEST_F(PuddingEventRules, TheShowerDrawsFromTheGamesGenerator) {
    const CRandom::State from = TestSupport::Random();
    const Replay replay = ReplayShower(from);
    Event::PuddingShower shower;
    while (!shower.Done()) {
        shower.Pass();
        shower.NextFrame();
    }
    EXPECT_TRUE(SameState(TestSupport::Random(), replay.after));
    EXPECT_GE(replay.draws, 150);
}

// Every free slot gets a pudding, for a computer player and for a human pressing decide; the old
// items stay, nobody else gets anything, and the only draws are the shower's.
TEST_F(PuddingEvent, PuddingsFillEveryFreeSlot) {
    struct Case {
        const char* name;
        bool human;
        int held;
    };
    const std::vector<Case> cases{
        {"a computer with one free slot", false, 15},
        {"a human with six free slots", true, 10},
        {"a computer with an empty pocket", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(FourPlayers(c.human));
        HoldKey(c.human);
        auto scene = ManagerScene([&] { Pockets(c.held); }, run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "the pudding scene"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(run.followUp, -1);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        EXPECT_EQ(acting.n_item, 16u);
        EXPECT_EQ(Count(acting, kOldItem), c.held);
        EXPECT_EQ(Count(acting, kPudding), 16 - c.held);
        for (int i : {0, 2, 3})
            EXPECT_EQ(GameWork::GetPlayerParam(i).n_item, 0u) << "player " << i;
        const Replay replay = ReplayShower(run.before);
        EXPECT_EQ(run.after.counter - run.before.counter, replay.draws);
        EXPECT_TRUE(SameState(run.after, replay.after));
        const std::vector<int> ids = Ids(messages);
        const std::vector<int> own{2163, 2156, 2162, 2158, 2157};
        ASSERT_GE(ids.size(), own.size()) << messages.Last(8);
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + std::ptrdiff_t(own.size())), own);
        LeaveBoard();
    }
}

// A full pocket: his regret, no shower, no draw, nothing given; an acting enemy, which has no
// pocket, is treated alike.
TEST_F(PuddingEvent, AFullPocketOrAnEnemyGetsHisRegretAndNothingElse) {
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "an enemy" : "a full pocket");
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(kPuddingEvent, 23, 0);
        ASSERT_NE(event, nullptr);
        BoardRecord board = enemy ? FourPlayers(false).CurrentPlayer(4 + 2) : FourPlayers(false);
        RunEvent(
            board, event,
            [&] {
                Pockets(16);
                draws.emplace();
            },
            {}, 20000);
        EXPECT_EQ(draws->Draws(), 0);
        EXPECT_EQ(Ids(messages), (std::vector<int>{2163, 2156, 2161}));
        auto* pudding = dynamic_cast<Event::Event_38*>(event.get());
        ASSERT_NE(pudding, nullptr);
        EXPECT_EQ(pudding->GetGiven(), 0);
        EXPECT_EQ(pudding->GetShowerFrames(), 0);
        EXPECT_EQ(event->FollowUp(), -1);
        EXPECT_EQ(Count(GameWork::GetPlayerParam(1), kPudding), 0);
        LeaveBoard();
    }
}

// Each frame of the shower the pudding objects stand where the rule puts the slots, at the rule's
// scale, and hidden once their slot has ended; the shower lasts as the rule's replay says.
TEST_F(PuddingEvent, ThePuddingsFlyWhereTheRulePutsThem) {
    const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(kPuddingEvent, 23, 0);
    auto* president = dynamic_cast<Event::Event_38*>(event.get());
    ASSERT_NE(president, nullptr);
    std::optional<CRandom::State> start;
    int checked = 0, hiddenSeen = 0, mismatches = 0;
    RunEvent(
        FourPlayers(false), event,
        [&] {
            Pockets(8);
            // The shower makes the scene's only draws.
            start = TestSupport::Random();
        },
        [&] {
            const Event::PuddingShower& shower = president->GetShower();
            if (shower.GetCounter() == 0 || shower.Done()) return;
            for (int s = 0; s < Event::PuddingShower::kSlots; ++s) {
                auto* object = dynamic_cast<QXFramework::S2DObject*>(
                    president->GetObject(Event::Event_38::kFirstPudding + s).get());
                const Event::PuddingShower::Slot& slot = shower.GetSlot(s);
                if (slot.live) {
                    ++checked;
                    if (object == nullptr || object->GetVisible() == 0 || object->GetX() != slot.x ||
                        object->GetY() != slot.y ||
                        object->GetScaleX() != float(shower.ScaleUnits(s)) / 16.0f || object->GetSequence() != 8)
                        ++mismatches;
                } else if (object != nullptr) {
                    hiddenSeen += object->GetVisible() == 0 ? 1 : 0;
                    if (object->GetVisible() != 0) ++mismatches;
                }
            }
        },
        20000);
    EXPECT_GT(checked, 100);
    EXPECT_GT(hiddenSeen, 0);
    EXPECT_EQ(mismatches, 0);
    ASSERT_TRUE(start);
    EXPECT_EQ(president->GetShowerFrames(), ReplayShower(*start).frames);
    EXPECT_EQ(president->GetGiven(), 8);
    LeaveBoard();
}

// The decoration draws from C rand(); another seed changes neither the records nor CRandom.
TEST_F(PuddingEvent, AnotherCRandSeedChangesNothing) {
    std::vector<std::pair<std::vector<unsigned>, CRandom::State>> results;
    for (unsigned seed : {3u, 4099u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        Outcome run;
        UseRecord(FourPlayers(false));
        HoldKey(false);
        auto scene = ManagerScene([] { Pockets(12); }, run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the scene"));
        GameHarness::beforeFrame = nullptr;
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        results.emplace_back(std::vector<unsigned>(acting.item.begin(), acting.item.end()), run.after);
        LeaveBoard();
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].first, results[1].first);
    EXPECT_TRUE(SameState(results[0].second, results[1].second));
}

// Without the sheet the scene names the file, waits for no figure, draws as the rule says and still
// hands over the puddings.
TEST_F(PuddingEvent, AMissingSheetIsNamedAndTheSceneStillEnds) {
    const std::string folder = "/GameData/app/Event/EV/EV38PI/";
    TestSupport::ChangedFiles files({folder + "N_O_27.spranm", folder + "H_N_O_27.spranm"}, {});
    TestSupport::MessageRecorder messages;
    Outcome run;
    UseRecord(FourPlayers(false));
    HoldKey(false);
    auto scene = ManagerScene([] { Pockets(14); }, run);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Enter(scene));
    const bool ended = TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                      "the scene");
    const std::string log = testing::internal::GetCapturedStderr();
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(ended);
    EXPECT_NE(log.find("EV38PI/N_O_27.spranm"), std::string::npos) << log;
    EXPECT_EQ(run.followUp, -1);
    EXPECT_EQ(Count(GameWork::GetPlayerParam(1), kPudding), 2);
    EXPECT_TRUE(SameState(run.after, ReplayShower(run.before).after));
    LeaveBoard();
}

} // namespace PuddingEventTestLocal
