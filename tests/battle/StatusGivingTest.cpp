// Giving a battle status in the running game: a board script on its own scheduler starts the status
// on its coroutine stack and waits; the messages are recorded through the board's message maker.
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/StatusRules.h"
#include "battle/state/CoBsSetStatus.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "foundation/text/GameText.h"
#include "framework/FrameworkFakes.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "battle/BattleScript.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StatusGivingTestLocal {

using namespace Battle;
using QXFramework::Behaviour;

using BattleScript::Script;

// Two players and a monster stand in a GameState of the fixture's own, bound for the length of one
// test, while the game itself runs for the whole suite. Battle slot 0 holds player 0 and slot 1
// the monster. Give() runs the status script to its end, so a test can read shown, the records and
// Draws() right after it.
class StatusGiving : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    StatusGiving() {
        for (int i = 0; i < 2; ++i) {
            GameWork::PlayerParam& pp = state->players.emplace_back().m_param;
            pp.union_p = -1;
            pp.p.status[29] = -1;
            pp.p.hp = pp.p.max_hp = 40;
            pp.p.b_atk = 10;
            pp.p.name = "Hero " + std::to_string(i);
        }
        GameWork::EnemyParam& e = state->world.enemies[2].m_param;
        e.p.status[29] = -1;
        e.p.hp = e.p.max_hp = 30;
        e.p.name = "Slime";
        state->random = std::make_shared<CRandom>(0);
        ResetBattleState();
        FillBattleSlot(0, 0);
        // Fighter numbers from 4 on stand for enemy records: 6 - 4 = 2, the record filled above.
        FillBattleSlot(1, 6);
    }
    // The destructor's body runs before the members go, so the battle state is reset while the
    // records are still bound.
    ~StatusGiving() override { ResetBattleState(); }

    // Runs the script until what it started has ended.
    void Run(Script::Body body) { BattleScript::RunScript(std::move(body), 300, "the script"); }
    // The slot is a battle slot (0 or 1 here), not a fighter number. The script body holds copies
    // of the arguments.
    void Give(int slot, BST status, bool withMessage) {
        Run([=](Script& s) { BsSetStatus(s, slot, status, withMessage); });
    }
    // Also puts the draw counter at 8, the base that Draws() subtracts: a counter of 10 means two
    // draws. Each call starts the count anew.
    void NextRandIs(std::uint32_t value) { state->random->SetState({std::int32_t(2 * value), 8}); }
    int Draws() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - 8;
    }
    // Has to build the same text as bindLines does for a message with one argument and flags 0.
    // Other flags add a suffix there, so such a message no longer compares equal.
    static std::string Line(int text, const std::string& arg) {
        return std::string(GetText(text)) + " [" + arg + "]";
    }

    // Must stay declared before bindState, which binds *state as it is constructed; in destruction
    // the binding then goes first.
    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope bindState{*state};
    std::vector<std::string> shown;
    Game::Maker<std::shared_ptr<Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope bindLines{
        Game::Makers::messageWait,
        [this](std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line = std::string(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line + (flags == 0 ? "" : " flags " + std::to_string(flags)));
            return FwTest::MakeWaitCo(2);
        }};
};

// The base attack is 10 from the constructor, and the raised attack must read 15 without any
// further step of the battle.
TEST_F(StatusGiving, TheStatusIsAnnouncedSetAndTheParametersRecomputed) {
    Give(0, BST_ACCUM, true);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(491, "Hero 0")}));
    EXPECT_EQ(state->players[0].m_param.p.bt_stat.accum, 1);
    // The raise is in the attack at once: the parameters were recomputed.
    EXPECT_EQ(state->players[0].m_param.p.atk, 15);
}

TEST_F(StatusGiving, TheHeroShieldDispelsAfterTheMessageAndOnlyWhenItsByteIsLow) {
    state->players[0].m_param.shield = kHeroShield;
    const char* shield = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsShield, kHeroShield);
    // A null name must end the test here, because Line() turns it into a std::string.
    ASSERT_NE(shield, nullptr);
    // 63 and 64 lie on the two sides of the limit: the shield resists the first and lets the
    // second through.
    NextRandIs(63);
    Give(0, BST_SLEEP, true);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(533, "Hero 0"), Line(545, shield)}));
    EXPECT_EQ(state->players[0].m_param.p.status[1], 0);
    EXPECT_EQ(StatusResisted, 1);
    EXPECT_EQ(Draws(), 1);

    // Byte 64 is not resisted: the shield's draw, then the count's.
    shown.clear();
    // Puts the counter back as well, so the two draws expected below belong to this second Give()
    // alone.
    NextRandIs(64);
    Give(0, BST_SLEEP, true);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(533, "Hero 0")}));
    EXPECT_GE(state->players[0].m_param.p.status[1], 4);
    EXPECT_EQ(StatusResisted, 0);
    EXPECT_EQ(Draws(), 2);
}

TEST_F(StatusGiving, WithoutMessageNothingIsShownEvenWhenTheShieldResists) {
    state->players[0].m_param.shield = kHeroShield;
    NextRandIs(0);
    Give(0, BST_POISON, false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(state->players[0].m_param.p.status[8], 0);
    Give(1, BST_POISON, false); // the monster has no shield
    EXPECT_EQ(state->world.enemies[2].m_param.p.status[8], 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(StatusGiving, AFighterWhoIsDownTakesNothingAndDrawsNothing) {
    // The slot was filled while the monster still had 30 hit points, so it is a fighter of the
    // battle who is down, not an empty slot.
    state->world.enemies[2].m_param.p.hp = 0;
    // Needed although nothing may be drawn: it gives Draws() its base of 8.
    NextRandIs(0);
    Give(1, BST_STONE, true);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(state->world.enemies[2].m_param.p.bt_stat.stone, 0);
    EXPECT_EQ(Draws(), 0);
}

} // namespace StatusGivingTestLocal
