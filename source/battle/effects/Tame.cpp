/*
 * Plays nine-odd small battle ability scenes on one shared instance: a tinted power-up, two
 * healing scenes, an HP drain, thrown spikes, a camera trick, a fade-out and a song. Loading reads
 * model files ahead, an Init method sets the stage, the matching Update method is stepped with the
 * scene's state in the control block, and the Script method tidies up, starts a follow-up
 * coroutine where there is one and releases the instance. Update marks the end by setting the
 * state to -1. The instance holds what must last between steps: effect slots, thrown objects,
 * notes and a few general counters whose meaning changes with the scene.
 */
#include "battle/effects/Tame.h"

#include "battle/effects/CoSCMaki.h"
#include "battle/effects/CoSCPakuri.h"
#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/CaltropRules.h"
#include "battle/rules/ability/HealRules.h"
#include "battle/rules/ability/SingRules.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/BST.h"
#include "battle/state/DamageNumber.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

#include <algorithm>
#include <optional>

namespace Battle {

namespace TameLocal {

// The stat-up tint, the Caltrops flash and the Sing tint share this layer, so a new request from
// one of these scenes addresses the same layer as its earlier one. Sing relies on that to take its
// tint back to zero.
constexpr int kTintLayer = 0x70000;
constexpr int kSceneFrames = 60;
constexpr int kCameraFrames = 120;
constexpr int kGatherSound = 139;
constexpr int kFlashSound = 1;
constexpr std::int32_t kCaltropModel = 288;
constexpr std::int32_t kSingModel = 71;

// Empties the instance's lists and reads the model file (if any) for the game thread to build.
void ReadResources(Tame& tame, std::int32_t number, bool animated) {
    tame.models.clear();
    tame.sprites.clear();
    tame.readModels.clear();
    if (number < 0) return;
    const std::string path = animated ? AnimeModelFile(number) : ModelFile(number);
    tame.readModels.push_back({number, animated, FileImage::Read(path)});
}

} // namespace TameLocal

Tame::Tame() {
    // One row per ability index: the animation of the gathering particles, then red, green and
    // blue. The row with animation 8 carries the same values as the healing constants further
    // down.
    colours = {{{7, 248, 208, 0},
                {7, 248, 208, 0},
                {8, 176, 216, 248},
                {9, 248, 192, 248},
                {7, 248, 192, 248},
                {7, 248, 192, 248},
                {10, 200, 208, 192},
                {7, 248, 248, 144},
                {7, 248, 248, 144},
                {7, 248, 248, 144},
                {11, 208, 200, 192},
                {12, 248, 248, 144}}};
    // Direction and elevation of the Copycat shots, in the order they are shown. An entry must
    // pass CheckedPreset, so a new elevation has to be added to the list there as well.
    cameraPresets = {{{0, 360}, {9, 360}, {3, 360}, {0, 270}, {0, 90}, {6, 360}}};
    for (Note& note : notes)
        note.target = {0, 0, 0, 1};
}

const Tame::RowColour& Tame::ColourOf(int ability) const {
    // An index below zero or past the table falls back to row 0 instead of reading outside the
    // array.
    return colours[ability >= 0 && ability < kColourRows ? std::size_t(ability) : 0];
}

void Tame::LoadResource(int) {
    TameLocal::ReadResources(GetInstance(), -1, false);
}
void Tame::LoadResourceCaltrops(int) {
    TameLocal::ReadResources(GetInstance(), TameLocal::kCaltropModel, false);
}
void Tame::LoadResourceSing(int) {
    TameLocal::ReadResources(GetInstance(), TameLocal::kSingModel, true);
}

// Must run before a scene creates objects from its model, and after the matching LoadResource. The
// read files are used up: a second call without another load would clear the models, find nothing
// to build and register an empty list.
void Tame::InstallResources(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    Tame& tame = GetInstance();
    tame.models.clear();
    for (ReadModel& read : tame.readModels) {
        std::shared_ptr<QX3D::ModelData> data;
        if (read.animated)
            data = BuildAnimeModelData(read.number, read.file);
        else
            data = BuildModelData(read.number, read.file);
        // A model that could not be built is left out, so the registered list holds no null
        // entries but may be shorter than the list of files read.
        if (data) tame.models.push_back(std::move(data));
    }
    tame.readModels.clear();
    RegisterEffectModels(behaviour, tame.models, tame.sprites);
}

// Starts everything at once and leaves the waiting to the camera. The move to the fighter has to
// be started here, because UpdateStatUp takes a still camera as the sign that the scene is over.
// The opponent stays hidden until ScriptStatUp.
void Tame::InitStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const RowColour& colour = tame.ColourOf(control->index);
    const int side = control->side;
    const int frames = PerFrame(TameLocal::kSceneFrames);
    // The components are 0 or below: every channel but the row's strong ones darkens.
    ScreenFlash(behaviour, {colour.r - 255, colour.g - 255, colour.b - 255}, TameLocal::kTintLayer, frames);
    StartSlotOutline(side, colour.r, colour.g, colour.b, frames);
    const int height = GetSlotModelHeight(side);
    const float* at = SlotModelPosition(side);
    // Heights are subtracted because y grows downwards. For a model 400 high the point lies 200
    // above the slot's position, and the gathering is started with a size of 600.
    const EffectPoint chest{at[0], at[1] - float(height / 2), at[2], 1.0f};
    StartMgcAbsorb(behaviour, chest, int(float(height) * 1.5f), 0, tame.absorb, colour.animation);
    MoveCameraToSlot(side, 1, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
    QXFramework::PlaySE(TameLocal::kGatherSound);
    ShowSlotModels(control->otherSide, false);
}

void Tame::UpdateStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // The scene ends once the camera has finished its turn to the fighter.
    if (control->state != 0 || GetBattleCamera().mode != kCameraStill) return;
    Tame& tame = GetInstance();
    const RowColour& colour = tame.ColourOf(control->index);
    // Set before the closing effects, so that a further call returns at the top and the hit code,
    // fade and sound happen once.
    control->state = -1;
    WriteHitCode(4);
    ScreenFade(behaviour, colour.r, colour.g, colour.b, PerFrame(TameLocal::kSceneFrames));
    StartSlotOutlineFromModel(control->side, PerFrame(TameLocal::kSceneFrames));
    ClearEffectSlots(behaviour, tame.absorb);
    QXFramework::StopSE(TameLocal::kGatherSound, 5);
    QXFramework::PlaySE(TameLocal::kFlashSound);
}

