// The battle's models: the animation table, model objects by kind, battle animations in Main, the
// stance and face chosen from the combatant's condition, motion toward points, the status-mark
// rings, showing and hiding combatants and their equipment, and a whole battle in the running game
// whose fighters stand in Main playing their stances.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/present/SlotPresentation.h"
#include "battle/present/StatusMarkRing.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/InitBattleSlot.h"
#include "battle/state/SlotModels.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace BattleModelsTestLocal {

using Battle::Vector4;
using QXFramework::S3DObject;

// Puts the speed setting back and empties the battle state and resources when the test ends.
class ModelsScope {
public:
    // Only the speed setting is saved here. Everything else the destructor touches is emptied, not
    // put back.
    ModelsScope() : m_speed(SpeedSetting) {}
    // The fixture declares this scope before its scene pointer, and members die in reverse order,
    // so the fixture lets go of its scene first and the battle's global state is emptied after
    // that.
    ~ModelsScope() {
        SpeedSetting = m_speed;
        // The marks are dropped here without being taken out of Main. Each slot has its own ring,
        // so all of them are walked, whichever slots a test used.
        for (int slot = 0; slot < Battle::kBattleSlots; ++slot)
            Battle::GetStatusMarkRing(slot).marks.clear();
        Battle::PcWorks().clear();
        Battle::TaWorks().clear();
        Battle::ResetBattleState();
        Battle::ResetBattleResources();
        Battle::ResetSlotPresentation();
    }
    // A copy would run the destructor a second time and could empty the battle state in the middle
    // of a test.
    ModelsScope(const ModelsScope&) = delete;
    ModelsScope& operator=(const ModelsScope&) = delete;

private:
    std::int32_t m_speed;
};

// Counts entries by object identity, not mere presence: 0 means absent, 1 means added once, and 2
// would reveal an object registered twice.
int CountIn3DList(const QXFramework::Main& main, const std::shared_ptr<QXFramework::Object>& object) {
    const auto& list = main.GetObjects3D();
    return int(std::count_if(list.begin(), list.end(), [&](const auto& o) { return o->object == object; }));
}

class BattleModels : public BoardModeTest {
protected:
    // The record has to be in use before the scene is entered. A failed ASSERT here is fatal, so
    // googletest skips the test body and no test runs with a null scene or Main.
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        scene = TestSupport::BoardScene::Idle();
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_NE(scene->GetMain(), nullptr);
    }

    // Slot `slot` holds a fighter with param p: a player-character model of class 0 or the
    // monster model 0, placed as the battle places it.
    std::shared_ptr<S3DObject> Fighter(int slot, GameWork::Param& p, bool playerModel) {
        // The slot keeps a pointer to the caller's param, so a test can change p afterwards and
        // the next battle call sees it, as the status-mark test does when it clears the statuses.
        Battle::BattleSlot& s = *Battle::GetSlot(slot);
        s.inUse = 1;
        s.param = &p;
        s.playerModel = playerModel ? 1 : 0;
        // Only kind and model are written. A held model that a test stored in the record
        // beforehand survives this call and becomes part of the object.
        Battle::FighterModelRecord& record = Battle::Resources().fighters[std::size_t(slot)];
        record.kind = playerModel ? 1 : 2;
        record.model = playerModel ? QX3D::PlayerModel::LoadData(0) : QX3D::EnemyModel::LoadData(0);
        // The record must be complete by now, because the model object is built from it and a
        // record of kind 0 yields none. The object is made but not yet put into Main; playing an
        // animation does that.
        Battle::SetSlotModelObject(scene, slot, {-600, 0, 0, 1}, {0, -90, 0, 1}, 0, true);
        s.present = 1;
        return Battle::SlotModelObject(slot);
    }

    // The cast is to a reference, so a model of another type throws std::bad_cast and fails the
    // test at once instead of handing back a null pointer.
    static QX3D::AnimeModel& Anime(const std::shared_ptr<S3DObject>& object) {
        return dynamic_cast<QX3D::AnimeModel&>(*object->GetModel());
    }

    ModelsScope scope;
    std::shared_ptr<TestSupport::BoardScene> scene;
};

// ---- Animation table and battle animations ----

