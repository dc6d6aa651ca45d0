/*
 * Turns the requests of the direction scripts into running motions for a battle slot. The four
 * movement functions work out a target point and hand it to StartMotion, which stores the target
 * and gives the slot's model object its velocity. LaunchImageEntry claims an entry in
 * Direction.images, makes an object for it and sends it toward the opposing main slot, while
 * ShowWeaponTrails records its image objects in Direction.trails. Heights grow downward, so a
 * negative lift or y offset points up. Positions come from the model or shadow when there is one
 * and otherwise from the slot's home place.
 */
#include "battle/direction/ScriptMotions.h"

#include "battle/direction/SlotModelAccess.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/SizeClassTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotModelTable.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Param.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/S3DObject.h"

#include <cmath>

namespace Battle {

namespace ScriptMotionsLocal {

constexpr int kSeMove = 117;
constexpr int kSeMoveLight = 163;
constexpr int kSeLeap = 118;
// The class that moves with the light step.
constexpr unsigned kLightStepClass = 5;
// Launch offsets (x, y) of monsters by height size class.
constexpr std::array<std::array<float, 2>, 8> kMonsterLaunchOffsets = {
    {{100, -66}, {100, -100}, {100, -133}, {100, -200}, {100, -266}, {100, -333}, {100, -400}, {100, -466}}};

bool ValidSlot(int slot) { return slot >= 0 && slot < kBattleSlots; }

// A slot without a param counts as type 0, so the table lookups below still get a usable index.
unsigned SlotType(int slot) {
    const GameWork::Param* param = GetSlot(slot)->param;
    return param ? param->type : 0;
}

// Null means that the slot does not use a player model, and callers then turn to the monster row.
// A type beyond the table falls back to row 0.
const ClassRow* SlotClassRow(int slot) {
    if (GetSlot(slot)->playerModel != 1) return nullptr;
    const unsigned type = SlotType(slot);
    return &ClassTable[type < ClassTable.size() ? type : 0];
}

const EneRow& SlotMonsterRow(int slot) {
    const unsigned type = SlotType(slot);
    return ENE_DATA[type < ENE_DATA.size() ? type : 0];
}

// The class row has priority; the monster table is read only when there is none.
int HeightOffset(int slot) {
    if (const ClassRow* row = SlotClassRow(slot)) return row->heightOffset;
    return SlotMonsterRow(slot).heightOffset;
}

// Starts a motion of the slot toward its target at speed; without a model there is nothing to
// move and the slot does not wait for it.
void StartMotion(int slot, const std::array<float, 3>& target, int speed, float lift, bool leapSound) {
    BattleSlot& s = *GetSlot(slot);
    // The light step needs both a player model and class 5, since a monster's type may have the
    // same number.
    s.moveSound = s.playerModel == 1 && SlotType(slot) == kLightStepClass ? kSeMoveLight : kSeMove;
    s.target = target;
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    const std::array<float, 4>* p = ObjectPosition(model);
    if (p) {
        s.moving = 1;
        Vector4 velocity{};
        // The direction comes from the line between the current position and the target, but the
        // vertical part is then replaced by lift. The path's rise therefore depends on lift alone
        // and not on the height difference to the target.
        CalcVelocityToward(*p, {target[0], target[1], target[2], 1.0f}, velocity, speed);
        model->velocity = velocity;
        model->velocity[1] = lift;
    } else {
        s.moving = 0;
    }
    if (leapSound) QXFramework::PlaySE(kSeLeap);
}

// Without a shadow model the home place stands in, at height 0 and not at the slot's ground height
// as in ModelPoint.
std::array<float, 3> ShadowPoint(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    if (const auto* shadow = dynamic_cast<const QXFramework::S3DObject*>(s.shadow.get()))
        if (shadow->GetModel() && shadow->GetModel()->coordinate) {
            const auto& p = shadow->GetModel()->coordinate[0].position;
            return {p[0], p[1], p[2]};
        }
    const HomePlace home = GetSlotHomePlace(slot);
    return {float(home.x), 0.0f, float(home.z)};
}

std::array<float, 3> ModelPoint(int slot) {
    if (const std::array<float, 4>* p = SlotPosition(slot)) return {(*p)[0], (*p)[1], (*p)[2]};
    const HomePlace home = GetSlotHomePlace(slot);
    return {float(home.x), SlotGround(slot), float(home.z)};
}

// The translation of the slot's model matrix, or its model's position without one.
std::array<float, 3> MatrixPoint(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    if (s.modelMatrix) return {s.modelMatrix->m[3][0], s.modelMatrix->m[3][1], s.modelMatrix->m[3][2]};
    return ModelPoint(slot);
}

// Gives x and y of the launch point relative to the model. A monster height class outside 0-7 uses
// the first pair, so class 3 gives (100, -200) and class 9 gives (100, -66).
std::array<float, 2> LaunchOffset(int slot) {
    if (const ClassRow* row = SlotClassRow(slot)) return {row->forward, row->back};
    const int sizeClass = SlotMonsterRow(slot).heightClass;
    return kMonsterLaunchOffsets[std::size_t(sizeClass >= 0 && sizeClass < 8 ? sizeClass : 0)];
}

int FastFactor() { return SpeedScale(1); }

// A thrown object that cannot fly lands at once: the landing's sound and hit phase by kind.
void LandAtOnce(int kind, int damage, int landingSound) {
    // Kinds 0 and 4 set the hit phase without a sound, kind 1 plays the sound and leaves the phase
    // as it is, and kind 2 does both. Other kinds change nothing.
    switch (kind) {
    case 0:
    case 4: Direction.hitPhase = kind; break;
    case 1: PlayHitSound(damage, landingSound); break;
    case 2:
        PlayHitSound(damage, landingSound);
        Direction.hitPhase = 2;
        break;
    default: break;
    }
}

} // namespace ScriptMotionsLocal

void PlaceSlotModel(int slot, int speed, int lift) {
    if (!ScriptMotionsLocal::ValidSlot(slot)) return;
    const HomePlace home = GetSlotHomePlace(slot);
    // The leap sound depends on the unscaled lift: -100 plays it and starts with a vertical
    // velocity of -40, while -99 stays silent.
    ScriptMotionsLocal::StartMotion(slot, {float(home.x), SlotGround(slot), float(home.z)}, speed, float(lift) * 0.4f, lift < -99);
}

void MoveOutward(int slot, int speed, int lift) {
    if (!ScriptMotionsLocal::ValidSlot(slot)) return;
    const std::array<float, 3> at = ScriptMotionsLocal::ModelPoint(slot);
    // Scaling x keeps the slot on its own side of the centre: -300 becomes -1500. A model standing
    // at x 0 gets no sideways movement from this.
    ScriptMotionsLocal::StartMotion(slot, {5.0f * at[0], SlotGround(slot), at[2]}, speed, float(lift) * 0.4f, false);
}

void MoveBeside(int slot, int speed, int lift, int dx, int dy) {
    if (!ScriptMotionsLocal::ValidSlot(slot)) return;
    const std::array<float, 3> shadow = ScriptMotionsLocal::ShadowPoint(slot);
    // Odd slots subtract dx and even slots add it, so the same script value works mirrored for
    // both sides.
    const float x = (slot & 1) ? shadow[0] - float(dx) : shadow[0] + float(dx);
    ScriptMotionsLocal::StartMotion(slot, {x, SlotGround(slot) + float(dy), shadow[2]}, speed, float(lift) * 0.4f, lift < -99);
}

void RunToSlot(int slot, int targetSlot, int speed, int lift, const std::array<float, 3>& offset) {
    if (!ScriptMotionsLocal::ValidSlot(slot) || !ScriptMotionsLocal::ValidSlot(targetSlot)) return;
    const std::array<float, 3> at = ScriptMotionsLocal::ModelPoint(targetSlot);
    // Both sides must have the finisher command; the runner's own height offset is then left out
    // of the gap.
    const bool counterMet = State().sides[0].command == BT_C_FINISHER && State().sides[1].command == BT_C_FINISHER;
    const float gap = counterMet ? 150.0f : float(ScriptMotionsLocal::HeightOffset(slot) + 150);
    // The gap is taken toward x 0. With the target at 300 and a height offset of 50, the gap is
    // 200 and the runner stops at 100.
    float x = at[0] >= 0.0f ? at[0] - gap : at[0] + gap;
    // The sign is tested again because the gap may have carried x across the centre. From 100, an
    // offset of 30 gives 70; a target at 100 with a gap of 200 gives -100, and the offset then
    // makes it -70.
    x = x >= 0.0f ? x - offset[0] : x + offset[0];
    // Slots other than 0 run 1.4 times as fast, cut to a whole number: 7 becomes 9.
    if (slot != 0) speed = int(float(speed) * 1.4f);
    ScriptMotionsLocal::StartMotion(slot, {x, SlotGround(slot) + offset[1], at[2] + offset[2]}, speed, float(lift) * 0.5f, lift < -99);
}

int LaunchImageEntry(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int kind, int damage,
                     int launchSound, int landingSound) {
    // An invalid slot leaves before an entry is claimed, a random number drawn or a sound played.
    if (!ScriptMotionsLocal::ValidSlot(slot)) return kind;
    const int opponent = (slot & 1) ? 0 : 1;
    ImageEntry* entry = nullptr;
    // Takes the first unused entry. When there is none, entry stays null and the later steps must
    // test for it.
    for (ImageEntry& e : Direction.images)
        if (!e.used) {
            entry = &e;
            break;
        }
    if (entry) {
        entry->used = 1;
        entry->moving = 1;
        entry->damage = damage;
        entry->landingSound = landingSound;
        entry->kind = kind;
    }
    const int n = ScriptMotionsLocal::FastFactor();
    std::array<float, 3> start = ScriptMotionsLocal::ModelPoint(slot);
    const std::array<float, 2> offset = ScriptMotionsLocal::LaunchOffset(slot);
    // The x offset follows the sign of the thrower's x, so a positive one moves the start away
    // from the centre on either side.
    start[0] += start[0] >= 0.0f ? offset[0] : -offset[0];
    start[1] += offset[1];
    std::shared_ptr<QXFramework::S3DObject> object;
    if (entry && behaviour) {
        const int model = SlotModelTable[std::size_t(slot)].modelKind + 1;
        object = std::dynamic_pointer_cast<QXFramework::S3DObject>(behaviour->CreateModelObjectFree(
            model, -1, {start[0], start[1], start[2], 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}));
    }
    if (object) {
        entry->model = object;
        object->SetAttr(object->GetAttr() | QXFramework::S3DObject::kVisible);
        // The image object is tied to the thrown object's world matrix, so it can be made only
        // once that object exists.
        entry->imageObject = CreateImageObjectAt(behaviour, object->GetWorldMatrix(), {-10.0f, -5.0f, 0.0f},
                                                 {10.0f, 5.0f, 0.0f}, {255, 255, 255}, 2 * n);
    }
    // The landing point: two draws, height first, then depth, whether or not an object flies.
    const std::array<float, 3> target = ScriptMotionsLocal::MatrixPoint(opponent);
    const std::uint32_t r1 = CRandom::Rand() & 31u;
    const std::uint32_t r2 = CRandom::Rand() & 63u;
    // With a height size of 200 and a first draw of 10, the landing lies 110 above the target's
    // matrix point. The second draw spreads the depth from 31 below to 32 above the shadow's z.
    std::array<float, 3> landing{target[0], target[1] - (float(SlotHeightSize(opponent)) * 0.5f + float(r1)),
                                 ScriptMotionsLocal::ShadowPoint(opponent)[2] + 32.0f - float(r2)};
    int reported = kind;
    const bool acting = State().sides[std::size_t(slot & 1)].defending == 0;
    if (acting && State().sides[0].command == BT_C_FINISHER && State().sides[1].command == BT_C_FINISHER) {
        // A finisher met by a counter: the object flies past and strikes nothing.
        landing[0] = 1.5f * ScriptMotionsLocal::ShadowPoint(opponent)[0];
        reported = 0;
    } else if (damage == -1) {
        // A damage of -1 also sends the object past the opponent, but the reported kind stays
        // unchanged.
        landing[0] = 1.5f * ScriptMotionsLocal::ShadowPoint(opponent)[0];
    }
    if (entry) {
        // Replaces the kind stored when the entry was claimed, because the finisher case may have
        // turned it into 0.
        entry->kind = reported;
        entry->landing = landing;
    }
    QXFramework::PlaySE(launchSound);
    if (object) {
        // The same factor n that lengthens the image object's last argument divides the flight
        // speed: n = 2 gives 4 there and a speed of 70 here.
        LaunchObjectToward(object, {landing[0], landing[1], landing[2], 1.0f}, 140.0f / float(n));
    } else {
        // No entry is free (a ninth throw) or no object could be made: nothing flies, and the
        // landing's hit phase is handed on at once so the scripts go on.
        if (entry) *entry = ImageEntry();
        ScriptMotionsLocal::LandAtOnce(reported, damage, landingSound);
    }
    return reported;
}

void ShowWeaponTrails(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    if (!ScriptMotionsLocal::ValidSlot(slot)) return;
    std::array<std::int32_t, 2>& references = Direction.trails[std::size_t(slot)];
    // A reference of 0 or more marks a trail that exists. Returning here keeps it from being
    // overwritten and its reference lost.
    if (references[0] >= 0 || references[1] >= 0) return;
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    if (const ClassRow* row = ScriptMotionsLocal::SlotClassRow(slot)) {
        const int kind = GetSlotAttackKind(slot);
        // Attack kinds 0 and 7 get no trail. Player models use just the first reference.
        if (kind != 0 && kind != 7)
            references[0] = CreateImageObjectAtWeaponTip(behaviour, model, row->weaponPart, row->trailAxis, {64, 64, 255});
        return;
    }
    // A monster's trails: the trail column and, when it is set, the column after it.
    const EneRow& row = ScriptMotionsLocal::SlotMonsterRow(slot);
    const std::array<std::int32_t, 2> columns = {row.trail, row.trail != 0 ? row.breath : 0};
    // A column packs the model part in its low six bits and the axis above them: 133 is part 5
    // with axis 2. The loop stops at the first zero column.
    for (std::size_t i = 0; i < columns.size() && columns[i] != 0; ++i)
        references[i] = CreateImageObjectAtWeaponTip(behaviour, model, columns[i] & 63, columns[i] / 64, {255, 64, 64});
}

} // namespace Battle
