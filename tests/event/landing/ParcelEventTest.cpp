// The mysterious man's parcel: its rules' draws, the request and the arrival run by the event
// manager for computer players and a human, the hand-over reached through the real square dispatch
// of the destination village, the landing chooser picking the event, missing files and another C
// rand() seed.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_35.h"
#include "event/manager/EventManager.h"
#include "event/rules/ParcelRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/TreasureTable.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ParcelEventRules : public TravellerRules {};
class ParcelEvent : public EventFrameTest {};

namespace ParcelEventTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kParcelEvent = 27;
constexpr int kParcel = 64;
constexpr int kKeyboard = 4;
constexpr int kPlainSquare = 20;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
constexpr int kUnowned = 4;

int Counter() {
    return TestSupport::Random().counter;
}

// Sets CRandom to the first state of the series whose next draws satisfy wanted.
void DrawsWhere(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    CRandom::GetInstance()->SetState(TestSupport::StateWhere(wanted));
}

// Nobody owns a village but those given (village index -> owner).
void OwnOnly(const std::map<int, unsigned>& owners) {
    for (GameWork::VILLAGE& v : GameWork::World().villages)
        v.owner = kUnowned;
    for (const auto& [village, owner] : owners) {
        GameWork::World().villages[village].owner = owner;
        GameWork::World().villages[village].lv = 1;
    }
}

void EmptyPockets() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.item.fill(0);
        p.n_item = 0;
        p.m_item = 16;
    }
}

// The acting player carries the parcel (and another item before it) to village.
void CarryParcelTo(int player, int village) {
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    p.item.fill(0);
    p.item[0] = 1;
    p.item[1] = kParcel;
    p.n_item = 2;
    p.m_item = 16;
    GameWork::World().turn.gokuhi = village;
}

std::vector<int> Ids(const TestSupport::MessageRecorder& messages) {
    std::vector<int> ids;
    for (const Game::ShownMessage& m : messages.messages)
        ids.push_back(m.textId);
    return ids;
}

int Held(const GameWork::PlayerParam& p, unsigned id) {
    return int(std::count(p.item.begin(), p.item.end(), id));
}

// What one run through the event manager left behind.
struct Outcome {
    std::int32_t followUp = 0;
    int draws = 0;
    CRandom::State random{};
};

// Runs event 27 through the event manager once setup has shaped the records.
std::shared_ptr<BoardScene> ManagerScene(const std::function<void()>& setup, Outcome& run) {
    return BoardScene::Steps({
        [&run, setup](BoardScene&) {
            Game::CurrentSquareKind = kPlainSquare;
            if (setup) setup();
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            Game::SelectActingPad();
            run.draws = Counter();
        },
        [](BoardScene& s) { s.RunEvent(kParcelEvent); },
        [&run](BoardScene&) {
            run.followUp = Event::Work.lastFollowUp;
            run.draws = Counter() - run.draws;
            CRandom::GetInstance()->GetState(run.random);
        },
    });
}

// Holds buttons on the pad slots every frame.
void Hold(std::map<int, std::uint32_t> held) {
    GameHarness::beforeFrame = [held] {
        for (const auto& [slot, buttons] : held) {
            Gamepad::Words& words = GamepadInstance().Slot(slot);
            words.hold = words.trigger = words.repeat = buttons;
        }
    };
}

// Three players, player 1 acting: a human on the keyboard or a computer player.
BoardRecord ThreePlayers(bool human) {
    BoardRecord board = BoardRecord().Computer();
    if (human)
        board.Human(kKeyboard);
    else
        board.Computer();
    return board.Computer().CurrentPlayer(1).Calendar(6, 2).Seed(5);
}