void Tame::ScriptStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    ShowSlotModels(control->otherSide, true);
    SC_Tame(behaviour, control);
    Release();
}

void Tame::SC_Tame(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    // The coroutine is handed the control block, not this instance, so it does not depend on the
    // state that ScriptStatUp releases right after starting it.
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCTame>(control));
}

// ---- Healing, Caltrops, Copycat, Vanish and Sing ----

namespace TameLocal {

constexpr int kHealR = 176, kHealG = 216, kHealB = 248;
constexpr int kHealAnimation = 8;
constexpr int kCaltropType = 14;
constexpr int kNoteType = 14;
constexpr int kNoteAppears = 47;
constexpr int kNoteFlies = 48;
constexpr int kNoteSpeed = 20;
constexpr int kFadeWorkFlags = 11;

// The point h / 2 above the slot's model position (its chest) or h above it (its head).
EffectPoint Above(int slot, int height) {
    const float* at = SlotModelPosition(slot);
    return {at[0], at[1] - float(height), at[2], 1.0f};
}
EffectPoint Chest(int slot) {
    return Above(slot, GetSlotModelHeight(slot) / 2);
}
EffectPoint Head(int slot) {
    return Above(slot, GetSlotModelHeight(slot));
}

// Sixteen sparkles at the slot's head.
void Burst(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    EmitParticleBurst(behaviour, Head(slot));
}

// Whether the sparkles of the bursts have gone: no effect slot of the particle type is used.
bool SparklesGone() {
    for (const BtMagic::EffectSlot& slot : BtMagic::Instance().Slots())
        if (slot.used && slot.type == kEffectParticle) return false;
    return true;
}

int FighterOf(int slot) {
    return GetSlot(slot)->fighter;
}

GameWork::Param* ParamOf(int slot) {
    return GetSlot(slot)->param;
}

// The outline, the gathering particles and the camera turn of Perfect Health and Healing Light.
void GatherHealing(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Tame& tame, int side) {
    StartSlotOutline(side, kHealR, kHealG, kHealB, PerFrame(kSceneFrames));
    const int height = GetSlotModelHeight(side);
    StartMgcAbsorb(behaviour, Chest(side), int(float(height) * 1.5f), 0, tame.absorb, kHealAnimation);
}

// The green flash and the sparkles over the slot.
void GreenFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    ScreenFade(behaviour, 128, 255, 128, PerFrame(kSceneFrames));
    Burst(behaviour, slot);
}

