// The effect player's pieces in the running game: particles with a trail, absorb clouds, smoke
// puffs and rings, fading sprites, the fade-colour model pair, objects moving to a target, the
// slot outlines and the installing of an effect's models and sprites. The pieces live in the
// effect slots and Main's 3D list of a board scene; a frame is the game's frame (Main draws and
// moves the sprites) followed by one pass over the used effect slots, as the player makes it.
#include "game/BoardModeFixture.h"

#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/core/GameGlobals.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"
#include "support/NoGraphicsDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace EffectPiecesTestLocal {

using Battle::BtMagic;
using Battle::EffectPoint;
using QXFramework::S3DObject;
using QXFramework::SPR3DObject;
using Slot = BtMagic::EffectSlot;

// Puts the speed setting, the battle animation table and the work lists back when a test ends.
class PiecesScope {
public:
    // The fixture holds this object as a member, so the snapshot is taken while the fixture is
    // constructed, before SetUp changes the speed setting, and it is written back after TearDown
    // has finished.
    PiecesScope() : m_speed(SpeedSetting) {
        for (int n = 0; n < Battle::kAnimeTableSize; ++n)
            m_table[std::size_t(n)] = Battle::GetAnimeEntry(n);
    }
    ~PiecesScope() {
        SpeedSetting = m_speed;
        for (int n = 0; n < Battle::kAnimeTableSize; ++n)
            Battle::SetAnimeEntry(n, m_table[std::size_t(n)].group, m_table[std::size_t(n)].index);
        // Tests leave works behind, such as outlines or fades stopped half way. Clearing both
        // lists keeps a later test from finding a work whose model belongs to a scene that has
        // gone.
        Battle::TaWorks().clear();
        Battle::OlWorks().clear();
        Battle::ResetBattleState();
    }
    PiecesScope(const PiecesScope&) = delete;
    PiecesScope& operator=(const PiecesScope&) = delete;

private:
    std::int32_t m_speed;
    std::array<Battle::AnimeEntry, Battle::kAnimeTableSize> m_table{};
};

// Reads the game's own generator without drawing from it, so taking the state twice compares equal
// unless something between the two calls drew a number.
CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// Holds an idle board scene and steps the effect slots by hand. The split between Frame and Pass
// matters: a test can look at what Main's draw did before the slots react, or run the slot updates
// alone so that positions change only where the update or the test changes them.
class BattleMagicPieces : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        scene = TestSupport::BoardScene::Idle();
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_NE(scene->GetMain(), nullptr);
        // The battle's effect sprite set stands in sprite entries 0 and 1.
        effects = QX2D::SpriteAnime::Create("/Battle/Etc/EFCT_00.spranm");
        ASSERT_TRUE(effects);
        Battle::PutSpriteEntry(*scene, 0, effects);
        Battle::PutSpriteEntry(*scene, 1, effects);
        Battle::SetBattleSpeed(1);
        BtMagic::Instance().ResetEffects(scene);
        // Taken last, so numbers drawn while the scene is entered and the sprites are loaded do
        // not count against the pieces.
        randomBefore = RandomState();
    }
    // The state is read before the reset and before the base class tears the scene down, so only
    // what the test body did is compared. The pieces take their random values from std::rand
    // instead, which is why tests can replay them with std::srand.
    void TearDown() override {
        // No piece draws from the game's generator.
        const CRandom::State after = RandomState();
        EXPECT_EQ(after.state, randomBefore.state);
        EXPECT_EQ(after.counter, randomBefore.counter);
        BtMagic::Instance().ResetEffects(scene);
        BoardModeTest::TearDown();
    }

    // One game frame (Main draws and moves the sprites), then the effect slots' pass.
    void Frame() {
        GameHarness::Frame();
        Pass();
    }
    // Walks the table by index and looks at each slot only when its turn comes. A slot freed
    // earlier in the pass is skipped, and one filled further on is updated in the same pass. A
    // used slot with a null update stays taken and is passed over.
    void Pass() {
        auto& slots = BtMagic::Instance().Slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].used && slots[i].update) slots[i].update(scene, &slots[i]);
    }
    // Returns pointers into the player's table in table order. They still point at the same slot
    // after it is freed, so a test can watch used drop to 0. Tests that replay random draws also
    // rely on pieces standing in the table in the order they were made.
    static std::vector<Slot*> UsedOfType(int type) {
        std::vector<Slot*> out;
        for (Slot& slot : BtMagic::Instance().Slots())
            if (slot.used && slot.type == type) out.push_back(&slot);
        return out;
    }
    static int UsedSlots() {
        auto& slots = BtMagic::Instance().Slots();
        return int(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.used != 0; }));
    }
    // A null object counts as not in the scene, so a false result proves a removal only when the
    // test has already checked that the object exists.
    bool InMain(const std::shared_ptr<QXFramework::Object>& object) const {
        return object && scene->GetMain()->FindRegistered3D(object) != nullptr;
    }
    std::size_t ObjectsInMain() const { return scene->GetMain()->GetObjects3D().size(); }
    // Gives null when the slot holds no object or one that is not a sprite; the slot pointer
    // itself must not be null.
    static std::shared_ptr<SPR3DObject> Sprite(const Slot* slot) {
        return std::dynamic_pointer_cast<SPR3DObject>(slot->object);
    }
    // Alpha is the top byte of the packed colour: 0x80FFFFFF gives 128.
    static int Alpha(const SPR3DObject& sprite) { return int(sprite.GetColor() >> 24); }

    // Declared first, so it is destroyed last, after the scene and sprite references of the
    // fixture have been let go.
    PiecesScope scope;
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::shared_ptr<QX2D::SpriteAnime> effects;
    CRandom::State randomBefore{};
};

// ---- Particles ----

