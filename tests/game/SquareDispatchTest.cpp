// The square dispatch in the board mode: the real Game::CoDisMasu, made through the turn cycle's
// maker, runs for the acting player standing on a fixture square painted on the shown main board.
// Every scene it starts is recorded (and left to its stand-in) through the makers, with the
// messages it shows, in the order they came.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleScene.h"
#include "event/base/EventWork.h"
#include "event/base/WeekEventState.h"
#include "event/EventMakers.h"
#include "event/EventWords.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/fight/EncounterMonster.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Fighters.h"
#include "game/rules/ShadowMonster.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/TreasureFind.h"
#include "game/rules/WarpTable.h"
#include "game/script/CoMakers.h"
#include "foundation/core/Service.h"
#include "support/FakeBattle.h"
#include "game/script/MessageLog.h"
#include "game/square/CoDisMasu.h"
#include "game/square/DispatchMakers.h"
#include "game/square/DispatchWords.h"
#include "game/board/BoxWindowCoBoxItem.h"
#include "game/board/BoxWindowCoBoxMagic.h"
#include "game/board/BoxWindowCoBoxMoney.h"
#include "game/board/BoxWindowCoBoxRed.h"
#include "game/board/BoxWindowCoBoxSpecial.h"
#include "game/fight/CoBattleIn.h"
#include "game/story/BossInEndsAtOnce.h"
#include "game/story/CoBossIn.h"
#include "game/script/CoReadOverlay.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "graphics/board/FieldPlayer.h"
#include "shop/ShopMakers.h"

#include <functional>
#include <string>
#include <vector>

namespace SquareDispatchTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;
template <class F> using Scope = typename Game::Maker<F>::Scope;
template <class T> using Ptr = std::shared_ptr<T>;

constexpr int kColumn = 42, kRow = 63;

CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

// A box of its kind that ends in its first step: what the boxes do is the box tests' business.
template <class Box> struct EndsAtOnce : Box {
    using Box::Box;
    bool operator()(QXFramework::Behaviour::Ptr) override {
        this->m_resume = QXFramework::Behaviour::Co::kFinished;
        return false;
    }
};