// The slot gains 9999 HP (up to its maximum) and 9999 is shown over it.
void HealSlot(int slot) {
    Game::AddHp(FighterOf(slot), kFullHealAmount);
    // The number shown is the full amount, even when the fighter's maximum cuts the real gain
    // short.
    ShowDamageNumber(slot, kFullHealAmount, 2);
}

// Takes every caltrop down and frees its record.
void RemoveCaltrops(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Tame& tame) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    for (Tame::Caltrop& caltrop : tame.caltrops) {
        // The camera may still follow the last caltrop thrown; it must not read a freed model.
        if (caltrop.object && caltrop.object->GetModel())
            StopCameraFollowing({caltrop.object->GetModel()->coordinate[0].position.data()});
        // The camera has to be detached before this line, as the position it follows belongs to
        // the object's model.
        if (caltrop.object && main) main->RemoveObject3D(caltrop.object);
        caltrop.object.reset();
        caltrop.active = false;
    }
}

// Takes every note down and frees its record.
void RemoveNotes(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Tame& tame) {
    for (Tame::Note& note : tame.notes) {
        if (note.object) RemoveSceneObject(behaviour, note.object);
        note.object.reset();
        note.state = 0;
    }
}

// A Copycat camera preset: direction 0-12 and one of the allowed elevations; anything else is a
// programming error.
Tame::CameraPreset CheckedPreset(const Tame::CameraPreset& preset) {
    static constexpr std::int32_t kElevations[] = {15, 45, 90, 270, 280, 330, 350, 360};
    std::optional<Tame::CameraPreset> checked;
    if (preset.direction >= 0 && preset.direction <= 12)
        for (const std::int32_t elevation : kElevations)
            if (preset.elevation == elevation) checked = preset;
    return checked.value();
}

// Spawns a note from the user's head toward the opponent's; false when all eight fly.
bool SpawnNote(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Tame& tame, int side, int other) {
    for (Tame::Note& note : tame.notes) {
        if (note.state != 0) continue;
        note.state = 1;
        const EffectPoint start = Head(side);
        const auto user = SlotModelObject(side);
        // The note faces a quarter turn away from the user's own heading; a user without a model
        // counts as heading 0, which gives -90.
        const float turn = user && user->GetModel() ? user->GetModel()->coordinate[0].rotation[1] : 0.0f;
        note.object = CreateModelObject(behaviour, kNoteType, start, {0.0f, turn - 90.0f, 0.0f, 1.0f}, nullptr);
        if (note.object) PlayModelAnime(behaviour, note.object, kNoteAppears, 6);
        const std::array<int, 2> spread = DrawNoteSpread();
        const EffectPoint head = Head(other);
        // The two drawn offsets shift the target in height and depth but not in x, so the notes
        // spread around the opponent's head while NoteArrived can still compare against the head's
        // x.
        note.target = {head[0], head[1] + float(spread[0]), head[2] + float(spread[1]), 1.0f};
        Vector4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
        CalcVelocityToward(start, note.target, velocity, kNoteSpeed);
        if (note.object) note.object->velocity = velocity;
        return true;
    }
    return false;
}

