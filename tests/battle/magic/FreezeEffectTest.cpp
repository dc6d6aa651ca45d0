// The freeze scenes (magic rows 4-6 and the Ice Javelin's extra row) played by the effect player in
// a battle held on the board: each row is loaded, started in control record 1 and stepped by the
// player's per-frame update in the running game loop until its state is -1, then finished.
#include "battle/magic/BattleMagicFixture.h"
#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Freeze.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/S3DObject.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FreezeEffectTestLocal {

// What one played row showed: the hit codes written (frame, code), the smoke rings emitted by
// frame, the frame its state became 1 and -1.
struct Played {
    std::vector<std::array<int, 2>> hits;
    std::vector<int> rings;
    int stateOne = -1;
    int end = -1;
};

// A battle between players 0 and 1 held after its introduction, with the effect player's per-frame
// update among its frame callbacks as an action has it. Rows are loaded, started in control record
// 1 for slot 0 against slot 1 and stepped frame by frame.
class HeldBattle {
public:
    ~HeldBattle() {
        if (auto b = m_battle.Behaviour()) Battle::BtMagic::Instance().ResetEffects(b);
        if (Battle::Freeze::GetInstancePointer()) Battle::Freeze::Release();
        Battle::State().effectCode = 0;
        Battle::Direction.hitPhase = 0;
        Battle::SetBattleSpeed(Battle::kBattleSpeed);
    }

    std::shared_ptr<Battle::BattleBehaviour> Start(const TestSupport::HeldEffectBattle::Enter& enter) {
        auto b = m_battle.Start(enter);
        if (b) b->AddFrameCallback(&Battle::BtMagic::UpdateAll);
        // An attack magic plays at the effect speed.
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
        return b;
    }

    // Loads the row, starts it and runs frames until its state is -1 (at most `bound`), then
    // `after` frames more; the Script is not called.
    Played Play(const std::shared_ptr<Battle::BattleBehaviour>& b, const Battle::EffectEntry& row, int index,
                int bound, int after) {
        Played out;
        row.loadResource();
        const int ringsBefore = Battle::EmittedSmokeRings();
        Battle::Direction.hitPhase = 0;
        control = Battle::BtMagic::Instance().StartControl(b, 1, 0, 120, index, row.init, row.update, row.script);
        int frame = 0;
        const auto watch = [&] {
            ++frame;
            GameHarness::Frame();
            if (Battle::Direction.hitPhase != 0) {
                out.hits.push_back({frame, Battle::Direction.hitPhase});
                Battle::Direction.hitPhase = 0;
            }
            for (int r = int(out.rings.size()); r < Battle::EmittedSmokeRings() - ringsBefore; ++r)
                out.rings.push_back(frame);
            if (control->state == 1 && out.stateOne < 0) out.stateOne = frame;
            if (control->state == -1 && out.end < 0) out.end = frame;
        };
        while (out.end < 0 && frame < bound)
            watch();
        for (int k = 0; k < after; ++k)
            watch();
        return out;
    }

    // Ends control record 1 as the player's wait for the main effect does.
    void Finish(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        control->active = 0;
        if (control->script) control->script(b, control);
    }

    Battle::MGC_CNTRL* control = nullptr;

private:
    TestSupport::HeldEffectBattle m_battle;
};

void PrepareFighters() {
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
    for (int p = 0; p < 2; ++p)
        GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
}

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