std::string Join(const std::vector<int>& values) {
    std::string s;
    for (int v : values)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// What the dispatch started and showed, in order: "event n", "shop kind number", "village v",
// "devilRecover", "devilGetVillage v", "devil p flag", "battleIn k", "battle a,b,...", "bossIn n",
// "box item|magic|red|money|special", "warusa", "tutan", "charge", "exit n", "overlay n",
// "msg id". Every scene is left to its default (its stand-in) unless a hook is set; events other than
// the landing choice end at once.
class SceneLog : public Game::IMessageLog {
public:
    SceneLog()
        : m_messages(*this),
          m_event(Game::Makers::boardEvent,
                  [this, f = Game::Makers::boardEvent.Get()](int n) {
                      Add("event " + std::to_string(n));
                      // The dispatch's own course is under test: events asked for by number end at
                      // once; the landing choice runs the real manager unless a hook stands in.
                      if (n != 12) return Ends();
                      CoPtr co = f(n);
                      if (n == 12 && onLandingEvent) {
                          onLandingEvent();
                          return Ends();
                      }
                      return co;
                  }),
          m_shop(Shop::Makers::shop,
                 [this](Shop::ShopKind kind, int number) {
                     // The visit itself ends at once: the shops' own tests run them.
                     Add("shop " + std::to_string(int(kind)) + " " + std::to_string(number));
                     return Ends();
                 }),
          m_village(GameWork::Makers::villageVisit,
                    [this](int v) {
                        // The visit itself ends at once (leaving the target word 0, as a visit
                        // does): the villages' own tests run them.
                        Add("village " + std::to_string(v));
                        Game::TargetList.fighters[0] = 0;
                        return Ends();
                    }),
          m_recover(GameWork::Makers::devilRecover,
                    [this] {
                        Add("devilRecover");
                        return Ends();
                    }),
          m_getVillage(GameWork::Makers::devilGetVillage,
                       [this](int v) {
                           Add("devilGetVillage " + std::to_string(v));
                           return Ends();
                       }),
          m_devil(GameWork::Makers::devilSetParameter,
                  [this](int p, int flag) {
                      Add("devil " + std::to_string(p) + " " + std::to_string(flag));
                      return Ends();
                  }),
          m_battleIn(Game::Makers::battleIn,
                     [this, f = Game::Makers::battleIn.Get()](int kind) {
                         Add("battleIn " + std::to_string(kind));
                         return f(kind);
                     }),
          m_battle(Battle::Makers::battle,
                   [this](int count, const Battle::FighterList& list) {
                       std::vector<int> fighters(list.begin(), list.begin() + std::min(count, 5));
                       Add("battle " + Join(fighters));
                       if (onBattle) onBattle(count, list);
                       TestSupport::FakeBattle::BeatMonsters(count, list);
                       return Ends();
                   }),
          m_bossIn(Game::Makers::bossIn,
                   [this](int n) -> Ptr<Game::CoBossIn> {
                       Add("bossIn " + std::to_string(n));
                       return Game::GameBehaviour::MakeCo<BossInEndsAtOnce>(n);
                   }),
          m_overlay(Game::Makers::readOverlay,
                    [this, f = Game::Makers::readOverlay.Get()](int n) {
                        Add("overlay " + std::to_string(n));
                        return f(n);
                    }),
          m_boxItem(Game::Makers::boxItem,
                    [this](Game::BoxWindow* w) {
                        Add("box item");
                        return Game::GameBehaviour::MakeCo<EndsAtOnce<Game::BoxWindow::CoBoxItem>>(w);
                    }),
          m_boxMagic(Game::Makers::boxMagic,
                     [this](Game::BoxWindow* w) {
                         Add("box magic");
                         return Game::GameBehaviour::MakeCo<EndsAtOnce<Game::BoxWindow::CoBoxMagic>>(w);
                     }),
          m_boxRed(Game::Makers::boxRed,
                   [this](Game::BoxWindow* w) {
                       Add("box red");
                       return Game::GameBehaviour::MakeCo<EndsAtOnce<Game::BoxWindow::CoBoxRed>>(w);
                   }),
          m_boxMoney(Game::Makers::boxMoney,
                     [this](Game::BoxWindow* w) {
                         Add("box money");
                         return Game::GameBehaviour::MakeCo<EndsAtOnce<Game::BoxWindow::CoBoxMoney>>(w);
                     }),
          m_boxSpecial(Game::Makers::boxSpecial,
                       [this](GameWork::Param* p) {
                           Add("box special");
                           return Game::GameBehaviour::MakeCo<EndsAtOnce<Game::BoxWindow::CoBoxSpecial>>(p);
                       }),
          m_warusa(Event::Makers::evWarusaIn,
                   [this] {
                       Add("warusa");
                       return Ends();
                   }),
          m_tutan(Event::Makers::evTutanIn,
                  [this] {
                      Add("tutan");
                      if (onTutan) onTutan();
                      return Ends();
                  }),
          m_charge(Game::Makers::bossEvCharge,
                   [this] {
                       Add("charge");
                       return Ends();
                   }),
          m_exit(Game::Makers::chapterExit, [this](Game::ChapterExit exit) {
              Add("exit " + std::to_string(int(exit)));
              return Ends();
          }) {}

    void Shown(const Game::ShownMessage& message) override {
        Add("msg " + std::to_string(message.textId));
        shown.push_back(message);
    }

    std::vector<std::string> entries;
    std::vector<Game::ShownMessage> shown;
    // Run when the landing-event chooser (event 12) runs, in place of its stand-in.
    std::function<void()> onLandingEvent;
    // Run in place of the battle, before its monsters are beaten as the fake battle beats them.
    std::function<void(int, const Battle::FighterList&)> onBattle;
    std::function<void()> onTutan;

    void Add(std::string entry) { entries.push_back(std::move(entry)); }

private:
    Utility::Service<Game::IMessageLog>::Scope m_messages;
    Scope<CoPtr(int)> m_event;
    Scope<CoPtr(Shop::ShopKind, int)> m_shop;
    Scope<CoPtr(int)> m_village;
    Scope<CoPtr()> m_recover;
    Scope<CoPtr(int)> m_getVillage;
    Scope<CoPtr(int, int)> m_devil;
    Scope<Ptr<Game::CoBattleIn>(int)> m_battleIn;
    Scope<CoPtr(int, const Battle::FighterList&)> m_battle;
    Scope<Ptr<Game::CoBossIn>(int)> m_bossIn;
    Scope<Ptr<Game::CoReadOverlay>(int)> m_overlay;
    Scope<Ptr<Game::BoxWindow::CoBoxItem>(Game::BoxWindow*)> m_boxItem;
    Scope<Ptr<Game::BoxWindow::CoBoxMagic>(Game::BoxWindow*)> m_boxMagic;
    Scope<Ptr<Game::BoxWindow::CoBoxRed>(Game::BoxWindow*)> m_boxRed;
    Scope<Ptr<Game::BoxWindow::CoBoxMoney>(Game::BoxWindow*)> m_boxMoney;
    Scope<Ptr<Game::BoxWindow::CoBoxSpecial>(GameWork::Param*)> m_boxSpecial;
    Scope<CoPtr()> m_warusa;
    Scope<CoPtr()> m_tutan;
    Scope<CoPtr()> m_charge;
    Scope<CoPtr(Game::ChapterExit)> m_exit;
};

// A case whose check looks at what was started, and at the result, itself.
const std::vector<std::string> kUnchecked{"?"};
constexpr int kAnyResult = -99;

// One dispatch: the kind painted under the acting player, what is set up before it, and what it
// started and left.
struct Case {
    int kind;
    std::function<void()> setUp;
    std::vector<std::string> started;
    int result;
    // Run after the dispatch, with the frames it took.
    std::function<void(BoardScene&, int frames)> check = {};
};

class SquareDispatchTest : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        Game::WarpTable = Game::InitialWarpTable;
        Event::Work.lastFollowUp = Event::kNoEvent;
        Event::EventBattleRequest = 0;
        Game::TargetList = Game::TargetRecord{};
        Game::StoryBossPresent = 0;
    }

    static GameWork::PlayerParam& Player(int p = 0) { return GameWork::GetPlayerParam(p); }

    // The acting player 0 back on the fixture square of the main board, shown, with kind under it.
    static void Place(BoardScene& s, int kind) {
        GameWork::PlayerParam& p = Player();
        p.p.map = 0;
        p.ct = 0;
        p.p.cx = kColumn;
        p.p.cy = kRow;
        p.p.hp = p.p.max_hp = 100;
        p.p.lv = 4;
        p.p.status[0] = 0;
        p.battle = 0;
        GameWork::World().currentPlayer = 0;
        s.SetMapPosition(kColumn, kRow);
        Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, static_cast<std::uint16_t>(kind));
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
    }

    // Enters the board, then for each case places the piece, sets the case up and runs the dispatch
    // through the turn cycle's maker; checks what each started and left.
    void Run(const std::vector<Case>& cases, const std::string& label = {}) {
        std::vector<BoardScene::Step> steps{[](BoardScene& s) { s.ReadMap(0); }};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            steps.push_back([this, &cases, i](BoardScene& s) {
                Place(s, cases[i].kind);
                if (cases[i].setUp) cases[i].setUp();
                log.entries.clear();
                Game::MasuResult = -7;
                m_startFrame = m_frame;
                s.StartCo(Game::Makers::disMasu(&Player().p, &Player()));
            });
            steps.push_back([this, &cases, i, label](BoardScene& s) {
                if (cases[i].started != kUnchecked) {
                    EXPECT_EQ(log.entries, cases[i].started) << label << " kind " << cases[i].kind << " case " << i;
                }
                if (cases[i].result != kAnyResult) {
                    EXPECT_EQ(Game::MasuResult, cases[i].result) << label << " kind " << cases[i].kind << " case " << i;
                }
                if (cases[i].check) cases[i].check(s, m_frame - m_startFrame);
            });
        }
        // The human reads every message.
        GameHarness::beforeFrame = [this] {
            ++m_frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = 0x10;
        };
        auto scene = BoardScene::Steps(std::move(steps));
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); },
                                                          400 * int(cases.size() + 1), "the dispatches"));
    }

    SceneLog log;