// A flying note has arrived once it has passed its target's x, or is within one step of the target
// (a note with no x speed would never pass it).
bool NoteArrived(const Tame::Note& note) {
    const auto& object = note.object;
    // A note without an object or model counts as arrived, so its record moves on to be freed
    // instead of blocking the end of the song.
    if (!object || !object->GetModel()) return true;
    const auto& at = object->GetModel()->coordinate[0].position;
    const auto& v = object->velocity;
    if (v[0] > 0.0f && at[0] > note.target[0]) return true;
    if (v[0] < 0.0f && at[0] < note.target[0]) return true;
    const float dx = note.target[0] - at[0], dy = note.target[1] - at[1], dz = note.target[2] - at[2];
    // Both sides of the comparison are squared, which spares a square root. With a velocity of
    // (20, 0, 0) the limit is 400: a note 15 away gives 225 and has arrived, one 25 away gives 625
    // and flies on.
    const float step = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return dx * dx + dy * dy + dz * dz <= step;
}

// Moves a note on by at most one state per call. It does not change the position itself; it only
// reads where the object has got to.
void UpdateNotes(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Tame& tame) {
    for (Tame::Note& note : tame.notes) {
        switch (note.state) {
        case 1:
            if (IsAnimeFinished(note.object)) {
                note.state = 2;
                if (note.object) PlayModelAnime(behaviour, note.object, kNoteFlies, 0);
            }
            break;
        case 2:
            if (NoteArrived(note)) {
                note.state = 3;
                // Starts the fade and leaves the object in place. The record stays taken until the
                // object's visible attribute is gone, which state 3 polls for.
                if (note.object) BattleBehaviour::AddTaWork(note.object, PerFrameReal(30), nullptr, nullptr, kFadeWorkFlags);
            }
            break;
        case 3:
            if (!note.object || (note.object->GetAttr() & QXFramework::S3DObject::kVisible) == 0) {
                if (note.object) RemoveSceneObject(behaviour, note.object);
                // The reference is dropped together with the state, so that SpawnNote finds a
                // clean record when it takes this one again.
                note.object.reset();
                note.state = 0;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace TameLocal

void Tame::InitPerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int side = control->side;
    DarkenScreen(behaviour);
    TameLocal::GatherHealing(behaviour, tame, side);
    MoveCameraToSlot(side, 1, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
    QXFramework::PlaySE(TameLocal::kGatherSound);
    ShowSlotModels(control->otherSide, false);
}

void Tame::UpdatePerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int side = control->side;
    // State 0 waits for the camera, then heals and flashes in a single step; state 1 waits for the
    // sparkles. The hit code is written only at the very end, unlike in Healing Light, which
    // writes it in its Init method.
    if (control->state == 0) {
        if (GetBattleCamera().mode != kCameraStill) return;
        control->state = 1;
        StartSlotOutlineFromModel(side, PerFrame(TameLocal::kSceneFrames));
        TameLocal::GreenFlash(behaviour, side);
        ClearEffectSlots(behaviour, tame.absorb);
        QXFramework::StopSE(TameLocal::kGatherSound, 5);
        QXFramework::PlaySE(4);
        TameLocal::HealSlot(side);
    } else if (control->state == 1 && TameLocal::SparklesGone()) {
        control->state = -1;
        WriteHitCode(4);
    }
}

void Tame::ScriptPerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SetSlotStance(behaviour, control->side);
    ShowSlotModels(control->otherSide, true);
    Release();
}

void Tame::InitHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int side = control->side;
    TameLocal::GatherHealing(behaviour, tame, side);
    MoveCameraToSlot(side, 5, 360, 650.0f, PerFrameReal(90));
    WriteHitCode(4);
    QXFramework::PlaySE(0);
}

// Heals the user first and then the other side, with the same flash in both places. States 0 and 2
// wait for the camera to come to rest, state 1 for both the number and the sparkles, state 3 for
// the sparkles alone.
void Tame::UpdateHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const bool still = GetBattleCamera().mode == kCameraStill;
    switch (control->state) {
    case 0:
        if (!still) return;
        control->state = 1;
        StartSlotOutlineFromModel(control->side, PerFrame(TameLocal::kSceneFrames));
        TameLocal::GreenFlash(behaviour, control->side);
        ClearEffectSlots(behaviour, tame.absorb);
        TameLocal::HealSlot(control->side);
        QXFramework::PlaySE(2);
        break;
    case 1:
        // Both must be gone before the camera leaves, otherwise the user's number or sparkles
        // would still be running while the view moves to the other fighter.
        if (IsDamageNumberShown() || !TameLocal::SparklesGone()) return;
        control->state = 2;
        MoveCameraToSlot(control->otherSide, 1, 360, 650.0f, PerFrame(TameLocal::kSceneFrames));
        break;
    case 2:
        if (!still) return;
        control->state = 3;
        TameLocal::GreenFlash(behaviour, control->otherSide);
        TameLocal::HealSlot(control->otherSide);
        QXFramework::PlaySE(2);
        break;
    case 3:
        if (TameLocal::SparklesGone()) control->state = -1;
        break;
    default:
        break;
    }
}