TEST_F(BattleMagicPieces, AParticleRisesFallsBackAndEndsOnTheFloorWithItsGradedTrail) {
    // The y axis points down: the floor is y 0, negative values are above it, and a speed of -8
    // rises.
    Battle::CreateMgcParticle(scene, {100, -50, 0, 1}, {10, -8, 0, 1});
    const auto particles = UsedOfType(Battle::kEffectParticle);
    ASSERT_EQ(particles.size(), 1u);
    Slot* slot = particles[0];
    auto head = Sprite(slot);
    auto record = std::static_pointer_cast<Battle::MGC_PRTCL>(slot->record);
    ASSERT_TRUE(head);
    ASSERT_TRUE(record);
    EXPECT_TRUE(InMain(head));
    for (const auto& trail : record->trail) {
        ASSERT_TRUE(trail);
        EXPECT_TRUE(InMain(trail));
    }
    EXPECT_EQ(int(head->GetPlayer()->sequence), 14);

    // A second copy of the motion, stepped beside the real one. From y -50 the speeds -8, -7.5 up
    // to -0.5 add up to -68, so the top is -118 after 16 frames. The fall then gains 0.5 a frame
    // and passes the floor in frame 39, at y 8.5.
    float vy = -8.0f, vx = 10.0f, y = -50.0f;
    float highest = y;
    int frames = 0;
    EffectPoint lastHead = head->position;
    while (slot->used && frames < 200) {
        GameHarness::Frame();
        // Main's draw moved the head by its velocity.
        ASSERT_FLOAT_EQ(head->position[1], y + vy) << frames;
        y += vy;
        highest = std::min(highest, y);
        // Saved between the draw and the pass, because the pass puts the first trail sprite
        // exactly where the head is now. It also keeps the landing position for the checks after
        // the loop.
        lastHead = head->position;
        Pass();
        ++frames;
        // In the pass that ends the particle the speed and trail rules no longer apply, so the
        // checks below are left out.
        if (!slot->used) break;
        // The new speed is worked out after the move, so it first shows in the next frame. Gravity
        // stops adding once the speed is 15 or more, while the sideways speed loses a tenth in
        // each pass.
        if (vy < 15.0f) vy += 0.5f;
        vx *= 0.9f;
        EXPECT_FLOAT_EQ(head->velocity[1], vy) << frames;
        EXPECT_FLOAT_EQ(head->velocity[0], vx) << frames;
        EXPECT_EQ(record->trail[0]->position, lastHead);
        // The trail fades and shrinks away from the head: alphas 64, 48, 32, 16 and size factors
        // 0.8, 0.6, 0.4, 0.2.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Alpha(*record->trail[i]), 0x40 - 16 * int(i));
            EXPECT_FLOAT_EQ(record->trail[i]->sizeFactor, 1.0f - float(i + 1) / 5.0f);
        }
    }
    EXPECT_FALSE(slot->used);
    EXPECT_GE(lastHead[1], 0.0f) << "it ends in the frame its head reaches the floor";
    EXPECT_LT(highest, -80.0f) << "it rose first";
    EXPECT_FALSE(InMain(head));
    for (const auto& trail : record->trail)
        EXPECT_FALSE(InMain(trail));
}

TEST_F(BattleMagicPieces, ABurstThrowsSixteenParticlesWithTheDrawsInOrderXZY) {
    std::srand(77);
    Battle::EmitParticleBurst(scene, {0, -100, 0, 1});
    // Seeding again with the same number replays the draws the burst has just used, so the
    // expected speeds come from the same sequence.
    std::srand(77);
    const auto particles = UsedOfType(Battle::kEffectParticle);
    ASSERT_EQ(particles.size(), 16u);
    for (Slot* slot : particles) {
        // Each draw has its own statement because C++ leaves the order of function arguments open,
        // and the order x, z, y is what is tested. The masks give x and z from -16 to 15 and y
        // from -8 to 7.
        const float x = float(15 - (std::rand() & 31));
        const float z = float(15 - (std::rand() & 31));
        const float y = float(7 - (std::rand() & 15));
        EXPECT_EQ(Sprite(slot)->velocity, (EffectPoint{x, y, z, 1}));
    }
}

// ---- Absorb cloud ----