TEST_F(ParcelEventRules, DestinationsRelocationAndRewardTakeOneDrawEach) {
    std::vector<GameWork::VILLAGE> villages(54);
    for (GameWork::VILLAGE& v : villages)
        v.owner = kUnowned;
    villages[3].owner = 0;
    villages[9].owner = 2;
    villages[20].owner = 1;
    // Owned by a fourth player of a three-player game: not a player's.
    villages[30].owner = 3;
    struct Case {
        int current;
        std::uint32_t draw;
        int village;
    };
    for (const Case& c : {Case{-1, 0, 3}, Case{-1, 4, 9}, Case{-1, 5, 20}, Case{9, 0, 3}, Case{9, 1, 20},
                          Case{3, 2, 9}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.draw));
        const std::uint32_t candidates = c.current == -1 ? 3 : 2;
        DrawsWhere([&](const std::vector<std::uint32_t>& d) { return d[0] % candidates == c.draw % candidates; });
        const int before = Counter();
        EXPECT_EQ(Event::ParcelRules::ChooseDeliveryVillage(villages, 3, c.current), c.village);
        EXPECT_EQ(Counter() - before, 1);
    }
    // Nothing to choose: no draw.
    std::vector<GameWork::VILLAGE> none(54);
    for (GameWork::VILLAGE& v : none)
        v.owner = kUnowned;
    none[7].owner = 1;
    int before = Counter();
    EXPECT_EQ(Event::ParcelRules::ChooseDeliveryVillage(none, 3, 7), -1);
    EXPECT_EQ(Counter(), before);

    // Relocation: one in four, drawn only with two or more owned villages.
    for (int owned : {0, 1}) {
        before = Counter();
        EXPECT_FALSE(Event::ParcelRules::DrawRelocation(owned));
        EXPECT_EQ(Counter(), before);
    }
    for (std::uint32_t residue : {0u, 1u, 2u, 3u}) {
        DrawsWhere([&](const std::vector<std::uint32_t>& d) { return d[0] % 4 == residue; });
        before = Counter();
        EXPECT_EQ(Event::ParcelRules::DrawRelocation(2), residue == 0) << residue;
        EXPECT_EQ(Counter() - before, 1);
    }
    // The reward: 40, 41 or 96 by the draw mod 3.
    for (const auto& reward : {std::pair{0u, 40}, std::pair{1u, 41}, std::pair{2u, 96}}) {
        const std::uint32_t residue = reward.first;
        const int treasure = reward.second;
        DrawsWhere([&](const std::vector<std::uint32_t>& d) { return d[0] % 3 == residue; });
        before = Counter();
        EXPECT_EQ(Event::ParcelRules::DrawReward(), treasure);
        EXPECT_EQ(Counter() - before, 1);
    }
}

// The request: a computer always accepts and a human may accept or refuse; one draw names the
// only owned village; the parcel goes into the pocket or gokuhi is cleared.
TEST_F(ParcelEvent, RequestGivesTheParcelOrIsRefused) {
    struct Case {
        const char* name;
        bool human;
        std::uint32_t button;
        bool accepted;
    };
    for (const Case& c : {Case{"a computer player", false, 0, true}, Case{"a human accepting", true, kDecide, true},
                          Case{"a human refusing", true, kCancel, false}}) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(ThreePlayers(c.human));
        if (c.human) Hold({{kKeyboard, c.button}});
        auto scene = ManagerScene(
            [] {
                EmptyPockets();
                OwnOnly({{12, 2}});
                GameWork::World().turn.gokuhi = -1;
            },
            run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "the request"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(run.followUp, -1);
        EXPECT_EQ(run.draws, 1);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        EXPECT_EQ(GameWork::World().turn.gokuhi, c.accepted ? 12 : -1);
        EXPECT_EQ(Held(acting, kParcel), c.accepted ? 1 : 0);
        const std::vector<int> lines = Ids(messages);
        const std::vector<int> expected = c.accepted ? std::vector<int>{2115, 2102, 2103, 2104, 2118}
                                                     : std::vector<int>{2115, 2102, 2103, 2104, 2112};
        ASSERT_GE(lines.size(), expected.size()) << messages.Last(8);
        EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + std::ptrdiff_t(expected.size())), expected);
        // The destination's name and level word fill the question.
        const auto ask = std::find_if(messages.messages.begin(), messages.messages.end(),
                                      [](const Game::ShownMessage& m) { return m.textId == 2104; });
        ASSERT_NE(ask, messages.messages.end());
        ASSERT_EQ(ask->args.size(), 2u);
        EXPECT_EQ(ask->args[0].value, GetText(TextID(4547 + 12)));
        EXPECT_EQ(ask->args[1].value, GetText(TextID(4545)));
        LeaveBoard();
    }
}