void Tame::ScriptHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // No models are shown again here because InitHealingLight hides none.
    SetSlotStance(behaviour, control->side);
    Release();
}

void Tame::InitBloodSiphon(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int side = control->side, other = control->otherSide;
    ScreenFade(behaviour, 255, 0, 0, SpeedScaledWait10());
    // The order of the two moves matters: the first, with zero frames, puts the view on the
    // victim, and the second then travels from there to the user.
    MoveCameraToSlot(other, 2, 360, 1000.0f, 0);
    MoveCameraToSlot(side, 1, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
    WriteHitCode(7);
    QXFramework::PlaySE(83);
    // The amount is worked out before the damage and kept in counters[0], since UpdateBloodSiphon
    // gives it to the user later. Working it out again at that point would start from HP that has
    // already been reduced.
    const int drained = HalfOfHp(*TameLocal::ParamOf(other));
    tame.counters[0] = drained;
    Game::DamageFighter(TameLocal::FighterOf(other), TameLocal::FighterOf(side), drained, true);
    ShowDamageNumber(other, drained, 0);
}

void Tame::UpdateBloodSiphon(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    if (control->state == 0) {
        // The user is healed only after the victim's number has gone, so the loss and the gain are
        // shown one after the other.
        if (IsDamageNumberShown()) return;
        control->state = 1;
        SetSlotStance(behaviour, control->side);
        TameLocal::GreenFlash(behaviour, control->side);
        Game::AddHp(TameLocal::FighterOf(control->side), tame.counters[0]);
        ShowDamageNumber(control->side, tame.counters[0], 2);
        QXFramework::PlaySE(2);
    } else if (control->state == 1 && TameLocal::SparklesGone()) {
        control->state = -1;
    }
}

void Tame::ScriptBloodSiphon(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {
    Release();
}

void Tame::InitCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int side = control->side;
    // Has to come before the loop, which creates its objects from the model registered here.
    InstallResources(behaviour);
    const BattleSlot& user = *GetSlot(side);
    const std::array<int, 2> offset = CaltropThrowOffset(*user.param, user.kind == 1);
    const float* at = SlotModelPosition(side);
    const auto userObject = SlotModelObject(side);
    std::shared_ptr<QXFramework::S3DObject> last;
    for (Caltrop& caltrop : tame.caltrops) {
        caltrop.active = true;
        // The sideways offset always points away from the centre: with an offset of 100, a user at
        // x 300 throws from 400 and one at -300 from -400. The vertical offset is not mirrored.
        const float dx = at[0] >= 0.0f ? float(offset[0]) : -float(offset[0]);
        const std::array<float, 4> start{at[0] + dx, at[1] + float(offset[1]), at[2], 1.0f};
        // Asked anew for each caltrop, because the one created before it may have taken the
        // previous number.
        const int id = FirstFreeObjectId(behaviour);
        caltrop.object = behaviour ? std::dynamic_pointer_cast<QXFramework::S3DObject>(behaviour->CreateModelObject(
                                         id, TameLocal::kCaltropType, 0, start, {0.0f, 0.0f, 0.0f, 1.0f}))
                                   : nullptr;
        // The draws are made for every caltrop, also one whose object could not be made.
        const std::array<int, 3> speed = DrawCaltropVelocity(start[0] > 0.0f);
        if (!caltrop.object) continue;
        caltrop.object->AssignSharedOrDefault(userObject ? userObject->parent : nullptr);
        caltrop.object->velocity = {SpeedDivide(float(speed[0])), SpeedDivide(float(speed[1])),
                                    SpeedDivide(float(speed[2])), 1.0f};
        const float spin = SpeedDivide(9.931640625f);
        caltrop.object->angularVelocity = {spin, spin, spin, 1.0f};
        last = caltrop.object;
    }
    if (last && last->GetModel()) {
        const auto& p = last->GetModel()->coordinate[0].position;
        static constexpr float kNoOffset[3] = {0.0f, 0.0f, 0.0f};
        // The camera gets the address of the caltrop's own position rather than a copy, which is
        // why RemoveCaltrops must detach it before the object goes. The side of the field decides
        // the direction, 1 for positive x and 11 otherwise.
        SetCamera(p.data(), kNoOffset, p[0] > 0.0f ? 1 : 11, 350, 2000.0f);
    }
    tame.caltropSoundPlayed = false;
    QXFramework::PlaySE(122);
}

// State 0 applies gravity until all caltrops lie on the ground at y 0, then flashes red and
// removes them; state 1 waits for the flash and swings the camera past the victim.
void Tame::UpdateCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    if (control->state == 0) {
        int landed = 0;
        for (Caltrop& caltrop : tame.caltrops) {
            const auto& object = caltrop.object;
            if (!object || !object->GetModel()) {
                // A caltrop without an object counts as landed; otherwise the total would never be
                // reached and the scene could not end.
                ++landed;
                continue;
            }
            auto& position = object->GetModel()->coordinate[0].position;
            // The exact comparison with zero works because the landing below writes exact zeros.
            // Both values are needed, as the vertical speed alone can pass through zero at the top
            // of the throw. A caltrop is therefore counted one call after it touches down.
            if (object->velocity[1] == 0.0f && position[1] == 0.0f) {
                if (!tame.caltropSoundPlayed) {
                    tame.caltropSoundPlayed = true;
                    QXFramework::PlaySE(145);
                }
                ++landed;
                continue;
            }
            // Gravity adds 1.27 per call and stops at 50. A throw that starts at -10 is still
            // rising after seven calls, at -1.11, and falls from the eighth, at 0.16.
            object->velocity[1] = std::min(object->velocity[1] + 1.27f, 50.0f);
            if (position[1] >= 0.0f) {
                position[1] = 0.0f;
                object->velocity = {0.0f, 0.0f, 0.0f, 1.0f};
                object->GetModel()->coordinate[0].rotation = {0.0f, 0.0f, 0.0f, 1.0f};
                object->angularVelocity = {0.0f, 0.0f, 0.0f, 1.0f};
                // Position and rotation were written directly into the coordinate, so the model is
                // told that its matrix no longer matches them.
                object->GetModel()->matrixDirty = 1;
            }
        }
        if (landed < int(tame.caltrops.size())) return;
        control->state = 1;
        WriteHitCode(7);
        ClearScreenTint(behaviour);
        SetScreenFlash(behaviour, {255, 0, 0}, {0, 0, 0}, TameLocal::kTintLayer, PerFrame(TameLocal::kSceneFrames));
        QXFramework::PlaySE(114);
        TameLocal::RemoveCaltrops(behaviour, tame);
    } else if (control->state == 1 && !IsScreenFlashBusy(behaviour)) {
        control->state = -1;
        MoveCameraToSlot(control->otherSide, 1, 350, 650.0f, 0);
        MoveCameraToSlot(control->otherSide, 11, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
    }
}

void Tame::ScriptCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // A scene ended early leaves no caltrop behind.
    TameLocal::RemoveCaltrops(behaviour, GetInstance());
    SC_Maki(behaviour, control);
    Release();
}