TEST_F(BattleMagicPieces, AnAbsorbCloudDrawsItsParticlesIntoTheSphereAndNeverEndsUntilTakenDown) {
    BtMagic::AbsorbList list{};
    // Every entry starts out pointing at an unrelated slot, so the checks below pass only if the
    // start writes each entry itself.
    list.fill(&BtMagic::Instance().Slots()[159]);
    std::srand(5);
    Battle::StartMgcAbsorb(scene, {300, -120, 40, 1}, 200, 0, list, 3);
    ASSERT_TRUE(list[0]);
    EXPECT_EQ(list[0]->type, Battle::kEffectAbsorb);
    EXPECT_FALSE(list[0]->object);
    auto cloud = std::static_pointer_cast<Battle::MGC_ABS>(list[0]->record);
    ASSERT_TRUE(cloud && cloud->matrix);
    EXPECT_EQ(cloud->matrix->m[3][0], 300.0f);
    EXPECT_EQ(cloud->matrix->m[3][1], -120.0f);
    EXPECT_EQ(cloud->matrix->m[3][2], 40.0f);

    // The placement draws a, b, n per particle in list order.
    std::srand(5);
    // Replays the seed for the 15 particles in entries 1 to 15; entry 0 is the controller and has
    // no sprite. Three draws belong to each particle, so one draw more or less would shift all the
    // expected values after it.
    std::vector<std::shared_ptr<SPR3DObject>> sprites;
    for (std::size_t i = 1; i < list.size(); ++i) {
        ASSERT_TRUE(list[i]) << i;
        EXPECT_EQ(list[i]->type, Battle::kEffectAbsorbParticle);
        auto sprite = Sprite(list[i]);
        ASSERT_TRUE(sprite);
        sprites.push_back(sprite);
        EXPECT_EQ(sprite->parent, cloud->matrix);
        EXPECT_EQ(sprite->sizeFactor, 2.0f);
        EXPECT_EQ(Alpha(*sprite), 0);
        EXPECT_EQ(sprite->depthTest, 1);
        EXPECT_EQ(sprite->depthWrite, 0);
        // Angles are counted in 4096ths of a turn. The first draw covers the whole circle; the
        // second runs from 3584 to 4607, which is 45 degrees either side of zero, so the height
        // stays within about 141 of the centre for a radius of 200.
        const double a = double(std::rand() & 0xFFF) / 4096.0 * 2.0 * std::numbers::pi;
        const double b = double((std::rand() & 0x3FF) + 3584) / 4096.0 * 2.0 * std::numbers::pi;
        // The number of frames to the centre, from 10 to 41. The speed is the position divided by
        // it and negated, so the particle arrives after that many moves.
        const int n = (std::rand() & 31) + 10;
        // The product with the radius is cut toward zero to whole 4096ths, and only then made a
        // float. Rounding, or cutting the sine before multiplying, would give slightly different
        // positions, and the check below is for exact equality.
        const float x = float(std::trunc(200 * std::sin(a) * 4096)) / 4096.0f;
        const float y = float(std::trunc(200 * std::sin(b) * 4096)) / 4096.0f;
        const float z = float(std::trunc(200 * std::cos(a) * 4096)) / 4096.0f;
        EXPECT_EQ(sprite->position, (EffectPoint{x, y, z, 1})) << i;
        EXPECT_FLOAT_EQ(sprite->velocity[0], -x / float(n)) << i;
        EXPECT_FLOAT_EQ(sprite->velocity[2], -z / float(n)) << i;
    }

    // The cloud turns 56 units a frame about y; the particles fade in and are put back on the
    // sphere once they reach the centre: the cloud never ends by itself.
    int respawns = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Frame();
        if (frame == 1) {
            EXPECT_EQ(Alpha(*sprites[0]), 5);
        }
        // A particle has alpha 0 when it is placed, so a sprite found at 0 after a pass has just
        // been started again. With at most 41 frames a trip, 120 frames leave room for two
        // restarts of each of the 15.
        respawns += int(std::count_if(sprites.begin(), sprites.end(), [](const auto& s) { return Alpha(*s) == 0; }));
    }
    // Each particle reaches the centre within 41 frames and starts again from the sphere.
    EXPECT_GE(respawns, 15 * 2);
    // The angle is not wrapped at a full turn: 56 * 120 is 6720, which is 1.64 turns of 4096.
    EXPECT_EQ(cloud->angleY, 56 * 120);
    const double turn = 56.0 * 120 / 4096.0 * 2.0 * std::numbers::pi;
    EXPECT_NEAR(cloud->matrix->m[0][0], std::cos(turn), 1e-5);
    EXPECT_NEAR(cloud->matrix->m[2][0], std::sin(turn), 1e-5);
    EXPECT_EQ(cloud->matrix->m[3][0], 300.0f) << "the centre stays";
    EXPECT_EQ(UsedSlots(), 16);
    int away = 0;
    for (const auto& sprite : sprites) {
        const float r = std::hypot(sprite->position[0], sprite->position[1], sprite->position[2]);
        EXPECT_LE(r, 200.5f);
        away += r > 1.0f ? 1 : 0;
        EXPECT_TRUE(InMain(sprite));
    }
    // At least one particle must be on its way, otherwise a cloud that had collapsed into its
    // centre would pass the distance check above.
    EXPECT_GT(away, 0);

    // Taken down: every slot is free, the particles leave the scene and the list is emptied.
    Battle::ClearEffectSlots(scene, list);
    EXPECT_EQ(UsedSlots(), 0);
    for (const auto& sprite : sprites)
        EXPECT_FALSE(InMain(sprite));
    for (Slot* entry : list)
        EXPECT_EQ(entry, nullptr);
    // A list taken down again frees nothing that another piece took meanwhile.
    BtMagic::AbsorbList stale{};
    // In the empty table AddEffect hands out slot 0, the very slot the stale list names. The
    // pointer alone is therefore no proof of ownership, and clearing the list has to leave this
    // plain slot in use.
    stale[0] = &BtMagic::Instance().Slots()[0];
    Slot* other = BtMagic::Instance().AddEffect(Battle::kEffectPlain, nullptr, nullptr);
    ASSERT_EQ(other, stale[0]);
    Battle::ClearEffectSlots(scene, stale);
    EXPECT_TRUE(other->used);
}

TEST_F(BattleMagicPieces, ACloudWhoseFirstParticleCannotBeMadeHoldsOnlyItsController) {
    // Sprite entry 0 missing: no particle sprite results.
    Battle::PutSpriteEntry(*scene, 0, nullptr);
    // Counted with the sprite entry already gone, so an equal count later shows that the failed
    // particle left nothing in the scene.
    const std::size_t before = ObjectsInMain();
    BtMagic::AbsorbList list{};
    Battle::StartMgcAbsorb(scene, {0, 0, 0, 1}, 100, 0, list, 3);
    ASSERT_TRUE(list[0]);
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_TRUE(std::all_of(list.begin() + 1, list.end(), [](Slot* s) { return s == nullptr; }));
    EXPECT_EQ(ObjectsInMain(), before);
    // The controller has to get through an update with no particles in its list.
    Frame();
    Battle::ClearEffectSlots(scene, list);
    EXPECT_EQ(UsedSlots(), 0);
}

// ---- Smoke ----

