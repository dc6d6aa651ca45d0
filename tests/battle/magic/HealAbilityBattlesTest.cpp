// Board battles through the real game loop with set commands, in which the fighter that holds
// Perfect Health, Caltrops or Copycat (players of classes 1, 3 and 6) or Vanish, Sing, Blood Siphon
// or Healing Light (the monster rows that hold them) uses it: each battle ends with an end code and
// the records its rule gives; the same battle with the effect loaders held back, or another C rand
// seed, leaves the same records and generator state.
#include "game/BoardModeFixture.h"

#include "battle/magic/InstantMessages.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/BattleState.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace HealAbilityBattlesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

GameWork::Param& Player() { return GameWork::GetPlayerParam(0).p; }
GameWork::Param& Enemy() { return GameWork::World().enemies[0].m_param.p; }

// Who uses the ability: player 0 of a class, or the monster of a row in enemy record 0.
struct Plan {
    int ability = 0;
    int playerClass = -1; // >= 0: player 0 of this class uses it
    int monsterRow = 12;  // the monster in enemy record 0
    // Records before the battle.
    int playerHp = 999, enemyHp = 999;
    int enemyAtk = 1;
    bool playerStrong = false; // player 0's DF, SP and MG well above the monster's
};

struct FightOptions {
    std::int32_t seed = 101;
    unsigned cSeed = 1;
    bool holdLoaders = false;
};

struct BattleRun {
    std::vector<std::string> steps; // records at every blow and at the end
    std::vector<int> endCodes;
    std::vector<std::string> shown;
    bool sceneEnded = false; // the ability's control record reached state -1
    std::vector<int> playerAtkAtBlows;
    std::vector<int> maxPlayerHp{0};
    bool loaderHeld = false;
    // After the battle (the records go with the game).
    int playerHp = 0, playerMaxHp = 0, enemyHp = 0, enemyMaxHp = 0;
    // {player hp, enemy hp} at each command choice.
    std::vector<std::array<int, 2>> hpAtChoices;
    std::string enemyName;
};

std::string Records(const char* when) {
    std::ostringstream out;
    out << when << ": p0 hp " << Player().hp << " atk " << Player().atk << " bt " << Player().bt_stat.atk << ','
        << Player().bt_stat.confusion << "; e0 hp " << Enemy().hp << " bt " << Enemy().bt_stat.maki << ','
        << Enemy().bt_stat.disapear;
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "; random " << random.state << '/' << random.counter;
    return out.str();
}

// The board mode of the test fixture, used by a plain test.
class Board : public BoardModeTest {
public:
    void TestBody() override {}
    void Use(const BoardRecord& r) { UseRecord(r); }
    Game::GameMain* Start(const std::shared_ptr<BoardScene>& scene) { return Enter(scene); }
    void End() {
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
        record.reset();
    }
};