TEST_F(BattleModels, TheTableHoldsEveryAnimationSetAndIgnoresWritesOutsideIt) {
    // 255 is the last valid entry; 256 and -1 lie just outside either end. Writes there are
    // dropped and reads there answer group 0, index 0, so the 9s written below must not come back.
    Battle::SetAnimeEntry(255, 7, 3);
    EXPECT_EQ(Battle::GetAnimeEntry(255).group, 7);
    EXPECT_EQ(Battle::GetAnimeEntry(255).index, 3);
    Battle::SetAnimeEntry(256, 9, 9);
    Battle::SetAnimeEntry(-1, 9, 9);
    EXPECT_EQ(Battle::GetAnimeEntry(256).group, 0);
    EXPECT_EQ(Battle::GetAnimeEntry(-1).index, 0);
    // Sets 0 to 3 begin at entries 12, 20, 28 and 155, while number 4 answers 0.
    const std::vector<int> bases{Battle::GetAnimeSetBase(0), Battle::GetAnimeSetBase(1), Battle::GetAnimeSetBase(2),
                                 Battle::GetAnimeSetBase(3), Battle::GetAnimeSetBase(4)};
    EXPECT_EQ(bases, (std::vector<int>{12, 20, 28, 155, 0}));

    // Set 3 registers its motions from 155 on; the step starts again at 0.
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    auto object = Fighter(0, p, true);
    ASSERT_TRUE(object);
    auto& player = dynamic_cast<QX3D::PlayerModel&>(*object->GetModel());
    Battle::BattleSlot& s = *Battle::GetSlot(0);
    s.animationSet = 3;
    s.animationVariant = 2;
    s.animationStep = 5;
    // The variant picks the motion group: with variant 2 the group has counts[2] motions, and they
    // go to entries 155, 156 and so on as (2, 0), (2, 1) and so on.
    const int count = player.counts[2];
    ASSERT_GT(count, 0);
    // Zeroing the entries first makes sure that group 2, read back below, was written by the
    // registration and not left over from the battle's setup.
    for (int i = 0; i < count; ++i)
        Battle::SetAnimeEntry(155 + i, 0, 0);
    Battle::RegisterSlotAnimes(0);
    EXPECT_EQ(s.animationStep, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Battle::GetAnimeEntry(155 + i).group, 2) << i;
        EXPECT_EQ(Battle::GetAnimeEntry(155 + i).index, i) << i;
    }
    // A player model in a slot without the player-model flag has no group to register.
    Battle::SetAnimeEntry(20, 0, 0);
    s.playerModel = 0;
    s.animationSet = 1;
    Battle::RegisterSlotAnimes(0);
    // The variant is still 2, so a registration would have put group 2 into entry 20, the base of
    // set 1. The 0 shows that nothing was written.
    EXPECT_EQ(Battle::GetAnimeEntry(20).group, 0);
}

TEST_F(BattleModels, PlayingAnAnimationAddsTheObjectOnceAndPlaysTheTablesMotion) {
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    auto object = Fighter(0, p, true);
    ASSERT_TRUE(object);
    QXFramework::Main& main = *scene->GetMain();
    EXPECT_EQ(CountIn3DList(main, object), 0) << "made, not yet in Main";
    auto& player = dynamic_cast<QX3D::PlayerModel&>(*object->GetModel());
    // Entry 60 is about to name motion 1 of group 3, which exists only if that group has at least
    // two motions.
    ASSERT_GT(player.counts[3], 1);
    Battle::SetAnimeEntry(60, 3, 1);
    // With the attributes cleared, the visible bit checked below can only have been raised by
    // PlayModelAnime.
    object->SetAttr(0);

    Battle::PlayModelAnime(scene, object, 60, 0);
    EXPECT_EQ(CountIn3DList(main, object), 1);
    EXPECT_EQ(main.GetObjectPriority3D(object), 0x40000);
    EXPECT_TRUE(object->GetAttr() & S3DObject::kVisible);
    // The object remembers the table entry, not the motion, in its user value; other tests read
    // the current stance back from there.
    EXPECT_EQ(object->GetUserValue(), 60);
    // A player model numbers its motions in one flat run, so group 3, index 1 becomes starts[3] +
    // 1.
    EXPECT_EQ(player.animation, std::uint32_t(player.starts[3] + 1));
    EXPECT_EQ(player.loop, 1);

    // The one-shot form: played again, not added again, and bit 0 of the mode rises at its end.
    Battle::PlayModelAnime(scene, object, 60, 6);
    EXPECT_EQ(CountIn3DList(main, object), 1);
    EXPECT_EQ(player.loop, 0);
    // Bit 0 was down when the one-shot began. Without this check the wait below could succeed on a
    // bit left over from before.
    EXPECT_EQ(object->GetAnimeMode() & 1u, 0u);
    // The condition is tested while frames run, with 600 as the limit, so a motion that never ends
    // fails the test instead of hanging it.
    const bool ended = TestSupport::FrameWatchdog().RunUntil(
        [&] { return (object->GetAnimeMode() & 1u) != 0; }, 600, "the one-shot motion to end");
    EXPECT_TRUE(ended);
    EXPECT_EQ(CountIn3DList(main, object), 1) << "a held end stays in Main";

    // Mode 2 ends the object with its motion; the end shows in bit 0 too.
    Battle::PlayModelAnime(scene, object, 60, 2);
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return CountIn3DList(main, object) == 0; }, 600,
                                                      "the object to end with its motion"));
    // The test still holds the object through its own pointer, so the mode can be read after the
    // object has left Main.
    EXPECT_NE(object->GetAnimeMode() & 1u, 0u);

    // An object of the model list plays the table's group as its animation number.
    auto listed = QX3D::PlayerModel::LoadData(0);
    ASSERT_TRUE(listed);
    Battle::PutModelEntry(*scene, 47, listed);
    auto effect = Battle::CreateModelObject(scene, 47, {0, 0, 0, 1}, {0, 0, 0, 1}, nullptr);
    ASSERT_TRUE(effect);
    Battle::SetAnimeEntry(47, 1, 0);
    Battle::PlayModelAnime(scene, effect, 47, 6);
    // Here the number is the group itself, 1. It isn't looked up through starts[], as it is for a
    // fighter's player model.
    EXPECT_EQ(Anime(effect).animation, 1u);
    Battle::RemoveSceneObject(scene, effect);
    EXPECT_EQ(CountIn3DList(main, effect), 0);
}