TEST_F(BattleMagicPieces, ASmokePuffFadesGrowsSpreadsOnTheFloorAndEndsInItsLastUpdate) {
    // Alpha 128 over 60 frames: (524288 - 20480) / 60 = 8396 a frame; after 60 updates 20528 is
    // still above the floor of 20480, so it ends in its 61st update.
    auto puff = Battle::CreateMgcSmoke(scene, {0, -40, 0, 1}, {3, 4, -2, 1}, 1.0f, 60, 128, 2, 0, 5);
    ASSERT_TRUE(puff);
    const auto smokes = UsedOfType(Battle::kEffectSmoke);
    ASSERT_EQ(smokes.size(), 1u);
    Slot* slot = smokes[0];
    auto record = std::static_pointer_cast<Battle::MGC_SMOKE>(slot->record);
    // Alpha and scale are kept in 4096ths and stepped by whole numbers. The growth step is 24576 /
    // 60 = 409, so 60 updates take the scale from 4096 to 28636, just under seven times the size.
    EXPECT_EQ(record->alpha, 128 * 4096);
    EXPECT_EQ(record->fadeStep, 8396);
    EXPECT_EQ(record->grow, 1);
    EXPECT_EQ(record->growthStep, (28672 - 4096) / 60);
    EXPECT_EQ(puff->drawMode, 2);
    EXPECT_EQ(puff->depthTest, 1);
    EXPECT_EQ(puff->depthWrite, 0);
    EXPECT_EQ(puff->GetVisible() & 2, 2) << "mode bit 0 clear: the picture is held";
    EXPECT_EQ(int(puff->GetPlayer()->sequence), 5);

    // Falling onto the floor it spreads: x and z speeds times the fall speed, no more fall.
    puff->position = {0, 2, 0, 1};
    // The test puts the puff 2 units below the floor and runs only the slot pass. With the speed
    // (3, 4, -2) the fall speed 4 multiplies the other two, giving 12 and -8; then the fall
    // becomes 0 and the height is set back to the floor.
    Pass();
    EXPECT_EQ(puff->velocity, (EffectPoint{12, 0, -8, 1}));
    EXPECT_EQ(puff->position[1], 0.0f);
    EXPECT_NEAR(puff->sizeFactor, 1.0f + float(record->growthStep) / 4096.0f, 1e-6);
    // Counts from 2 because the landing pass above was already the first update.
    for (int update = 2; update <= 60; ++update)
        Pass();
    EXPECT_TRUE(slot->used);
    EXPECT_EQ(record->alpha, 524288 - 60 * 8396);
    // Shifting right by 12 drops the 4096ths: 20528 becomes 5, so the puff is still faintly
    // visible in the update before it ends.
    EXPECT_EQ(Alpha(*puff), 20528 >> 12);
    EXPECT_TRUE(InMain(puff));
    // One more step would leave 20528 - 8396 = 12132, below the floor of 20480, so this update
    // frees the slot and takes the sprite out of the scene.
    Pass();
    EXPECT_FALSE(slot->used);
    EXPECT_FALSE(slot->object);
    EXPECT_FALSE(InMain(puff));

    // Mode bit 0 set: the picture plays; velocities follow the fast-mode factor.
    Battle::SetBattleSpeed(0x103);
    auto played = Battle::CreateMgcSmokeDefault(scene, {0, -10, 0, 1}, {9, -6, 3, 1}, 2.0f, 30, 64, 1);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->GetVisible(), 1);
    // Under setting 0x103 the speeds are divided by 3: (9, -6, 3) becomes (3, -2, 1).
    EXPECT_EQ(played->velocity, (EffectPoint{3, -2, 1, 1}));
    EXPECT_EQ(int(played->GetPlayer()->sequence), 2);
    EXPECT_EQ(std::static_pointer_cast<Battle::MGC_SMOKE>(UsedOfType(Battle::kEffectSmoke)[0]->record)->grow, 0);
}

TEST_F(BattleMagicPieces, ASmokeRingPlacesOnePuffPerStepAroundItsCentre) {
    struct Case {
        std::int16_t step;
        std::int32_t plane;
        int puffs;
    };
    // The number of puffs is how many angles from 0 upward lie below 360: a step of 45 gives 8, a
    // step of 400 only the first. A step of 0 or below gives one puff as well; it must not go
    // round for ever.
    const Case cases[] = {{90, 0, 4}, {90, 1, 4}, {45, 0, 8}, {360, 0, 1}, {400, 1, 1}, {0, 0, 1}, {-30, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " plane " << c.plane);
        // Empties the table first, so puffs of the case before are not counted in this one.
        BtMagic::Instance().ResetEffects(scene);
        Battle::MgcSmokeRing ring;
        // The centre and the scale are given in 4096ths, while radius and speeds are plain units.
        // A scale of 2048 is therefore 0.5, and the radius of 10 moves a puff by 10.
        ring.x = 100 * 4096;
        ring.y = -20 * 4096;
        ring.z = 50 * 4096;
        ring.radialSpeed = 4;
        ring.normalSpeed = -1;
        ring.lifetime = 30;
        ring.scale = 2048;
        ring.angleStep = c.step;
        ring.radius = 10;
        ring.alpha = 200;
        ring.mode = 1;
        ring.plane = c.plane;
        // The counter runs on from case to case, so only the difference is checked.
        const int rings = Battle::EmittedSmokeRings();
        Battle::EmitMgcSmoke(scene, ring);
        EXPECT_EQ(Battle::EmittedSmokeRings(), rings + 1);
        const auto puffs = UsedOfType(Battle::kEffectSmoke);
        ASSERT_EQ(int(puffs.size()), c.puffs);
        // The first puff at angle 0: sin 0, cos 1.
        auto first = Sprite(puffs[0]);
        if (c.plane == 0) {
            // The cosine goes along z, so the first puff stands at z 50 + 10 = 60 and has the
            // radial speed 4 there. Plane 0 lies flat, with the normal speed along y; plane 1
            // stands upright, with the normal speed along x.
            EXPECT_EQ(first->position, (EffectPoint{100, -20, 60, 1}));
            EXPECT_EQ(first->velocity, (EffectPoint{0, -1, 4, 1}));
        } else {
            EXPECT_EQ(first->position, (EffectPoint{100, -20, 60, 1}));
            EXPECT_EQ(first->velocity, (EffectPoint{-1, 0, 4, 1}));
        }
        EXPECT_EQ(first->sizeFactor, 0.5f);
        EXPECT_EQ(Alpha(*first), 200);
        EXPECT_EQ(int(first->GetPlayer()->sequence), 2) << "entry byte 0: entry 0, animation 2";
        if (c.puffs == 4) {
            // 90 degrees: sin 1, cos 0 on the ring's plane.
            auto second = Sprite(puffs[1]);
            // At 90 degrees the radius lies wholly on the sine axis: x is 100 + 10 = 110 for the
            // flat ring, y is -20 + 10 = -10 for the upright one. The compare has a tolerance
            // because the sine and cosine are not exact there.
            const float along = c.plane == 0 ? second->position[0] : second->position[1];
            EXPECT_NEAR(along, c.plane == 0 ? 110.0f : -10.0f, 1e-4);
            EXPECT_NEAR(second->position[2], 50.0f, 1e-4);
        }
    }
}