BattleRun Fight(const Plan& setup, const FightOptions& options) {
    BattleRun run;
    if (!TestSupport::StartGame()) return run;
    Board board;
    board.Use(BoardRecord().Human(4).Computer().Computer().Computer());
    GameWork::Est& est = GameWork::EstInstance();
    est.m_msgSpeed = GameWork::Est::SpeedFast;
    est.m_help = GameWork::Est::Off;
    for (int p = 0; p < 4; ++p)
        GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
    Player().name = "Hero";
    if (setup.playerClass >= 0) Player().type = unsigned(setup.playerClass);
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(setup.monsterRow, &GameWork::World().enemies[0].m_param, 0, at);
    Enemy().max_hp = 999;
    Enemy().hp = setup.enemyHp;
    Enemy().atk = Enemy().b_atk = setup.enemyAtk;
    Player().hp = setup.playerHp;
    if (setup.playerStrong) {
        Player().atk = Player().b_atk = 10;
        Player().def = Player().b_def = Player().spd = Player().b_spd = Player().mgc = Player().b_mgc = 900;
        Enemy().def = Enemy().b_def = Enemy().spd = Enemy().b_spd = Enemy().mgc = Enemy().b_mgc = 1;
    }
    CRandom::GetInstance()->SetState({options.seed, 17});
    {
        const int userSide = setup.playerClass >= 0 ? 0 : 1;
        int selections = 0;
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [userSide] { return userSide; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&run, &selections, userSide](int acting) -> std::optional<Commands> {
                run.hpAtChoices.push_back({Player().hp, Enemy().hp});
                if (++selections == 1 && acting == userSide) return Commands{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        TestSupport::InstantMessages messages(run.shown);
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow, [&run](const Battle::PL_ODER&, int) {
                run.steps.push_back(Records("a blow"));
                run.playerAtkAtBlows.push_back(Player().atk);
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Records("the end"));
            });
        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = 0x10;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            // The ability's scene plays in control record 1 (record 0 is the wind-up).
            const Battle::MGC_CNTRL& control = Battle::BtMagic::Instance().Controls()[1];
            if (control.active && control.index == setup.ability && control.state == -1) run.sceneEnded = true;
            run.maxPlayerHp[0] = std::max(run.maxPlayerHp[0], Player().hp);
        };
        std::srand(options.cSeed);
        auto scene = BoardScene::Steps({[](BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (board.Start(scene)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
            run.steps.push_back(Records("the board goes on"));
            run.playerHp = Player().hp;
            run.playerMaxHp = Player().max_hp;
            run.enemyHp = Enemy().hp;
            run.enemyMaxHp = Enemy().max_hp;
            run.enemyName = Enemy().name;
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        board.End();
    }
    TestSupport::StopGame();
    return run;
}

// A special skill may fail (by the skill's chance): the first of a few seeds that shows the scene.
BattleRun FightUntilUsed(const Plan& setup) {
    BattleRun run;
    for (const std::int32_t seed : {101, 202, 303, 404, 505, 606, 707, 808}) {
        FightOptions options;
        options.seed = seed;
        run = Fight(setup, options);
        if (run.sceneEnded) break;
    }
    EXPECT_TRUE(run.sceneEnded) << "ability " << setup.ability << " played its scene";
    EXPECT_EQ(run.endCodes.size(), 1u) << "one end sequence";
    return run;
}

bool Shown(const BattleRun& run, int text, const char* name) {
    // The text with the name as its first argument (a second one may follow).
    const std::string line = std::string(GetText(text)) + " [" + name + "]";
    return std::any_of(run.shown.begin(), run.shown.end(),
                       [&line](const std::string& s) { return s.rfind(line, 0) == 0; });
}

TEST(AbilityBattles, PerfectHealthByAClassOnePlayerHealsItFully) {
    Plan setup;
    setup.ability = 2;
    setup.playerClass = 1;
    setup.playerHp = 120;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_EQ(run.maxPlayerHp[0], run.playerMaxHp);
    EXPECT_GE(run.playerHp, run.playerMaxHp - 10) << "the monster's blow of 1 AT takes little";
}

TEST(AbilityBattles, CaltropsByAClassThreePlayerHalveTheMonstersHp) {
    Plan setup;
    setup.ability = 4;
    setup.playerClass = 3;
    setup.enemyHp = 801;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_LE(run.enemyHp, 401) << "801 less 400";
    EXPECT_TRUE(Shown(run, 512, run.enemyName.c_str())) << testing::PrintToString(run.shown);
}

// The copied AT holds at the monster's blow in the next exchange.
TEST(AbilityBattles, CopycatByAClassSixPlayerKeepsTheCopiedStatInTheNextExchange) {
    Plan setup;
    setup.ability = 7;
    setup.playerClass = 6;
    setup.enemyAtk = 300;
    setup.playerStrong = true;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_TRUE(Shown(run, 521, "Hero"));
    ASSERT_FALSE(run.playerAtkAtBlows.empty()) << "the monster struck back";
    EXPECT_EQ(run.playerAtkAtBlows.back(), 300);
}

TEST(AbilityBattles, BloodSiphonByItsMonsterDrainsHalfThePlayersHp) {
    Plan setup;
    setup.ability = 31;
    setup.monsterRow = 3;
    setup.enemyHp = 10;
    const BattleRun run = FightUntilUsed(setup);
    ASSERT_GE(run.hpAtChoices.size(), 2u);
    const auto [player, enemy] = run.hpAtChoices[0];
    const int drained = player / 2;
    EXPECT_EQ(run.hpAtChoices[1][0], player - drained);
    EXPECT_EQ(run.hpAtChoices[1][1], std::min(enemy + drained, run.enemyMaxHp));
}

TEST(AbilityBattles, HealingLightByItsMonsterHealsBothFighters) {
    Plan setup;
    setup.ability = 32;
    setup.monsterRow = 86;
    setup.enemyHp = 10;
    setup.playerHp = 10;
    const BattleRun run = FightUntilUsed(setup);
    ASSERT_GE(run.hpAtChoices.size(), 2u);
    EXPECT_EQ(run.hpAtChoices[1][0], run.playerMaxHp);
    EXPECT_EQ(run.hpAtChoices[1][1], run.enemyMaxHp);
}

TEST(AbilityBattles, VanishByItsMonsterMakesItInvisibleForThePlayersBlow) {
    Plan setup;
    setup.ability = 19;
    setup.monsterRow = 82;
    const BattleRun run = FightUntilUsed(setup);
    ASSERT_FALSE(run.steps.empty());
    // The player's blow finds the monster invisible and misses.
    EXPECT_EQ(run.steps.front().rfind("a blow", 0), 0u) << run.steps.front();
    EXPECT_EQ(run.enemyHp, 999);
    EXPECT_TRUE(Shown(run, 500, run.enemyName.c_str())) << testing::PrintToString(run.shown);
}

TEST(AbilityBattles, SingByItsMonsterConfusesThePlayer) {
    Plan setup;
    setup.ability = 26;
    setup.monsterRow = 25;
    const BattleRun run = FightUntilUsed(setup);
    EXPECT_TRUE(Shown(run, 496, "Hero")) << testing::PrintToString(run.shown) << testing::PrintToString(run.steps);
}

// Held loaders and another C rand seed change nothing the records or the generator see.
TEST(AbilityBattles, CaltropsAndSingAreTheSameBattleWithHeldLoadersOrAnotherRandSeed) {
    for (const auto& [ability, playerClass, row] : {std::array<int, 3>{4, 3, 12}, std::array<int, 3>{26, -1, 25}}) {
        SCOPED_TRACE(ability);
        Plan setup;
        setup.ability = ability;
        setup.playerClass = playerClass;
        setup.monsterRow = row;
        // A seed under which the scene plays.
        FightOptions plain;
        BattleRun first;
        for (const std::int32_t seed : {101, 202, 303, 404, 505, 606}) {
            plain.seed = seed;
            first = Fight(setup, plain);
            if (first.sceneEnded) break;
        }
        ASSERT_TRUE(first.sceneEnded);
        ASSERT_EQ(first.endCodes.size(), 1u);
        FightOptions held = plain;
        held.holdLoaders = true;
        held.cSeed = 977;
        const BattleRun second = Fight(setup, held);
        FightOptions other = plain;
        other.cSeed = 31337;
        const BattleRun third = Fight(setup, other);
        EXPECT_EQ(second.endCodes, first.endCodes);
        EXPECT_EQ(second.steps, first.steps);
        EXPECT_EQ(third.steps, first.steps);
        EXPECT_TRUE(second.sceneEnded);
        EXPECT_TRUE(second.loaderHeld) << "an effect loader passed the hold";
    }
}

} // namespace HealAbilityBattlesTestLocal