// A full pocket whose owner keeps his items leaves no parcel out.
TEST_F(ParcelEvent, AFullPocketKeptLeavesNoParcelOut) {
    Outcome run;
    UseRecord(ThreePlayers(false));
    auto scene = ManagerScene(
        [] {
            EmptyPockets();
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(1);
            // Sixteen items dearer than the parcel: the computer keeps them.
            p.item.fill(1);
            p.n_item = 16;
            OwnOnly({{5, 0}});
            GameWork::World().turn.gokuhi = -1;
        },
        run);
    ASSERT_TRUE(Enter(scene));
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the request"));
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(1);
    EXPECT_EQ(GameWork::World().turn.gokuhi, Held(p, kParcel) == 1 ? 5 : -1);
    EXPECT_EQ(p.n_item, 16u);
    LeaveBoard();
}

// The arrival: with one owned village a hand-over without the relocation draw; with two a draw of
// 0 mod 4 sends the carrier on to the other village, any other hands over. The hand-over takes the
// parcel, keeps the rest sorted and pays 40, 41 or 96 (capped at 99). The village count covers
// every continent whatever a chooser left selected.
TEST_F(ParcelEvent, ArrivalHandsOverOrSendsTheCarrierOn) {
    struct Case {
        const char* name;
        std::map<int, unsigned> owners;
        std::vector<std::uint32_t> residues; // of each draw's modulus below
        std::vector<std::uint32_t> moduli;
        bool relocates;
        int reward;
        unsigned before; // count of the reward treasure held before
    };
    const std::vector<Case> cases{
        {"one owned village", {{8, 0}}, {1}, {3}, false, 41, 0},
        {"two owned, hand-over", {{8, 0}, {40, 2}}, {3, 2}, {4, 3}, false, 96, 5},
        {"two owned, at the 99 cap", {{8, 0}, {40, 2}}, {1, 0}, {4, 3}, false, 40, 99},
        {"two owned, moved on", {{8, 0}, {40, 2}}, {0, 0}, {4, 1}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(ThreePlayers(false));
        auto scene = ManagerScene(
            [&] {
                OwnOnly(c.owners);
                // Village 40 lies on another continent than the one a chooser left selected.
                GameWork::World().villages[8].continent = 0;
                GameWork::World().villages[40].continent = 2;
                Event::Work.continentSel = 0;
                CarryParcelTo(1, 8);
                if (c.reward != 0) GameWork::GetPlayerParam(1).trs[std::size_t(c.reward)] = c.before;
                DrawsWhere([&](const std::vector<std::uint32_t>& d) {
                    for (std::size_t i = 0; i < c.moduli.size(); ++i)
                        if (d[i] % c.moduli[i] != c.residues[i]) return false;
                    return true;
                });
            },
            run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "the arrival"));
        EXPECT_EQ(run.followUp, -1);
        EXPECT_EQ(run.draws, int(c.moduli.size()));
        EXPECT_EQ(Event::Work.continentSel, -1);
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(1);
        if (c.relocates) {
            EXPECT_EQ(GameWork::World().turn.gokuhi, 40);
            EXPECT_EQ(Held(p, kParcel), 1);
            EXPECT_EQ(Ids(messages), (std::vector<int>{2116, 2109, 2106}));
        } else {
            EXPECT_EQ(GameWork::World().turn.gokuhi, -1);
            EXPECT_EQ(Held(p, kParcel), 0);
            EXPECT_EQ(p.item[0], 1u);
            EXPECT_EQ(p.trs[std::size_t(c.reward)], std::min(c.before + 1, 99u));
            EXPECT_EQ(Ids(messages), (std::vector<int>{2116, 2109, 2117, 2110, 2108, 2114, 2107, 2105}));
            const auto received = std::find_if(messages.messages.begin(), messages.messages.end(),
                                               [](const Game::ShownMessage& m) { return m.textId == 2107; });
            ASSERT_NE(received, messages.messages.end());
            ASSERT_EQ(received->args.size(), 2u);
            EXPECT_EQ(received->args[1].value, GetText(GameWork::TreasureTable[std::size_t(c.reward)].name));
        }
        LeaveBoard();
    }
}