// ---- Fading sprites ----

TEST_F(BattleMagicPieces, AFadingSpriteLosesAlphaByTheSpeedRuleAndLeavesWhenItIsGone) {
    struct Case {
        std::int32_t setting;
        int perFrame;
    };
    // 128 / (60 / the frame divisor): 2 at normal speed and in fast mode, 8 at a quarter speed.
    for (const Case c : {Case{1, 2}, Case{0x102, 2}, Case{4, 8}}) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting);
        BtMagic::Instance().ResetEffects(scene);
        Battle::SetBattleSpeed(c.setting);
        std::srand(21);
        Battle::LaunchFadingSprite(scene, {0, -100, 0, 1}, 1, 4, 8192, 20);
        const auto fading = UsedOfType(Battle::kEffectFadingSprite);
        ASSERT_EQ(fading.size(), 1u);
        Slot* slot = fading[0];
        auto sprite = Sprite(slot);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->sizeFactor, 2.0f);
        std::srand(21);
        const double a = double(std::rand() & 0xFFF) / 4096.0 * 2.0 * std::numbers::pi;
        // Runs from 3185 to 4208 in 4096ths of a turn, about 80 degrees below zero to 10 above.
        // The sine is mostly negative, so most sprites fly upward.
        const double b = double((std::rand() & 0x3FF) + 3185) / 4096.0 * 2.0 * std::numbers::pi;
        // Here the sine is cut to whole 4096ths before it is multiplied by the speed, the other
        // way round from the absorb cloud's placement.
        EXPECT_FLOAT_EQ(sprite->velocity[0], 20.0f * float(std::trunc(std::sin(a) * 4096)) / 4096.0f);
        EXPECT_FLOAT_EQ(sprite->velocity[1], 20.0f * float(std::trunc(std::sin(b) * 4096)) / 4096.0f);
        EXPECT_FLOAT_EQ(sprite->velocity[2], 20.0f * float(std::trunc(std::cos(a) * 4096)) / 4096.0f);
        Pass();
        EXPECT_EQ(Alpha(*sprite), 255 - c.perFrame);
        int updates = 1;
        while (slot->used && updates < 300) {
            Pass();
            ++updates;
        }
        // 255 divided by the loss per pass, rounded up: 128 updates at 2 a pass and 32 at 8. The
        // last step may go past zero and still ends the sprite.
        EXPECT_EQ(updates, (255 + c.perFrame - 1) / c.perFrame);
        EXPECT_FALSE(InMain(sprite));
        EXPECT_FALSE(slot->object);
    }
}

TEST_F(BattleMagicPieces, AScatteredSpriteLandsNearItsPointWithoutASlot) {
    const std::size_t before = ObjectsInMain();
    std::srand(9);
    Battle::ScatterSprite(scene, {100, -50, 20, 1}, 1.5f);
    EXPECT_EQ(ObjectsInMain(), before + 1);
    EXPECT_EQ(UsedSlots(), 0);
    // No slot points at this sprite, so it is fetched from the end of the scene's 3D list, where
    // the newest object stands.
    auto sprite = std::dynamic_pointer_cast<SPR3DObject>(scene->GetMain()->GetObjects3D().back()->object);
    ASSERT_TRUE(sprite);
    std::srand(9);
    // The draws come in the order x, y, z, unlike the particle burst. x and z move by -32 to 31,
    // and y only upward, by 0 to 63.
    const float x = 100.0f + float(31 - (std::rand() & 63));
    const float y = -50.0f - float(std::rand() & 63);
    const float z = 20.0f + float(31 - (std::rand() & 63));
    EXPECT_EQ(sprite->position, (EffectPoint{x, y, z, 1}));
    EXPECT_EQ(sprite->sizeFactor, 1.5f);
}

// ---- Models ----

TEST_F(BattleMagicPieces, AFadeColourPairFadesOutAndIsRemovedOnceHidden) {
    Battle::PutModelEntry(*scene, 9, QX3D::ModelData::Load(0));
    Battle::BattleSlot& fighter = *Battle::GetSlot(1);
    // The slot has no model of its own here, so the matrix the pair is placed by is made by hand.
    // Row 3 is the translation; its height of -30 must not reach the pair, which stands at y 0.
    fighter.modelMatrix = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    fighter.modelMatrix->m[3][0] = 600;
    fighter.modelMatrix->m[3][1] = -30;
    fighter.modelMatrix->m[3][2] = 25;
    Battle::StartMgcFadeColour(scene, 1);
    const auto pair = UsedOfType(Battle::kEffectFadeColour);
    ASSERT_EQ(pair.size(), 2u);
    std::array<std::shared_ptr<S3DObject>, 2> models;
    for (std::size_t i = 0; i < 2; ++i) {
        models[i] = std::dynamic_pointer_cast<S3DObject>(pair[i]->object);
        ASSERT_TRUE(models[i]);
        EXPECT_EQ(models[i]->GetModel()->GetPosition(), (EffectPoint{600, 0, 25, 1})) << "on the floor under it";
        EXPECT_EQ(models[i]->GetUserValue(), 39);
        auto record = std::static_pointer_cast<Battle::MGC_FD_CLR>(pair[i]->record);
        ASSERT_TRUE(record && record->fade);
        EXPECT_FALSE(Battle::IsTaWorkDone(record->fade));
        EXPECT_EQ(record->fade->flags & 3, 3);
        EXPECT_EQ(models[i]->overrides & 3u, 3u);
        EXPECT_EQ(models[i]->cullOverride, 1u);
    }
    EXPECT_EQ(models[0]->depthFlags & 3u, 1u);
    EXPECT_EQ(models[1]->depthFlags & 3u, 0u);
    EXPECT_EQ(models[0]->blendOverride, 1);
    EXPECT_EQ(models[1]->blendOverride, 2);
    EXPECT_EQ(scene->GetMain()->GetObjectPriority3D(models[0]), 0x30000);
    EXPECT_EQ(scene->GetMain()->GetObjectPriority3D(models[1]), 0x60000);

    // The fade runs its 30 passes; the models are removed in the update after they turn hidden.
    int passes = 0;
    // No game frame runs here, so the works are stepped by hand. They go first: the step that
    // hides a model is then seen by the slot pass right after it. The limit of 100 ends the loop
    // if a model does not turn hidden.
    while (UsedSlots() != 0 && passes < 100) {
        Battle::UpdateBattleWorks();
        Pass();
        ++passes;
    }
    EXPECT_EQ(UsedSlots(), 0);
    EXPECT_GE(passes, 30);
    for (const auto& model : models)
        EXPECT_FALSE(InMain(model));
}

