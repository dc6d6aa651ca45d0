// A union cast of Mega Freeze in a battle on the board among computer players: player 0 knows
// Freeze and its league partner (player 2, with spell uses left) joins, so the cast plays magic row
// 32 through the real direction and effect player. The battle leaves the same records and generator state whether the
// effect loader is held back for a while or the C library's rand is seeded otherwise.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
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

namespace MegaMagicBattlesTestLocal {

using Commands = std::array<std::int32_t, 2>;

// The caster's record holds 4 throughout, while the control record is expected to play 32: the
// union changes the row that is played, not the spell that is known.
constexpr int kFreeze = 4;
constexpr int kMegaFreeze = 32;

std::string Snapshot(const char* when) {
    std::ostringstream out;
    out << when << ": ";
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        // The test searches across these separators: "magic 15/1; p3 " can only match the end of
        // player 2's entry.
        out << "p" << p << " hp " << pp.p.hp << " magic " << pp.p.m_atk << '/' << pp.p.m_atk_n << "; ";
    }
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct BattleRun {
    std::vector<std::string> steps;
    std::vector<int> endCodes;
    bool played = false;     // control record 1 played Mega Freeze to state -1
    bool loaderHeld = false; // the effect loader waited at the hold
};

// Plays one battle from game start to game stop and returns what the makers and the frame hook
// noted. A game that fails to start gives an empty run, which the test catches by its number of
// end codes.
BattleRun Fight(bool holdLoaders, unsigned cSeed) {
    BattleRun run;
    if (!TestSupport::StartGame()) return run;
    {
        // Declared first in the block and so destroyed last, after every maker scope below; the
        // block closes before StopGame.
        TestSupport::BoardRecord::Scope record(
            TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Seed(20261218));
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        // Nothing keeps a partner from joining a league.
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.status[29] = -1;
        GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
        caster.p.m_atk = kFreeze;
        caster.p.m_atk_n = 3;
        // Names player 2 as the league partner. The partner needs uses of its own, set on the next
        // line, because the cast spends one from each: 3 becomes 2 for the caster and 2 becomes 1
        // for the partner.
        caster.union_p = 2;
        GameWork::GetPlayerParam(2).p.m_atk_n = 2;

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 0; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [](int acting) -> std::optional<Commands> {
                // Only player 0 casts, and both sides defend without magic, so control record 1 is
                // the one to watch.
                if (acting == 0) return Commands{Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                                   int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
        // Kept from before the replacement, so that the wrapper can note a step and still run the
        // real direction.
        const auto direction = Battle::Makers::direction.Get();
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
            Battle::Makers::direction, [&run, direction](Battle::PL_ODER* action, int damage) {
                run.steps.push_back(Snapshot("before an action"));
                return direction(action, damage);
            });
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow, [&run](const Battle::PL_ODER&, int) { run.steps.push_back(Snapshot("a blow")); });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Snapshot("the end"));
            });
        std::optional<Battle::LoaderHold> hold;
        if (holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0, presses = 0;
        // Refers to locals of this block and is therefore cleared below, before they go.
        GameHarness::beforeFrame = [&] {
            // Player 0's pad presses a button every other frame, for any wait on a key.
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            // The counter goes up first, so frames 1, 3, 5 press and frames 2, 4, 6 release; a
            // wait for a fresh press is met as well as one for a held button.
            pad.hold = pad.trigger = (++presses & 1) ? 0x10 : 0;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const Battle::MGC_CNTRL& magic = Battle::BtMagic::Instance().Controls()[1];
            // Asks for row 32, so a Freeze cast by player 0 alone would leave played false.
            if (magic.active && magic.index == kMegaFreeze && magic.state == -1) run.played = true;
        };
        std::srand(cSeed);
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            // Only players 0 and 1 are named as fighters; player 2 comes in through the caster's
            // union_p.
            const std::int32_t fighters[2] = {0, 1};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (TestSupport::EnterBoard(scene, 0)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
            run.steps.push_back(Snapshot("the board goes on"));
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        // The frames run below to leave the board must not call the hook any more.
        GameHarness::beforeFrame = nullptr;
        // Reached after a failed start too, so the board is left only if a game is there. The
        // title factory stays replaced until the wait is over, since the mode changes during those
        // frames.
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
    }
    TestSupport::StopGame();
    return run;
}

TEST(StagedMagicBattles, MegaFreezeUnionCastIsTheSameWithTheLoaderHeldOrAnotherCSeed) {
    const BattleRun plain = Fight(false, 1);
    // Stops on an empty run before it can serve as the yardstick for the other two.
    ASSERT_EQ(plain.endCodes.size(), 1u) << "one end sequence";
    EXPECT_TRUE(plain.played) << "the union cast played Mega Freeze to its end";
    // The cast spends a use of the caster's and of the partner's magic, and its blow fells player 1.
    ASSERT_GE(plain.steps.size(), 2u);
    // Read from the last snapshot, after the board has gone on: the caster keeps spell 4 with 2 of
    // 3 uses, and player 1 is at 0.
    EXPECT_NE(plain.steps.back().find("p0 hp 120 magic 4/2; p1 hp 0 "), std::string::npos) << plain.steps.back();
    EXPECT_NE(plain.steps.back().find("magic 15/1; p3 "), std::string::npos) << plain.steps.back();
    const BattleRun held = Fight(true, 977);
    EXPECT_TRUE(held.loaderHeld) << "the effect loader waited at the hold";
    // The list is built before the first pass, so the third battle runs here. It changes only the
    // C seed, while held changes the seed and the loader, which helps to tell the two causes
    // apart.
    for (const BattleRun& other : {held, Fight(false, 4242)}) {
        EXPECT_EQ(other.endCodes, plain.endCodes);
        EXPECT_TRUE(other.played);
        // Both lists are indexed by the plain run's size, so a different length has to end the
        // test first.
        ASSERT_EQ(other.steps.size(), plain.steps.size());
        for (std::size_t i = 0; i < plain.steps.size(); ++i)
            EXPECT_EQ(other.steps[i], plain.steps[i]) << "step " << i;
    }
}

} // namespace MegaMagicBattlesTestLocal
