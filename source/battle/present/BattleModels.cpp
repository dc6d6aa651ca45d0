/*
 * Builds the battle's models and sprites, puts them into Main's 3D list, and animates, moves,
 * shakes and marks them. CreateModelObject turns a type number into a fighter from the battle
 * resources or a model from the behaviour's list, but such an object joins Main only in
 * PlayModelAnime; sprites join as they are created. Animation numbers pass through a shared table
 * of groups and indices, filled by SetAnimeEntry. Slot functions find their object through
 * SlotModelObject, and code here that moves a model directly also marks its matrix dirty.
 */
#include "battle/present/BattleModels.h"

#include "battle/direction/DirectionOps.h"
#include "battle/load/BattleResources.h"
#include "battle/present/StatusMarkRing.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Battle {

namespace BattleModelsLocal {

std::array<AnimeEntry, kAnimeTableSize> AnimeTable{};

// Monster models show fewer faces than the battle asks for.
constexpr std::array<int, 6> kMonsterFacePattern{0, 0, 2, 2, 1, 0};

// Models and ordinary sprites enter Main's list at kMainPriority, and SetObjectLayer counts up
// from kLayerPriority. Objects marked as front get priority 0 instead.
constexpr std::int32_t kMainPriority = 0x40000;
constexpr std::int32_t kLayerPriority = 0x70000;
constexpr std::uint32_t kAttrFront = 0x4;

// The fighter slot of model types 0, 2, 4 and 6.
int FighterSlotOfType(int type) {
    // The order is not the slot order: type 2 is slot 2 and type 4 is slot 1. The odd numbers
    // between are left free for the held models that MakeFighterModel lists at type + 1. A result
    // of -1 sends the caller to the behaviour's own list.
    switch (type) {
    case 0:
        return 0;
    case 2:
        return 2;
    case 4:
        return 1;
    case 6:
        return 3;
    default:
        return -1;
    }
}

// The colour variant a player-character model is made with.
int PlayerModelVariant(int slot) {
    // The player record wins; a slot without one falls back to its battle parameters, and to
    // variant 0 when it has neither.
    if (const GameWork::PlayerParam* player = GetSlotPlayerParam(slot)) return player->paletteIndex;
    const BattleSlot& s = *GetSlot(slot);
    return s.param ? s.param->bt_stat.paletteIndex : 0;
}

// Besides returning the fighter's model, this may store a held model in the behaviour's list at
// type + 1, where CreateModelObject can later find it. Slot 1 has type 4, so its held model goes
// to entry 5. Kind 1 carries its first held model itself and lists only the second; kinds 2 and 3
// list their first. A record without a model, or of another kind, gives null.
std::shared_ptr<QX3D::Model> MakeFighterModel(QXFramework::Behaviour* behaviour, int type, int slot) {
    const FighterModelRecord& record = Resources().fighters[std::size_t(slot)];
    if (!record.model) return nullptr;
    switch (record.kind) {
    case 1: {
        auto model = QX3D::PlayerModel::Create(record.model, PlayerModelVariant(slot));
        if (!model) return nullptr;
        if (record.showHeldModel && record.heldModel) {
            model->SetHeldModel(record.heldModel);
            if (record.secondHeldModel && behaviour)
                PutModelEntry(*behaviour, std::size_t(type + 1), record.secondHeldModel);
        }
        if (record.shieldIndex != -1 && record.shieldModel)
            model->SetPart(record.shieldIndex, QX3D::Model::Create(record.shieldModel));
        return model;
    }
    case 2:
        if (record.heldModel && behaviour) PutModelEntry(*behaviour, std::size_t(type + 1), record.heldModel);
        return QX3D::EnemyModel::Create(record.model);
    case 3:
        if (record.heldModel && behaviour) PutModelEntry(*behaviour, std::size_t(type + 1), record.heldModel);
        return QX3D::BossModel::Create(record.model);
    default:
        return nullptr;
    }
}

std::shared_ptr<QX3D::Model> MakeListedModel(const QXFramework::Behaviour* behaviour, int type) {
    // The type is checked for a negative value before the cast, which would otherwise turn it into
    // a huge index.
    if (!behaviour || type < 0 || std::size_t(type) >= behaviour->GetModels().size()) return nullptr;
    const auto& data = behaviour->GetModels()[std::size_t(type)];
    if (auto anime = std::dynamic_pointer_cast<QX3D::AnimeModelData>(data)) return QX3D::AnimeModel::Create(anime);
    // A still model in the list (a mark or a coin) is placed as it is.
    return QX3D::Model::Create(data);
}

QXFramework::Main* MainOf(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

} // namespace BattleModelsLocal

// The list grows just far enough for the index: with 5 entries, index 9 adds 5 empty ones before
// the last is filled. Entries in between stay null, so readers must expect gaps.
void PutModelEntry(QXFramework::Behaviour& behaviour, std::size_t index, std::shared_ptr<QX3D::ModelData> data) {
    const std::size_t size = behaviour.GetModels().size();
    if (index >= size) behaviour.AddModels(QXFramework::Behaviour::ModelList(index + 1 - size));
    behaviour.SetModelData(index, std::move(data));
}

void PutSpriteEntry(QXFramework::Behaviour& behaviour, std::size_t index, std::shared_ptr<QX2D::SpriteAnime> anime) {
    const std::size_t size = behaviour.SpriteAnimeCount();
    if (index >= size) behaviour.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(index + 1 - size));
    behaviour.SetSpriteAnime(index, std::move(anime));
}

