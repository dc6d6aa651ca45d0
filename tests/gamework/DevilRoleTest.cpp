// The devil role through the board mode: becoming the devil from the square and by the item, the
// full return through the start-of-turn status check and the quiet one, monsters taking a village
// with the devil's experience, the recovery on a monster village, and a damaged effect file.
#include "gamework/DevilFixture.h"

#include "foundation/records/Pev.h"
#include "game/menu/MenuSteps.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "gamework/VillageMakers.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/rules/DevilRules.h"

#include <algorithm>

namespace DevilRoleTestLocal {

using namespace DevilSupport;
namespace Rules = GameWork::DevilRules;

class DevilRole : public Fixture {
protected:
    static GameWork::PlayerParam& Player(int p) { return GameWork::GetPlayerParam(p); }

    // Player 0 (the person) with its own values and goods, player 1 a computer player.
    void Players(int story = 3) {
        UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(story));
        GameWork::PlayerParam& pp = Player(0);
        pp.p.type = 2;
        pp.p.m_atk = 7;
        pp.weapon = 5;
        pp.armor = 4;
        pp.shield = 3;
        pp.p.money = 4321;
        pp.item = {1, 2};
        pp.n_item = 2;
        pp.savings = 800;
        GameWork::World().currentPlayer = 0;
    }
    // Player 0 is the devil (as the square makes it), without the scene.
    static void AlreadyDevil() {
        Rules::EnterDevilForm(0, 1);
        Player(0).p.type = Rules::kDevilType;
        Game::CalcFighterParam(0);
    }
    static bool Shows(const SceneRun& run, int text) {
        const auto ids = run.TextIds();
        return std::find(ids.begin(), ids.end(), text) != ids.end();
    }
};

// The square's maker makes the current player the devil with its savings, 11 turns, the devil's
// type and full hp; the scene reads the becoming effect, shows 2410 with the name, erases the entry
// it added and draws nothing from the generator. The item's maker clears the savings and counts by
// the calendar.
TEST_F(DevilRole, BecomingTheDevilFromTheSquareOrTheItemPlaysTheSceneAndLeavesTheDevilsRecord) {
    Players();
    const SceneRun run = RunOnBoard([](BoardScene& s) { s.StartCo(GameWork::Makers::devilSetParameter(0, 1)); });
    const GameWork::PlayerParam& pp = Player(0);
    EXPECT_EQ(pp.p.type, 8u);
    EXPECT_EQ(pp.flg & 0x4u, 0x4u);
    EXPECT_EQ(pp.devil_cnt, 11);
    EXPECT_EQ(pp.savings, 800);
    EXPECT_EQ(pp.p.money, 0);
    EXPECT_EQ(pp.weapon, 45u);
    EXPECT_EQ(pp.w_weapon, 5u);
    EXPECT_EQ(pp.w_type, 2u);
    EXPECT_GT(pp.p.max_hp, 0);
    EXPECT_EQ(pp.p.hp, pp.p.max_hp);
    EXPECT_EQ(pp.p.status[10], 5);
    EXPECT_EQ(run.reads, std::vector<std::string>{"/Field/Effect/EFFECT12_00.spranm"});
    EXPECT_EQ(run.largestList, run.listBefore + 1);
    EXPECT_EQ(run.listAfter, run.listBefore);
    ASSERT_TRUE(Shows(run, 2410));
    EXPECT_EQ(run.Draws(), 0);

    Players();
    GameWork::World().turn.week = 3;
    GameWork::PevInstance().m_DevilDay = 15;
    RunOnBoard([](BoardScene& s) { s.StartCo(GameWork::UseSteps::devilSetParameter(0)); });
    EXPECT_EQ(Player(0).p.type, 8u);
    EXPECT_EQ(Player(0).savings, 0);
    EXPECT_EQ(Player(0).devil_cnt, 4);
}

// When devil_cnt runs out at the start of the devil's turn the status check runs the full return:
// the own equipment, values and type come back, the return effect is read and erased again, four
// orbs draw their targets from the generator, 2409 is shown, and the board's hooks are back.
// Money and items stay gone.
TEST_F(DevilRole, TheStatusCheckReturnsTheDevilInFullWhenItsTimeRunsOut) {
    Players();
    AlreadyDevil();
    Player(0).devil_cnt = 1;
    const SceneRun run = RunOnBoard([](BoardScene& s) {
        s.StartCo(Game::MenuSteps::playerCheckStatus(&Player(0).p, &Player(0)));
    });
    const GameWork::PlayerParam& pp = Player(0);
    EXPECT_EQ(pp.devil_cnt, 0);
    EXPECT_EQ(pp.p.type, 2u);
    EXPECT_EQ(pp.weapon, 5u);
    EXPECT_EQ(pp.armor, 4u);
    EXPECT_EQ(pp.p.m_atk, 7u);
    EXPECT_EQ(pp.flg & 0x4u, 0u);
    EXPECT_EQ(pp.p.status[10], 0);
    EXPECT_EQ(pp.p.money, 0);
    EXPECT_EQ(pp.n_item, 0u);
    EXPECT_EQ(run.reads, std::vector<std::string>{"/Field/Effect/EFFECT27_00.spranm"});
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_TRUE(Shows(run, 2409));
    EXPECT_EQ(run.Draws(), 4) << "one draw per orb";
    EXPECT_TRUE(run.hook0EmptyAfter);
    EXPECT_EQ(GameWork::Devil::GetInstance().effectMode, 0);
}

