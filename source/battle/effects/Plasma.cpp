/*
 * Plays a storm scene over one target in two phases, driven by the state in the control record.
 * Init readies the shared instance, hangs the cloud and aims the camera; the frame updates all go
 * through Step, which differs only by its table of bolts. While state is 0 the cloud flickers,
 * then every bolt of the table is created at once and waits out its own delay. StepBolts carries
 * each bolt from hidden to struck to removed, and the scene ends when the last table row is done.
 * LoadResource must have filled the file images before Init builds models from them, and Script
 * clears up.
 */
#include "battle/effects/Plasma.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/ScreenFlash.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

#include <cstddef>
#include <utility>

namespace Battle {

namespace PlasmaLocal {

using Object3D = std::shared_ptr<QXFramework::S3DObject>;

// Model list entries once registered: the bolts of kinds 0-3 are 14-17, the cloud model is 19
// (part 0 the cloud, part 1 a flash in it).
constexpr int kFirstBoltEntry = 14;
constexpr int kCloudEntry = 19;
constexpr int kCloudPart = 0;
constexpr int kFlashPart = 1;
// The bolts' animations: kind k descends with 47 + 2k and strikes with the next number.
constexpr int kFirstBoltAnime = 47;
constexpr int kOnceAndHold = 6;
constexpr int kAnimePaused = 0x1;
constexpr int kAttrVisible = 0x2;
constexpr int kAdditive = 2;

// The order matters: Init appends the models in this order and the cloud after them, so model 31
// becomes entry 14 and the cloud, sixth in the list, becomes entry 19.
constexpr int kAnimeModels[] = {31, 32, 33, 34, 35};
constexpr int kCloudModel = 269;

constexpr int kCloudSound = 87;
constexpr int kFlashSound = 50;
constexpr int kBoltSound = 125;
constexpr int kHeavyBoltSound = 136;

// Full intensity (1.0 in 20.12) as the start colour of the bolts' and flashes' fades.
constexpr Int3 kFadeStart{4096, 4096, 4096};

// The rows: which bolts strike, from record 0 on; the last one ends the scene.
struct BoltPlan {
    // Selects both the model entry and the animation pair: kind 2 uses entry 16, descends with
    // animation 51 and strikes with 52.
    int kind;
    // Counted from the frame on which all the bolts are created, and passed through SpeedScale
    // there.
    int delay;
    // -1: the single-target impact (2 while a weapon special plays, else 3).
    int hitCode;
    int sound;
};
// Marks a row whose hit code depends on the battle state; Step replaces it before the bolt is
// created, so StepBolts never sees it in a record.
constexpr int kMagicImpact = -1;
constexpr BoltPlan kPlasma[] = {{0, 0, kMagicImpact, kBoltSound}};
// Step watches only the last row for the end of the scene, so the bolt meant to finish last has to
// stand last. Here it also has the longest delay, and it alone writes code 3.
constexpr BoltPlan kPlasmara[] = {{1, 0, 0, kBoltSound}, {2, 10, 0, kBoltSound}, {3, 20, 3, kBoltSound}};
constexpr BoltPlan kPlasmadara[] = {
    {1, 0, 0, kBoltSound}, {2, 5, 0, kBoltSound}, {3, 10, 0, kBoltSound}, {0, 30, 3, kHeavyBoltSound}};

// Copies the three coordinates out of the slot's model and adds a w of 1, so the result no longer
// depends on the pointer.
std::array<float, 4> SlotPosition(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

// Gives null for a null object as well as for one of another type, so callers need a single test.
Object3D AsModel(const std::shared_ptr<QXFramework::Object>& object) {
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(object);
}

// A bolt without a model counts as finished. Its record therefore still strikes, writes its hit
// code and goes inactive, which the end of the scene depends on.
bool AnimeEnded(const Object3D& object) {
    return !object || IsAnimeFinished(object);
}

// The row count N is taken from the table itself. Row k uses bolt record k, so a table may have at
// most four rows, the size of the bolts array.
template <std::size_t N>
void Step(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control,
          const BoltPlan (&plan)[N]) {
    Plasma& self = Plasma::GetInstance();
    const int target = control->otherSide;
    if (control->state == 0) {
        self.FlashCloud(behaviour, *control);
        // n is the count before this frame. If PerFrame(120) gives 120, the calls with n from 0 to
        // 120 only flash the cloud, and the call with n = 121 moves the camera and creates the
        // bolts.
        const int n = self.frameCounter++;
        if (n > PerFrame(120)) {
            control->state = 1;
            MoveCameraToSlot(target, 1, 350, 2000.0f, PerFrameReal(30));
            const std::array<float, 4> p = SlotPosition(target);
            // Worked out once, before the loop, and used for the rows that carry kMagicImpact.
            const int magicImpact = State().effectCode != 0 ? 2 : 3;
            for (std::size_t k = 0; k < N; ++k)
                self.CreateBolt(behaviour, self.bolts[k], p,
                                plan[k].hitCode == kMagicImpact ? magicImpact : plan[k].hitCode,
                                SlotModelObject(target), plan[k].delay, plan[k].kind, plan[k].sound);
        }
    } else if (control->state == 1) {
        // The last bolt's record goes inactive once it has struck, faded and been removed.
        if (!self.bolts[N - 1].active) control->state = -1;
    }
    // Runs after the state handling, so a bolt with delay 0 is shown on the very frame that
    // created it. It also means the check in state 1 sees the last bolt's removal one call later.
    self.StepBolts(behaviour);
}

} // namespace PlasmaLocal

void Plasma::LoadResource() {
    Plasma& self = GetInstance();
    for (std::size_t k = 0; k < std::size(PlasmaLocal::kAnimeModels); ++k)
        self.m_files[k] = FileImage::Read(AnimeModelFile(PlasmaLocal::kAnimeModels[k]));
    // The cloud's file takes the index after the animated models, 5, and Init reads it back from
    // there.
    self.m_files[std::size(PlasmaLocal::kAnimeModels)] = FileImage::Read(ModelFile(PlasmaLocal::kCloudModel));
}

void Plasma::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Plasma& self = GetInstance();
    // Assigning a fresh record also lets go of the model and target pointers left from an earlier
    // run.
    for (Bolt& bolt : self.bolts)
        bolt = Bolt{};
    self.frameCounter = 0;
    // Zero makes the first FlashCloud call flash at once instead of waiting.
    self.flashCountdown = 0;