// The icicle rows: Freeze and the Ice Javelin's special write one impact when the icicle's landing
// motion ends (2 while a weapon special's effect code is set, else 3), Freezara one impact as its
// second landing motion begins, a pause after the first; the rings are the landing's mist (and
// Freezara's second). No row draws from the game's generator; the Script takes the scene down and
// releases the instance.
TEST_F(BattleMagic, FreezeRowsWriteOneImpactAndEndWithoutGameDraws) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    const int pause = Battle::PerFrame(60);
    struct Case {
        const char* name;
        const Battle::EffectEntry& row;
        int index, effectCode, code, rings;
    };
    const Case cases[] = {
        {"Freeze", Battle::MagicEffectTable[4], 4, 0, 3, 1},
        {"Ice Javelin", Battle::ExtraEffectTable[1], 1, 4, 2, 1},
        {"Freezara", Battle::MagicEffectTable[5], 5, 0, 3, 2},
        {"Freezara as a weapon special", Battle::MagicEffectTable[5], 5, 4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle::State().effectCode = c.effectCode;
        const CRandom::State before = RandomState();
        const Played p = held.Play(b, c.row, c.index, 2000, 20);
        ASSERT_GE(p.end, 0) << "state -1 within the bound";
        ASSERT_EQ(p.hits.size(), 1u);
        EXPECT_EQ(p.hits[0][1], c.code);
        ASSERT_EQ(int(p.rings.size()), c.rings);
        // The landing ring comes first; the impact follows after the last landing motion (Freezara:
        // after the pause, before the second ring), and the scene ends a pause after the impact.
        EXPECT_LE(p.rings[0], p.hits[0][0]);
        if (c.rings == 2) {
            EXPECT_GT(p.hits[0][0] - p.rings[0], pause);
            EXPECT_LE(p.hits[0][0], p.rings[1]);
        }
        EXPECT_GT(p.end - p.hits[0][0], pause);
        EXPECT_EQ(held.control->state, -1);
        const CRandom::State after = RandomState();
        EXPECT_EQ(after.state, before.state);
        EXPECT_EQ(after.counter, before.counter);

        const auto ice = Battle::Freeze::GetInstance().ice;
        held.Finish(b);
        EXPECT_EQ(Battle::Freeze::GetInstancePointer(), nullptr);
        if (ice) {
            EXPECT_EQ(b->GetMain()->FindRegistered3D(ice), nullptr);
        }
        Battle::BtMagic::Instance().ReleaseAllEffects(b, true);
    }
}

// Freezdara: a frost ring in the first update and every 9 frames while the camera pulls back; the
// block forms when the camera has stopped, bursts its ring of mist on the 21st step after it was
// made (its frame counter runs on through its first states) and shatters with one impact of 3,
// whatever the weapon effect code; the final camera follows the block from the side facing the
// origin.
TEST_F(BattleMagic, FreezdaraRaisesFrostUntilTheCameraStopsThenShattersTheBlock) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    Battle::State().effectCode = 4;
    const CRandom::State before = RandomState();
    const Played p = held.Play(b, Battle::MagicEffectTable[6], 6, 2000, 20);
    ASSERT_GE(p.end, 0);
    ASSERT_GT(p.stateOne, 1);
    ASSERT_EQ(p.hits.size(), 1u);
    EXPECT_EQ(p.hits[0][1], 3);
    EXPECT_GT(p.end - p.hits[0][0], Battle::PerFrame(60));

    std::vector<int> frost, expected;
    for (int f : p.rings)
        if (f <= p.stateOne) frost.push_back(f);
    for (int f = 1; f <= p.stateOne; f += 9)
        expected.push_back(f);
    EXPECT_EQ(frost, expected);
    // After the frost: the block's burst on its 21st step and the last ring as it shatters.
    ASSERT_EQ(p.rings.size(), frost.size() + 2);
    EXPECT_EQ(p.rings[frost.size()] - p.stateOne, 21);
    EXPECT_EQ(p.rings.back(), p.hits[0][0]);
    EXPECT_EQ(Battle::LastSmokeRing().radius, 100);
    EXPECT_EQ(Battle::LastSmokeRing().alpha, 64);

    const Battle::BattleCamera& camera = Battle::GetBattleCamera();
    EXPECT_EQ(camera.mode, Battle::kCameraFollowOne);
    EXPECT_EQ(camera.offsetA, (std::array<float, 3>{0.0f, -600.0f, 0.0f}));
    const CRandom::State after = RandomState();
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.counter, before.counter);

    held.Finish(b);
    EXPECT_EQ(Battle::Freeze::GetInstancePointer(), nullptr);
    // The camera no longer follows anything of the released scene: a frame later it still runs.
    GameHarness::Frame();
    EXPECT_NE(camera.followA, nullptr);
}

// A second use builds a fresh instance: nothing of the first scene survives its release.
TEST_F(BattleMagic, FreezeSecondUseStartsFromTheConstructorDefaults) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    held.Play(b, Battle::MagicEffectTable[5], 5, 2000, 0);
    held.Finish(b);
    Battle::Freeze::LoadResource();
    const Battle::Freeze& fresh = Battle::Freeze::GetInstance();
    EXPECT_FALSE(fresh.ice);
    EXPECT_EQ(fresh.stepState, 0);
    EXPECT_EQ(fresh.animTarget, 0);
    EXPECT_EQ(fresh.timer, 0);
    EXPECT_EQ(fresh.frostCountdown, 0);
    Battle::Freeze::Release();
}

} // namespace FreezeEffectTestLocal
