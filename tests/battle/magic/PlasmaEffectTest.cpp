// The plasma scenes played in a battle held on the board: each row's bolts strike with the hit
// codes of the row, in scaled frames from the end of the cloud, with the target's outline on the
// side of its position; the cloud's flashes are the only draws from the game's generator; the
// scene ends and its instance is released.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectTables.h"
#include "battle/effects/Plasma.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/app/Application.h"
#include "support/NoGraphicsDevice.h"
#include "support/ChangedFiles.h"
#include "support/TempDir.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace PlasmaEffectTestLocal {

// One strike seen at the end of a frame: the frame, the hit code written and the x offset of the
// target's outline work (0 when it has none).
struct Strike {
    int frame = 0;
    int code = 0;
    int outlineX = 0;
};

// The frame callback after the effect update: collects the hit codes written in the frame.
std::vector<Strike>* g_strikes = nullptr;
int g_frame = 0;
int g_target = 0;
constexpr int kNoCode = -100;

void CollectStrikes(std::shared_ptr<QXFramework::Behaviour>) {
    ++g_frame;
    if (!g_strikes || Battle::Direction.hitPhase == kNoCode) return;
    Strike s{g_frame, Battle::Direction.hitPhase, 0};
    for (const auto& work : Battle::OlWorks())
        if (work->object && work->object == Battle::SlotModelObject(g_target))
            s.outlineX = work->targetDirection[0];
    g_strikes->push_back(s);
    Battle::Direction.hitPhase = kNoCode;
}

// The draws of a cloud that flashes during `frames` frames of its first state, replayed on a copy
// of the generator: three a flash (the next countdown, then x, then y).
CRandom::State ReplayFlashes(const CRandom::State& from, int frames, int factor) {
    CRandom copy(0);
    copy.SetState(from);
    const auto rand = [&] { return (copy.Step() % 0xFFFFFFFEu) >> 1; };
    int countdown = 0;
    for (int n = 0; n < frames; ++n) {
        if (countdown-- != 0) continue;
        countdown = int((rand() & 7) + 16) * factor;
        rand();
        rand();
    }
    CRandom::State out{};
    copy.GetState(out);
    return out;
}

using TestSupport::ChangedFiles;

class BattleMagicPlasma : public BoardModeTest {
protected:
    // Declared first: the fixture's own maker scopes come after it and win.
    TestSupport::HeldEffectBattle m_battle;

    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
    }
    void TearDown() override {
        if (auto b = m_battle.Behaviour()) Battle::BtMagic::Instance().ResetEffects(b);
        Battle::State().effectCode = 0;
        Battle::Direction.hitPhase = 0;
        g_strikes = nullptr;
        BoardModeTest::TearDown();
    }

    std::shared_ptr<Battle::BattleBehaviour> StartHeld() {
        auto b = m_battle.Start([this](const auto& s) { return Enter(s); });
        if (b) {
            b->AddFrameCallback(&Battle::BtMagic::UpdateAll);
            b->AddFrameCallback(&CollectStrikes);
        }
        return b;
    }

    // Plays a row in control record 1 for the caster `side` until its state is -1, then ends it
    // as the player does; returns the strikes seen. `frames` gets the frames the scene took.
    std::vector<Strike> Play(const std::shared_ptr<Battle::BattleBehaviour>& b,
                             const Battle::EffectEntry& row, int id, int side, bool load, int& frames) {
        std::vector<Strike> strikes;
        g_strikes = &strikes;
        g_frame = 0;
        g_target = ~side & 1;
        Battle::Direction.hitPhase = kNoCode;
        if (load) row.loadResource();
        Battle::MGC_CNTRL* control =
            Battle::BtMagic::Instance().StartControl(b, 1, side, 100, id, row.init, row.update, row.script);
        const bool ended = TestSupport::FrameWatchdog().RunUntil([&] { return control->state == -1; }, 600,
                                                                 "the plasma scene");
        frames = g_frame;
        EXPECT_TRUE(ended);
        control->active = 0;
        control->script(b, control);
        Battle::BtMagic::Instance().ReleaseAllEffects(b, true);
        g_strikes = nullptr;
        return strikes;
    }

};

struct RowCase {
    const char* name;
    bool extra; // a row of the weapon-special table, else of the magic table
    int row;
    int effectCode; // the weapon special's effect code while the scene plays
    int side;       // the caster
    bool load;      // false: the files were never read (the scene plays without pictures)
    std::vector<int> codes;
    // Frames between one strike and the next at the effect speed (factor 3).
    std::vector<int> gaps;
};

