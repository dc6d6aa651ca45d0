// The Spite 'Em spells, Beast Tamer and the Rugged Rock in the running board game: a person at the
// keyboard (player 0) casts from Use on player 1 or on a monster, or uses the Rugged Rock, and the
// record, the messages and the CRandom draws are compared with what the spells write. After every
// cast the scene's sprite sets and the game flags' bit 0x20 are as before, and another C rand()
// seed leaves the same record and the same generator state. The Status Storm chain goes on at the
// start of the target's turns, one link per turn check, also after the game was saved and loaded.
#include "gamework/FieldItemFixture.h"
#include "gamework/magic/CastAtKeyboard.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/ROCK.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "game/TurnChecksFixture.h"
#include "game/TurnCycleFixture.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "gamework/goods/CoUseItem.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/item/Item.h"
#include "gamework/magic/CoUraminyuu.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/SpiteSpellMakers.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace SpiteSpellsTestLocal {

using CastSupport::Presses;
using CastSupport::Person;
using CastSupport::Calls;

using FieldItemSupport::kCancel;
using FieldItemSupport::kDecide;
using Player = GameWork::PlayerParam;

constexpr std::uint16_t kSquareKind = 10;
constexpr int kColumn = 50, kRow = 55;
constexpr int kMonster = 4;

const Presses kOnePick{{kDecide}, {kDecide}, {}};
const Presses kSquare{{kDecide}, {}, {kDecide}};

class SpiteSpells : public FieldItemTest {
protected:
    // What a use left of the scene.
    struct Left {
        std::size_t setsBefore = 0, setsAfter = 0;
        std::uint32_t flag20Before = 0, flag20After = 0;
    };

    // Player 0, the person, and player 1 (a computer, asleep so every roll lands) stand on one square
    // of the main board; a monster too with `monster`.
    void Place(bool monster = false) {
        UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        for (int i : {0, 1}) {
            Player& p = GameWork::GetPlayerParam(i);
            p.p.cx = kColumn;
            p.p.cy = kRow;
            p.p.map = 0;
            p.item = {};
            p.n_item = 0;
        }
        Target().p.status[1] = 1;
        Target().p.hp = Target().p.max_hp = 500;
        if (monster) {
            GameWork::Param& m = GameWork::World().enemies[0].m_param.p;
            m.cx = kColumn;
            m.cy = kRow;
            m.map = 0;
            m.hp = std::max(m.hp, 10);
            m.status[29] = -1;
        }
    }
    static Player& Caster() { return GameWork::GetPlayerParam(0); }
    static Player& Target() { return GameWork::GetPlayerParam(1); }

    // Runs co for the person on the board scene to its end.
    Left Use(const std::shared_ptr<QXFramework::Behaviour::Co>& co, Presses plan,
             const std::function<void(TestSupport::BoardScene&)>& before = {}) {
        Left left;
        person = Person{};
        person.keys.listKeys = std::move(plan.list);
        person.plan = std::move(plan);
        GameHarness::beforeFrame = [this] {
            person.Frame();
            if (watch && scene) watch(*scene);
        };
        scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kSquareKind);
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
            if (before) before(s);
            left.setsBefore = s.SpriteAnimeCount();
            left.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            s.StartCo(co);
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the use to end");
        GameHarness::beforeFrame = nullptr;
        left.setsAfter = scene->SpriteAnimeCount();
        left.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        return left;
    }
    Left Cast(int magic, const Presses& plan) {
        Caster().magic = {};
        Caster().magic[0] = unsigned(magic);
        Caster().n_magic = 1;
        return Use(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic), plan);
    }
    static void ExpectLeftAsFound(const Left& left) {
        EXPECT_EQ(left.setsAfter, left.setsBefore) << "the effect sets leave the list";
        EXPECT_EQ(left.flag20After, left.flag20Before);
    }
    static bool Holds(int kind, int id) { return GameWork::Goods::GetInstance().FindGoods(0, kind, id, 0) != 0; }
    // Whether the text of id was shown, by its id or (a status line) by its text.
    static bool Shows(const TestSupport::MessageRecorder& log, int id) {
        for (const auto& m : log.messages)
            if (m.textId == id || m.text == std::string(GetText(TextID(id)))) return true;
        return false;
    }

    Person person;
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::function<void(TestSupport::BoardScene&)> watch;
};