    // The models are built here, on the game thread, from the bytes the loader read; a file that
    // was missing or damaged leaves its entry empty (its read or build reported it).
    if (self.models.empty()) {
        for (std::size_t k = 0; k < std::size(PlasmaLocal::kAnimeModels); ++k)
            self.models.push_back(BuildAnimeModelData(PlasmaLocal::kAnimeModels[k], self.m_files[k]));
        self.models.push_back(BuildModelData(PlasmaLocal::kCloudModel, self.m_files[std::size(PlasmaLocal::kAnimeModels)]));
        // The bytes are dropped once the models exist; a later Init that still finds models in the
        // list skips this block and does not need them.
        for (FileImage& file : self.m_files)
            file = FileImage{};
    }
    // Has to precede CreateModelObject below, which names the cloud by its entry number in the
    // registered list.
    RegisterEffectModels(behaviour, self.models, self.sprites);
    DarkenScreen(behaviour);

    const int target = control->otherSide;
    // Y grows downwards here: subtracting 700 hangs the cloud above the target, and subtracting
    // 400 for the camera aims between the two.
    const std::array<float, 4> p = PlasmaLocal::SlotPosition(target);
    if (behaviour) {
        if (PlasmaLocal::Object3D cloud =
                PlasmaLocal::AsModel(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), PlasmaLocal::kCloudEntry, PlasmaLocal::kCloudPart,
                                                     {p[0], p[1] - 700.0f, p[2], 1.0f}, {0, 0, 0, 1}))) {
            SetBlendOverride(cloud, PlasmaLocal::kAdditive);
            // The flag goes off on the primitives of both parts, the flashes' included.
            cloud->objectFilter = -1;
            SetModelPrimitivesFlag(cloud, false);
            // Narrowed back to the cloud part once the flag is cleared. The flashes are shown by
            // separate objects that FlashCloud creates from the other part.
            cloud->objectFilter = PlasmaLocal::kCloudPart;
            cloud->angularVelocity = {0.0f, 0.2f, 0.0f, 1.0f};
            // Only x and z shrink to 0.7; the cloud keeps its height.
            cloud->GetModel()->coordinate[0].scale[0] = 0.7f;
            cloud->GetModel()->coordinate[0].scale[2] = 0.7f;
            // The player keeps the cloud until it frees its slots; without a slot it goes at once.
            if (!BtMagic::Instance().AddEffect(kEffectTarget, cloud, nullptr))
                RemoveSceneObject(behaviour, cloud);
        }
    }
    QXFramework::PlaySE(PlasmaLocal::kCloudSound);

    // The camera looks up at the target from close by, placed at once.
    CameraOrbit orbit;
    // The parity of the target's slot picks the second angle, 300 for even slots and 60 for odd
    // ones.
    orbit.rotation = {4.921875f, (target & 1) == 0 ? 300.0f : 60.0f, 0.0f, 1.0f};
    orbit.lookAt = {p[0], p[1] - 400.0f, p[2], 1.0f};
    orbit.distance = 1000.0f;
    StartCameraTween(nullptr, orbit, 0, false);
}