private:
    int m_frame = 0;
    int m_startFrame = 0;
};

// A landing event that ran and asks for nothing more: the ordinary squares of the table end there.
void EventRan() {
    Event::Work.lastFollowUp = Event::kEventDone;
    Event::EventBattleRequest = 0;
}

TEST_F(SquareDispatchTest, EveryKindStartsItsSceneAndLeavesItsResult) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    log.onLandingEvent = EventRan;
    const auto owned = [] {
        for (GameWork::VILLAGE& v : GameWork::World().villages)
            v.owner = 1;
    };
    const std::vector<std::string> ordinary{"event 12"};
    // The lair with no monster in it: a request of the acting player alone is refused, no battle.
    const std::vector<std::string> lair{"battleIn 0"};
    Run({
        {181, {}, {}, 0},
        {120, owned, {"village 0"}, 1},
        {173, owned, {"village 53"}, 1},
        {174, {}, ordinary, 1},
        {179, {}, ordinary, 1},
        {110, {}, {"overlay 2", "shop 5 0"}, 1},
        {119, {}, ordinary, 1},
        {105, {}, {"overlay 2", "shop 4 5"}, 1},
        {108, {}, ordinary, 1},
        {109, {}, ordinary, 1},
        {99, {}, {"overlay 2", "shop 3 9"}, 1},
        {80, {}, {"overlay 2", "shop 2 0"}, 1},
        {89, {}, ordinary, 1},
        {77, {}, {"overlay 2", "shop 1 7"}, 1},
        {60, {}, {"overlay 2", "shop 0 0"}, 1},
        {69, {}, ordinary, 1},
        {59, {}, lair, 1},
        {59, [] { Game::StoryBossPresent = 1; }, ordinary, 1},
        {53, {}, {"event 49"}, 0},
        {52, {}, {"event 49"}, 0},
        {51, {}, {}, 0},
        {50, {}, {"overlay 2", "shop 6 0"}, 1},
        {44, {}, {"box special"}, 0},
        {43, {}, {"box money"}, 0},
        {42, {}, {"box red"}, 0},
        {41, {}, {"box magic"}, 0},
        {40, {}, {"box item"}, 0},
        // The damage squares hurt first: the death check shows the damage.
        {20, {}, {"msg 2388", "event 12"}, 1},
        {34, {}, {"msg 2388", "event 12"}, 1},
        {10, {}, ordinary, 1},
        {0, {}, ordinary, 1},
        // A square the player may not use: the shop is on break on Sundays.
        {77, [] { GameWork::World().turn.day = 6; }, {"msg 2524"}, 0},
    });
}

