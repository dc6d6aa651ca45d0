// Seal Magic A and D, Drain, Swap and Banish in real board battles: a monster row that holds the
// spell casts it (set commands) at player 0, a computer player without defence magic, and player 0
// then strikes back. The scene plays in control record 1 to its end, the spell's consequence stands
// in the records at player 0's own command choice (or at the end, for Banish), and the battle ends
// with an end code; the same battle with the effect loader held back and another C rand seed leaves
// the same records and generator.
#include "battle/magic/HeldEffectGame.h"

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
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "random/CRandom.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace DrainMagicBattlesTestLocal {

using Commands = std::array<std::int32_t, 2>;

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

// The records the spells change, as numbers, at one moment.
struct Records {
    int p0hp = 0, p0magic = 0, p0uses = 0, p0defence = 0;
    int e0hp = 0;
    std::int64_t random = 0;
    std::string line;
};

Records Now() {
    Records r;
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    r.p0hp = int(p.hp);
    r.p0magic = int(p.m_atk);
    r.p0uses = int(p.m_atk_n);
    r.p0defence = int(p.m_def);
    r.e0hp = int(Enemy().p.hp);
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    r.random = random.counter;
    std::ostringstream out;
    out << "p0 hp " << r.p0hp << " magic " << r.p0magic << '/' << r.p0uses << " defence " << r.p0defence
        << "; e0 hp " << r.e0hp << " magic " << Enemy().p.m_atk << '/' << Enemy().p.m_atk_n << "; random "
        << random.state << '/' << random.counter;
    r.line = out.str();
    return r;
}

// A spell and a monster row whose attack magic it is.
struct Caster {
    int magic;
    int monster;
    const char* name;
};
const Caster kCasters[] = {
    {10, 13, "Seal Magic A"}, {11, 64, "Seal Magic D"}, {17, 58, "Drain"}, {18, 43, "Swap"}, {19, 221, "Banish"},
};

struct BattleRun {
    std::vector<int> endCodes;
    // At the monster's command choice, at player 0's and at the end.
    std::vector<Records> steps;
    bool sceneEnded = false;
    bool loaderHeld = false;
};

struct Options {
    unsigned cSeed = 1;
    bool holdLoaders = false;
    std::int32_t seed = 303;
};

// Player 0 knows Meteor (Seal Magic A takes it), holds Absorb Magic against Seal Magic D (it defends
// without it) and has no items; the monster has 50 HP of 999, less than player 0 (Drain and Swap
// give it HP), and strikes weakly.
BattleRun Fight(const Caster& caster, const Options& options) {
    BattleRun run;
    if (!TestSupport::StartGame()) return run;
    {
        TestSupport::BoardRecord::Scope record(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
        p0.p.m_atk = 1;
        p0.p.m_atk_n = 3;
        p0.p.m_def = caster.magic == 11 ? 6 : 0;
        p0.item = {};
        p0.n_item = 0;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(caster.monster, &Enemy(), 0, at);
        Enemy().p.max_hp = 999;
        Enemy().p.hp = 50;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        CRandom::GetInstance()->SetState({options.seed, 17});

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 1; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        // The monster casts, player 0 defends without magic; then player 0 strikes.
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&](int acting) -> std::optional<Commands> {
                run.steps.push_back(Now());
                if (acting == 1) return Commands{Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Now());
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
            const Battle::MGC_CNTRL& scene = Battle::BtMagic::Instance().Controls()[1];
            if (scene.active && scene.index == caster.magic && scene.state == -1) run.sceneEnded = true;
        };

        std::srand(options.cSeed);
        TestSupport::FightBoardBattle(8000);
        GameHarness::beforeFrame = nullptr;
        TestSupport::LeaveBoardMode();
    }
    TestSupport::StopGame();
    return run;
}

// The consequence of the spell in the records after its scene: before is at the monster's command
// choice, after at player 0's (or the end, for Banish).
void ExpectConsequence(const Caster& caster, const Records& before, const Records& after) {
    switch (caster.magic) {
    case 10:
        EXPECT_EQ(before.p0magic, 1);
        EXPECT_EQ(after.p0magic, 0) << "the offensive magic is terminated";
        EXPECT_EQ(after.p0uses, 0);
        break;
    case 11:
        EXPECT_EQ(before.p0defence, 6);
        EXPECT_EQ(after.p0defence, 0) << "the defensive magic is terminated";
        EXPECT_EQ(after.p0magic, 1);
        break;
    case 17: {
        // D = half the HP the blow left; the monster gains D, player 0 keeps the other half.
        const int gained = after.e0hp - before.e0hp;
        EXPECT_GT(gained, 0);
        EXPECT_GE(after.p0hp - gained, 0);
        EXPECT_LE(after.p0hp - gained, 1) << after.line;
        break;
    }
    case 18:
        EXPECT_EQ(after.p0hp, before.e0hp) << "player 0 has the monster's HP";
        EXPECT_GT(after.e0hp, before.e0hp) << "the monster has player 0's";
        EXPECT_LE(after.e0hp, before.p0hp);
        break;
    case 19:
        EXPECT_EQ(after.e0hp, 1) << "the caster is left with 1 HP";
        EXPECT_LE(after.p0hp, 0) << "the target is killed";
        break;
    default:
        break;
    }
}

// Each spell, cast by a monster row that holds it: the scene ends in control record 1, the battle
// ends with one end code and the spell's consequence stands in the records.
TEST(StagedMagicBattles, EachSpellOfAMonsterRowPlaysItsSceneAndItsConsequenceStands) {
    for (const Caster& caster : kCasters) {
        SCOPED_TRACE(caster.name);
        const BattleRun run = Fight(caster, Options{});
        EXPECT_TRUE(run.sceneEnded) << "the scene played in control record 1 to its end";
        ASSERT_EQ(run.endCodes.size(), 1u);
        ASSERT_GE(run.steps.size(), 2u);
        const Records& after = caster.magic == 19 ? run.steps.back() : run.steps[1];
        ExpectConsequence(caster, run.steps[0], after);
    }
}

// Swap's battle with the effect loader held back and another C rand seed: the same records and
// generator at every step.
TEST(StagedMagicBattles, SwapWithTheLoaderHeldAndAnotherRandSeedIsTheSameBattle) {
    const BattleRun plain = Fight(kCasters[3], Options{});
    ASSERT_EQ(plain.endCodes.size(), 1u);
    Options other;
    other.cSeed = 977;
    other.holdLoaders = true;
    const BattleRun held = Fight(kCasters[3], other);
    EXPECT_TRUE(held.loaderHeld) << "the spell's loader passed the hold";
    EXPECT_EQ(held.endCodes, plain.endCodes);
    ASSERT_EQ(held.steps.size(), plain.steps.size());
    for (std::size_t i = 0; i < plain.steps.size(); ++i)
        EXPECT_EQ(held.steps[i].line, plain.steps[i].line) << "step " << i;
}

} // namespace DrainMagicBattlesTestLocal