void Plasma::UpdatePlasma(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    PlasmaLocal::Step(behaviour, control, PlasmaLocal::kPlasma);
}

void Plasma::UpdatePlasmara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    PlasmaLocal::Step(behaviour, control, PlasmaLocal::kPlasmara);
}

void Plasma::UpdatePlasmadara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    PlasmaLocal::Step(behaviour, control, PlasmaLocal::kPlasmadara);
}

void Plasma::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Plasma& self = GetInstance();
    ClearScreenTint(behaviour);
    // Only bolts cut short still need removing, as a finished one was taken out by StepBolts. The
    // cloud and its flashes belong to the effect player's slots and are not touched here.
    for (Bolt& bolt : self.bolts)
        if (bolt.active && bolt.bolt) RemoveSceneObject(behaviour, bolt.bolt);
    // Comes last, since self is not used after it.
    Release();
}

// Sets every field of the record, so nothing of its former use remains. The record becomes active
// even when no model could be made, because the strike and its hit code must still happen.
void Plasma::CreateBolt(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Bolt& record,
                        const std::array<float, 4>& position, int hitCode, PlasmaLocal::Object3D target, int delay,
                        int kind, int sound) {
    record.active = true;
    record.bolt = CreateModelObject(behaviour, PlasmaLocal::kFirstBoltEntry + kind, position, {0, 0, 0, 1}, nullptr);
    if (record.bolt) {
        // The descent is started here but paused below; StepBolts lifts the pause together with
        // the hiding when the delay has run out.
        PlayModelAnime(behaviour, record.bolt, PlasmaLocal::kFirstBoltAnime + 2 * kind, PlasmaLocal::kOnceAndHold);
        SetModelPrimitivesFlag(record.bolt, false);
        SetModelPrimitivesMode(record.bolt, true);
        // Clears just the visible bit and leaves the other attributes as they were.
        record.bolt->SetAttr(record.bolt->GetAttr() & ~std::uint32_t(PlasmaLocal::kAttrVisible));
        record.bolt->SetAnimeMode(record.bolt->GetAnimeMode() | PlasmaLocal::kAnimePaused);
    }
    record.hitCode = hitCode;
    record.target = std::move(target);
    // Scaled once here, so StepBolts can simply count down by one per call.
    record.delay = SpeedScale(delay);
    record.sound = sound;
    record.state = 0;
}