void Tame::SC_Maki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCMaki>(control));
}

void Tame::InitCopycat(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    // counters[0] is the countdown to the next cut and counters[3] the shot being shown. The other
    // two are set when UpdateCopycat enters state 1, so they need no value here.
    tame.counters[0] = SpeedScale(6);
    tame.counters[3] = 0;
    const CameraPreset preset = TameLocal::CheckedPreset(tame.cameraPresets[0]);
    MoveCameraToSlot(control->otherSide, preset.direction, preset.elevation, 650.0f, 0);
    QXFramework::PlaySE(137);
    ShowSlotModels(control->side, false);
}

void Tame::UpdateCopycat(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    std::int32_t& countdown = tame.counters[0];
    std::int32_t& interval = tame.counters[1];
    std::int32_t& flag = tame.counters[2];
    std::int32_t& preset = tame.counters[3];
    const int side = control->side, other = control->otherSide;
    switch (control->state) {
    case 0:
        // The test is for exactly zero, so a countdown has to start at 1 or more; one that started
        // at zero would run on below it.
        if (--countdown != 0) return;
        QXFramework::PlaySE(146);
        countdown = SpeedScale(15);
        ++preset;
        // InitCopycat has already shown shot 0, so the steps here show 1 to 5. When the index
        // reaches 6 the shots are used up and the switching between the fighters begins.
        if (preset < int(tame.cameraPresets.size())) {
            const CameraPreset shot = TameLocal::CheckedPreset(tame.cameraPresets[std::size_t(preset)]);
            MoveCameraToSlot(other, shot.direction, shot.elevation, 650.0f, 0);
            return;
        }
        control->state = 1;
        countdown = SpeedScale(10);
        interval = SpeedScale(10);
        flag = 0;
        ShowSlotModels(side, true);
        ShowSlotModels(other, false);
        MoveCameraToSlot(side, 0, 360, 100.0f * float(interval + 2), 0);
        ShowSlotModels(side, true);
        return;
    case 1:
        if (--countdown != 0) return;
        QXFramework::PlaySE(146);
        // The interval shrinks only after the opponent's turn, so both fighters get the same time
        // per round. From an interval of 10 the turns last 10, 10, 9, 9 and so on down to 1, 1,
        // which makes 110 calls. The short-circuit matters: with the flag at 0 the interval must
        // not be touched.
        if (flag == 1 && --interval <= 0) {
            control->state = 2;
            countdown = SpeedScale(15);
            ShowSlotModels(side, true);
            ShowSlotModels(other, true);
            return;
        }
        countdown = interval;
        flag ^= 1;
        ShowSlotModels(flag == 1 ? other : side, true);
        ShowSlotModels(flag == 1 ? side : other, false);
        // The distance follows the interval, so the view closes in as the switching speeds up:
        // 1200 at an interval of 10, 300 at 1.
        MoveCameraToSlot(flag == 1 ? other : side, 0, 360, 100.0f * float(interval + 2), 0);
        return;
    case 2:
        MoveCameraToSlot(side, 0, 360, 200.0f, 0);
        if (--countdown != 0) return;
        control->state = 3;
        ScreenFlash(behaviour, {255, 255, 255}, 4, PerFrame(TameLocal::kSceneFrames));
        return;
    case 3:
        if (IsScreenFlashBusy(behaviour)) return;
        control->state = -1;
        WriteHitCode(4);
        QXFramework::PlaySE(1);
        return;
    default:
        return;
    }
}

