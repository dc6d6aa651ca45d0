// Board battles with set commands in which Sleepy Time, Play Dumb, Weaken and the bouncing and
// draining defence magics happen through the real game loop, the real direction and the battle
// rules, each held by a monster row (or a class) that has it; the same battle whatever the C
// library's rand draws and however late the effect loader ends.
#include "game/BoardModeFixture.h"

#include "battle/effects/EffectTables.h"
#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleSide.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/StatusRules.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace DefenceAbilityBattlesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

constexpr int kMeteora = 2;
constexpr int kSleepyTime = 13;
// The item that wakes its holder from Sleepy Time, used up doing so.
constexpr unsigned kNonapBeast = 28;

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

std::string StatusLine(const GameWork::Param& p) {
    const GameWork::BT_STAT& s = p.bt_stat;
    std::ostringstream out;
    out << "hp " << p.hp << " sleep " << p.status[1] << " seal " << s.am_seal << s.dm_seal << " stop " << s.stop
        << " dumb " << s.playdumb << " weak " << s.weakness << " concent " << s.concent << " stood " << s.stood;
    return out.str();
}

// Player 0's and the monster's records and the generator, as one line.
std::string Snapshot() {
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    std::ostringstream out;
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    out << "p0 " << StatusLine(player.p) << " beasts " << std::count(player.item.begin(), player.item.end(), kNonapBeast)
        << "; e0 " << StatusLine(Enemy().p) << "; random "
        << random.state << '/' << random.counter;
    return out.str();
}

struct BattleSetup {
    int monsterRow = 12;
    int playerClass = 0;
    int playerMagic = 0;
    int playerDefence = 0;
    // The commands of the side that acts: player 0's, then the monster's.
    Commands player{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
    Commands monster{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
    unsigned cSeed = 1;
    bool holdLoaders = false;
    // Player 0's shield and first item (0: none).
    unsigned shield = 0;
    unsigned item = 0;
    std::int32_t seed = 20261217;
    TestSupport::Device device = TestSupport::Device::Null;
};

struct BattleRun {
    std::vector<std::string> steps; // before every action and at the end
    std::vector<int> endCodes;
    // The rows that played to state -1: (control record, row).
    std::vector<std::pair<int, int>> scenes;
    bool loaderHeld = false;
    // Player 0's side's disabled commands at each command choice.
    std::vector<int> masks;
    // On the renderer: a frame some way into the defence's scene.
    std::vector<std::uint8_t> defenceFrame;
    Kernel::Graphics::Size defenceFrameSize{};
};

// The board mode, driven from a plain test.
class Board : public BoardModeTest {
public:
    void TestBody() override {}

    BattleRun Fight(const BattleSetup& setup) {
        BattleRun run;
        if (!TestSupport::StartGame(setup.device)) return run;
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer().Seed(setup.seed));
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        GameWork::Param& player = GameWork::GetPlayerParam(0).p;
        player.type = unsigned(setup.playerClass);
        player.m_atk = setup.playerMagic;
        player.m_atk_n = setup.playerMagic ? 3 : 0;
        player.m_def = unsigned(setup.playerDefence);
        GameWork::GetPlayerParam(0).shield = setup.shield;
        if (setup.item != 0) {
            GameWork::GetPlayerParam(0).item[0] = setup.item;
            GameWork::GetPlayerParam(0).n_item = std::max(GameWork::GetPlayerParam(0).n_item, 1u);
        }
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(setup.monsterRow, &Enemy(), 0, at);
        Enemy().p.hp = Enemy().p.max_hp = 999;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        {
            Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
            Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 0; });
            Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
            Game::Maker<std::optional<Commands>(int)>::Scope commands(
                Battle::Makers::commands,
                [&setup, &run](int acting) -> std::optional<Commands> {
                    run.masks.push_back(Battle::GetSide(0).disabledCommands);
                    return acting == 0 ? setup.player : setup.monster;
                });
            Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                    const std::vector<QXFramework::String_Arg>&,
                                                                    int)>::Scope
                messages(Game::Makers::messageWait,
                         [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                             return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                         });
            const auto direction = Battle::Makers::direction.Get();
            Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
                Battle::Makers::direction, [&run, direction](Battle::PL_ODER* action, int damage) {
                    run.steps.push_back(Snapshot());
                    return direction(action, damage);
                });
            Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
                Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                    run.endCodes.push_back(code);
                    run.steps.push_back(Snapshot());
                });
            std::optional<Battle::LoaderHold> hold;
            if (setup.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
            int heldFrames = 0;
            bool captureAsked = false;
            GameHarness::beforeFrame = [&] {
                Gamepad::Words& pad = GamepadInstance().Slot(4);
                pad.hold = pad.trigger = 0x10;
                if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                    run.loaderHeld = true;
                    if (++heldFrames >= 20) hold->Release();
                }
                const auto& controls = Battle::BtMagic::Instance().Controls();
                for (int n : {1, 3}) {
                    const Battle::MGC_CNTRL& c = controls[std::size_t(n)];
                    const std::pair<int, int> scene{n, c.index};
                    if (c.active && c.state == -1 && (run.scenes.empty() || run.scenes.back() != scene))
                        run.scenes.push_back(scene);
                }
                const Battle::MGC_CNTRL& defence = controls[3];
                if (setup.device == TestSupport::Device::Real && defence.active && defence.state > 0 && !captureAsked) {
                    captureAsked = true;
                    Kernel::Graphics::CaptureNextPresent(&run.defenceFrame, &run.defenceFrameSize);
                }
            };
            std::srand(setup.cSeed);
            auto scene = BoardScene::Steps({[](BoardScene& s) {
                const std::int32_t fighters[2] = {0, 4};
                Battle::PreloadBattleScene(2, fighters);
                Battle::BtStartBattle(s, 2, fighters);
            }});
            if (Enter(scene)) {
                TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
                EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
            } else {
                ADD_FAILURE() << "the board did not start";
            }
            GameHarness::beforeFrame = nullptr;
            if (captureAsked && run.defenceFrame.empty()) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
            LeaveBoard();
        }
        record.reset();
        TestSupport::StopGame();
        return run;
    }
};