// Moves each active bolt by at most one state per call. A record without a model passes through
// the same states, skipping only the work on the model.
void Plasma::StepBolts(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (Bolt& r : bolts) {
        if (!r.active) continue;
        switch (r.state) {
        case 0:
            // A scaled delay of 10 is counted down over ten calls, and the bolt shows on the
            // eleventh.
            if (r.delay != 0) {
                --r.delay;
                break;
            }
            if (r.bolt) {
                r.bolt->SetAttr(r.bolt->GetAttr() | PlasmaLocal::kAttrVisible);
                r.bolt->SetAnimeMode(r.bolt->GetAnimeMode() & ~std::uint32_t(PlasmaLocal::kAnimePaused));
            }
            r.state = 1;
            break;
        case 1: {
            if (!PlasmaLocal::AnimeEnded(r.bolt)) break;
            // The state moves on in the same call, so the hit code, sparks and sound happen once
            // per bolt.
            r.state = 2;
            WriteHitCode(r.hitCode);
            if (r.target && r.target->GetModel()) {
                // The sign follows the side of the stage the target stands on; x = 0 counts as the
                // positive side. The outline then goes from a pale blue to black.
                const std::int32_t x = r.target->GetModel()->GetPosition()[0] < 0.0f ? -100 : 100;
                AddOlWork(r.target, {x, -100, 0, 204, 204, 255}, {x, -100, 0, 0, 0, 0}, 10);
            }
            if (r.bolt) {
                // The user value serves as the number of the descending animation, so one more is
                // the strike: 47 becomes 48 for kind 0.
                PlayModelAnime(behaviour, r.bolt, r.bolt->GetUserValue() + 1, PlasmaLocal::kOnceAndHold);
                BattleLight light;
                light.direction = {0, 0, 100};
                light.colour = {255, 255, 255};
                // State 2 waits for the visible flag to go off. StepBolts does not clear it
                // itself, so the removal of the bolt hangs on this fade.
                AddTaWork(r.bolt, SpeedScale(10), &PlasmaLocal::kFadeStart, &light, TaWork::kFadeOut | 1);
                const std::array<float, 4>& at = r.bolt->GetModel()->GetPosition();
                for (int k = 0; k < 16; ++k)
                    LaunchFadingSprite(behaviour, at, 0, 8, 3 * 4096, 50);
            }
            SoundAndFlash(behaviour, r.sound);
            break;
        }
        case 2:
            if (r.bolt && (r.bolt->GetAttr() & PlasmaLocal::kAttrVisible)) break;
            // The record is free from here on, although it keeps its pointer to the model; Script
            // skips it because active is false.
            r.active = false;
            if (r.bolt) {
                RemoveSceneObject(behaviour, r.bolt);
                r.bolt->SetAttr(0);
            }
            break;
        default:
            break;
        }
    }
}

// Counts down once per call and flashes when the count was 0 before the decrement; the new count
// then replaces the -1.
void Plasma::FlashCloud(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const MGC_CNTRL& control) {
    const int f = flashCountdown--;
    if (f != 0) return;
    // The draw gives 0 to 7, so the count is 16 to 23 before scaling. Unscaled, a count of 16
    // means the next flash comes on the seventeenth call from now.
    flashCountdown = SpeedScale(int(CRandom::Rand() & 7) + 16);

    const std::array<float, 4> p = PlasmaLocal::SlotPosition(control.otherSide);
    // The x offset is drawn first.
    const float x = p[0] + 255.0f - float(CRandom::Rand() & 0x1FF);
    // The mask gives 0 to 511, so each offset lies between -256 and 255 around the target.
    // Separate statements keep the order of the two draws fixed.
    const float y = p[1] + 255.0f - float(CRandom::Rand() & 0x1FF);
    if (behaviour) {
        if (PlasmaLocal::Object3D flash =
                PlasmaLocal::AsModel(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), PlasmaLocal::kCloudEntry, PlasmaLocal::kFlashPart,
                                                     {x, y, p[2] - 690.0f, 1.0f}, {0, 0, 0, 1}))) {
            SetBlendOverride(flash, PlasmaLocal::kAdditive);
            // The slot takes over the flash and has RemoveWhenHidden as its step, so no pointer is
            // kept in this class. Without a slot nothing would remove the flash later, hence the
            // removal below.
            if (BtMagic::EffectSlot* slot =
                    BtMagic::Instance().AddEffect(kEffectFaded, flash, &RemoveWhenHidden)) {
                auto record = std::make_shared<MGC_FD_CLR>();
                BattleLight light;
                light.direction = {0, -100, 0};
                light.colour = {255, 255, 255};
                record->fade = AddTaWork(flash, SpeedScale(10), &PlasmaLocal::kFadeStart, &light, TaWork::kFadeOut);
                slot->record = std::move(record);
            } else {
                RemoveSceneObject(behaviour, flash);
            }
        }
    }
    // Outside the tests above: thunder and screen flash come even when no flash model could be
    // made.
    SoundAndFlash(behaviour, PlasmaLocal::kFlashSound);
}

// Shared by the flashes in the cloud and the bolt strikes, which differ only in the sound number.
void Plasma::SoundAndFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int sound) {
    QXFramework::SoundPlayerInstance().PlaySE(sound, false, 1.0f, false);
    ScreenFlashReturn(behaviour, {200, 200, 200}, PerFrame(60));
}

} // namespace Battle