void Tame::ScriptCopycat(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // A scene ended early shows both fighters again.
    if (control->state != -1) {
        ShowSlotModels(control->side, true);
        ShowSlotModels(control->otherSide, true);
    }
    SC_Pakuri(behaviour, control);
    Release();
}

void Tame::SC_Pakuri(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCPakuri>(control));
}

void Tame::InitVanish(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (const auto user = SlotModelObject(control->side)) {
        // The ambient colour starts at black and UpdateVanish raises it from there, so the
        // attribute and the colour are set together.
        user->SetAttr(user->GetAttr() | QXFramework::S3DObject::kAmbient);
        user->ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    QXFramework::PlaySE(0);
}

void Tame::UpdateVanish(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    const auto user = SlotModelObject(control->side);
    // The inner division is in whole numbers, so the step is a multiple of 1/4096. If PerFrame
    // gives 60, it is 68/4096, and both the rise and the fall take 61 calls, as 60 steps reach
    // only 4080/4096.
    const float step = float(4096 / PerFrame(TameLocal::kSceneFrames)) / 4096.0f;
    // A user without a model object has nothing to glow: the scene ends at once.
    if (!user) {
        control->state = -1;
        WriteHitCode(4);
        return;
    }
    auto& ambient = user->ambient;
    if (control->state == 0) {
        const float c = ambient[0] + step;
        ambient[0] = ambient[1] = ambient[2] = c;
        if (c >= 1.0f) {
            control->state = 1;
            // Cut back to exactly 1, since the last step can overshoot, so that the way down
            // starts from a known value. The blend mode changes at this brightest moment.
            ambient[0] = ambient[1] = ambient[2] = 1.0f;
            user->SetBlendHalf();
        }
    } else if (control->state == 1) {
        const float c = ambient[0] - step;
        ambient[0] = ambient[1] = ambient[2] = c;
        if (c <= 0.0f) {
            control->state = -1;
            ambient[0] = ambient[1] = ambient[2] = 0.0f;
            WriteHitCode(4);
        }
    }
}

void Tame::ScriptVanish(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Kieru(behaviour, control);
    Release();
}

void Tame::SC_Kieru(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // The status goes to the user's own side here, whereas SC_Uta gives its status to the
    // opponent.
    if (control) CoSCTame::Start(behaviour, control->side, BST_DISAPEAR);
}

void Tame::InitSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    InstallResources(behaviour);
    for (Note& note : tame.notes)
        note.state = 0;
    // Zero makes the first call of UpdateSing send out a note at once.
    tame.noteCountdown = 0;
    ScreenFlash(behaviour, {-50, -200, -50}, TameLocal::kTintLayer, PerFrame(TameLocal::kSceneFrames));
    MoveCameraToSlot(control->side, 1, 360, 2000.0f, 0);
    QXFramework::PlaySE(103);
}