namespace BattleModelsLocal {

float Length3(const Vector4& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

} // namespace BattleModelsLocal

// A number outside the table yields a default entry, and SetAnimeEntry ignores such a number, so
// neither touches memory beyond the array.
AnimeEntry GetAnimeEntry(int n) { return n >= 0 && n < kAnimeTableSize ? BattleModelsLocal::AnimeTable[std::size_t(n)] : AnimeEntry(); }

void SetAnimeEntry(int n, int group, int index) {
    if (n >= 0 && n < kAnimeTableSize) BattleModelsLocal::AnimeTable[std::size_t(n)] = {group, index};
}

int GetAnimeSetBase(int set) {
    // An unknown set falls back to 0, which is also the base of set 4, so the result does not tell
    // the two apart.
    static constexpr std::array<int, 5> kBases{12, 20, 28, 155, 0};
    return set >= 0 && set < int(kBases.size()) ? kBases[std::size_t(set)] : 0;
}

int GetStanceBase(int slot) {
    // The bases follow the slot number, not the model type: slot 1 starts at 6 and slot 2 at 3.
    // The mask keeps the index within the four entries.
    static constexpr std::array<int, kBattleSlots> kBases{0, 6, 3, 9};
    return kBases[std::size_t(slot & 3)];
}

int MonsterFacePattern(int pattern) {
    // Patterns 2 and 3 share monster face 2, pattern 4 becomes 1, and any pattern outside the
    // table shows face 0.
    return pattern >= 0 && pattern < int(BattleModelsLocal::kMonsterFacePattern.size()) ? BattleModelsLocal::kMonsterFacePattern[std::size_t(pattern)] : 0;
}

std::shared_ptr<QXFramework::S3DObject> SlotModelObject(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    // The cast gives null for an empty slot and also for a model that is no S3DObject, so callers
    // need just one null test.
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(GetSlot(slot)->model);
}

bool EndingSceneFlag = false;

std::shared_ptr<QXFramework::S3DObject> CreateModelObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                          int type, const Vector4& position, const Vector4& rotation,
                                                          std::shared_ptr<Kernel::CMatrix> parent) {
    // While EndingSceneFlag is set, even types 0, 2, 4 and 6 come from the behaviour's list and
    // the battle's fighter records are not read.
    const int slot = EndingSceneFlag ? -1 : BattleModelsLocal::FighterSlotOfType(type);
    std::shared_ptr<QX3D::Model> model =
        slot >= 0 ? BattleModelsLocal::MakeFighterModel(behaviour.get(), type, slot) : BattleModelsLocal::MakeListedModel(behaviour.get(), type);
    if (!model) return nullptr;
    model->coordinate[0].position = position;
    model->coordinate[0].rotation = rotation;
    // The coordinates were written directly, so the matrix must be marked for rebuilding.
    model->matrixDirty = 1;
    auto object = QXFramework::S3DObject::Create(std::move(model));
    object->AssignSharedOrDefault(std::move(parent));
    return object;
}

