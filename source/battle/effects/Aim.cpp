/*
 * Runs the aiming scene as a state machine over control->state, with its working values in the
 * single Aim instance. LoadResource reads the sprite file, Init builds the sprites from it and
 * sets the starting values, and Update then advances states 0 to 6 until it writes -1. On the way
 * the scope brightens, the camera moves in and back, pans and locks on, and the hit code is
 * written before the scope fades. Script clears the scene's sprites, shows the user again, starts
 * the closing coroutine and releases the instance.
 */
#include "battle/effects/Aim.h"

#include "battle/effects/CoSCNerai.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace AimLocal {

constexpr const char* kSpriteFile = "/Battle/Ability/SP20_00.spranm";
constexpr int kSpriteEntry = 3;
constexpr int kTickSound = 164;
constexpr int kScopeFlags = 0x110;
constexpr int kLockOnFlags = 0x100;
constexpr int kHoldFlags = 0x110;
constexpr int kFullLevel = 128;
constexpr float kPanStep = 50.0f;

void ShowUser(int slot, bool show) {
    const std::shared_ptr<QXFramework::S3DObject> model = SlotModelObject(slot);
    if (!model) return;
    const std::uint32_t attr = model->GetAttr();
    // Changes just the visibility bit and keeps the model's other attributes.
    model->SetAttr(show ? attr | QXFramework::S3DObject::kVisible : attr & ~QXFramework::S3DObject::kVisible);
}

// Whether the one-shot lock-on has ended: gone from the scene, or no longer drawn.
bool LockOnEnded(const Aim::BehaviourPtr& behaviour) {
    // With no behaviour there is no sprite to wait for, so this counts as ended and state 4 cannot
    // hang.
    const std::shared_ptr<QXFramework::Object> sprite = behaviour ? behaviour->GetObject(Aim::kLockOnSprite) : nullptr;
    return !sprite || sprite->GetVisible() == 0 || sprite->GetVisible() == 3;
}

} // namespace AimLocal

void Aim::LoadResource(int) {
    Aim& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // Only the file's bytes are read here; Init needs them later and empties the image after use.
    self.spriteFile = FileImage::Read(AimLocal::kSpriteFile);
}

void Aim::FollowCamera(const float* base, const float* offset, int slot) {
    static const float kNone[4] = {0, 0, 0, 1};
    SetCameraFollowSlot(base, offset ? offset : kNone, slot);
}

void Aim::TickSound() {
    ++tickCount;
    if (SpeedScale(tickCount) < tickPeriod) return;
    tickCount = 0;
    // Each tick shortens the period by one, down to 0, so the ticking speeds up as the scene goes
    // on.
    tickPeriod = tickPeriod > 0 ? tickPeriod - 1 : 0;
    ++ticks;
    QXFramework::PlaySE(AimLocal::kTickSound);
}

void Aim::SetScopeColour(const BehaviourPtr& behaviour) const {
    auto scope = behaviour ? std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour->GetObject(kScopeSprite))
                           : nullptr;
    if (!scope) return;
    const std::uint32_t grey = std::uint32_t(level) & 0xFFu;
    // Writes the level into the three low bytes and keeps the top one: level 128 gives 808080 in
    // hexadecimal below it.
    scope->SetColor((scope->GetColor() & 0xFF000000u) | grey << 16 | grey << 8 | grey);
}

void Aim::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Aim& self = GetInstance();
    // The sprite file was read by the loader thread; its texture is made here, on the game thread.
    self.sprites.clear();
    if (auto sprite = BuildSpriteAnime(self.spriteFile)) self.sprites.push_back(std::move(sprite));
    self.spriteFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    const int s = control->side;
    // The screen keeps only its green.
    ScreenFlash(behaviour, {-255, 0, -255}, 4, PerFrame(60));
    self.cameraOffset = {0, -150, 500, 1};
    FollowCamera(SlotModelPosition(control->otherSide), self.cameraOffset.data(), s);
    // The user stays hidden until state 3 ends, while the camera follows the target.
    AimLocal::ShowUser(s, false);
    if (behaviour) {
        if (auto scope = behaviour->CreateSpriteObjectAt(kScopeSprite, AimLocal::kSpriteEntry, 0, 0, 0,
                                                         AimLocal::kScopeFlags))
            scope->SetColor(0);
    }
    self.level = 0;
    self.tickPeriod = SpeedScale(13);
    self.tickCount = 0;
    self.ticks = 0;
}