void Tame::UpdateSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const int other = control->otherSide;
    switch (control->state) {
    case 0:
        if (tame.noteCountdown == 0) {
            tame.noteCountdown = SpeedScale(3);
            // The song stops sending notes the first time no record is free. With a countdown of
            // 3, a note leaves on every fourth call: one call spawns and three count down.
            if (!TameLocal::SpawnNote(behaviour, tame, control->side, other)) {
                control->state = 1;
                MoveCameraToSlot(other, 1, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
            }
        } else {
            --tame.noteCountdown;
        }
        break;
    case 1: {
        bool allFree = true;
        for (const Note& note : tame.notes)
            allFree = allFree && note.state == 0;
        if (!allFree) break;
        control->state = 2;
        tame.counters[0] = 0;
        MoveCameraToSlot(other, 0, 360, 650.0f, 0);
        WriteHitCode(7);
        // Same layer as the tint from InitSing, now with all channels at zero, which takes the
        // colour shift back.
        ScreenFlash(behaviour, {0, 0, 0}, TameLocal::kTintLayer, PerFrame(TameLocal::kSceneFrames));
        QXFramework::PlaySE(25);
        break;
    }
    case 2: {
        CameraOrbit turn;
        turn.rotation = {0.0f, 0.0f, SpeedDivide(39.990234375f), 1.0f};
        turn.lookAt = {0.0f, 0.0f, 0.0f, 1.0f};
        turn.distance = -10.0f;
        StartCameraTween(nullptr, turn, 0, true);
        // The old value is compared before the increase takes effect, so with a limit of 90 the
        // view turns for 92 calls before the state ends.
        if (tame.counters[0]++ > PerFrameReal(90)) {
            control->state = -1;
            MoveCameraToSlot(other, 1, 360, 1000.0f, 0);
        }
        break;
    }
    default:
        break;
    }
    // Runs after the switch in every state, which is why the cases leave with break and not
    // return. A note freed here is noticed by state 1 on the next call.
    TameLocal::UpdateNotes(behaviour, tame);
}

void Tame::ScriptSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // A scene ended early leaves no note behind.
    TameLocal::RemoveNotes(behaviour, GetInstance());
    SC_Uta(behaviour, control);
    Release();
}

void Tame::SC_Uta(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control) CoSCTame::Start(behaviour, control->otherSide, BST_CONFUSION);
}

// ---- end of the healing, Caltrops, Copycat, Vanish and Sing rows ----

} // namespace Battle