std::shared_ptr<QXFramework::SPR3DObject> CreateSpriteObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                             int entry, int animation, const Vector4& position,
                                                             int flags, std::shared_ptr<Kernel::CMatrix> parent,
                                                             float value, bool front) {
    if (!behaviour || entry < 0 || std::size_t(entry) >= behaviour->SpriteAnimeCount()) return nullptr;
    const auto& anime = behaviour->GetSpriteAnimes()[std::size_t(entry)];
    if (!anime) return nullptr;
    auto sprite = QXFramework::SPR3DObject::Create(anime);
    // Without a Main the sprite is still created and returned, but it is in no list.
    if (QXFramework::Main* main = BattleModelsLocal::MainOf(behaviour)) main->AddObject3D(sprite, -1, front ? 0 : BattleModelsLocal::kMainPriority);
    sprite->position = position;
    sprite->AssignSharedOrDefault(std::move(parent));
    sprite->sizeFactor = value;
    // Bit 0x10 takes precedence over 0x400. The status marks pass 0x210, which gives play mode 0
    // and, with 0x100 clear, true as the last argument.
    const int playMode = (flags & 0x10) ? 0 : (flags & 0x400) ? 1 : 2;
    sprite->Start(std::uint32_t(animation), playMode, (flags & 0x100) == 0);
    return sprite;
}

void RemoveSceneObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                       const std::shared_ptr<QXFramework::Object>& object) {
    if (QXFramework::Main* main = BattleModelsLocal::MainOf(behaviour); main && object) main->RemoveObject3D(object);
}

void SetObjectLayer(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    const std::shared_ptr<QXFramework::Object>& object, int n) {
    if (QXFramework::Main* main = BattleModelsLocal::MainOf(behaviour); main && object)
        main->SetObjectPriority3D(object, BattleModelsLocal::kLayerPriority + n);
}

void PlayModelAnime(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    const std::shared_ptr<QXFramework::S3DObject>& object, int number, int mode) {
    if (!object) return;
    QXFramework::Main* main = BattleModelsLocal::MainOf(behaviour);
    // An object is added only on its first play, so playing another animation does not list it
    // twice. This has to come before the priority change below, which concerns an object already
    // in the list.
    if (main && !main->FindRegistered3D(object)) main->AddObject3D(object, -1, BattleModelsLocal::kMainPriority);
    object->SetAttr(object->GetAttr() | QXFramework::S3DObject::kVisible);
    object->SetAnimeMode(std::uint32_t(mode));
    object->SetUserValue(number);
    if (main && (object->GetAttr() & BattleModelsLocal::kAttrFront)) main->SetObjectPriority3D(object, 0);

    const AnimeEntry entry = GetAnimeEntry(number);
    auto* anime = dynamic_cast<QX3D::AnimeModel*>(object->GetModel().get());
    // A still model is shown and listed by now; it just has no animation to select.
    if (!anime) return;
    if (auto* player = dynamic_cast<QX3D::PlayerModel*>(anime)) {
        // starts holds the first animation of each group: if group 1 starts at 10, index 3 selects
        // animation 13. A group outside the list, a negative one included, falls back to group 0.
        const std::size_t group = std::size_t(entry.group) < player->starts.size() ? std::size_t(entry.group) : 0;
        anime->animation = std::uint32_t(player->starts[group] + entry.index);
    } else if (auto* monster = dynamic_cast<QX3D::EnemyModel*>(anime)) {
        const std::size_t group = std::size_t(entry.group) < monster->starts.size() ? std::size_t(entry.group) : 0;
        anime->animation = std::uint32_t(monster->starts[group] + entry.index);
    } else {
        // Other animated models have no group table, so the entry's group is itself the animation
        // number and its index is ignored.
        anime->animation = std::uint32_t(entry.group);
    }
    // Mode 0 alone loops. The rewind comes last, so that it acts on the animation just chosen.
    anime->loop = mode == 0 ? 1 : 0;
    anime->stopped = 0;
    anime->Rewind();
}

