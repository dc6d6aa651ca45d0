/*
 * Plays the direction as a resumable state machine: each call continues at m_resume and returns
 * true to wait or false when done. The models sit in the shared DeadDirectionObjects slots, so
 * their positions are looked up again on every call instead of being kept. Figure 0 sets the pace:
 * its height and its animation decide when the descent, the lift and the rise are over, while both
 * figures get the same commands. The cleanup is written twice, in the faded state and in the
 * destructor, to cover a full run and an early drop.
 */
#include "battle/aftermath/dead/CoDeadHumanDeath.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/CoS3TransFadeWait.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {
namespace CoDeadHumanDeathLocal {

constexpr int kDarkLayer = 0x70000;
constexpr std::int32_t kCircleBPriority = 0x60001;
constexpr int kCircleFadeFrames = 120, kDarkFrames = 60, kCameraFrames = 120, kFadeFrames = 60;
constexpr int kFadeFlags = TaWork::kAlpha | TaWork::kDrawModeOn;
constexpr float kLookAbove = 400.0f, kCarriedOff = 600.0f;
constexpr int kLiftAnimation = 48, kRiseAnimation = 49, kPlayOnce = 6;
constexpr int kStageHidden = 0, kStageDrawn = BattleMap::kDrawBackground | BattleMap::kDrawModel;

using Model = std::shared_ptr<QXFramework::S3DObject>;

// Gives the first number for a position with x above 0, the second for x 0 or less and for a null
// position. Facing(at, 1, 11) is 1 at x 120 and 11 at x -120.
int Facing(const float* figure, int right, int left) {
    return figure && figure[0] > 0.0f ? right : left;
}

} // namespace CoDeadHumanDeathLocal

// After a full run ShowStage has nothing left to do here, because kFaded has already cleared
// m_stageHidden.
CoDeadHumanDeath::~CoDeadHumanDeath() {
    DeadDirectionObjects::Get().Release();
    ShowStage();
}

void CoDeadHumanDeath::ShowStage() {
    // The flag lets kFaded and the destructor both call this while the draw mode is set back only
    // once per hiding.
    if (!m_stageHidden) return;
    m_stageHidden = false;
    SetStageDrawMode(m_behaviour.lock(), CoDeadHumanDeathLocal::kStageDrawn);
}