bool Played(const BattleRun& run, int control, int row) {
    return std::find(run.scenes.begin(), run.scenes.end(), std::make_pair(control, row)) != run.scenes.end();
}
// Whether some step shows the fighter ("p0" or "e0") with the field's value starting with value
// (any value but 0 when value is empty).
bool Stands(const BattleRun& run, const std::string& fighter, const std::string& field, const std::string& value = "") {
    for (const std::string& step : run.steps) {
        const std::size_t from = step.find(fighter + " ");
        const std::size_t to = step.find(';', from);
        const std::size_t at = step.find(" " + field + " ", from);
        if (from == std::string::npos || at == std::string::npos || at > to) continue;
        const std::string shown = step.substr(at + field.size() + 2);
        if (value.empty() ? shown[0] != '0' : shown.rfind(value, 0) == 0) return true;
    }
    return false;
}

BattleSetup DefenceAgainstMeteora(int monsterRow) {
    BattleSetup setup;
    setup.monsterRow = monsterRow;
    setup.playerMagic = kMeteora;
    setup.playerDefence = 1;
    setup.player = {Battle::BT_C_MAGIC, Battle::BT_C_MAGIC_DEFENCE};
    return setup;
}

// Each bouncing or draining defence magic, held by a monster row, answers player 0's Meteora in
// control record 3; the rules then give the attacker the seals or the stop, or the defender its
// boost, the next command choice honours them, and the battle ends with an end code. Player 0 has
// a defence magic of its own, so that only a seal or the stop takes its commands away.
TEST(StatusAbilityBattles, EachDefenceRowAnswersAPlayersAttackMagic) {
    struct Row {
        int defence, monster;
        const char *fighter, *field, *value;
        int mask;
    };
    const Row rows[] = {{10, 27, "p0", "seal", "1", 0},    {11, 210, "p0", "seal", "11", 1},
                        {12, 35, "e0", "concent", "", 0}, {13, 39, "e0", "stood", "", 0},
                        {14, 123, "p0", "stop", "", 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "defence row " << row.defence << ", monster row " << row.monster);
        Board board;
        const BattleRun run = board.Fight(DefenceAgainstMeteora(row.monster));
        ASSERT_EQ(run.endCodes.size(), 1u);
        EXPECT_TRUE(Played(run, 1, kMeteora)) << "the player's spell played";
        EXPECT_TRUE(Played(run, 3, row.defence)) << "the defence answered in record 3";
        EXPECT_TRUE(Stands(run, row.fighter, row.field, row.value)) << testing::PrintToString(run.steps);
        // Player 0 defends at the next choice: the seal of its defence magic or the stop takes
        // commands away.
        ASSERT_EQ(run.masks.size(), 2u);
        EXPECT_EQ(run.masks[1], row.mask);
    }
}