void PlayHitReaction(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int value,
                     bool withImpact) {
    if (slot < 0 || slot >= kBattleSlots) return;
    constexpr int kHitReaction = 36;
    BattleSlot& s = *GetSlot(slot);
    // The step is cleared before the animation is played and raised after it, so the slot leaves
    // here at step 1.
    s.baseAnimation = kHitReaction;
    s.animationStep = 0;
    PlayModelAnime(behaviour, SlotModelObject(slot), kHitReaction, 6);
    SetSlotModelPattern(slot, 2);
    ++s.animationStep;
    // The slot's earlier objects go before the impact effect starts, so this removal cannot take
    // away what the effect creates.
    RemoveSlotObjects(behaviour, slot);
    if (withImpact) HitImpactEffect(behaviour, slot, value);
}

void SetModelPattern(const std::shared_ptr<QX3D::Model>& model, int pattern) {
    if (auto* player = dynamic_cast<QX3D::PlayerModel*>(model.get()))
        player->face = pattern;
    else if (auto* monster = dynamic_cast<QX3D::EnemyModel*>(model.get()))
        monster->face = MonsterFacePattern(pattern);
}

void SetSlotModelPattern(int slot, int pattern) {
    if (auto object = SlotModelObject(slot)) SetModelPattern(object->GetModel(), pattern);
}

float GetSlotHeightOffset(int slot) {
    constexpr float kBase = 150.0f;
    if (slot < 0 || slot >= kBattleSlots) return kBase;
    const BattleSlot& s = *GetSlot(slot);
    // Without parameters, or with a type beyond its table, record 0 is used. A heightOffset of 20
    // gives 170.
    const unsigned type = s.param ? s.param->type : 0;
    if (s.playerModel == 1) return kBase + float(ClassTable[type < ClassTable.size() ? type : 0].heightOffset);
    return kBase + float(ENE_DATA[type < ENE_DATA.size() ? type : 0].heightOffset);
}

int CalcVelocityToward(const Vector4& start, const Vector4& target, Vector4& velocity, int speed) {
    if (speed == 0) {
        velocity = {0.0f, 0.0f, 0.0f, 1.0f};
        return 0;
    }
    // The speed is scaled to the battle speed before use, and the scaled value is returned. From
    // (0, 0, 0) to (30, 0, 40) with a scaled speed of 10 the length is 50 and the velocity (6, 0,
    // 8). If start and target coincide the velocity is zero, though the speed is still returned.
    const int s = SpeedDivideInt(speed);
    Vector4 d{target[0] - start[0], target[1] - start[1], target[2] - start[2], 1.0f};
    const float length = BattleModelsLocal::Length3(d);
    if (length != 0.0f)
        for (std::size_t i = 0; i < 3; ++i)
            d[i] /= length;
    velocity = {d[0] * float(s), d[1] * float(s), d[2] * float(s), 1.0f};
    return s;
}