bool CoDeadHumanDeath::operator()(QXFramework::Behaviour::Ptr self) {
    static constexpr float kNoOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kAbove[4] = {0.0f, CoDeadHumanDeathLocal::kLookAbove, 0.0f, 1.0f};
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    // A reference to the slot itself, so it sees figures created later in this call. figureAt is a
    // plain pointer taken now and does not.
    const CoDeadHumanDeathLocal::Model& figure = objects.figures[0];
    const float* figureAt = DeadDirectionObjects::PositionOf(figure);
    switch (m_resume) {
    case kBegin:
        // The destructor gets no self, so the behaviour is remembered here, weakly, so that the
        // coroutine does not keep it alive.
        m_behaviour = self;
        // Whatever an earlier direction left goes first.
        objects.Release();
        ScreenFlash(self, {-255, -255, -255}, CoDeadHumanDeathLocal::kDarkLayer, PerFrame(CoDeadHumanDeathLocal::kDarkFrames));
        objects.circleA = CoBddInitDeadHuman::CreateDeathCircle(self, m_slot, 0, 1.0f);
        if (objects.circleA)
            AddTaWork(objects.circleA, PerFrame(CoDeadHumanDeathLocal::kCircleFadeFrames), nullptr, nullptr, CoDeadHumanDeathLocal::kFadeFlags);
        S3TransFadeWait(*self);
        m_resume = kCircles;
        return true;
    case kCircles: {
        // Assigning over the slot would skip taking the first circle out of its Main and dropping
        // its fade, so it is released before the slot is used again.
        DeadDirectionObjects::Release(objects.circleA);
        SetStageDrawMode(self, CoDeadHumanDeathLocal::kStageHidden);
        // From here on ShowStage has something to undo, even if the coroutine is dropped in the
        // next state.
        m_stageHidden = true;
        ScreenFlash(self, {0, 0, 0}, CoDeadHumanDeathLocal::kDarkLayer, 0);
        objects.circleA = CoBddInitDeadHuman::CreateDeathCircle(self, m_slot, 1, 1.0f);
        objects.circleB = CoBddInitDeadHuman::CreateDeathCircle(self, m_slot, 2, 1.0f);
        if (QXFramework::Main* main = self->GetMain(); main && objects.circleB)
            main->SetObjectPriority3D(objects.circleB, CoDeadHumanDeathLocal::kCircleBPriority);
        // Circle A turns slowly about its upright axis.
        if (objects.circleA) objects.circleA->angularVelocity[1] = SpeedDivide(1.0f);
        CoBddInitDeadHuman::CreateDeathFigures(self);
        // The camera is first placed with a frame count of 0, then the second call starts the
        // timed move from there.
        MoveCameraToSlot(m_slot, 0, 350, 2000.0f, 0);
        // figureAt was read before CreateDeathFigures filled the slots, so a null here is looked
        // up once more. Without any figure the camera looks at the fighter's model.
        const float* look = figureAt ? figureAt : DeadDirectionObjects::PositionOf(objects.figures[0]);
        MoveCamera(look ? look : SlotModelPosition(m_slot), kAbove, 0, 45, 1000.0f, PerFrame(CoDeadHumanDeathLocal::kCameraFrames));
        m_resume = kCameraMove;
        return true;
    }
    case kCameraMove:
        // Waits for the move started in kCircles; the camera mode turning still is the only sign
        // of its end.
        if (GetBattleCamera().mode != kCameraStill) return true;
        if (figureAt) SetCamera(figureAt, kNoOffset, CoDeadHumanDeathLocal::Facing(figureAt, 1, 11), 360, 1000.0f);
        m_resume = kDescend;
        [[fallthrough]];
    case kDescend:
        // y grows downwards, so this waits while figure 0 is higher than the fighter's size: with
        // a size of 200, y -500 waits and y -200 goes on. Without a figure there is no wait.
        if (figureAt && figureAt[1] < -float(GetSlotSize(m_slot))) return true;
        for (const CoDeadHumanDeathLocal::Model& f : objects.figures)
            if (f) f->velocity[1] = 0.0f;
        MoveCameraToSlot(m_slot, 2, 350, 1000.0f, 0);
        MoveCameraToSlot(m_slot, 11, 360, 1000.0f, PerFrame(CoDeadHumanDeathLocal::kCameraFrames));
        CoBddInitDeadHuman::CreateSoul(self, m_slot, figure);
        for (const CoDeadHumanDeathLocal::Model& f : objects.figures)
            if (f) PlayModelAnime(self, f, CoDeadHumanDeathLocal::kLiftAnimation, CoDeadHumanDeathLocal::kPlayOnce);
        m_resume = kLift;
        return true;
    case kLift:
        if (!IsAnimeFinished(figure)) return true;
        if (figureAt) SetCamera(figureAt, kNoOffset, CoDeadHumanDeathLocal::Facing(figureAt, 4, 8), 360, 1000.0f);
        for (const CoDeadHumanDeathLocal::Model& f : objects.figures)
            if (f) {
                // Negative y is upwards; SpeedDivide fits the step to the battle speed.
                f->velocity[1] = SpeedDivide(-10.0f);
                PlayModelAnime(self, f, CoDeadHumanDeathLocal::kRiseAnimation, 0);
            }
        m_resume = kRise;
        return true;
    case kRise: {
        const float* circle = DeadDirectionObjects::PositionOf(objects.circleA);
        // The rise ends once figure 0 is 600 or more above circle A: with the circle at y 0, at y
        // -600. If either is missing, the fade starts at once.
        if (figureAt && circle && figureAt[1] > circle[1] - CoDeadHumanDeathLocal::kCarriedOff) return true;
        // Set before the call, so that a fade that has to be waited for resumes in kFaded;
        // otherwise control falls through to it.
        m_resume = kFaded;
        if (self->FadeOut(PerFrame(CoDeadHumanDeathLocal::kFadeFrames))) return true;
        [[fallthrough]];
    }
    case kFaded:
        // The objects go and the stage returns between the fade out and the fade in, so neither
        // change is seen.
        objects.Release();
        GetBattleCamera().mode = kCameraStill;
        ShowStage();
        self->FadeIn(PerFrame(CoDeadHumanDeathLocal::kFadeFrames));
        // The fade in gets its own wait; kEnd then only reports the end.
        m_resume = kEnd;
        return true;
    case kEnd:
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Battle
