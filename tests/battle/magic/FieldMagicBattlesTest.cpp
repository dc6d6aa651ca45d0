// The field spells in real board battles: a monster row that holds the spell casts it (set
// commands) at a computer player without defence magic, and the player then strikes back. The
// spell's scene plays to its end, the battle ends with an end code and the spell's consequence
// stands in the player's record; the same battle with the effect loader held back and another C
// rand seed leaves the same records and generator.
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
#include "foundation/records/WorldRecord.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "random/CRandom.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace FieldMagicBattlesTestLocal {

using Commands = std::array<std::int32_t, 2>;

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }
GameWork::PlayerParam& Player() { return GameWork::GetPlayerParam(0); }

bool AllZero(const auto& list) {
    for (auto v : list)
        if (v != 0) return false;
    return true;
}

// A spell, a monster row whose attack magic it is, and the consequence that stands in player 0's
// record after the cast.
struct Caster {
    int magic;
    int monster;
    const char* name;
    std::function<bool()> stands;
};
const std::vector<Caster>& Casters() {
    static const std::vector<Caster> casters{
        {12, 78, "Curse", [] { return Player().p.status[5] != 0; }},
        {22, 8, "Rust", [] { return Player().weapon == 0 || Player().shield == 0 || Player().armor == 0; }},
        {25, 40, "Tornado", [] { return (Player().trs[3] & 0x7F) == 0; }},
        {26, 132, "Tidal Wave", [] { return AllZero(Player().item) || AllZero(Player().magic); }},
        {27, 12, "Quake", [] { return Player().weapon == 0 || Player().shield == 0 || Player().armor == 0; }},
    };
    return casters;
}

// Player 0's goods, status and hp, the monster's, and the generator, as one line.
std::string Snapshot() {
    std::ostringstream out;
    const GameWork::PlayerParam& pp = Player();
    out << "p0 hp " << pp.p.hp << " curse " << pp.p.status[5] << " equipment " << pp.weapon << '/' << pp.shield << '/'
        << pp.armor << " treasure " << pp.trs[3] << " items";
    for (auto i : pp.item)
        out << ' ' << i;
    out << " magic";
    for (auto m : pp.magic)
        out << ' ' << m;
    out << "; e0 hp " << Enemy().p.hp << " uses " << Enemy().p.m_atk_n << "; ";
    const CRandom::State random = [] {
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        return s;
    }();
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct BattleRun {
    std::vector<int> endCodes;
    std::vector<std::string> steps;
    bool sceneEnded = false;
    // Frames the scene spent in its first state.
    int firstStateFrames = 0;
    bool stands = false;
    bool loaderHeld = false;
};

struct Options {
    unsigned cSeed = 1;
    bool holdLoaders = false;
    TestSupport::Device device = TestSupport::Device::Null;
};

BattleRun Fight(const Caster& caster, const Options& options) {
    BattleRun run;
    if (!TestSupport::StartGame(options.device)) return run;
    {
        TestSupport::BoardRecord::Scope record(
            TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Seed(20261218));
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        // Player 0 has no defence magic, holds a treasure, items and field magic.
        Player().p.m_def = 0;
        // Strong enough to outlast the exchange whatever the stats are worked out from.
        Player().b_phy = Player().phy = 999;
        Player().p.hp = Player().p.max_hp = 9999;
        Player().trs[3] = 1;
        Player().item[0] = 1;
        Player().item[1] = 2;
        Player().n_item = 2;
        Player().magic[0] = 1;
        Player().n_magic = 1;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(caster.monster, &Enemy(), 0, at);
        Enemy().p.hp = Enemy().p.max_hp = 9999;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        EXPECT_EQ(Enemy().p.m_atk, caster.magic) << "the monster row holds the spell";
        Enemy().p.m_atk_n = 3;
        CRandom::GetInstance()->SetState({4242, 17});

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 1; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        // The monster casts, player 0 defends; then player 0 strikes and the monster defends.
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&](int acting) -> std::optional<Commands> {
                run.steps.push_back(Snapshot());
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
                run.steps.push_back(Snapshot());
            });

        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0;
        GameHarness::beforeFrame = [&] {
            // The keyboard confirms whatever waits for a key (the losses' messages).
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = 0x10;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const Battle::MGC_CNTRL& scene = Battle::BtMagic::Instance().Controls()[1];
            if (scene.active && scene.index == caster.magic && scene.state == -1) run.sceneEnded = true;
            if (scene.active && scene.index == caster.magic && scene.state == 0) ++run.firstStateFrames;
        };

        std::srand(options.cSeed);
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (TestSupport::EnterBoard(scene, 0)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 8000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        run.stands = caster.stands();
        GameHarness::beforeFrame = nullptr;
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

// Each field spell, cast by a monster row that holds it: its scene plays to the end, the battle
// ends with one end code and the spell's consequence stands in the player's record; held loaders
// and another C rand seed change nothing in the records or the generator.
TEST(StagedMagicBattles, FieldSpellsOfMonsterRowsLeaveTheirConsequenceAndHeldLoadersOrRandChangeNothing) {
    for (const Caster& caster : Casters()) {
        SCOPED_TRACE(caster.name);
        const BattleRun plain = Fight(caster, {});
        EXPECT_TRUE(plain.sceneEnded) << "the spell's scene reached its end";
        EXPECT_EQ(plain.endCodes.size(), 1u);
        EXPECT_TRUE(plain.stands) << testing::PrintToString(plain.steps);
        const BattleRun held = Fight(caster, {977, true, TestSupport::Device::Null});
        EXPECT_TRUE(held.loaderHeld) << "the spell's loader passed the hold";
        EXPECT_EQ(held.endCodes, plain.endCodes);
        EXPECT_EQ(held.steps, plain.steps);
    }
}

// Rust's battle drawn on the renderer keeps the records and the generator of its headless run.
TEST(StagedMagicBattles, RustOnTheRendererKeepsTheHeadlessRecords) {
    const Caster& rust = Casters()[1];
    const BattleRun headless = Fight(rust, {});
    const BattleRun drawn = Fight(rust, {1, false, TestSupport::Device::Real});
    EXPECT_TRUE(drawn.sceneEnded);
    // The direction keeps the clouds' effect slots while they glide in (600 at 8 a frame, about 75
    // frames).
    EXPECT_GE(headless.firstStateFrames, 70);
    EXPECT_EQ(drawn.endCodes, headless.endCodes);
    EXPECT_EQ(drawn.steps, headless.steps);
}

} // namespace FieldMagicBattlesTestLocal