TEST_F(SquareDispatchTest, TheDevilsBranchOfEachKind) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    log.onLandingEvent = EventRan;
    const auto devil = [] { Player().p.type = Game::CoDisMasu::kDevilType; };
    const auto village = [devil](unsigned owner) {
        return [devil, owner] {
            devil();
            GameWork::World().villages[7].owner = owner;
        };
    };
    Run(
        {
            {181, devil, {}, 0},
            {127, village(1), {"devilGetVillage 7"}, 0},
            {127, village(4), {"devilGetVillage 7"}, 0},
            {127, village(5), {"devilRecover"}, 0},
            {110, devil, {}, 0},
            {105, devil, {"overlay 2", "shop 4 5"}, 1},
            {99, devil, {}, 0},
            {80, devil, {}, 0},
            {77, devil, {}, 0},
            {60, devil, {}, 0},
            {59, devil, {"battleIn 0"}, 1}, // a request of one fighter is refused
            {53, devil, {}, 0},
            {52, devil, {}, 0},
            {51, devil, {}, 0},
            {50, devil, {"overlay 2", "shop 6 0"}, 1},
            {44, devil, {}, 0},
            {40, devil, {}, 0},
            {20, devil, {"msg 2388"}, 0},
            {10, devil, {}, 0},
        },
        "devil");
    EXPECT_EQ(GameWork::World().villages[7].owner, 5u) << "the devil's actions are the stand-ins'";
}

