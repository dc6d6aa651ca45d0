// The meteor scenes (magic rows 1-3 and the Inferno Sword's extra row) played by the effect player
// in a battle held on the board: each row is loaded, started in control record 1 and stepped by the
// player's per-frame update in the running game loop until its meteors have landed and its state
// is -1, then finished as the player's wait does.
#include "battle/magic/BattleMagicFixture.h"
#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectTables.h"
#include "battle/effects/Melt.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/FileBuilds.h"
#include "battle/load/FileImage.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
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
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MeltEffectTestLocal {

using Battle::Melt;

constexpr int kNoWrite = -99;

// The draws of one frame of the scene, replayed on a copy of the generator: for each meteor that
// landed without a blast, one draw per cell of the 4 x 4 flame grid and four for each flame made
// while one of the 64 is free; then for each burning flame that does not go out in this frame, one
// draw once its smoke counter has passed its wait.
struct FireCopy {
    bool active = false;
    int counter = 0;
    float scale = 0.0f;
};

CRandom::State ReplayFrame(const CRandom::State& from, std::array<FireCopy, Melt::kFires> fires, int smallLandings) {
    CRandom copy(0);
    copy.SetState(from);
    const auto draw = [&] { return (copy.Step() % 0xFFFFFFFEu) >> 1; };
    for (int landing = 0; landing < smallLandings; ++landing)
        for (int cell = 0; cell < 16; ++cell) {
            if ((draw() & 3) != 0) continue;
            auto free = std::find_if(fires.begin(), fires.end(), [](const FireCopy& f) { return !f.active; });
            if (free == fires.end()) continue;
            draw();
            draw();
            const float scale = float((draw() & 0xFFF) + 0x1000) / 4096.0f;
            draw();
            *free = {true, 0, scale};
        }
    for (FireCopy& f : fires) {
        if (!f.active) continue;
        f.scale -= Battle::SpeedDivide(0.05f);
        if (f.scale <= 0.0f) {
            f.active = false;
            continue;
        }
        const int c = f.counter++;
        if (c > Battle::SpeedScale(10) && (draw() & 7) == 0) f.counter = 0;
    }
    CRandom::State out{};
    copy.GetState(out);
    return out;
}

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

bool SameState(const CRandom::State& a, const CRandom::State& b) { return a.state == b.state && a.counter == b.counter; }

// What one played row showed.
struct Played {
    // The hit codes in the order they were written.
    std::vector<int> hits;
    // The frame the state became -1 and the frame the last meteor landed.
    int end = -1;
    int landed = -1;
    // Frames whose CRandom draws differed from the replay.
    int wrongDraws = 0;
    int flames = 0;
    int rings = 0;
    bool blastSeen = false;
    bool blastHiddenAtEnd = false;
    std::vector<std::weak_ptr<QXFramework::SPR3DObject>> flameSprites;
};

// A battle between players 0 and 1 held after its introduction, with the effect player's per-frame
// update among its frame callbacks as an action has it.
class HeldBattle {
public:
    ~HeldBattle() {
        if (auto b = m_battle.Behaviour()) Battle::BtMagic::Instance().ResetEffects(b);
        if (Melt::GetInstancePointer()) Melt::Release();
        Battle::State().effectCode = 0;
        Battle::Direction.hitPhase = 0;
    }

    std::shared_ptr<Battle::BattleBehaviour> Start(const TestSupport::HeldEffectBattle::Enter& enter) {
        auto b = m_battle.Start(enter);
        if (b) b->AddFrameCallback(&Battle::BtMagic::UpdateAll);
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
        return b;
    }

    // The class's models and flames in the behaviour's lists where its scene looks for them, with
    // the two motions as battle animations 47 and 48.
    static void InstallPictures(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        using Battle::FileImage;
        Battle::PutModelEntry(*b, 14, Battle::BuildAnimeModelData(26, FileImage::Read(Battle::AnimeModelFile(26))));
        Battle::PutModelEntry(*b, 15, Battle::BuildAnimeModelData(27, FileImage::Read(Battle::AnimeModelFile(27))));
        Battle::PutModelEntry(*b, 16, Battle::BuildModelData(267, FileImage::Read(Battle::ModelFile(267))));
        Battle::PutSpriteEntry(*b, 3, Battle::BuildSpriteAnime(FileImage::Read("/Battle/Magic/M00_00.spranm")));
        Battle::SetAnimeEntry(47, 0, 0);
        Battle::SetAnimeEntry(48, 0, 0);
    }

    // Loads the row, starts it for slot `side` and runs frames until its state is -1 and its
    // meteors have landed (at most `bound` frames), checking every frame's CRandom draws.
    Played Play(const std::shared_ptr<Battle::BattleBehaviour>& b, const Battle::EffectEntry& row, int index, int side,
                int bound) {
        Played out;
        row.loadResource();
        const int ringsBefore = Battle::EmittedSmokeRings();
        control = Battle::BtMagic::Instance().StartControl(b, 1, side, 120, index, row.init, row.update, row.script);
        Melt* melt = Melt::GetInstancePointer();
        if (!melt) return out;
        int frame = 0;
        const auto meteorsFlying = [&] {
            return std::any_of(melt->meteors.begin(), melt->meteors.end(), [](const Melt::Meteor& m) { return m.active; });
        };
        while ((control->state != -1 || meteorsFlying()) && frame < bound) {
            ++frame;
            std::array<FireCopy, Melt::kFires> fires;
            for (int i = 0; i < Melt::kFires; ++i)
                fires[std::size_t(i)] = {melt->fires[std::size_t(i)].active, melt->fires[std::size_t(i)].smokeCounter,
                                         melt->fires[std::size_t(i)].scale};
            std::array<bool, Melt::kMeteors> flying{};
            for (int k = 0; k < Melt::kMeteors; ++k)
                flying[std::size_t(k)] = melt->meteors[std::size_t(k)].active;
            const CRandom::State before = RandomState();
            Battle::Direction.hitPhase = kNoWrite;
            GameHarness::Frame();
            if (Battle::Direction.hitPhase != kNoWrite) out.hits.push_back(Battle::Direction.hitPhase);
            Battle::Direction.hitPhase = 0;

            int smallLandings = 0;
            for (int k = 0; k < Melt::kMeteors; ++k)
                if (flying[std::size_t(k)] && !melt->meteors[std::size_t(k)].active) {
                    out.landed = frame;
                    if (!melt->meteors[std::size_t(k)].big) ++smallLandings;
                }
            if (!SameState(ReplayFrame(before, fires, smallLandings), RandomState())) ++out.wrongDraws;
            for (int i = 0; i < Melt::kFires; ++i) {
                const Melt::Fire& f = melt->fires[std::size_t(i)];
                if (f.active && !fires[std::size_t(i)].active) {
                    ++out.flames;
                    if (f.sprite) out.flameSprites.push_back(f.sprite);
                }
            }
            if (melt->blast) out.blastSeen = true;
            if (control->state == -1 && out.end < 0) {
                out.end = frame;
                out.blastHiddenAtEnd =
                    !melt->blast || (melt->blast->GetAttr() & QXFramework::S3DObject::kVisible) == 0;
            }
        }
        out.rings = Battle::EmittedSmokeRings() - ringsBefore;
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

struct RowCase {
    const char* name;
    const Battle::EffectEntry* row;
    int index;
    int effectCode;
    std::vector<int> hits;
    bool big;
};

// Plays every meteor row in turn in one held battle: Meteor writes 3 when it lands, 2 as the
// Inferno Sword's special; Meteora's three meteors land in turn and write 0, 0, 3; Meteodara writes
// 3 and makes its blast and one ring of smoke instead of flames, and ends once the blast is out of
// sight. Each frame's CRandom draws are the flame grid's and the flames' alone; the scene ends
// within the bound, and the Script takes the flames down and releases the instance.
void CheckRows(HeldBattle& held, const std::shared_ptr<Battle::BattleBehaviour>& b, bool pictures) {
    const std::vector<RowCase> cases{
        {"Meteor", &Battle::MagicEffectTable[1], 1, 0, {3}, false},
        {"Inferno Sword", &Battle::ExtraEffectTable[0], 0, 3, {2}, false},
        {"Meteora", &Battle::MagicEffectTable[2], 2, 0, {0, 0, 3}, false},
        {"Meteodara", &Battle::MagicEffectTable[3], 3, 0, {3}, true},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Battle::State().effectCode = c.effectCode;
        const Played played = held.Play(b, *c.row, c.index, 0, 1500);

        EXPECT_EQ(played.hits, c.hits);
        EXPECT_GT(played.end, 0) << "state -1 within the bound";
        EXPECT_GT(played.landed, 0);
        EXPECT_EQ(played.wrongDraws, 0);
        if (c.big) {
            EXPECT_EQ(played.flames, 0);
            EXPECT_EQ(played.rings, 1);
            EXPECT_EQ(Battle::LastSmokeRing().angleStep, 10);
            EXPECT_EQ(Battle::LastSmokeRing().radius, 100);
            EXPECT_EQ(Battle::LastSmokeRing().lifetime, 60);
            EXPECT_EQ(Battle::LastSmokeRing().mode, 3);
            if (pictures) {
                EXPECT_TRUE(played.blastSeen);
            }
            EXPECT_TRUE(played.blastHiddenAtEnd);
        } else {
            EXPECT_EQ(played.rings, 0);
            if (pictures) {
                EXPECT_EQ(played.flameSprites.size(), std::size_t(played.flames));
            }
        }

        held.Finish(b);
        EXPECT_EQ(Melt::GetInstancePointer(), nullptr);
        for (const auto& weak : played.flameSprites)
            if (auto sprite = weak.lock()) {
                EXPECT_EQ(b->GetMain()->FindRegistered3D(sprite), nullptr);
            }
        Battle::BtMagic::Instance().ReleaseAllEffects(b, true);
    }
    Battle::State().effectCode = 0;
}

TEST_F(BattleMagic, MeteorRowsLandWithTheirHitCodesAndDrawOnlyForTheirFlames) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    HeldBattle::InstallPictures(b);
    CheckRows(held, b, true);
}

// Without its models in the behaviour's lists the scene moves its meteors itself and plays the same.
TEST_F(BattleMagic, MeteorRowsWithoutTheirModelsStillLandAndEnd) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    CheckRows(held, b, false);
}

// The meteors come from the far side of the target, 10000 up, and the offsets' x are mirrored by
// the target's side (-x toward an odd slot, +x toward an even one). A scene cut short takes its
// meteors, their lights and its flames out of the scene and leaves the camera looking at nothing
// of it.
TEST_F(BattleMagic, MeteoraAimsByTheTargetsSideAndACutShortSceneLeavesNothingBehind) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    PrepareFighters();
    Hold({{4, 0x10}});
    HeldBattle held;
    auto b = held.Start([this](const auto& scene) { return Enter(scene); });
    ASSERT_TRUE(b);
    HeldBattle::InstallPictures(b);
    const Battle::EffectEntry& row = Battle::MagicEffectTable[2];
    const std::array<std::array<float, 2>, 3> offsets{{{210, 150}, {100, -50}, {-100, 100}}};
    const std::array<float, 3> heights{0, -2000, -4000};
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        const int target = side ^ 1;
        const float* p = Battle::SlotModelPosition(target);
        const float mirror = (target & 1) ? 1.0f : -1.0f;
        row.loadResource();
        held.control = Battle::BtMagic::Instance().StartControl(b, 1, side, 120, 2, row.init, row.update, row.script);
        Melt* melt = Melt::GetInstancePointer();
        ASSERT_TRUE(melt);
        std::vector<std::shared_ptr<QXFramework::S3DObject>> meteors;
        for (std::size_t k = 0; k < 3; ++k) {
            const Melt::Meteor& m = melt->meteors[k];
            EXPECT_TRUE(m.active);
            EXPECT_FLOAT_EQ(m.destination[0], p[0] + mirror * offsets[k][0]);
            EXPECT_FLOAT_EQ(m.destination[2], p[2] + offsets[k][1]);
            const float* at = melt->MeteorPosition(m);
            EXPECT_FLOAT_EQ(at[0], p[0] - mirror * 10000.0f);
            EXPECT_FLOAT_EQ(at[1], p[1] - 10000.0f + heights[k]);
            // Each flies toward its destination.
            EXPECT_GT((m.destination[0] - at[0]) * m.velocity[0], 0.0f);
            ASSERT_TRUE(m.meteor);
            EXPECT_NE(b->GetMain()->FindRegistered3D(m.meteor), nullptr);
            meteors.push_back(m.meteor);
        }
        // The camera starts on the first meteor.
        EXPECT_EQ(Battle::GetBattleCamera().followA, melt->MeteorPosition(melt->meteors[0]));
        // A flame still burning when the scene is cut short.
        melt->SpawnFire(b, {p[0], 0, p[2], 1});
        const auto flame = melt->fires[0].sprite;
        ASSERT_TRUE(flame);
        EXPECT_NE(b->GetMain()->FindRegistered3D(flame), nullptr);
        for (int f = 0; f < 3; ++f)
            GameHarness::Frame();

        held.Finish(b);
        EXPECT_EQ(Melt::GetInstancePointer(), nullptr);
        for (const auto& m : meteors)
            EXPECT_EQ(b->GetMain()->FindRegistered3D(m), nullptr);
        EXPECT_EQ(b->GetMain()->FindRegistered3D(flame), nullptr);
        EXPECT_EQ(Battle::GetBattleCamera().followA, nullptr);
        EXPECT_EQ(Battle::GetBattleCamera().followB, nullptr);
        Battle::BtMagic::Instance().ResetEffects(b);
    }
}

} // namespace MeltEffectTestLocal