// Sleepy Time cast by a monster row at player 0, who has no defence magic: the scene plays in
// record 1, and what the rules decide afterwards stands: the sleep, or no sleep when the Nonap
// Beast wakes the player (used up) or the hero's shield wards it off.
TEST(StatusAbilityBattles, SleepyTimeCastAtAPlayerWithoutDefenceMagic) {
    BattleSetup setup;
    setup.monsterRow = 145;
    setup.monster = {Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
    Board board;
    const BattleRun run = board.Fight(setup);
    ASSERT_EQ(run.endCodes.size(), 1u);
    EXPECT_TRUE(Played(run, 1, kSleepyTime));
    EXPECT_TRUE(Stands(run, "p0", "sleep")) << testing::PrintToString(run.steps);

    BattleSetup beast = setup;
    beast.item = kNonapBeast;
    const BattleRun woken = board.Fight(beast);
    ASSERT_EQ(woken.endCodes.size(), 1u);
    EXPECT_TRUE(Played(woken, 1, kSleepyTime));
    EXPECT_FALSE(Stands(woken, "p0", "sleep")) << testing::PrintToString(woken.steps);
    EXPECT_TRUE(Stands(woken, "p0", "beasts", "1"));
    EXPECT_NE(woken.steps.back().find("beasts 0"), std::string::npos) << woken.steps.back();

    bool warded = false;
    for (std::int32_t k = 0; k < 10 && !warded; ++k) {
        BattleSetup shielded = setup;
        shielded.shield = Battle::kHeroShield;
        shielded.seed += k;
        const BattleRun run = board.Fight(shielded);
        ASSERT_EQ(run.endCodes.size(), 1u);
        warded = Played(run, 1, kSleepyTime) && !Stands(run, "p0", "sleep");
    }
    EXPECT_TRUE(warded) << "the hero's shield warded the sleep off";
}

// Play Dumb by a class-4 player, after which the monster's attack magic does it no harm; Play Dumb
// and Weaken by monster rows. A skill may fail its roll: a few seeds show each scene.
TEST(StatusAbilityBattles, PlayDumbAndWeakenGiveTheirStatusInABattle) {
    struct Row {
        int playerClass, monsterRow, ability;
        Commands player, monster;
        const char *fighter, *field;
    };
    const Commands skill{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
    const Commands magic{Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
    const Commands attack{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
    const Row rows[] = {{4, 12, 5, skill, magic, "p0", "dumb"},
                        {0, 12, 5, attack, skill, "e0", "dumb"},
                        {0, 33, 13, attack, skill, "p0", "weak"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "class " << row.playerClass << ", monster row " << row.monsterRow);
        bool played = false;
        for (std::int32_t k = 0; k < 4 && !played; ++k) {
            BattleSetup setup;
            setup.playerClass = row.playerClass;
            setup.monsterRow = row.monsterRow;
            setup.seed += k;
            setup.player = row.player;
            setup.monster = row.monster;
            Board board;
            const BattleRun run = board.Fight(setup);
            ASSERT_EQ(run.endCodes.size(), 1u);
            if (!Played(run, 1, row.ability)) continue;
            played = true;
            EXPECT_TRUE(Stands(run, row.fighter, row.field)) << testing::PrintToString(run.steps);
            if (row.playerClass == 4) {
                const std::string hp = run.steps.front().substr(0, run.steps.front().find(" sleep"));
                for (const std::string& step : run.steps)
                    EXPECT_EQ(step.rfind(hp + " ", 0), 0u) << "the monster's spell fizzles: " << step;
            }
        }
        EXPECT_TRUE(played);
    }
}

// Stun Bounce against Meteora with the effect loader held back and another C rand seed: the same
// records and generator at every step.
TEST(StatusAbilityBattles, AHeldLoaderOrAnotherRandSeedChangesNothing) {
    Board board;
    const BattleRun plain = board.Fight(DefenceAgainstMeteora(123));
    ASSERT_EQ(plain.endCodes.size(), 1u);
    BattleSetup other = DefenceAgainstMeteora(123);
    other.cSeed = 977;
    other.holdLoaders = true;
    const BattleRun held = board.Fight(other);
    EXPECT_EQ(held.endCodes, plain.endCodes);
    EXPECT_EQ(held.steps, plain.steps);
    EXPECT_EQ(held.scenes, plain.scenes);
    EXPECT_TRUE(held.loaderHeld) << "the effect loader waited at its hold";
    EXPECT_TRUE(Played(held, 3, 14));
}

// Seal Bounce answering Meteora on the renderer (llvmpipe) keeps the records of the headless
// battle, and a frame after the defence's scene has started shows the picture, not the clear colour.
TEST(StatusAbilityBattles, SealBounceOnTheRendererKeepsTheHeadlessRecords) {
    Board board;
    const BattleRun headless = board.Fight(DefenceAgainstMeteora(27));
    ASSERT_EQ(headless.endCodes.size(), 1u);
    BattleSetup real = DefenceAgainstMeteora(27);
    real.device = TestSupport::Device::Real;
    real.cSeed = 977;
    const BattleRun rendered = board.Fight(real);
    EXPECT_EQ(rendered.endCodes, headless.endCodes);
    EXPECT_EQ(rendered.steps, headless.steps);
    EXPECT_TRUE(Played(rendered, 3, 10));
    ASSERT_FALSE(rendered.defenceFrame.empty()) << "a frame of the defence was captured";
    std::size_t covered = 0;
    for (std::size_t i = 0; i + 3 < rendered.defenceFrame.size(); i += 4)
        covered += (rendered.defenceFrame[i] | rendered.defenceFrame[i + 1] | rendered.defenceFrame[i + 2]) != 0 ? 1 : 0;
    EXPECT_GE(covered, rendered.defenceFrame.size() / 4 / 2) << "the picture is drawn, not the clear colour";
}

} // namespace DefenceAbilityBattlesTestLocal