TEST_F(SquareDispatchTest, AWarpMovesThePieceAndOnlyKind251SkipsTheLeavingAnimation) {
    UseRecord(BoardRecord().Human(4));
    const auto piece = [](BoardScene& s) {
        return std::dynamic_pointer_cast<QX2D::FieldPlayer>(s.GetMain()->GetObject(0));
    };
    Run({
        {251, {}, {}, 0,
         [](BoardScene&, int frames) {
             // Map 19, continent 5, (23, 42); the way back is the fixture square of map 0.
             EXPECT_EQ(std::make_tuple(Player().p.map, Player().ct, Player().p.cx, Player().p.cy),
                       std::make_tuple(19, 5, 23u, 42u));
             EXPECT_EQ(std::make_tuple(Player().in_x, Player().in_y, Player().in_ct),
                       std::make_tuple(unsigned(kColumn), unsigned(kRow), 0));
             EXPECT_LT(frames, 10);
         }},
        {252, [] { Player().ct = 1; }, {}, 0,
         [piece](BoardScene& s, int frames) {
             EXPECT_EQ(std::make_tuple(Player().p.map, Player().ct, Player().p.cx, Player().p.cy),
                       std::make_tuple(0, 5, 10u, 63u));
             EXPECT_EQ(Player().in_ct, 1);
             // 32 frames of growing, 10 of waiting, 16 of rising; then the piece is hidden.
             EXPECT_GE(frames, 58);
             ASSERT_NE(piece(s), nullptr);
             EXPECT_EQ(piece(s)->GetVisible(), 0);
         }},
        {193,
         [] {
             GameWork::World().turn.hell_ct = 2;
             GameWork::World().turn.hell_cx = 30;
             GameWork::World().turn.hell_cy = 31;
         },
         {}, 0,
         [](BoardScene&, int) {
             EXPECT_EQ(std::make_tuple(Player().p.map, Player().ct, Player().p.cx, Player().p.cy),
                       std::make_tuple(0, 2, 30u, 31u));
         }},
    });
}

TEST_F(SquareDispatchTest, AnUnownedVillageIsGainedBeforeTheVisitAndAFightComesBeforeAVisit) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    Run({
        {125,
         [] {
             GameWork::World().villages[5].owner = 4;
             GameWork::World().villages[5].lv = 1;
         },
         {"msg 2561", "village 5"}, 1,
         [this](BoardScene&, int) {
             EXPECT_EQ(GameWork::World().villages[5].owner, 0u);
             ASSERT_EQ(log.shown.size(), 1u);
             const auto& args = log.shown[0].args;
             ASSERT_EQ(args.size(), 3u);
             EXPECT_EQ(args[0].value, Player().p.name);
             EXPECT_EQ(args[1].value, GetText(4547 + 5)) << "the village's name";
             EXPECT_EQ(args[2].value, GetText(4544 + 1)) << "its size word";
         }},
        // Player 1 stands on village 3: the fight, and no visit in this turn.
        {123,
         [] {
             GameWork::World().villages[3].owner = 4;
             Player(1).p.map = 0;
             Player(1).p.cx = kColumn;
             Player(1).p.cy = kRow;
         },
         {"battleIn 0", "battle 0,1"}, 1,
         [](BoardScene&, int) { EXPECT_EQ(GameWork::World().villages[3].owner, 4u); }},
    });
}