bool Same(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// ---- Mean Missile ----

// Cast from Use on a player already cursed and possessed: the missile leaves 1 HP; the curse and
// the possession keep their values, poison becomes 1, and fear, footsore, the seal and all stats
// down take one draw each, in that order, right after the damage step.
TEST_F(SpiteSpells, MeanMissileLeavesOneHpAndSevenAilmentsDrawingOnlyForTheTimedOnes) {
    Place();
    Target().p.status[5] = 2;
    Target().p.status[6] = 3;
    Target().p.status[2] = 0;
    CRandom::State afterHit{};
    bool hit = false;
    watch = [&](TestSupport::BoardScene&) {
        if (!hit && Target().p.hp == 1) {
            hit = true;
            afterHit = TestSupport::Random();
        }
    };
    TestSupport::MessageRecorder log;
    const Left left = Cast(44, kOnePick);
    watch = nullptr;
    if (HasFatalFailure()) return;
    ExpectLeftAsFound(left);
    EXPECT_FALSE(Holds(256, 44)) << "the spell is used up";
    ASSERT_TRUE(hit);
    EXPECT_EQ(Target().p.hp, 1);
    const std::vector<std::uint32_t> r = TestSupport::DrawsFrom(afterHit, 4);
    const auto& s = Target().p.status;
    EXPECT_EQ(s[2], int(r[0] % 3 + 5)) << "fear";
    EXPECT_EQ(s[3], int(r[1] % 3 + 4)) << "footsore";
    EXPECT_EQ(s[5], 2) << "a curse keeps its value";
    EXPECT_EQ(s[6], 3) << "a possession keeps its value";
    EXPECT_EQ(s[7], int(r[2] % 3 + 4)) << "the seal";
    EXPECT_EQ(s[8], 1) << "poison";
    EXPECT_EQ(s[22], int(r[3] % 3 + 4)) << "all stats down";
    EXPECT_EQ(TestSupport::Random().counter - afterHit.counter, 4);
    EXPECT_TRUE(Shows(log, 2356));
}

// A target too fast to hit dodges the damage step: no ring, no ailment, no message 2356.
TEST_F(SpiteSpells, MeanMissileGivesNoAilmentAfterADodge) {
    Place();
    Target().p.status[1] = 0;
    Target().p.spd = 1000;
    Caster().p.spd = 0;
    const auto statusBefore = Target().p.status;
    TestSupport::MessageRecorder log;
    const Left left = Use(Game::GameBehaviour::MakeCo<Calls>([](QXFramework::Behaviour::Ptr self) {
                              GameWork::Magic::GetInstance().uramisairu(0, 1, self);
                          }),
                          {});
    if (HasFatalFailure()) return;
    ExpectLeftAsFound(left);
    EXPECT_EQ(GameWork::Magic::GetInstance().hitResult, 0);
    EXPECT_EQ(Target().p.status, statusBefore);
    EXPECT_EQ(Target().p.hp, 500);
    EXPECT_FALSE(Shows(log, 2356));
}

// ---- Goofy Ghost and Mad Mirage ----

TEST_F(SpiteSpells, GoofyGhostCursesAndPossessesWithTwoAndLeavesTheListAsItWas) {
    Place();
    Target().p.status[5] = 1;
    Target().p.status[6] = 1;
    TestSupport::MessageRecorder log;
    const Left left = Cast(47, kOnePick);
    if (HasFatalFailure()) return;
    ExpectLeftAsFound(left);
    EXPECT_EQ(Target().p.status[5], 2);
    EXPECT_EQ(Target().p.status[6], 2);
    EXPECT_TRUE(Shows(log, 2476));

}

// Mad Mirage sets 15 whatever the entry held, never shows more than six ghosts, and its ghost
// draws come from CRandom alone: another C rand() seed leaves the same record and state.
TEST_F(SpiteSpells, MadMirageSetsFifteenShowsAtMostSixGhostsAndIgnoresRand) {
    std::vector<CRandom::State> states;
    for (const unsigned seed : {1u, 77u}) {
        SCOPED_TRACE(seed);
        Place();
        Target().p.status[4] = 40;
        int most = 0;
        watch = [&most](TestSupport::BoardScene& s) {
            int shown = 0;
            for (int id = 352; id < 360; ++id)
                if (const auto o = s.GetObject(id); o && o->GetVisible() != 0) ++shown;
            most = std::max(most, shown);
        };
        TestSupport::MessageRecorder log;
        CRandom::GetInstance()->SetState({4321, 8});
        std::srand(seed);
        const Left left = Cast(48, kOnePick);
        watch = nullptr;
        if (HasFatalFailure()) return;
        ExpectLeftAsFound(left);
        EXPECT_EQ(Target().p.status[4], 15) << "not multiplied";
        EXPECT_LE(most, 6);
        EXPECT_GT(most, 0) << "ghosts were shown";
        EXPECT_TRUE(Shows(log, 2559));
        states.push_back(TestSupport::Random());
    }
    EXPECT_TRUE(Same(states[0], states[1]));
}

// ---- Beast Tamer ----

// The square cursor picks the monster: 29 draws place the sprites, and the monster's controller is
// the caster's own number (0 too), written over an earlier tamer's; no com changes.
TEST_F(SpiteSpells, BeastTamerMakesTwentyNineDrawsAndRecordsTheCasterAsController) {
    std::vector<CRandom::State> states;
    for (const unsigned seed : {3u, 99u}) {
        SCOPED_TRACE(seed);
        Place(true);
        GameWork::Param& monster = GameWork::World().enemies[0].m_param.p;
        monster.status[29] = 1;
        const unsigned comBefore[2] = {Caster().com, Target().com};
        TestSupport::MessageRecorder log;
        CRandom::GetInstance()->SetState({2468, 8});
        std::srand(seed);
        std::int32_t atStart = -1;
        GameWork::MagicSpells::Maker2::Scope measured(
            GameWork::MagicSpells::papemon, [&atStart, real = GameWork::MagicSpells::papemon.Get()](int c, int t) {
                atStart = TestSupport::Random().counter;
                return real(c, t);
            });
        const Left left = Cast(29, kSquare);
        if (HasFatalFailure()) return;
        ExpectLeftAsFound(left);
        EXPECT_EQ(monster.status[29], 0) << "the last tamer wins";
        EXPECT_EQ(Caster().com, comBefore[0]);
        EXPECT_EQ(Target().com, comBefore[1]);
        EXPECT_EQ(TestSupport::Random().counter - atStart, 29);
        EXPECT_EQ(GameWork::Magic::GetInstance().drawMode, 0);
        EXPECT_TRUE(Shows(log, 2490));
        states.push_back(TestSupport::Random());
    }
    EXPECT_TRUE(Same(states[0], states[1]));
}

// ---- Status Storm: the cast ----

TEST_F(SpiteSpells, StatusStormsCastSetsFearAndTheFirstChainBit) {
    Place();
    Target().flg = 0x1;
    TestSupport::MessageRecorder log;
    const Left left = Cast(46, kOnePick);
    if (HasFatalFailure()) return;
    ExpectLeftAsFound(left);
    EXPECT_GE(Target().p.status[2], 5);
    EXPECT_LE(Target().p.status[2], 7);
    EXPECT_EQ(Target().flg & 0xFC01u, 0x1u | Player::FLG_STORM_FEAR);
    EXPECT_TRUE(Shows(log, 2367));
}

// ---- The Rugged Rock ----

// The entry a rock goes into: the first of 0-3 whose cx and cy are both 0; -1 when one of them is
// on the square already (same cx, cy and map), -2 when none is free.
TEST_F(SpiteSpells, TheRuggedRocksEntryIsTheFirstWithBothCoordinatesZero) {
    Place();
    auto& rocks = GameWork::World().rocks;
    for (int i = 0; i < 8; ++i)
        rocks[i] = {};
    rocks[0].cx = 3;
    rocks[1].cy = 4; // only one coordinate 0: taken
    rocks[3].cx = 9;
    rocks[3].cy = 9;
    rocks[3].map = 2;
    rocks[4].cx = 7; // a player's rock: not looked at
    rocks[4].cy = 7;
    EXPECT_EQ(GameWork::CoUraminyuu::RockEntryFor(7, 7, 0), 2);
    EXPECT_EQ(GameWork::CoUraminyuu::RockEntryFor(9, 9, 2), -1);
    EXPECT_EQ(GameWork::CoUraminyuu::RockEntryFor(9, 9, 0), 2) << "the same square on another map";
    rocks[2].cx = 1;
    EXPECT_EQ(GameWork::CoUraminyuu::RockEntryFor(7, 7, 0), -2);
}

// With rock entries 0 and 2 taken, the rock goes into entry 1 with turn 0x800F and the ground cells
// around its square; hook 0 is installed while it drops and empty afterwards.
TEST_F(SpiteSpells, TheRuggedRockTakesTheFirstFreeEntryAndEmptiesHookZero) {
    Place();
    GameWork::World().rocks[0] = {};
    GameWork::World().rocks[0].cx = 3;
    GameWork::World().rocks[0].cy = 4;
    GameWork::World().rocks[2] = {};
    GameWork::World().rocks[2].cx = 5;
    GameWork::World().rocks[1] = {};
    GameWork::World().rocks[3] = {};
    Caster().item[0] = 57;
    Caster().n_item = 1;
    bool hooked = false, impact = false, rockSprite = false;
    std::array<unsigned, 4> cells{};
    watch = [&](TestSupport::BoardScene& s) {
        hooked = hooked || QXFramework::Behaviour::DrawHook0.function != nullptr;
        impact = impact || s.GetObject(351) != nullptr;
        rockSprite = rockSprite || s.GetObject(7) != nullptr;
        const Game::BoardCells board = Game::LoadedBoardCells(s.GetMain());
        cells = {unsigned(board.At(kColumn, kRow - 1)), unsigned(board.At(kColumn, kRow + 1)),
                 unsigned(board.At(kColumn - 1, kRow)), unsigned(board.At(kColumn + 1, kRow))};
    };
    TestSupport::MessageRecorder log;
    const CRandom::State before = TestSupport::Random();
    // The test scene has none of the board's own sets in its first entries: entry 3 gets a set to
    // draw the rock with.
    const Left left = Use(Game::GameBehaviour::MakeCo<GameWork::CoUseItem>(GameWork::CoUseItem::kRuggedRock, nullptr),
                          kSquare, [](TestSupport::BoardScene& s) {
                              s.LoadSpriteAnimes({GameWork::Item::EffectPath("EFFECT04_00.spranm")});
                              const std::size_t last = s.SpriteAnimeCount() - 1;
                              s.SetSpriteAnime(3, s.GetSpriteAnimes()[last]);
                              s.EraseSpriteAnime(last);
                          });
    watch = nullptr;
    if (HasFatalFailure()) return;
    EXPECT_EQ(left.setsAfter, left.setsBefore);
    const GameWork::ROCK& rock = GameWork::World().rocks[1];
    EXPECT_EQ(rock.cx, unsigned(kColumn));
    EXPECT_EQ(rock.cy, unsigned(kRow));
    EXPECT_EQ(rock.map, 0u);
    EXPECT_EQ(rock.turn, 0x800Fu);
    EXPECT_EQ(rock.attr, cells);
    EXPECT_EQ(GameWork::World().rocks[3].cx, 0u);
    EXPECT_EQ(GameWork::Magic::GetInstance().rockItemResult, 1);
    EXPECT_TRUE(Shows(log, 2470));
    EXPECT_FALSE(Holds(0, 57)) << "the item is used";
    EXPECT_TRUE(hooked);
    EXPECT_EQ(QXFramework::Behaviour::DrawHook0.function, nullptr);
    EXPECT_TRUE(impact) << "entry 1's impact is sprite 351";
    EXPECT_TRUE(rockSprite) << "entry 1's rock is sprite 7";
    EXPECT_TRUE(Same(TestSupport::Random(), before)) << "no draw";
}

// All four entries taken (2471), a rock already on the square (the square cursor itself refuses
// it, so the person cancels) or a cancelled cursor: nothing is placed, the result is 0 and the item
// stays in the pocket.
TEST_F(SpiteSpells, TheRuggedRockIsRefusedOrCancelledAndTheItemStays) {
    struct Row {
        const char* name;
        std::function<void()> setUp;
        Presses plan;
        int text;
    };
    const Row rows[] = {
        {"a rock on the square",
         [] {
             GameWork::World().rocks[2].cx = kColumn;
             GameWork::World().rocks[2].cy = kRow;
             GameWork::World().rocks[2].map = 0;
         },
         {{kDecide, kCancel}, {}, {}}, 0},
        {"four rocks",
         [] {
             for (int i = 0; i < 4; ++i)
                 GameWork::World().rocks[i].cy = unsigned(i + 1);
         },
         kSquare, 2471},
        {"cancelled", [] {}, {{kCancel}, {}, {}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Place();
        for (int i = 0; i < 4; ++i)
            GameWork::World().rocks[i] = {};
        row.setUp();
        const std::array<GameWork::ROCK, 4> rocksBefore{GameWork::World().rocks[0], GameWork::World().rocks[1],
                                                        GameWork::World().rocks[2], GameWork::World().rocks[3]};
        Caster().item[0] = 57;
        Caster().n_item = 1;
        GameWork::Magic::GetInstance().rockItemResult = 7;
        TestSupport::MessageRecorder log;
        Use(Game::GameBehaviour::MakeCo<GameWork::CoUseItem>(GameWork::CoUseItem::kRuggedRock, nullptr), row.plan);
        if (HasFatalFailure()) return;
        EXPECT_EQ(GameWork::Magic::GetInstance().rockItemResult, 0);
        EXPECT_TRUE(Holds(0, 57));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(GameWork::World().rocks[i].cx, rocksBefore[std::size_t(i)].cx);
            EXPECT_EQ(GameWork::World().rocks[i].turn, rocksBefore[std::size_t(i)].turn);
        }
        if (row.text != 0) {
            EXPECT_TRUE(Shows(log, row.text));
        }
        EXPECT_FALSE(Shows(log, 2470));
    }
}

// ---- Status Storm: the chain at the start of the target's turns ----

// The target's turns: the real turn set-up and command menu, whose status check advances the chain
// through the real link; the turn ends right after the check.
class SpiteSpellsChain : public TurnChecksFixture::TurnChecksTest {
protected:
    SpiteSpellsChain()
        : m_links(GameWork::MagicSteps::uramigorosi,
                  [this, real = GameWork::MagicSteps::uramigorosi.Get()](int user, int target, int link) {
                      links.push_back({user, target, link});
                      return real(user, target, link);
                  }),
          m_turnEnds(Game::MenuSteps::checkBlackmail,
                     [] { return TurnChecksFixture::Ends([] { Game::GoodsTurnOver = -1; }); }) {}

    // A person's record (player 0, the target) beside another player.
    void Record() {
        TestSupport::BoardRecord board;
        board.Human(TurnChecksFixture::kKeyboard, 0);
        UseRecord(board.Human(0));
        Me().p.hp = Me().p.max_hp = 100;
        Me().p.name = "Ann";
    }
    static GameWork::PlayerParam& Me() { return Player(0); }
    // One turn of player 0; the links its check ran.
    std::vector<std::vector<int>> Turn() {
        links.clear();
        Hold({{TurnChecksFixture::kKeyboard, TurnChecksFixture::kDecide}, {0, TurnChecksFixture::kDecide}});
        GameWork::World().currentPlayer = 0;
        PlayTurn(20000);
        LeaveBoard();
        return links;
    }

    std::vector<std::vector<int>> links;

private:
    decltype(GameWork::MagicSteps::uramigorosi)::Scope m_links;
    Game::Maker<TurnChecksFixture::CoPtr()>::Scope m_turnEnds;
};

TEST_F(SpiteSpellsChain, EachTurnCheckInflictsOneLinkInOrderAndThePoisonBitEndsTheChain) {
    Record();
    auto& s = Me().p.status;
    struct Step {
        const char* name;
        std::function<void()> setUp; // what runs out (or is cured) before the turn
        std::vector<std::vector<int>> links;
        int status;        // the status the link inflicts (-1 none)
        unsigned bitAfter; // the chain bits afterwards
    };
    const std::vector<Step> steps = {
        {"fear runs out", [&] { s[2] = 1; }, {{-1, 0, 1}}, 7, GameWork::PlayerParam::FLG_STORM_SEAL},
        {"the seal runs out", [&] { s[7] = 1; }, {{-1, 0, 2}}, 3, GameWork::PlayerParam::FLG_STORM_FOOTSORE},
        {"footsore runs out", [&] { s[3] = 1; }, {{-1, 0, 3}}, 6, GameWork::PlayerParam::FLG_STORM_POSSESS},
        {"still possessed: the chain waits", [] {}, {}, -1, GameWork::PlayerParam::FLG_STORM_POSSESS},
        {"the possession is cured", [&] { s[6] = 0; }, {{-1, 0, 4}}, 5, GameWork::PlayerParam::FLG_STORM_CURSE},
        {"the curse is cured", [&] { s[5] = 0; }, {{-1, 0, 5}}, 8, GameWork::PlayerParam::FLG_STORM_POISON},
        {"still poisoned", [] {}, {}, -1, GameWork::PlayerParam::FLG_STORM_POISON},
        {"the poison is cured: the bit goes with no spell", [&] { s[8] = 0; }, {}, -1, 0},
    };
    Me().flg = GameWork::PlayerParam::FLG_STORM_FEAR | 0x1u;
    s[2] = 3;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.setUp();
        const std::vector<std::vector<int>> ran = Turn();
        if (HasFatalFailure()) return;
        EXPECT_EQ(ran, step.links);
        if (step.status >= 0) {
            EXPECT_NE(s[std::size_t(step.status)], 0);
        }
        EXPECT_EQ(Me().flg & 0xFC01u, step.bitAfter | 0x1u);
    }
}

// Two chains in one record: each bit moves on by its own condition, and a link that sets a bit
// already set merges them.
TEST_F(SpiteSpellsChain, TwoChainsMergeWhenOneLinkSetsTheOthersBit) {
    Record();
    auto& s = Me().p.status;
    Me().flg = GameWork::PlayerParam::FLG_STORM_FEAR | GameWork::PlayerParam::FLG_STORM_SEAL;
    s[2] = 1;
    s[7] = 3;
    EXPECT_EQ(Turn(), (std::vector<std::vector<int>>{{-1, 0, 1}}));
    EXPECT_EQ(Me().flg & 0xFC00u, GameWork::PlayerParam::FLG_STORM_SEAL) << "merged";
}

// A chain started before an "Auto" save goes on after loading, at the next turn check.
TEST_F(SpiteSpellsChain, AChainSavedInAutoGoesOnAfterLoading) {
    TurnTest::AutoSlotScope autoSlot;
    Record();
    Me().flg = GameWork::PlayerParam::FLG_STORM_SEAL;
    Me().p.status[7] = 1;
    SaveData::SaveGame(SaveData::kSlotAuto);
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();

    UseRecord(TestSupport::BoardRecord());
    SaveData::LoadGame(SaveData::kSlotAuto);
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    ASSERT_EQ(Me().flg & 0xFC00u, GameWork::PlayerParam::FLG_STORM_SEAL) << "the bit is in the save";
    GameWork::World().turn.loadfl = 0;
    EXPECT_EQ(Turn(), (std::vector<std::vector<int>>{{-1, 0, 2}}));
    // Footsore of 4-6, already counted down once by the footsore check that comes last.
    EXPECT_GE(Me().p.status[3], 3);
    EXPECT_LE(Me().p.status[3], 5);
    EXPECT_EQ(Me().flg & 0xFC00u, GameWork::PlayerParam::FLG_STORM_FOOTSORE);
}

} // namespace SpiteSpellsTestLocal