// The second argument selects the source: type 4 reads the record of slot 1 and type 0 the record
// of slot 0. The record's kind then decides what is built.
TEST_F(BattleModels, ModelObjectsAreMadeByKindFromTheSlotsRecord) {
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    Battle::BattleSlot& s = *Battle::GetSlot(1);
    s.inUse = 1;
    s.param = &p;
    Battle::FighterModelRecord& record = Battle::Resources().fighters[1];
    // The record does have a model, so the empty result below comes from the kind alone.
    record.kind = 0;
    record.model = QX3D::EnemyModel::LoadData(0);
    EXPECT_FALSE(Battle::CreateModelObject(scene, 4, {0, 0, 0, 1}, {0, 0, 0, 1}, nullptr)) << "kind 0: none";

    // A monster: its extra model becomes model entry type + 1; the object stands where it is put.
    record.kind = 2;
    record.heldModel = QX3D::ModelData::Load(0);
    auto parent = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    auto monster = Battle::CreateModelObject(scene, 4, {600, -10, 5, 1}, {0, 90, 0, 1}, parent);
    ASSERT_TRUE(monster);
    EXPECT_TRUE(dynamic_cast<QX3D::EnemyModel*>(monster->GetModel().get()));
    // Type 4 puts the extra model at entry 4 + 1 = 5. For the player character of type 0 below,
    // entry 0 + 1 = 1 takes the second held model instead.
    EXPECT_EQ(scene->GetModels().at(5), record.heldModel);
    // The object shares the caller's matrix and doesn't copy it, so moving that matrix later moves
    // the object too.
    EXPECT_EQ(monster->parent, parent);
    EXPECT_EQ(monster->GetModel()->coordinate[0].position, (Vector4{600, -10, 5, 1}));
    EXPECT_EQ(monster->GetModel()->coordinate[0].rotation, (Vector4{0, 90, 0, 1}));

    // A player character with its weapon shown, its shield and a second held model.
    Battle::FighterModelRecord& hero = Battle::Resources().fighters[0];
    hero.kind = 1;
    hero.model = QX3D::PlayerModel::LoadData(0);
    hero.heldModel = QX3D::ModelData::Load(1);
    hero.secondHeldModel = QX3D::ModelData::Load(2);
    hero.shieldModel = QX3D::ModelData::Load(23);
    hero.shieldIndex = 2;
    hero.showHeldModel = 1;
    auto object = Battle::CreateModelObject(scene, 0, {0, 0, 0, 1}, {0, 0, 0, 1}, nullptr);
    ASSERT_TRUE(object);
    auto& player = dynamic_cast<QX3D::PlayerModel&>(*object->GetModel());
    EXPECT_EQ(player.heldWeapon, 1);
    // The part number comes from shieldIndex, 2, and not from the number the shield's model was
    // loaded with.
    EXPECT_EQ(player.part, 2);
    EXPECT_EQ(scene->GetModels().at(1), hero.secondHeldModel);
    EXPECT_EQ(object->parent, QXFramework::IdentityMatrix()) << "no parent given: the shared default";
    // The switch is read when an object is made, so a second object is built from the same record
    // to see its effect. It governs the weapon only.
    hero.showHeldModel = 0;
    auto bare = Battle::CreateModelObject(scene, 0, {0, 0, 0, 1}, {0, 0, 0, 1}, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(dynamic_cast<QX3D::PlayerModel&>(*bare->GetModel()).heldWeapon, -1);
    EXPECT_EQ(dynamic_cast<QX3D::PlayerModel&>(*bare->GetModel()).part, 2) << "the shield stays";
}

TEST_F(BattleModels, AFighterStandsOnItsShadowAndAMonsterRowGetsItsDrawStyle) {
    Battle::PutModelEntry(*scene, 8, QX3D::ModelData::Load(0));
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    p.type = 20;
    auto object = Fighter(1, p, false);
    ASSERT_TRUE(object);
    // The fighter is lifted to y -40 to separate the two heights: the shadow must take over x and
    // z but lie at y 0.
    object->GetModel()->coordinate[0].position = {600, -40, 25, 1};
    Battle::CreateSlotShadow(scene, 1);
    const Battle::BattleSlot& s = *Battle::GetSlot(1);
    auto shadow = std::dynamic_pointer_cast<S3DObject>(s.shadow);
    ASSERT_TRUE(shadow);
    const auto& root = shadow->GetModel()->coordinate[0];
    EXPECT_EQ(root.position, (Vector4{600, 0, 25, 1}));
    // The scale is worked out in whole 4096ths and truncated before it becomes a float. A width of
    // 100 gives 409600 / 150 = 2730, and 2730 / 4096 = 0.66650, not 0.66667, so dividing as floats
    // would break the exact comparison below.
    const float w = float(Battle::GetSlotModelWidth(1) * 4096 / 150) / 4096.0f;
    EXPECT_EQ(root.scale[0], w);
    EXPECT_EQ(root.scale[1], 1.0f);
    EXPECT_EQ(root.scale[2], w);
    EXPECT_EQ(shadow->depthFlags & 3u, 0u);
    EXPECT_EQ(scene->GetMain()->GetObjectPriority3D(shadow), 0x70001);
    // Both refer to the same matrix, so the slot follows the model without being updated.
    EXPECT_EQ(s.modelMatrix, object->GetModel()->matrix) << "the slot reads its fighter's place from the model";

    // Rows 20, 70, 120 draw without depth and blended; rows 14, 64, 114 cycle palette 1.
    Battle::SetMonsterDrawStyle(20);
    EXPECT_EQ(object->depthFlags & 3u, 0u);
    EXPECT_NE(object->blend, -1);
    // Counted after the call for row 20, so that the one extra work expected below belongs to row
    // 64 alone.
    const std::size_t cycles = Battle::PcWorks().size();
    Battle::SetMonsterDrawStyle(64);
    ASSERT_EQ(Battle::PcWorks().size(), cycles + 1);
    EXPECT_EQ(Battle::PcWorks().back()->model, object->GetModel());
    EXPECT_EQ(Battle::PcWorks().back()->palette, 1);
}

// ---- Stance and face ----

TEST_F(BattleModels, TheStanceAndFaceFollowTheCombatantsCondition) {
    // One condition with the expected stance, stillness and face. The stance is an offset, since
    // each slot has its own base, so the same row serves several slots.
    struct Case {
        const char* what;
        bool playerModel;
        int hp;
        int status; // the status entry set to 1 (-1 none)
        bool stone;
        int animation; // offset from the slot's stance base
        bool standsStill;
        int face;
    };
    // The first two rows pin the border of weakness: 10 of 100 is weak and 11 is not. The monster
    // rows stay at offset 0 where a player character in the same condition changes stance, and
    // they use other face numbers.
    const Case cases[] = {
        {"hp 10 of 100", true, 10, -1, false, 2, false, 3},
        {"hp 11 of 100", true, 11, -1, false, 0, false, 0},
        {"hp 0, no status", true, 0, -1, false, 2, false, 4},
        {"asleep", true, 100, 1, false, 1, false, 4},
        {"poisoned", true, 100, 8, false, 2, false, 3},
        {"stone", true, 100, -1, true, 0, true, 0},
        {"monster in stone", false, 100, -1, true, 0, true, 0},
        {"weak monster: pattern 3 shows as 2", false, 10, -1, false, 0, false, 2},
        {"fallen monster: pattern 4 shows as 1", false, 0, -1, false, 0, false, 1},
        {"sleeping monster", false, 100, 1, false, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots 1 and 3 have different bases, 6 and 9, so a stance that ignored the slot would be
        // noticed.
        for (int slot : {1, 3}) {
            GameWork::Param p;
            p.max_hp = 100;
            p.hp = c.hp;
            if (c.status >= 0) p.status[std::size_t(c.status)] = 1;
            p.bt_stat.stone = c.stone ? 2 : 0;
            auto object = Fighter(slot, p, c.playerModel);
            ASSERT_TRUE(object);
            const int base = Battle::GetStanceBase(slot);
            // The three stances of the slot are pointed at motions 0, 1 and 2 of group 0, which
            // makes the chosen offset visible in the motion too. Slot 3 asleep plays entry 9 + 1 =
            // 10, hence motion starts[0] + 1.
            for (int i = 0; i < 3; ++i)
                Battle::SetAnimeEntry(base + i, 0, i);
            Battle::SetSlotStance(scene, slot);
            auto& anime = Anime(object);
            EXPECT_EQ(object->GetUserValue(), base + c.animation);
            if (auto* player = dynamic_cast<QX3D::PlayerModel*>(&anime)) {
                EXPECT_EQ(anime.animation, std::uint32_t(player->starts[0] + c.animation));
            }
            // Standing still shows in bit 0 of the mode, the same bit that rises when a one-shot
            // motion has ended.
            EXPECT_EQ((object->GetAnimeMode() & 1u) != 0, c.standsStill);
            EXPECT_EQ(anime.face, c.face);
            EXPECT_EQ(Battle::GetSlot(slot)->baseAnimation, 0);
        }
    }
    // Each slot owns three consecutive entries: 0 to 2, 6 to 8, 3 to 5 and 9 to 11 for slots 0 to
    // 3. Together they fill the table up to entry 12, where animation set 0 begins, so a fourth
    // stance would run into a neighbour.
    EXPECT_EQ(Battle::GetStanceBase(0), 0);
    EXPECT_EQ(Battle::GetStanceBase(1), 6);
    EXPECT_EQ(Battle::GetStanceBase(2), 3);
    EXPECT_EQ(Battle::GetStanceBase(3), 9);
}

TEST_F(BattleModels, AHitReactionPlaysAnimation36OnceWithTheHurtFace) {
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    auto object = Fighter(1, p, false);
    ASSERT_TRUE(object);
    Battle::PlayHitReaction(scene, 1, 0, false);
    const Battle::BattleSlot& s = *Battle::GetSlot(1);
    EXPECT_EQ(s.baseAnimation, 36);
    EXPECT_EQ(s.animationStep, 1);
    EXPECT_EQ(object->GetUserValue(), 36);
    EXPECT_EQ(object->GetAnimeMode(), 6u);
    // The fighter has full hp, for which the condition alone would give face 0, so the 2 comes
    // from the reaction.
    EXPECT_EQ(Anime(object).face, 2);
    // Fighter() left the object out of Main, so it was the reaction that added it.
    EXPECT_EQ(CountIn3DList(*scene->GetMain(), object), 1);
}

// ---- Motion ----

TEST_F(BattleModels, VelocityTowardAPointIsDividedByTheFastModeFactor) {
    SpeedSetting = 0x102;
    Vector4 v{};
    // With this setting the factor is 2, and the division is in whole numbers: speed 5 becomes 2,
    // which is also the return value. The distance is 50, so x gets 30 / 50 * 2 = 1.2 and z gets
    // 40 / 50 * 2 = 1.6.
    EXPECT_EQ(Battle::CalcVelocityToward({0, 0, 0, 1}, {30, 0, 40, 1}, v, 5), 2);
    EXPECT_FLOAT_EQ(v[0], 1.2f);
    EXPECT_FLOAT_EQ(v[2], 1.6f);
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(Battle::CalcVelocityToward({0, 0, 0, 1}, {30, 0, 40, 1}, v, 0), 0);
    EXPECT_EQ(v, (Vector4{0, 0, 0, 1}));
    // The distance is zero here, so the direction can't be normalised. The divided speed, 8 / 2 =
    // 4, is still returned while the velocity stays zero with w 1.
    EXPECT_EQ(Battle::CalcVelocityToward({5, 5, 5, 1}, {5, 5, 5, 1}, v, 8), 4) << "no way to go: no velocity";
    EXPECT_EQ(v, (Vector4{0, 0, 0, 1}));
    SpeedSetting = 0x001;
    EXPECT_EQ(Battle::CalcVelocityToward({0, 0, 0, 1}, {0, -10, 0, 1}, v, 5), 5) << "no fast mode: factor 1";
    EXPECT_FLOAT_EQ(v[1], -5.0f);
}

TEST_F(BattleModels, MovesStopAtTheirLimitAxisByAxis) {
    // The mask has one bit for each axis that has arrived: 1 for x, 2 for y, 4 for z, so 7 means
    // the move is over. The second row gives 6 because x is short, and the down-only rows give 5
    // while y is not done. An axis resting on its limit counts as arrived.
    struct Case {
        const char* what;
        Vector4 position, velocity, limit;
        bool downOnly;
        int mask;
        Vector4 positionAfter, velocityAfter;
    };
    // The sign of the velocity decides which side of the limit is past it. Positive y points down,
    // so with downOnly a fall from 0 to y 3 is set back to 0 and stopped, while a rising or
    // hovering object is left alone and its y bit stays clear.
    const Case cases[] = {
        {"x passes its limit", {110, 0, 0, 1}, {5, 0, 0, 1}, {100, 0, 0, 1}, false, 7, {100, 0, 0, 1}, {0, 0, 0, 1}},
        {"x still short", {90, 0, 0, 1}, {5, 0, 0, 1}, {100, 0, 0, 1}, false, 6, {90, 0, 0, 1}, {5, 0, 0, 1}},
        {"negative z passes", {0, 0, -50, 1}, {0, 0, -3, 1}, {0, 0, -40, 1}, false, 7, {0, 0, -40, 1}, {0, 0, 0, 1}},
        {"y rising past its limit", {0, -60, 0, 1}, {0, -2, 0, 1}, {0, -50, 0, 1}, false, 7, {0, -50, 0, 1},
         {0, 0, 0, 1}},
        {"down only: rising never clamps", {0, -60, 0, 1}, {0, -2, 0, 1}, {0, -50, 0, 1}, true, 5, {0, -60, 0, 1},
         {0, -2, 0, 1}},
        {"down only: rising from below the limit", {0, 5, 0, 1}, {0, -2, 0, 1}, {0, 0, 0, 1}, true, 5, {0, 5, 0, 1},
         {0, -2, 0, 1}},
        {"down only: falling lands", {0, 3, 0, 1}, {0, 4, 0, 1}, {0, 0, 0, 1}, true, 7, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {"down only: standing above", {0, -3, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, true, 5, {0, -3, 0, 1},
         {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call changes position and velocity in place, so it works on copies of the constant
        // row.
        Vector4 position = c.position, velocity = c.velocity;
        EXPECT_EQ(Battle::ClampMoveToLimit(position, velocity, c.limit, c.downOnly), c.mask);
        EXPECT_EQ(position, c.positionAfter);
        EXPECT_EQ(velocity, c.velocityAfter);
    }
}

TEST_F(BattleModels, ALaunchedObjectFliesAtItsSpeedFacingTheFlight) {
    auto object = S3DObject::Create(QX3D::Model::Create(QX3D::ModelData::Load(0)));
    ASSERT_TRUE(object);
    object->GetModel()->coordinate[0].position = {0, 0, 0, 1};
    Battle::LaunchObjectToward(object, {-30, -30, 40, 1}, 10.0f);
    // The length is the square root of 3400, about 58.31, so the flight at speed 10 gets x -5.145
    // and z 6.860. All three axes count toward the speed.
    const float length = std::sqrt(30.0f * 30.0f * 2 + 40.0f * 40.0f);
    EXPECT_FLOAT_EQ(object->velocity[0], -30.0f / length * 10.0f);
    EXPECT_FLOAT_EQ(object->velocity[2], 40.0f / length * 10.0f);
    // The pitch uses x and y alone: 30 across and 30 up give 45 degrees. Counting z as well would
    // make the run 50 long and the angle about 31.
    EXPECT_NEAR(object->GetModel()->coordinate[0].rotation[0], -45.0f, 1e-4f);
    EXPECT_EQ(object->GetModel()->coordinate[0].rotation[1], 90.0f);
    Battle::LaunchObjectToward(object, {0, -30, 0, 1}, 10.0f);
    EXPECT_EQ(object->GetModel()->coordinate[0].rotation[0], 90.0f) << "straight up or down: pitch 90";
    // The yaw takes one of two values here: 90 when x is negative, as in the first launch, and -90
    // when x is 0.
    EXPECT_EQ(object->GetModel()->coordinate[0].rotation[1], -90.0f);
    Battle::LaunchObjectToward(object, {0, 0, 0, 1}, 10.0f);
    EXPECT_EQ(object->velocity, (Vector4{0, 0, 0, 1})) << "already there: no NaN";
}

// ---- Status marks ----

TEST_F(BattleModels, StatusMarksStandEvenlyOnARingOverTheFighterAndTurn) {
    // Any sprite set with eleven sequences stands for the mark set.
    auto marks = QX2D::SpriteAnime::Create("/Field/Effect/EFFECT10_00.spranm");
    ASSERT_TRUE(marks);
    Battle::PutSpriteEntry(*scene, 2, marks);
    GameWork::Param p;
    p.hp = p.max_hp = 100;
    p.status[1] = 1;                // bit 1
    p.status[8] = 1;                // bit 2
    p.bt_stat.panic = 1;            // bit 9
    p.status[29] = -1;              // bit 5 off
    auto object = Fighter(1, p, false);
    ASSERT_TRUE(object);
    Battle::BattleSlot& s = *Battle::GetSlot(1);
    // The slot keeps its base height in 4096ths, so this is a height of -50 in model units, the
    // -50 that appears in the ring's y below.
    s.baseHeight = -50 * 4096;
    // The bit number isn't the index of the status: entry 8 gives bit 2, and panic, which lies
    // outside the status array, gives bit 9. These bit numbers return below as the sequences the
    // marks play.
    EXPECT_EQ(Battle::StatusMarkBits(p), (1 << 1) | (1 << 2) | (1 << 9));

    Battle::ShowSlotStatusMarks(scene, 1);
    Battle::StatusMarkRing& ring = Battle::GetStatusMarkRing(1);
    ASSERT_EQ(ring.marks.size(), 3u);
    // Three marks share the circle, 360 / 3 = 120 degrees apart, in ascending order of their bits.
    const float angles[3] = {0, 120, 240};
    const int animations[3] = {1, 2, 9};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& mark = ring.marks[i];
        const double a = angles[i] * 3.14159265358979 / 180.0;
        // Angle 0 points along z, so x takes the sine and z the cosine. With radius 50 the marks
        // stand at (0, 50), (43.3, -25) and (-43.3, -25).
        EXPECT_NEAR(mark->position[0], std::sin(a) * 50.0, 1e-3) << i;
        EXPECT_NEAR(mark->position[2], std::cos(a) * 50.0, 1e-3) << i;
        // The marks hang on the ring's transform and keep their own positions, so one changed
        // matrix turns and moves them all.
        EXPECT_EQ(mark->parent, ring.transform);
        EXPECT_EQ(mark->sizeFactor, 3.0f);
        EXPECT_EQ(mark->drawMode, 1);
        EXPECT_EQ(mark->playMode, 0) << "flags 0x210 loop";
        EXPECT_EQ(int(mark->GetPlayer()->sequence), animations[i]);
        EXPECT_EQ(CountIn3DList(*scene->GetMain(), mark), 1);
    }
    // Up is negative y. The ring floats 50 above the model's top, measured from the base height: a
    // model 100 high would give -50 - 150 = -200.
    EXPECT_FLOAT_EQ(ring.transform->m[3][1], -50.0f - float(Battle::GetSlotModelHeight(1) + 50));
    EXPECT_FLOAT_EQ(ring.transform->m[3][0], s.modelMatrix->m[3][0]);

    Battle::TurnStatusMarks(scene);
    Battle::TurnStatusMarks(scene);
    // Each call turns the ring by 5 degrees, so two calls make 10.
    EXPECT_EQ(ring.angle, 10.0f);
    EXPECT_NEAR(ring.transform->m[0][0], std::cos(10.0 * 3.14159265358979 / 180.0), 1e-6);
    EXPECT_NEAR(ring.transform->m[2][0], std::sin(10.0 * 3.14159265358979 / 180.0), 1e-6);
    // Turning must rewrite the rotation part only. Replacing the whole matrix would drop the ring
    // to the origin.
    EXPECT_FLOAT_EQ(ring.transform->m[3][1], -50.0f - float(Battle::GetSlotModelHeight(1) + 50)) << "stays";

    // No mark left: the ring only clears, and its old marks leave Main.
    const auto old = ring.marks;
    // Clearing sets all statuses to 0 and the next line puts -1 back at entry 29, so neither zero
    // nor a negative value may raise a mark.
    p.status = {};
    p.status[29] = -1;
    p.bt_stat.panic = 0;
    Battle::ShowSlotStatusMarks(scene, 1);
    EXPECT_TRUE(ring.marks.empty());
    EXPECT_EQ(ring.angle, 0.0f);
    // The copied list keeps the marks alive after the ring has let go of them, so their absence
    // from Main can still be checked one by one.
    for (const auto& mark : old)
        EXPECT_EQ(CountIn3DList(*scene->GetMain(), mark), 0);
}

// ---- Showing, hiding and equipment ----

TEST_F(BattleModels, HidingAndShowingASideKeepsTheHideCountersBalanced) {
    GameWork::Param p[4];
    std::shared_ptr<S3DObject> models[4];
    for (int slot = 0; slot < 4; ++slot) {
        p[slot].hp = p[slot].max_hp = 100;
        models[slot] = Fighter(slot, p[slot], false);
        ASSERT_TRUE(models[slot]);
        // Playing an animation puts each model into Main and makes it visible, which gives the
        // hiding below something to change.
        Battle::PlayModelAnime(scene, models[slot], 0, 0);
    }
    Battle::ShowSlotModels(0, false);
    // Slots 0 and 2 form one side and slots 1 and 3 the other, so hiding slot 0's side reaches its
    // partner in slot 2 as well.
    for (int slot : {0, 2}) {
        EXPECT_FALSE(models[slot]->GetAttr() & S3DObject::kVisible) << slot;
        EXPECT_EQ(models[slot]->hideCounter, 1) << slot;
    }
    EXPECT_TRUE(models[1]->GetAttr() & S3DObject::kVisible);
    Battle::ShowSlotModels(0, true);
    // The second show has no hide to match. The counter must stop at 0, because a negative one
    // would upset the balance for the next hide.
    Battle::ShowSlotModels(0, true);
    for (int slot : {0, 2}) {
        EXPECT_TRUE(models[slot]->GetAttr() & S3DObject::kVisible) << slot;
        EXPECT_EQ(models[slot]->hideCounter, 0) << slot;
    }
    // The others of side 0: its partner and the whole other side; counters untouched.
    Battle::ShowPartnerModels(0, false);
    EXPECT_TRUE(models[0]->GetAttr() & S3DObject::kVisible);
    for (int slot : {1, 2, 3}) {
        EXPECT_FALSE(models[slot]->GetAttr() & S3DObject::kVisible) << slot;
        EXPECT_EQ(models[slot]->hideCounter, 0) << slot;
    }
    Battle::ShowPartnerModels(0, true);
    for (int slot : {1, 2, 3})
        EXPECT_TRUE(models[slot]->GetAttr() & S3DObject::kVisible) << slot;
}

TEST_F(BattleModels, ABrokenWeaponLeavesTheHandAndARestoredOneComesBack) {
    GameWork::PlayerParam& owner = GameWork::GetPlayerParam(0);
    owner.p.type = 0;
    owner.weapon = 1;
    Battle::BattleSlot& s = *Battle::GetSlot(0);
    // The slot's kind marks a player character and its fighter number selects the param that holds
    // the weapon. Fighter() sets neither of them, so the test does.
    s.kind = 1;
    s.fighter = 0;
    Battle::FighterModelRecord& record = Battle::Resources().fighters[0];
    // Stored before Fighter() is called, so that the model is built with the weapon already
    // available.
    record.heldModel = QX3D::ModelData::Load(1);
    auto object = Fighter(0, owner.p, true);
    ASSERT_TRUE(object);
    auto& player = dynamic_cast<QX3D::PlayerModel&>(*object->GetModel());
    ASSERT_EQ(player.heldWeapon, 1);

    // The item number carries its type: weapons count from 512 and shields from 1024, so 512 + 1
    // is weapon 1 and 1024 + 3 is shield 3.
    Battle::ShatterEquipment(scene, 0, 512 + 1, false);
    EXPECT_EQ(player.heldWeapon, -1) << "without the effect the weapon still goes";
    Battle::RestoreHeldWeapon(0);
    EXPECT_EQ(player.heldWeapon, 1);
    // The part number alone matters for this check, so the shield is set without a model.
    player.SetPart(3, nullptr);
    Battle::ShatterEquipment(scene, 0, 1024 + 3, false);
    EXPECT_EQ(player.part, -1);

    // Class 8, item 0 and monsters keep everything.
    Battle::ShatterEquipment(scene, 0, 512, false);
    EXPECT_EQ(player.heldWeapon, 1);
    owner.p.type = 8;
    Battle::ShatterEquipment(scene, 0, 512 + 1, false);
    EXPECT_EQ(player.heldWeapon, 1);
    // The class goes back to 0 first, so that the slot's kind is the only reason left for the
    // weapon to stay.
    owner.p.type = 0;
    s.kind = 0;
    Battle::ShatterEquipment(scene, 0, 512 + 1, false);
    EXPECT_EQ(player.heldWeapon, 1);
}

TEST_F(BattleModels, PrimitiveSwitchesReachTheSelectedPartOnly) {
    // The object is created over this same data and the switches are written into it, which is why
    // the results can be read here without going through the object.
    auto data = QX3D::ModelData::Load(0);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->objects.empty());
    auto object = S3DObject::Create(QX3D::Model::Create(data));
    // The filter selects part 0. The other parts must keep their defaults, drawMode -1 and enabled
    // 1.
    object->objectFilter = 0;
    Battle::SetModelPrimitivesMode(object, true);
    Battle::SetModelPrimitivesFlag(object, false);
    data->ForEachPrimitive([](QX3D::ModelData::Primitive& p, std::size_t part) {
        EXPECT_EQ(p.drawMode, part == 0 ? 1 : -1) << part;
        EXPECT_EQ(p.enabled, part == 0 ? 0 : 1) << part;
    });
    // With -1 no single part is selected. Part 0, switched off above, has to come back, and
    // HideSelectedPart must then leave it enabled.
    object->objectFilter = -1;
    Battle::SetModelPrimitivesFlag(object, true);
    Battle::HideSelectedPart(object);
    data->ForEachPrimitive([](QX3D::ModelData::Primitive& p, std::size_t) {
        EXPECT_EQ(p.drawMode, -1);
        EXPECT_EQ(p.enabled, 1);
    });
}

TEST_F(BattleModels, StageDrawBitsShowTheModelAndTheBackgroundApart) {
    auto map = Battle::BattleMap::Create(0);
    ASSERT_TRUE(map);
    QXFramework::Main& main = *scene->GetMain();
    // The test's map replaces the scene's stage for a while, so the old one is kept and set again
    // at the end.
    const auto previous = main.GetStage();
    main.SetStage(map);
    struct Case {
        int flags;
        bool on;
        int drawFlags;
    };
    // The two low bits change places on the way: request 1 sets draw bit 2 and request 2 sets draw
    // bit 1, while 3 sets both.
    for (const Case& c : {Case{1, true, 2}, Case{2, true, 1}, Case{3, true, 3}, Case{3, false, 0}, Case{0, true, 0}}) {
        // Starting with all bits set shows that the call also clears what wasn't asked for. Merely
        // adding bits would leave -1.
        map->drawFlags = -1;
        Battle::SetStageDrawBits(scene, c.flags, c.on);
        EXPECT_EQ(map->drawFlags, c.drawFlags) << c.flags << " " << c.on;
    }
    main.SetStage(previous);
}

// ---- A whole battle ----

// The model loaders of the slots read the models at once, as the loader threads leave them.
void LoadSlotModel(int slot, const Battle::SlotModelRequest& request) {
    Battle::FighterModelRecord& record = Battle::Resources().fighters[std::size_t(slot)];
    // The record is reset first, so held models and shields from an earlier fighter don't carry
    // over to this one.
    record = {};
    record.kind = request.playerModel ? 1 : 2;
    // Monster types can exceed the number of enemy models, so the type wraps: type kEnemyModels
    // loads model 0 again.
    record.model = request.playerModel ? QX3D::PlayerModel::LoadData(request.type)
                                       : QX3D::EnemyModel::LoadData(request.type % QX3D::kEnemyModels);
}

TEST_F(BattleModels, AWholeBattleStandsItsFightersInMainPlayingTheirStances) {
    // SetUp has already entered an idle board. It has to be left before a new record is put in use
    // and the battle's own scene is entered.
    LeaveBoard();
    TestSupport::BoardRecord board;
    board.Computer(1).Computer(3).Computer(5).Computer(2).Seed(11);
    UseRecord(board);
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    GameWork::EstInstance().m_help = GameWork::Est::Off;
    const int at[2] = {5, 5};
    // This enemy is the second combatant: the four board players take fighter numbers 0 to 3, so
    // enemies[0] is fighter 4.
    GameWork::EnemyParam::InitFromMonster(12, &GameWork::World().enemies[0].m_param, 0, at);

    // What the introduction saw in one slot. motion and expected start out different, so a model
    // that is neither a player nor an enemy fails the comparison instead of passing by default.
    struct Seen {
        std::shared_ptr<S3DObject> model;
        bool inMain = false;
        int animation = -1;
        std::uint32_t motion = 0, expected = 1;
    };
    std::vector<Seen> seen;
    // The scopes put these functions in the makers' place while they live. They are set before the
    // scene is entered, since the battle asks for its models and its introduction as it runs.
    Game::Maker<void(int, const Battle::SlotModelRequest&)>::Scope loader(Battle::Makers::slotModel, &LoadSlotModel);
    // The introduction comes after the models are loaded and placed, which makes it the moment to
    // look at them. The findings are stored and checked after the battle, when the slots are empty
    // again.
    Game::Maker<void(QXFramework::Behaviour&)>::Scope introduced(
        Battle::Makers::introduction, [&seen](QXFramework::Behaviour& b) {
            for (int slot = 0; slot < 2; ++slot) {
                Seen s;
                // The shared pointer keeps the model alive beyond the battle, so the last check
                // can ask whether it still belongs to a Main.
                s.model = Battle::SlotModelObject(slot);
                if (s.model) {
                    s.inMain = b.GetMain()->FindRegistered3D(s.model) != nullptr;
                    s.animation = s.model->GetUserValue();
                    auto& anime = dynamic_cast<QX3D::AnimeModel&>(*s.model->GetModel());
                    // The table entry is looked up now, while the battle is running, since its
                    // entries can be rewritten later. The expected motion is the start of the
                    // entry's group plus its index.
                    const Battle::AnimeEntry entry = Battle::GetAnimeEntry(s.animation);
                    s.motion = anime.animation;
                    if (auto* player = dynamic_cast<QX3D::PlayerModel*>(&anime))
                        s.expected = std::uint32_t(player->starts[std::size_t(entry.group)] + entry.index);
                    else if (auto* monster = dynamic_cast<QX3D::EnemyModel*>(&anime))
                        s.expected = std::uint32_t(monster->starts[std::size_t(entry.group)] + entry.index);
                }
                // A slot without a model is recorded as well, so a missing introduction and a
                // missing model give different failures below.
                seen.push_back(s);
            }
        });
    // The step below captures this array by reference, so it has to outlive the run of the scene.
    const std::int32_t fighters[2] = {0, 4};
    auto battle = TestSupport::BoardScene::Steps({[&fighters](TestSupport::BoardScene& s) {
        // As the turn of the first fighter leaves the input: its pad and its automatic input.
        Game::PointPadAt(fighters[0]);
        // Fighter 0 is a computer player, so the battle's choices come from automatic input and no
        // key needs to be pressed.
        Game::UpdateCpuInputFlag(fighters[0]);
        Battle::BtStartBattle(s, 2, fighters);
    }});
    ASSERT_NE(Enter(battle), nullptr);
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return battle->Finished(); }, 6000, "the battle"));

    ASSERT_EQ(seen.size(), 2u) << "the introduction ran";
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const Seen& s = seen[std::size_t(slot)];
        ASSERT_TRUE(s.model) << "the slot's model object was made from its loaded model";
        EXPECT_TRUE(s.inMain);
        const int base = Battle::GetStanceBase(slot);
        // The stance depends on the fighter's condition, so any of the slot's three entries is
        // accepted: 0 to 2 for slot 0 and 6 to 8 for slot 1.
        EXPECT_GE(s.animation, base);
        EXPECT_LE(s.animation, base + 2);
        EXPECT_EQ(s.motion, s.expected) << "the model plays the stance's motion";
    }
    EXPECT_TRUE(dynamic_cast<QX3D::PlayerModel*>(seen[0].model->GetModel().get()));
    EXPECT_TRUE(dynamic_cast<QX3D::EnemyModel*>(seen[1].model->GetModel().get()));
    EXPECT_FALSE(Battle::SlotModelObject(0)) << "the battle let go of its models";
    for (const Seen& s : seen)
        EXPECT_EQ(s.model->GetMain(), nullptr) << "and took them out of the scene";
}

} // namespace BattleModelsTestLocal