TEST_F(SquareDispatchTest, ADamageSquareHurtsByLevelUnlessTreasure28IsHeldThenActsAsAnOrdinarySquare) {
    UseRecord(BoardRecord().Human(4));
    log.onLandingEvent = EventRan;
    Run({
        {20, {}, {"msg 2388", "event 12"}, 1, [](BoardScene&, int) { EXPECT_EQ(Player().p.hp, 100 - 4 * 5); }},
        {34, [] { Player().trs[28] = 1; }, {"event 12"}, 1, [](BoardScene&, int) { EXPECT_EQ(Player().p.hp, 100); }},
        // A hit that leaves the player down ends the dispatch, after the death scene and the loss it
        // brings (a message of its own).
        {20,
         [] {
             Player().trs[28] = 0;
             Player().p.hp = 12;
         },
         {"msg 2388", "msg 2395", "msg -1"}, 0, [](BoardScene&, int) { EXPECT_NE(Player().p.status[0], 0); }},
    });
}

TEST_F(SquareDispatchTest, LandingEventsAskForTheEventMonsterTheShadowOrTheDevil) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    std::vector<std::tuple<unsigned, int, int, int, int>> met; // type, hp, money, rank, b_atk
    log.onBattle = [&met](int, const Battle::FighterList&) {
        const GameWork::EnemyParam& slot = GameWork::GetEnemy(Game::kOwnMonsterRecord);
        met.emplace_back(slot.p.type, slot.p.hp, slot.p.money, slot.rank, slot.p.b_atk);
    };
    const auto answer = [this](std::int32_t result) {
        return [this, result] {
            log.onLandingEvent = [result] { Event::Work.lastFollowUp = result; };
        };
    };
    const std::vector<std::string> fight{"event 12", "battleIn 0", "battle 0,59"};
    Run({
        {10, answer(Event::kEventMonsterFight), fight, 1},
        {10,
         [answer] {
             answer(Event::kEventShadowFight)();
             Player().mdr = 1;
             Player().mdrG = 77;
             Player().p.atk = 20;
             Player().p.max_hp = 6000;
         },
         fight, 1, [](BoardScene&, int) { EXPECT_EQ(Player().mdr, 0) << "the shadow is beaten"; }},
        {10, answer(Event::kEventBecomeDevil), {"event 12", "devil 0 1"}, 0},
    });
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(std::get<0>(met[0]), 175u);
    EXPECT_EQ(std::get<3>(met[0]), 5);
    // Place sets max_hp 100 before the set-up raises it: the shadow copies 6000 x 2, capped.
    EXPECT_EQ(met[1], std::make_tuple(176u, 9999, 77, 5, 30));
}

TEST_F(SquareDispatchTest, TheBattleEntryTakesTheActingPlayerAndAtMostFourTargets) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    Run({{10,
          [] {
              Player().battle = 1;
              Game::TargetList.fighters = {1, 4, 5, 6, 7};
              Game::TargetList.count = 5;
          },
          // A battle already marked plays no transition.
          {"battle 0,1,4,5,6"}, 1, [](BoardScene&, int) { EXPECT_EQ(Game::BattleEntry.size(), 5u); }}});
}