void LaunchObjectToward(const std::shared_ptr<QXFramework::S3DObject>& object, const Vector4& target, float speed) {
    if (!object) return;
    QX3D::Model& model = *object->GetModel();
    QX3D::Coordinate& root = model.coordinate[0];
    const Vector4 v{target[0] - root.position[0], target[1] - root.position[1], target[2] - root.position[2], 1.0f};
    const float length = BattleModelsLocal::Length3(v);
    // An object already at its target stays where it is instead of flying off with a NaN velocity.
    if (length == 0.0f)
        object->velocity = {0.0f, 0.0f, 0.0f, 1.0f};
    else
        object->velocity = {v[0] / length * speed, v[1] / length * speed, v[2] / length * speed, 1.0f};
    // The pitch uses only height against sideways distance; z affects the velocity but not the
    // turn. An offset of x = -100, y = -100 gives a pitch of -45 and, below, a yaw of 90. With x
    // at 0 the division is avoided and the pitch set to 90.
    const float pitch =
        v[0] == 0.0f ? 90.0f : float(std::atan(v[1] / std::fabs(v[0])) * 180.0 / std::numbers::pi);
    root.rotation[0] = pitch;
    root.rotation[1] = v[0] >= 0.0f ? -90.0f : 90.0f;
    model.matrixDirty = 1;
}

int ClampMoveToLimit(Vector4& position, Vector4& velocity, const Vector4& limit, bool downOnly) {
    // The mask reports the axes that have arrived: 1 for x, 2 for y, 4 for z, so 7 means all of
    // them.
    int mask = 0;
    const auto clampAxis = [&](std::size_t axis, int bit) {
        // An axis that is not moving counts as arrived, wherever it stands. A moving one is
        // stopped on its limit: position 105 with velocity 10 and limit 100 becomes 100 with
        // velocity 0.
        if (velocity[axis] == 0.0f) mask |= bit;
        if ((velocity[axis] > 0.0f && position[axis] >= limit[axis]) ||
            (velocity[axis] < 0.0f && limit[axis] >= position[axis])) {
            position[axis] = limit[axis];
            velocity[axis] = 0.0f;
            mask |= bit;
        }
    };
    clampAxis(0, 1);
    clampAxis(2, 4);
    if (!downOnly) {
        clampAxis(1, 2);
    } else if (velocity[1] >= 0.0f && position[1] >= limit[1]) {
        position[1] = limit[1];
        velocity[1] = 0.0f;
        mask |= 2;
    }
    return mask;
}

int StatusMarkBits(const GameWork::Param& p) {
    const auto& st = p.status;
    const auto& bt = p.bt_stat;
    // The order matters: each position is a bit of the mask and also the animation number that
    // ShowSlotStatusMarks plays. Entry 29 is on at 0 and above, so its off value is negative. With
    // only st[1] and st[4] set, bits 1 and 10 give 1026.
    const std::array<bool, kStatusMarkCount> on{st[5] != 0,     st[1] != 0,    st[8] != 0,       st[6] != 0,
                                                st[30] != 0,    st[29] >= 0,   st[9] != 0,       bt.confusion != 0,
                                                bt.charm != 0,  bt.panic != 0, st[4] != 0};
    int mask = 0;
    for (std::size_t i = 0; i < on.size(); ++i)
        if (on[i]) mask |= 1 << i;
    return mask;
}