// The hand-over as a game reaches it: the carrier (a computer player) stops on the destination
// village's square, and the square dispatch runs event 27 there before the village visit. A
// carrier on another village's square meets nobody.
TEST_F(ParcelEvent, TheSquareDispatchRunsTheHandOverOnTheDestinationVillage) {
    for (bool destination : {true, false}) {
        SCOPED_TRACE(destination ? "the destination" : "another village");
        std::vector<int> made;
        Game::Maker<Event::EventCreator>::Scope watch(
            Event::EventFactoryTable[kParcelEvent],
            [&made, real = Event::EventFactoryTable[kParcelEvent].Get()](int eventNo, int bgNo, int extra) {
                made.push_back(eventNo);
                return real(eventNo, bgNo, extra);
            });
        TestSupport::MessageRecorder messages;
        int village = -1;
        auto scene = BoardScene::Steps({
            [](BoardScene& s) { s.ReadMap(0); },
            [&](BoardScene& s) {
                GameWork::World().currentPlayer = 0;
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                const Game::BoardCells& cells = Game::LoadedBoardCells(s.GetMain());
                std::vector<std::pair<int, std::pair<int, int>>> squares;
                for (int row = 0; row < cells.rows; ++row)
                    for (int column = 0; column < cells.columns; ++column)
                        if (const int k = cells.At(column, row); k >= 120 && k < 120 + 54)
                            squares.push_back({k - 120, {column, row}});
                ASSERT_GE(squares.size(), 2u);
                village = squares[0].first;
                const int other = squares[1].first;
                // One owned village: no relocation roll.
                if (destination)
                    OwnOnly({{village, 1}});
                else
                    OwnOnly({{village, 1}, {other, 1}});
                CarryParcelTo(0, destination ? village : other);
                player.p.map = 0;
                player.p.cx = static_cast<decltype(player.p.cx)>(squares[0].second.first);
                player.p.cy = static_cast<decltype(player.p.cy)>(squares[0].second.second);
                s.SetMapPosition(squares[0].second.first, squares[0].second.second);
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                s.StartCo(Game::Makers::disMasu(&player.p, &player));
            },
        });
        UseRecord(BoardRecord().Computer().Computer().Calendar(6, 2));
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 30000,
                                                                   "the village stop"));
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        if (destination) {
            EXPECT_EQ(made, std::vector<int>{kParcelEvent});
            EXPECT_EQ(GameWork::World().turn.gokuhi, -1);
            EXPECT_EQ(Held(p, kParcel), 0);
            EXPECT_EQ(p.trs[40] + p.trs[41] + p.trs[96], 1u);
        } else {
            EXPECT_TRUE(made.empty());
            EXPECT_EQ(Held(p, kParcel), 1);
            EXPECT_NE(GameWork::World().turn.gokuhi, -1);
        }
        LeaveBoard();
    }
}