TEST_F(SquareDispatchTest, EachStoryRowAfterTheStoryBossIsBeaten) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    const auto boss = [](int story, int event, unsigned flags = 0) {
        return [story, event, flags] {
            GameWork::TURN& turn = GameWork::World().turn;
            turn.story = story;
            turn.event = event;
            Player().flg = flags;
            GameWork::Param& b = GameWork::GetEnemy(Game::kBossFighter - 4).p;
            b.map = 0;
            b.cx = kColumn;
            b.cy = kRow;
            b.hp = 100;
            b.type = 150;
            GameWork::GetEnemy(Game::kBossFighter - 4).rank = 3;
        };
    };
    const std::string in = "battleIn 0", fought = "battle 0,58";
    log.onTutan = [] {
        // The next chapter's boss stands on the square.
        GameWork::GetEnemy(Game::kBossFighter - 4).p.hp = 100;
        GameWork::World().turn.event = 3;
    };
    Run({
        {10, boss(0, 0), {in, fought}, 1},
        // The transition marked the player for battle: the next entry plays none.
        {10, boss(3, 1), {"charge", in, fought, "overlay 0", "tutan", fought, "event 6"}, 1},
        {10, boss(4, 1), {"charge", in, fought, "event 6", "overlay 0", "exit 0"}, 0},
        {10, boss(7, 2), {in, fought, "event 6", "overlay 0", "exit 1"}, 0},
        {10, boss(8, 1), {"charge", in, fought, "event 6", "overlay 0", "exit 2"}, 0},
        {10, boss(9, 11), {"charge", in, fought, "overlay 0", "bossIn 1"}, 0},
        {10, boss(10, 5), {in, fought, "overlay 0", "exit 3"}, 0},
        {10, boss(6, 1), {"charge", "event 6"}, 0},
        {10, boss(10, 1, 0x200), {"charge", "event 8"}, 0,
         [](BoardScene&, int) { EXPECT_EQ(GameWork::World().turn.event, 11); }},
        {10, boss(10, 11), {"charge"}, 0},
        {10,
         [boss] {
             boss(5, 1)();
             Player(1).p.type = Game::CoDisMasu::kDevilType;
             Player(1).biri_cnt = 0;
         },
         {"charge", in, fought, "event 6"}, 1, [](BoardScene&, int) { EXPECT_EQ(Player(1).biri_cnt, 20); }},
        // The world above: the closing scene, then the free-for-all of the marked player.
        {10,
         [this, boss] {
             boss(10, 12, 0x300)();
             Player(1).p.type = 0;
             log.onBattle = [](int count, const Battle::FighterList& list) {
                 // A fight among players leaves the last one down.
                 if (list[std::size_t(count - 1)] < 4) Player(list[std::size_t(count - 1)]).p.status[0] = 1;
             };
         },
         {in, fought, "overlay 0", "exit 4", in, "battle 0,1"}, 0},
    });
}

TEST_F(SquareDispatchTest, BeatingAVillagesMonsterFreesItOrHalvesTheBossCounter) {
    UseRecord(BoardRecord().Human(4).Computer(1));
    const auto guard = [](int rank) {
        return [rank] {
            GameWork::World().villages[5].owner = 5;
            GameWork::EnemyParam& e = GameWork::GetEnemy(5);
            e.p.map = 0;
            e.p.cx = kColumn;
            e.p.cy = kRow;
            e.p.hp = 50;
            e.p.type = 20;
            e.rank = rank;
            Player(1).p.type = Game::CoDisMasu::kDevilType;
            Player(1).biri_cnt = 0;
            GameWork::World().turn.boss = 9;
        };
    };
    Run({
        {125, guard(1), {"battleIn 0", "battle 0,9", "event 5"}, 1,
         [](BoardScene&, int) { EXPECT_EQ(Player(1).biri_cnt, 10); }},
        {125, guard(2), {"battleIn 0", "battle 0,9", "event 6"}, 1,
         [](BoardScene&, int) {
             EXPECT_EQ(GameWork::World().turn.boss, 4);
             EXPECT_EQ(Player(1).biri_cnt, 20);
         }},
    });
}