TEST_F(BattleMagicPieces, PlainAndTargetObjectsAndHiddenModelsEndByTheirRules) {
    auto make = [&](EffectPoint at) {
        auto model = S3DObject::Create(QX3D::Model::Create(QX3D::ModelData::Load(0)));
        model->GetModel()->SetPosition(at);
        scene->GetMain()->AddObject3D(model, -1, 0x40000);
        return model;
    };
    // Type 0: freed once its display flags clear; the object stays in the scene.
    auto plain = make({0, 0, 0, 1});
    Slot* kept = BtMagic::Instance().AddEffect(Battle::kEffectPlain, plain, Battle::FreeWhenFlagsClear);
    Pass();
    EXPECT_TRUE(kept->used);
    // This clears every display flag, as the plain rule asks, while the faded object below loses
    // only its visible bit and keeps the rest.
    plain->SetAttr(0);
    Pass();
    EXPECT_FALSE(kept->used);
    EXPECT_TRUE(InMain(plain));

    // Type 6: removed from the scene once hidden.
    auto faded = make({0, 0, 0, 1});
    Slot* fading = BtMagic::Instance().AddEffect(Battle::kEffectFaded, faded, Battle::RemoveWhenHidden);
    Pass();
    EXPECT_TRUE(fading->used);
    faded->SetAttr(faded->GetAttr() & ~S3DObject::kVisible);
    Pass();
    EXPECT_FALSE(fading->used);
    EXPECT_FALSE(fading->object);
    EXPECT_FALSE(InMain(faded));

    // Type 1: each axis stops when it reaches its target; the move ends when all three have.
    auto mover = make({0, 0, 0, 1});
    mover->velocity = {5, -5, 0, 1};
    Slot* moving = BtMagic::Instance().AddEffect(Battle::kEffectTarget, mover, Battle::UpdateMoveToTarget);
    auto target = std::make_shared<Battle::MGC_TRGT>();
    target->moving = 1;
    target->x = 12 * 4096;
    target->y = -7 * 4096;
    // The record is attached after the slot is made but before the next pass, because the update
    // reads its target from there.
    moving->record = target;
    Pass();
    EXPECT_EQ(target->moving, 1);
    // The test moves the object itself, since a pass alone does not. y -10 is beyond the target -7
    // in the direction of travel, so y stops; x 10 is still short of 12 and keeps its speed.
    // Reaching 12 exactly is enough to stop x.
    mover->GetModel()->SetPosition({10, -10, 0, 1});
    Pass();
    EXPECT_EQ(mover->velocity[1], 0.0f) << "y went past its target";
    EXPECT_EQ(mover->velocity[0], 5.0f);
    EXPECT_EQ(target->moving, 1);
    mover->GetModel()->SetPosition({12, -10, 0, 1});
    Pass();
    EXPECT_EQ(target->moving, 0);
    EXPECT_EQ(mover->GetModel()->GetPosition()[0], 12.0f) << "not snapped";
    EXPECT_TRUE(moving->used) << "a target object lives until released";
}

// ---- A full table ----

TEST_F(BattleMagicPieces, WithEveryEffectSlotTakenTheCreatorsTakeTheirObjectsDownAgain) {
    // Null objects and null updates are enough to hold the table full, as a slot counts as taken
    // by its used field alone.
    for (int i = 0; i < Battle::kEffectSlots; ++i)
        ASSERT_TRUE(BtMagic::Instance().AddEffect(Battle::kEffectPlain, nullptr, nullptr));
    const std::size_t before = ObjectsInMain();
    Battle::CreateMgcParticle(scene, {0, -10, 0, 1}, {1, -1, 0, 1});
    Battle::EmitParticleBurst(scene, {0, -10, 0, 1});
    EXPECT_FALSE(Battle::CreateMgcSmoke(scene, {0, -10, 0, 1}, {0, 0, 0, 1}, 1.0f, 10, 100, 1, 0, 2));
    Battle::LaunchFadingSprite(scene, {0, -10, 0, 1}, 0, 1, 4096, 10);
    BtMagic::AbsorbList list{};
    Battle::StartMgcAbsorb(scene, {0, 0, 0, 1}, 100, 0, list, 3);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](Slot* s) { return s == nullptr; }));
    Battle::PutModelEntry(*scene, 9, QX3D::ModelData::Load(0));
    Battle::StartMgcFadeColour(scene, 0);
    EXPECT_EQ(ObjectsInMain(), before);
    // Freeing one slot lets the next creator in.
    BtMagic::Instance().Slots()[7].used = 0;
    // Slot 7 is the only free place, so the new puff has to land there; clearing used was all it
    // took to hand the slot on.
    auto puff = Battle::CreateMgcSmoke(scene, {0, -10, 0, 1}, {0, 0, 0, 1}, 1.0f, 10, 100, 1, 0, 2);
    EXPECT_TRUE(puff);
    EXPECT_EQ(BtMagic::Instance().Slots()[7].object, puff);
}

// ---- Registering an effect's models and sprites ----