// The landing chooser picks event 27 on an ordinary square through the real square dispatch, while
// no parcel is out and some player owns a village.
TEST_F(ParcelEvent, TheLandingChooserPicksTheRequest) {
    std::vector<int> made;
    Game::Maker<Event::EventCreator>::Scope watch(
        Event::EventFactoryTable[kParcelEvent],
        [&made, real = Event::EventFactoryTable[kParcelEvent].Get()](int eventNo, int bgNo, int extra) {
            made.push_back(eventNo);
            return real(eventNo, bgNo, extra);
        });
    std::int32_t followUp = 0;
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(0); },
        [&](BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            EmptyPockets();
            OwnOnly({{17, 1}});
            GameWork::World().turn.gokuhi = -1;
            ASSERT_TRUE(LandingReach::StandOnFreeSquare(s, 0, 0));
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            // The first generator state of the fixed series at which the chooser picks event 27.
            const auto found =
                LandingReach::FindChoosingState({.eventNo = kParcelEvent, .tries = 199999, .fixedSeries = true});
            ASSERT_TRUE(found);
            CRandom::GetInstance()->SetState(found->before);
            Event::Work.lastFollowUp = 0;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](BoardScene&) { followUp = Event::Work.lastFollowUp; },
    });
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the landing"));
    EXPECT_EQ(made, std::vector<int>{kParcelEvent});
    EXPECT_EQ(followUp, Event::kEventDone);
    // A computer player accepts: the parcel is out to the only owned village.
    EXPECT_EQ(GameWork::World().turn.gokuhi, 17);
    EXPECT_EQ(Held(GameWork::GetPlayerParam(0), kParcel), 1);
    LeaveBoard();
}

// Without the man's sheet the scene names the file, draws no figure and still settles the hand-over.
TEST_F(ParcelEvent, WithoutItsSheetTheSceneNamesTheFileAndStillSettles) {
    const std::string folder = "/GameData/app/Event/EV/EV35PI/";
    TestSupport::ChangedFiles files({folder + "N_O_17.spranm", folder + "H_N_O_17.spranm"}, {});
    TestSupport::MessageRecorder messages;
    Outcome run;
    UseRecord(ThreePlayers(false));
    auto scene = ManagerScene(
        [] {
            OwnOnly({{8, 0}});
            CarryParcelTo(1, 8);
            DrawsWhere([](const std::vector<std::uint32_t>& d) { return d[0] % 3 == 2; });
        },
        run);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Enter(scene));
    const bool ended =
        TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000, "the scene");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(log.find("EV35PI/N_O_17.spranm"), std::string::npos) << log;
    EXPECT_EQ(run.followUp, -1);
    EXPECT_EQ(GameWork::World().turn.gokuhi, -1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).trs[96], 1u);
    LeaveBoard();
}

// The man walks off two pixels a frame for 45 frames from (210, 30); decoration draws from C rand()
// change neither the records nor CRandom.
TEST_F(ParcelEvent, TheManWalksOffAndAnotherCRandSeedChangesNothing) {
    struct Result {
        int gokuhi;
        std::vector<unsigned> items;
        CRandom::State random;
    };
    std::vector<Result> results;
    for (unsigned seed : {1u, 977u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(kParcelEvent, 23, 0);
        ASSERT_NE(event, nullptr);
        int leftmost = Event::Event_35::kManX;
        RunEvent(
            ThreePlayers(false), event,
            [] {
                EmptyPockets();
                OwnOnly({{3, 0}, {30, 2}});
                GameWork::World().turn.gokuhi = -1;
                CRandom::GetInstance()->SetState({77, 8});
            },
            [&] {
                if (auto* man = dynamic_cast<QXFramework::S2DObject*>(
                        event->GetObject(Event::CharacterEvent::kCharacterSprite).get()))
                    leftmost = std::min(leftmost, man->GetX());
            },
            20000);
        // The draw pass of the frame that starts the walk moves him too.
        EXPECT_LE(leftmost, Event::Event_35::kManX - 2 * Event::Event_35::kLeavingFrames);
        EXPECT_GE(leftmost, Event::Event_35::kManX - 2 * (Event::Event_35::kLeavingFrames + 1));
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(1);
        results.push_back({GameWork::World().turn.gokuhi, std::vector<unsigned>(p.item.begin(), p.item.end()),
                           TestSupport::Random()});
        EXPECT_NE(results.back().gokuhi, -1);
        LeaveBoard();
    }
    EXPECT_EQ(results[0].gokuhi, results[1].gokuhi);
    EXPECT_EQ(results[0].items, results[1].items);
    EXPECT_EQ(results[0].random.state, results[1].random.state);
    EXPECT_EQ(results[0].random.counter, results[1].random.counter);
}

} // namespace ParcelEventTestLocal