void ShowSlotStatusMarks(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    StatusMarkRing& ring = GetStatusMarkRing(slot);
    // Old marks are removed before the slot is checked, so a call for an absent fighter still
    // clears its ring.
    for (const auto& mark : ring.marks)
        RemoveSceneObject(behaviour, mark);
    ring.marks.clear();
    ring.angle = 0.0f;
    const BattleSlot& s = *GetSlot(slot);
    if (!s.present || !s.param) return;
    const int mask = StatusMarkBits(*s.param);
    int count = 0;
    for (int i = 0; i < kStatusMarkCount; ++i)
        count += (mask >> i) & 1;

    *ring.transform = s.modelMatrix ? *s.modelMatrix : Kernel::CMatrix::Identity();
    // The copied matrix supplies the place, but its height is replaced by 50 above the model's
    // top: baseHeight 0 and a height of 400 give y = -450.
    ring.transform->m[3][1] = float(s.baseHeight) / 4096.0f - float(GetSlotModelHeight(slot) + 50);
    if (count == 0) return;

    constexpr int kMarkSprites = 2;
    constexpr float kRadius = 50.0f;
    float t = 0.0f;
    for (int i = 0; i < kStatusMarkCount; ++i) {
        if (!((mask >> i) & 1)) continue;
        const double a = double(t) * std::numbers::pi / 180.0;
        // Each mark shares the ring's transform, so turning that one matrix carries them all
        // round.
        auto mark = CreateSpriteObject(behaviour, kMarkSprites, i,
                                       {float(std::sin(a)) * kRadius, 0.0f, float(std::cos(a)) * kRadius, 1.0f},
                                       0x210, ring.transform, 3.0f, false);
        if (mark) {
            mark->drawMode = 1;
            ring.marks.push_back(mark);
        }
        // The marks are spread evenly: three of them stand at 0, 120 and 240 degrees. The angle
        // advances even when a sprite could not be made, which leaves a gap and does not move the
        // others.
        t += 360.0f / float(count);
    }
}

void TurnStatusMarks(std::shared_ptr<QXFramework::Behaviour>) {
    for (int slot = 0; slot < kBattleSlots; ++slot) {
        if (!GetSlot(slot)->present) continue;
        StatusMarkRing& ring = GetStatusMarkRing(slot);
        // At 5 degrees a pass a full turn takes 72 passes.
        ring.angle += 5.0f;
        const double a = std::fmod(double(ring.angle), 360.0) * std::numbers::pi / 180.0;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        Kernel::CMatrix& m = *ring.transform;
        const float row0[4] = {c, 0.0f, -s, 0.0f};
        const float row2[4] = {s, 0.0f, c, 0.0f};
        // Only the three rotation rows are rewritten. The translation in row 3 stays as
        // ShowSlotStatusMarks set it, so the ring turns in place.
        for (int k = 0; k < 4; ++k) {
            m.m[0][k] = row0[k];
            m.m[1][k] = k == 1 ? 1.0f : 0.0f;
            m.m[2][k] = row2[k];
        }
        m.m[3][3] = 1.0f;
    }
}

void ShakeSlotModels() {
    for (int slot = 0; slot < kBattleSlots; ++slot) {
        const BattleSlot& s = *GetSlot(slot);
        if (!s.shaking) continue;
        auto object = SlotModelObject(slot);
        if (!object) continue;
        const HomePlace home = GetSlotHomePlace(slot);
        // Visual jitter only: the C generator, never CRandom, so peers may differ.
        const int r1 = std::rand(), r2 = std::rand();
        QX3D::Model& model = *object->GetModel();
        // The masked value runs from 0 to 127, so the offset lies between -2 and just under +2. It
        // is added to the home place and not to the current position, so the jitter cannot build
        // up into a drift.
        model.coordinate[0].position[0] = float(home.x) + float(63 - (r1 & 127)) / 32.0f;
        model.coordinate[0].position[2] = float(home.z) + float(63 - (r2 & 127)) / 32.0f;
        model.matrixDirty = 1;
    }
}

void SetStageDrawBits(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int flags, bool on) {
    QXFramework::Main* main = BattleModelsLocal::MainOf(behaviour);
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) return;
    // The two bits change places: flag 1 sets draw bit 2, and flag 2 sets draw bit 1. The field is
    // replaced as a whole, so switching off clears both bits whatever flags holds.
    stage->drawFlags = ((on && (flags & 1)) ? 2 : 0) + ((on && (flags & 2)) ? 1 : 0);
}

} // namespace Battle