TEST_F(BattleMagicPieces, AnEffectsModelsAndMotionsAreNumberedOnFromTheBattlesOwn) {
    auto three = QX3D::AnimeModelData::Load(1);
    auto two = QX3D::AnimeModelData::Load(2);
    ASSERT_TRUE(three && two);
    ASSERT_FALSE(three->animations.empty());
    ASSERT_FALSE(two->animations.empty());
    // Gives the models exactly three and two motions by copying the first one, which is why the
    // lists are checked for being empty beforehand.
    three->animations.resize(3, three->animations[0]);
    two->animations.resize(2, two->animations[0]);
    auto still = QX3D::ModelData::Load(0);
    // Marks a stretch on both sides of the expected range 47 to 51, so an entry written too low or
    // too high loses its 99.
    for (int n = 40; n < 60; ++n)
        Battle::SetAnimeEntry(n, 99, 99);
    // The still model stands between the two animated ones to show that it takes a model entry but
    // no animation entry: the third model's motions follow straight on at 50.
    const std::vector<std::shared_ptr<QX3D::ModelData>> models{three, still, two};
    auto sprite = QX2D::SpriteAnime::Create("/Battle/Etc/EFCT_01.spranm");
    ASSERT_TRUE(sprite);
    // The behaviour already holds a fourth sprite of an earlier effect, which goes.
    Battle::PutSpriteEntry(*scene, 3, effects);
    Battle::PutSpriteEntry(*scene, 4, effects);
    Battle::RegisterEffectModels(scene, models, {sprite});

    ASSERT_GE(scene->GetModels().size(), 17u);
    EXPECT_EQ(scene->GetModels()[14], three);
    EXPECT_EQ(scene->GetModels()[15], still);
    EXPECT_EQ(scene->GetModels()[16], two);
    // 47-49 the three motions of the first, 50-51 the two of the third; the still model has none.
    const std::vector<int> motions{0, 1, 2, 0, 1};
    // Each entry holds the motion's number within its own model, starting again at 0 for the next
    // model, so entry 50 holds 0 and not 3.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Battle::GetAnimeEntry(47 + k).group, motions[std::size_t(k)]) << 47 + k;
        EXPECT_EQ(Battle::GetAnimeEntry(47 + k).index, 0) << 47 + k;
    }
    EXPECT_EQ(Battle::GetAnimeEntry(46).group, 99) << "below 47 untouched";
    EXPECT_EQ(Battle::GetAnimeEntry(52).group, 99) << "past the motions untouched";
    // Entries 3 and 4 were filled by the earlier effect. Both go and the one new sprite takes
    // entry 3, which leaves four in all.
    ASSERT_EQ(scene->SpriteAnimeCount(), 4u);
    EXPECT_EQ(scene->GetSpriteAnimes()[3], sprite);
    EXPECT_EQ(scene->GetSpriteAnimes()[0], effects) << "the battle's own sprites stay";

    // A model with more motions than the table has room for stops at its end.
    auto many = QX3D::AnimeModelData::Load(1);
    ASSERT_TRUE(many);
    many->animations.resize(300, many->animations[0]);
    // A marker in the first entry: if the 300 motions ran round the end of the table, it would be
    // overwritten.
    Battle::SetAnimeEntry(0, 7, 7);
    Battle::RegisterEffectModels(scene, {many}, {});
    EXPECT_EQ(Battle::GetAnimeEntry(Battle::kAnimeTableSize - 1).group, Battle::kAnimeTableSize - 1 - 47);
    EXPECT_EQ(Battle::GetAnimeEntry(0).group, 7) << "no wrap to the start of the table";
    EXPECT_EQ(scene->GetModels().size(), 15u) << "the earlier effect's models are replaced";
    EXPECT_EQ(scene->SpriteAnimeCount(), 4u) << "no sprite list given: the sprites stay";
}

// ---- Outlines and the screen tint ----

TEST_F(BattleMagicPieces, SlotOutlinesTweenTheModelsLightFromItsSide) {
    EXPECT_EQ(Battle::StartSlotOutline(0, 229, 255, 229, 10), nullptr) << "no model in the slot";
    for (int slot : {0, 1}) {
        auto model = S3DObject::Create(QX3D::Model::Create(QX3D::ModelData::Load(0)));
        Battle::GetSlot(slot)->model = model;
        Battle::OlWork* work = Battle::StartSlotOutline(slot, 229, 255, 229, 10);
        ASSERT_TRUE(work);
        // The light comes from the side the slot stands on, so the x direction changes sign
        // between slots 0 and 1.
        const int d = slot == 1 ? 10 : -10;
        EXPECT_EQ(work->object, model);
        EXPECT_EQ(work->frames, 10 | 0x8000);
        EXPECT_EQ(work->direction, (Battle::Int3{d, -100, 0}));
        EXPECT_EQ(work->targetDirection, (Battle::Int3{d, -100, 0}));
        EXPECT_EQ(work->colour, (Battle::Int3{0, 0, 0}));
        EXPECT_EQ(work->targetColour, (Battle::Int3{229, 255, 229}));

        // Colour parts between 0 and 1 become whole numbers up to 255, cut downward, and then
        // 4096ths: 0.5 gives 127 and 0.25 gives 63.
        model->lights[1].colour = {0.5f, 1.0f, 0.25f, 1.0f};
        Battle::OlWork* back = Battle::StartSlotOutlineFromModel(slot, 6);
        ASSERT_EQ(back, work) << "the model's one outline work is taken over";
        EXPECT_EQ(back->frames, 6);
        EXPECT_EQ(back->colour, (Battle::Int3{127 * 4096, 255 * 4096, 63 * 4096}));
        EXPECT_EQ(back->targetColour, (Battle::Int3{0, 0, 0}));
    }
}