// The castle, church, death and event entrance return the devil quietly: the record as after the
// full return, with no file, no message and no draw.
TEST_F(DevilRole, TheQuietReturnChangesTheRecordOnly) {
    Players();
    AlreadyDevil();
    const SceneRun run = RunOnBoard([](BoardScene& s) { GameWork::Devil::GetInstance().DevilReturn(s, 0, 1); });
    EXPECT_EQ(Player(0).p.type, 2u);
    EXPECT_EQ(Player(0).shield, 3u);
    EXPECT_EQ(Player(0).devil_cnt, 0);
    EXPECT_TRUE(run.reads.empty());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.Draws(), 0);
}

// Village 9 lies on continent 1, whose army is 208, 210, 214, 216 and 217; 208, 210, 214 and 216
// already hold the continent's other villages (and 217 a village of continent 0, which does not
// count), so the village gets 217. Its enemy record is filled at the village with rank 1, the
// village is the monsters', and the devil's experience stops at the cap.
TEST_F(DevilRole, MonstersTakeTheVillageWithAMonsterOfTheirOwnAndTheDevilGainsCappedExperience) {
    Players();
    AlreadyDevil();
    auto& world = GameWork::World();
    for (int v = 0; v < 54; ++v)
        world.villages[v].continent = unsigned(Game::VillageArea(v));
    const std::pair<int, int> held[] = {{8, 208}, {10, 210}, {11, 214}, {12, 216}, {0, 217}};
    for (const auto& [v, monster] : held) {
        world.villages[v].owner = 5;
        GameWork::GetEnemy(v).p.type = unsigned(monster);
    }
    world.villages[9].owner = 4;
    Player(0).p.exp = 999999990;
    const SceneRun run = RunOnBoard([](BoardScene& s) { s.StartCo(GameWork::Makers::devilGetVillage(9)); });
    EXPECT_EQ(world.villages[9].owner, 5u);
    const GameWork::EnemyParam& enemy = GameWork::GetEnemy(9);
    EXPECT_EQ(enemy.p.type, 217u);
    EXPECT_EQ(enemy.rank, 1);
    EXPECT_EQ(enemy.p.cx, world.villages[9].cx);
    EXPECT_EQ(enemy.p.cy, world.villages[9].cy);
    EXPECT_GT(enemy.p.exp, 10u) << "the test needs a monster worth more than the room under the cap";
    EXPECT_EQ(Player(0).p.exp, 999999999u);
    EXPECT_EQ(run.TextIds(), (std::vector<int>{2405, 1235}));
    EXPECT_GE(run.Draws(), 1);
}

// On a monster village the devil gets its hp back and loses its ailments; the devil mark stays.
TEST_F(DevilRole, TheRecoveryKeepsTheDevilMark) {
    Players();
    AlreadyDevil();
    Player(0).p.hp = 1;
    Player(0).p.status[8] = 1;
    Player(0).p.status[3] = 4;
    const SceneRun run = RunOnBoard([](BoardScene& s) { s.StartCo(GameWork::Makers::devilRecover()); });
    EXPECT_EQ(Player(0).p.hp, Player(0).p.max_hp);
    EXPECT_EQ(Player(0).p.status[8], 0);
    EXPECT_EQ(Player(0).p.status[3], 0);
    EXPECT_EQ(Player(0).p.status[10], 5);
    EXPECT_EQ(run.TextIds(), std::vector<int>{1237});
}

// A damaged becoming effect is reported with its path; the scene plays on with nothing to show,
// leaves the list as it found it, and the player is the devil all the same.
TEST_F(DevilRole, ADamagedEffectFileIsReportedAndTheSceneStillEnds) {
    Players();
    reader = [](const std::string&) {
        static const std::uint8_t junk[] = {1, 2, 3, 4};
        return QX2D::ResourceBytes{nullptr, junk, sizeof junk};
    };
    testing::internal::CaptureStderr();
    const SceneRun run = RunOnBoard([](BoardScene& s) { s.StartCo(GameWork::Makers::devilSetParameter(0, 1)); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("/Field/Effect/EFFECT12_00.spranm"), std::string::npos) << errors;
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_EQ(Player(0).p.type, 8u);
    EXPECT_TRUE(Shows(run, 2410));
}

} // namespace DevilRoleTestLocal