TEST_F(BattleMagicPlasma, EachRowStrikesWithItsHitCodesAndScaledDelaysDrawsOnlyForTheFlashesAndEnds) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    const std::vector<RowCase> cases{
        {"Plasma", false, 7, 0, 0, true, {3}, {}},
        {"Plasma while a weapon special's code is set", false, 7, 5, 1, true, {2}, {}},
        {"Mjollnir's lightning", true, 2, 5, 0, true, {2}, {}},
        {"Plasmara", false, 8, 0, 1, true, {0, 0, 3}, {30, 30}},
        {"Plasmara's last strike whatever the code", false, 8, 5, 0, true, {0, 0, 3}, {30, 30}},
        {"Plasmadara", false, 9, 0, 0, true, {0, 0, 0, 3}, {15, 15, 60}},
        {"Plasmadara without its files", false, 9, 0, 1, false, {0, 0, 0, 3}, {15, 15, 60}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Battle::State().effectCode = c.effectCode;
        const Battle::EffectEntry& row =
            c.extra ? *Battle::ExtraEffectRow(c.row) : *Battle::MagicEffectRow(c.row);
        CRandom::State before{};
        CRandom::GetInstance()->GetState(before);
        int frames = 0;
        const std::vector<Strike> strikes = Play(b, row, c.row, c.side, c.load, frames);

        std::vector<int> codes, gaps;
        for (std::size_t k = 0; k < strikes.size(); ++k) {
            codes.push_back(strikes[k].code);
            if (k > 0) gaps.push_back(strikes[k].frame - strikes[k - 1].frame);
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(gaps, c.gaps);
        // Slot 0 stands at x < 0: its outline is offset to -100 at every strike; slot 1 at +100.
        const int target = ~c.side & 1;
        ASSERT_TRUE(Battle::SlotModelObject(target));
        for (const Strike& s : strikes)
            EXPECT_EQ(s.outlineX, target == 0 ? -100 : 100);
        EXPECT_LT(frames, 400);
        EXPECT_EQ(Battle::Plasma::GetInstancePointer(), nullptr) << "the Script releases the instance";

        // The cloud flashes in each frame of its first state (122 frames) by its countdown; nothing
        // else of the scene draws from the game's generator.
        const CRandom::State expected = ReplayFlashes(before, 122, 3);
        CRandom::State after{};
        CRandom::GetInstance()->GetState(after);
        EXPECT_EQ(after.state, expected.state);
        EXPECT_EQ(after.counter, expected.counter);
    }
}

// A bolt file missing and the cloud's file damaged: each is named on the error stream, the scene
// plays without those pictures, strikes as it would and ends.
TEST_F(BattleMagicPlasma, AMissingOrDamagedFileIsNamedAndTheSceneStillEnds) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    ChangedFiles files({"/GameData/app/Battle/Magic/M02_02.mdl"}, {"/GameData/app/Battle/Magic/M02_05.mdl"});
    testing::internal::CaptureStderr();
    int frames = 0;
    const std::vector<Strike> strikes = Play(b, *Battle::MagicEffectRow(8), 8, 0, true, frames);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("M02_02.mdl"), std::string::npos) << errors;
    EXPECT_NE(errors.find("M02_05.mdl"), std::string::npos) << errors;
    std::vector<int> codes;
    for (const Strike& s : strikes)
        codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(Battle::Plasma::GetInstancePointer(), nullptr);
}

// With no graphics device the files are read and built all the same and the scene plays through.
TEST_F(BattleMagicPlasma, WithNoGraphicsDeviceTheScenePlaysThrough) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    TestSupport::NoGraphicsDevice noDevice;
    int frames = 0;
    const std::vector<Strike> strikes = Play(b, *Battle::MagicEffectRow(9), 9, 1, true, frames);
    std::vector<int> codes;
    for (const Strike& s : strikes)
        codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 3}));
    EXPECT_LT(frames, 400);
}

// A battle on the board in which player 0 casts the row's spell at a monster that defends: the
// real direction plays the cast with the effect player, the spell's blow lands once and the battle
// ends.
class BattleMagicPlasmaInBattle : public BoardModeTest {
protected:
    void Prepare() {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Monster(), 0, at);
        Monster().rank = 0;
        Monster().p.hp = Monster().p.max_hp = 9999;
        Monster().p.atk = Monster().p.b_atk = 1;
        Hold({{4, 0x10}});
    }

    static GameWork::EnemyParam& Monster() { return GameWork::World().enemies[0].m_param; }

    // Runs the battle; returns whether it ended within the frame bound.
    bool Fight(int magic) {
        GameWork::GetPlayerParam(0).p.m_atk = magic;
        GameWork::GetPlayerParam(0).p.m_atk_n = 3;
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            const std::int32_t fighters[] = {0, 4};
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
    }

    std::vector<std::array<int, 2>> blows; // attacker slot, damage
    std::vector<int> endCodes;

private:
    using Commands = std::array<std::int32_t, 2>;
    Game::Maker<int()>::Scope m_first{Battle::Makers::firstMove, [] { return 0; }};
    Game::Maker<std::uint8_t()>::Scope m_fight{Battle::Makers::skipFight, [] { return std::uint8_t(0); }};
    Game::Maker<std::optional<Commands>(int)>::Scope m_commands{
        Battle::Makers::commands, [](int acting) -> std::optional<Commands> {
            if (acting == 0) return Commands{Battle::BT_C_MAGIC, Battle::BT_C_DEFEND};
            return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
        }};
    Game::Maker<void(const Battle::PL_ODER&, int)>::Scope m_blow{
        Battle::Makers::blow, [this](const Battle::PL_ODER& a, int damage) {
            blows.push_back({a.attackerSlot, damage});
        }};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int code, const Battle::PL_ODER&) { endCodes.push_back(code); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
};

TEST_F(BattleMagicPlasmaInBattle, EachSpellsBlowLandsOnceAndTheBattleEnds) {
    for (const int magic : {7, 8, 9}) {
        SCOPED_TRACE(magic);
        Prepare();
        blows.clear();
        endCodes.clear();
        const int hp = Monster().p.hp;
        ASSERT_TRUE(Fight(magic));
        int spellBlows = 0, damage = 0;
        for (const auto& [attacker, d] : blows)
            if (attacker == 0) ++spellBlows, damage = d;
        EXPECT_EQ(spellBlows, 1) << "the earlier strikes of a multi-strike spell show no damage";
        EXPECT_GT(damage, 0);
        EXPECT_EQ(Monster().p.hp, hp - damage);
        EXPECT_EQ(endCodes, std::vector<int>{0});
        EXPECT_EQ(Battle::Plasma::GetInstancePointer(), nullptr);
        LeaveBoard();
    }
}

} // namespace PlasmaEffectTestLocal