TEST_F(BattleMagicPieces, TheScreenTintHalvesTheLightingAndTakesItBack) {
    Battle::SetLighting(100, 100, 0);
    // A copy, because the calls below change the light itself and the test needs the values from
    // before the tint.
    const Battle::BattleLight base = Battle::GetBattleLight();
    // Steps the light change to its end, at most 200 times, and reports whether it got there, so a
    // change that does not finish fails the test instead of hanging it.
    const auto settle = [] {
        for (int pass = 0; pass < 200 && Battle::GetBattleLight().tweenActive; ++pass)
            Battle::StepLightTween();
        return !Battle::GetBattleLight().tweenActive;
    };
    Battle::DarkenScreen(scene);
    EXPECT_TRUE(Battle::GetBattleLight().tweenActive);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Battle::GetBattleLight().ambientCurrent[0], base.ambientCurrent[0] * 50 / 100);
    // The light is brought down to whole units before it is halved, so a half unit is lost: 101 *
    // 4096 becomes 50 * 4096, not 50.5 * 4096. The order of the operations therefore matters to
    // the exact compare.
    EXPECT_EQ(Battle::GetBattleLight().lightCurrent[0], base.lightCurrent[0] / 4096 * 50 / 100 * 4096);
    Battle::ClearScreenTint(scene);
    ASSERT_TRUE(settle());
    // Must match exactly. Doubling the halved values would not always do that, as the halving can
    // lose a remainder.
    EXPECT_EQ(Battle::GetBattleLight().ambientCurrent, base.ambientCurrent);
    EXPECT_EQ(Battle::GetBattleLight().lightCurrent, base.lightCurrent);
}

// ---- Footstep dust ----

TEST_F(BattleMagicPieces, AWalkingFighterRaisesAPuffOfDustAtEachStepOnTheFloor) {
    GameWork::Param p;
    p.type = 0;
    Battle::BattleSlot& slot = *Battle::GetSlot(0);
    slot.param = &p;
    slot.playerModel = 1;
    slot.inUse = 1;
    slot.moveSound = -1;
    slot.lastX = -600;
    auto fighter = S3DObject::Create(QX3D::Model::Create(QX3D::ModelData::Load(0)));
    auto shadow = S3DObject::Create(QX3D::Model::Create(QX3D::ModelData::Load(0)));
    slot.model = fighter;
    slot.shadow = shadow;
    shadow->GetModel()->SetPosition({-590, 0, 10, 1});
    float size[2];
    Battle::GetSlotModelSize(0, size);
    const float stride = size[0] * 100.0f;
    // The masks are one less than a power of two, so the bitwise and keeps the low bits of the
    // draw as a range from 0 to the mask. The three widest classes share 255.
    const int spread = std::array<int, 8>{7, 15, 31, 63, 127, 255, 255, 255}[std::size_t(
        Battle::ClassTable[0].widthClass)];
    int steps = 0;

    // Within a stride: nothing.
    fighter->GetModel()->SetPosition({-600.0f + stride, 0, 0, 1});
    // The fighter has moved exactly one stride from lastX, which is not enough: the distance has
    // to be greater.
    Battle::StepDust(steps, scene, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(UsedOfType(Battle::kEffectSmoke).empty());

    // Past it: one puff at the shadow, spread along z.
    fighter->GetModel()->SetPosition({-600.0f + stride + 1.5f, 0, 0, 1});
    std::srand(3);
    Battle::StepDust(steps, scene, 0);
    std::srand(3);
    // Half the mask minus the draw spreads the puff around the shadow's z of 10. A mask of 7, for
    // instance, gives 3 down to -4.
    const float z = 10.0f + float(spread / 2 - (std::rand() & spread));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(slot.lastX, std::int32_t(-600.0f + stride + 1.5f));
    const auto puffs = UsedOfType(Battle::kEffectSmoke);
    ASSERT_EQ(puffs.size(), 1u);
    auto puff = Sprite(puffs[0]);
    EXPECT_EQ(puff->position, (EffectPoint{-590, 0, z, 1}));
    EXPECT_EQ(puff->velocity, (EffectPoint{0, -2, 0, 1}));
    EXPECT_FLOAT_EQ(puff->sizeFactor, (size[0] + size[1]) * 1.8f * 0.5f);
    EXPECT_EQ(Alpha(*puff), 128);

    // In the air: nothing; a slot not in use counts the step without a puff.
    fighter->GetModel()->SetPosition({0, -5, 0, 1});
    // The fighter is far past a stride but 5 units above the floor, so nothing is counted and
    // lastX stays where it was. That is why the same x on the floor counts as a step further down.
    Battle::StepDust(steps, scene, 0);
    EXPECT_EQ(steps, 1);
    slot.inUse = 0;
    fighter->GetModel()->SetPosition({0, 0, 0, 1});
    Battle::StepDust(steps, scene, 0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(UsedOfType(Battle::kEffectSmoke).size(), 1u);
}

// ---- Without a graphics device ----

TEST_F(BattleMagicPieces, EveryPiecePlaysAndEndsWithNoGraphicsDevice) {
    TestSupport::NoGraphicsDevice none;
    Battle::EmitParticleBurst(scene, {0, -60, 0, 1});
    Battle::MgcSmokeRing ring;
    ring.angleStep = 60;
    ring.lifetime = 20;
    ring.alpha = 128;
    ring.mode = 3;
    ring.radius = 30;
    Battle::EmitMgcSmoke(scene, ring);
    Battle::LaunchFadingSprite(scene, {0, -60, 0, 1}, 0, 3, 4096, 10);
    BtMagic::AbsorbList list{};
    Battle::StartMgcAbsorb(scene, {0, -60, 0, 1}, 100, 0, list, 3);
    // The burst has 16 particles, the ring 360 / 60 = 6 puffs, then one fading sprite, and the
    // cloud one controller with 15 particles.
    EXPECT_EQ(UsedSlots(), 16 + 6 + 1 + 16);
    // Longer than the longest piece that ends by itself: the fading sprite needs 128 passes at 2
    // alpha each, and a particle thrown from -60 reaches the floor within 40 frames.
    for (int frame = 0; frame < 150; ++frame)
        Frame();
    EXPECT_EQ(UsedSlots(), 16) << "only the cloud is left";
    Battle::ClearEffectSlots(scene, list);
    EXPECT_EQ(UsedSlots(), 0);
}

} // namespace EffectPiecesTestLocal