TEST_F(SquareDispatchTest, AnEventBattleFightsUntilFewerThanTwoFlaggedPlayersAreLeft) {
    UseRecord(BoardRecord().Human(4).Computer(1).Computer(2));
    log.onLandingEvent = [] {
        Event::Work.lastFollowUp = Event::kEventDone;
        Event::EventBattleRequest = 1;
    };
    // The loser of a fight among players leaves the event battle.
    log.onBattle = [](int count, const Battle::FighterList& list) {
        const int last = list[std::size_t(count - 1)];
        if (last < 4) Player(last).flg &= ~Game::kEventBattleFlag;
    };
    Run({
        {10, [] { Player(0).flg = Game::kEventBattleFlag; }, {"event 12", "event 33"}, 1,
         [](BoardScene&, int) { EXPECT_EQ(Player(0).flg & Game::kEventBattleFlag, 0u); }},
        {10,
         [] {
             Player(0).flg = Game::kEventBattleFlag;
             Player(2).flg = Game::kEventBattleFlag;
         },
         {"event 12", "battle 0,2", "event 33"}, 1,
         [](BoardScene&, int) {
             EXPECT_EQ(GameWork::World().currentPlayer, 0) << "the acting player again";
             EXPECT_EQ(Player(0).flg & Game::kEventBattleFlag, 0u);
         }},
    });
}

// The treasure find and the monster after it draw in this order: the candidates and the chance
// value, the hibernation draw, the encounter draws. The test predicts them from the generator's
// state before the dispatch.
class TreasureDraws {
public:
    // Chooses a start state whose hibernation draw gives the wanted outcome, and predicts the state
    // after the treasure find, the hibernation draw and (when the fight is held) the encounter.
    explicit TreasureDraws(bool fight) {
        CRandom& random = *CRandom::GetInstance();
        for (std::int32_t v = 1;; ++v) {
            start = {2 * v, 8};
            random.SetState(start);
            find = Game::DrawTreasureFind();
            if (Game::FightDespiteHibernation(Event::kWeekHibernation) != fight) continue;
            if (fight) monster = Game::ChooseEncounterMonster(Player().p, Player(), 10);
            random.GetState(end);
            random.SetState(start);
            return;
        }
    }
    static GameWork::PlayerParam& Player() { return GameWork::GetPlayerParam(0); }
    std::vector<std::string> Started(bool fight) const {
        std::vector<std::string> s{"event 12"};
        if (find.found) s.push_back("msg 2793");
        if (!fight) s.push_back("msg 2568");
        if (fight && monster >= 0) s.insert(s.end(), {"battleIn 0", "battle 0,59"});
        return s;
    }

    CRandom::State start{}, end{};
    Game::TreasureFind find;
    int monster = -1;
};

TEST_F(SquareDispatchTest, TheHibernationWeekHoldsOneFightInFourAndTheDrawsComeInOrder) {
    UseRecord(BoardRecord().Human(4));
    // No landing event: the draws counted here are the dispatch's own.
    log.onLandingEvent = [] {
        Event::Work.lastFollowUp = Event::kNoEvent;
        Event::EventBattleRequest = 0;
    };
    unsigned met = 0;
    log.onBattle = [&met](int, const Battle::FighterList&) {
        met = GameWork::GetEnemy(Game::kOwnMonsterRecord).p.type;
    };
    for (const bool fight : {false, true}) {
        std::optional<TreasureDraws> draws;
        Run({{10,
              [&draws, fight] {
                  GameWork::World().turn.w_event = Event::kWeekHibernation;
                  draws.emplace(fight);
              },
              kUnchecked, kAnyResult,
              [this, &draws, &met, fight](BoardScene&, int) {
                  EXPECT_EQ(log.entries, draws->Started(fight)) << fight;
                  EXPECT_EQ(Game::MasuResult, fight && draws->monster >= 0 ? 1 : 0);
                  CRandom::State after{};
                  CRandom::GetInstance()->GetState(after);
                  EXPECT_EQ(std::make_pair(after.state, after.counter),
                            std::make_pair(draws->end.state, draws->end.counter))
                      << "the draws of the find, the hibernation and the encounter, and no other";
                  if (fight) {
                      EXPECT_GE(draws->monster, 0) << "continent 0 has monsters on kind 10";
                      EXPECT_EQ(met, unsigned(draws->monster)) << "the monster drawn for the square";
                  }
              }}},
            fight ? "fight" : "hibernating");
        LeaveBoard();
    }
}

} // namespace SquareDispatchTestLocal