void Aim::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Aim& self = GetInstance();
    const int s = control->side, o = control->otherSide;
    const float* target = SlotModelPosition(o);
    // Ticking covers states 0 to 5; it falls silent once the hit code is written and the scope
    // fades.
    if (control->state >= 0 && control->state <= 5) self.TickSound();
    switch (control->state) {
    case 0:
        // The step is a whole-number division. If PerFrame(30) is 30, the step is 4 and full level
        // is reached after 32 updates.
        self.level += AimLocal::kFullLevel / PerFrame(30);
        if (self.level >= AimLocal::kFullLevel) control->state = 1;
        self.SetScopeColour(behaviour);
        break;
    case 1:
        // Brings the z offset from 500 down to -200 or just past it. A step of 30 takes 24 updates
        // and ends at -220, from where state 2 returns more slowly.
        self.cameraOffset[2] -= float(SpeedDivideInt(30));
        if (self.cameraOffset[2] <= -200.0f) control->state = 2;
        FollowCamera(target, self.cameraOffset.data(), s);
        break;
    case 2:
        self.cameraOffset[2] += float(SpeedDivideInt(5));
        FollowCamera(target, self.cameraOffset.data(), s);
        if (self.cameraOffset[2] >= 0.0f) {
            control->state = 3;
            // The last step may overshoot, so the offset is set to exactly 0 and the camera placed
            // once more.
            self.cameraOffset[2] = 0.0f;
            FollowCamera(target, self.cameraOffset.data(), s);
        }
        break;
    case 3: {
        BattleCamera& camera = GetBattleCamera();
        camera.mode = kCameraStill;
        // Stays true when there is no camera, so the scene moves on at once instead of waiting for
        // a pan.
        bool reached = true;
        if (QX3D::Camera* view = camera.camera.get()) {
            // The eye moves along x from its own side toward the look-at point's side until it
            // meets or crosses 0. With the eye at 120 and the target at -300 it goes to 70, 20 and
            // -30, which ends the pan on the third update.
            const bool decreasing = view->eye[0] > view->target[0];
            view->eye[0] += decreasing ? -AimLocal::kPanStep : AimLocal::kPanStep;
            // The eye was changed directly, so the view has to be marked for rebuilding.
            view->flags |= QX3D::Camera::RebuildView;
            reached = decreasing ? view->eye[0] <= 0.0f : view->eye[0] >= 0.0f;
        }
        if (reached) {
            control->state = 4;
            if (behaviour) behaviour->CreateSpriteObjectAt(kLockOnSprite, AimLocal::kSpriteEntry, 1, 0, 0, AimLocal::kLockOnFlags);
            AimLocal::ShowUser(s, true);
        }
        break;
    }
    case 4:
        if (AimLocal::LockOnEnded(behaviour)) {
            control->state = 5;
            self.wait = PerFrame(60);
            if (behaviour) behaviour->CreateSpriteObjectAt(kLockOnSprite, AimLocal::kSpriteEntry, 2, 0, 0, AimLocal::kHoldFlags);
            // A period of 0 removes the wait between ticks for the hold that follows.
            self.tickPeriod = 0;
        }
        break;
    case 5:
        // The test reads the count before lowering it, so a wait of 60 passes on the 61st update.
        // The change to state 6 makes the hit code go out once.
        if (self.wait-- == 0) {
            ScreenFade(behaviour, 128, 255, 128, PerFrame(60));
            control->state = 6;
            WriteHitCode(4);
        }
        break;
    case 6:
        self.level -= AimLocal::kFullLevel / PerFrame(30);
        if (self.level <= 0) {
            control->state = -1;
            // The level may have dropped below 0; it is reset before the colour is set, since a
            // negative value masked to one byte would show as bright grey.
            self.level = 0;
            SetCameraBetweenSlots((o & 1) ? 10 : 2, 360, 2000.0f, s, o);
        }
        self.SetScopeColour(behaviour);
        break;
    default:
        break;
    }
}

void Aim::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // A scene ended early leaves nothing of its own: the sprites go and the user is seen again.
    if (behaviour) {
        behaviour->RemoveObject(kScopeSprite);
        behaviour->RemoveObject(kLockOnSprite);
    }
    if (control) AimLocal::ShowUser(control->side, true);
    // The coroutine receives the control record and not this instance, which is released right
    // after. Without a behaviour or control no coroutine starts, but the release still happens.
    SC_Nerai(behaviour, control);
    Release();
}

void Aim::SC_Nerai(BehaviourPtr behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCNerai>(control));
}

} // namespace Battle
