/*
 * Runs the angel direction step by step: the stage is set up, the angels descend, lift the soul
 * and rise, and a white flash closes the scene. Each step waits for a visible condition, such as a
 * height, a finished motion or a still camera, and a missing model skips the height waits so the
 * sequence does not hang on them. The models live in the shared DeadDirectionObjects, and a frame
 * callback feeds the particles meanwhile. Release undoes both and runs at the start, at the end
 * and on destruction.
 */
#include "battle/aftermath/dead/CoDeadHumanAngel.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/aftermath/dead/ParticleObject.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {
namespace CoDeadHumanAngelLocal {

constexpr std::int32_t kParticlePriority = 0x20000;
constexpr int kFlashLayer = 4;
constexpr int kCameraFrames = 120, kFlashFrames = 120, kFlashBackFrames = 60;
constexpr float kPillarLook = 400.0f;
constexpr int kLiftAnimation = 48, kRiseAnimation = 49, kPlayOnce = 6;

using Model = std::shared_ptr<QXFramework::S3DObject>;

// The direction index that looks at the figure from its own side.
int Facing(const float* figure, int right, int left) {
    // x 0 and a missing figure both count as left; a figure at x 500 gets the first index.
    return figure && figure[0] > 0.0f ? right : left;
}

// Sets the vertical speed, where negative is up and 0 stops the figure. An animation of -1 leaves
// the current motion running.
void SetRising(const QXFramework::Behaviour::Ptr& self, const Model& figure, float velocity, int animation,
               int mode) {
    if (!figure) return;
    figure->velocity[1] = velocity;
    if (animation >= 0) PlayModelAnime(self, figure, animation, mode);
}

} // namespace CoDeadHumanAngelLocal

// Covers a coroutine that is dropped halfway, which would otherwise leave the callback and the
// models behind.
CoDeadHumanAngel::~CoDeadHumanAngel() {
    Release();
}

void CoDeadHumanAngel::Release() {
    // The behaviour is held weakly, so it may be gone by now; then there is no callback list to
    // clean and the models are still released.
    if (auto battle = std::dynamic_pointer_cast<BattleBehaviour>(m_behaviour.lock()))
        battle->RemoveFrameCallback(&CoBddInitDeadHuman::EmitParticles);
    DeadDirectionObjects::Get().Release();
}

bool CoDeadHumanAngel::operator()(QXFramework::Behaviour::Ptr self) {
    static constexpr float kNoOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kPillarOffset[4] = {0.0f, CoDeadHumanAngelLocal::kPillarLook, 0.0f, 1.0f};
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    const CoDeadHumanAngelLocal::Model& angel = objects.angels[0];
    // Read once on entry, before the step runs, whereas angel refers to the shared entry and
    // follows its changes. The steps that release or create angels do not use this pointer.
    const float* angelAt = DeadDirectionObjects::PositionOf(angel);
    switch (m_resume) {
    case kBegin: {
        // Must be set before Release, which finds the callback list through it.
        m_behaviour = self;
        // Whatever an earlier direction left goes first.
        Release();
        DarkenScreen(self);
        auto particles = CoBddInitDeadHuman::ParticleObject::Create();
        // Stored in the shared slot for EmitParticles and also added to the 3D objects below,
        // which is what gets it drawn.
        CoBddInitDeadHuman::SetParticleSlot(particles);
        if (QXFramework::Main* main = self->GetMain()) main->AddObject3D(particles, -1, CoDeadHumanAngelLocal::kParticlePriority);
        CoBddInitDeadHuman::InitSpot(*self, m_slot);
        m_resume = kStage;
        return true;
    }
    case kStage: {
        if (auto battle = std::dynamic_pointer_cast<BattleBehaviour>(self))
            battle->AddFrameCallback(&CoBddInitDeadHuman::EmitParticles);
        // The camera is first placed at the fighter with a time of 0, then moves to the pillar
        // over 120 frames' time, or back to the fighter if there is no pillar.
        MoveCameraToSlot(m_slot, 0, 350, 2000.0f, 0);
        const float* pillar = DeadDirectionObjects::PositionOf(objects.pillarA);
        MoveCamera(pillar ? pillar : SlotModelPosition(m_slot), kPillarOffset, 0, 15, 1000.0f,
                   PerFrame(CoDeadHumanAngelLocal::kCameraFrames));
        CoBddInitDeadHuman::CreateAngels(self);
        m_resume = kCameraMove;
        return true;
    }
    case kCameraMove:
        // The angels already descend during this move, so the next case is checked in the same
        // call once the camera rests.
        if (GetBattleCamera().mode != kCameraStill) return true;
        if (angelAt) SetCamera(angelAt, kNoOffset, CoDeadHumanAngelLocal::Facing(angelAt, 1, 11), 360, 1000.0f);
        m_resume = kDescend;
        [[fallthrough]];
    case kDescend:
        // Waits while the first angel is still above the fighter's height: with a size of 180 it
        // goes on once y reaches -180. Both angels are then stopped together.
        if (angelAt && angelAt[1] < -float(GetSlotSize(m_slot))) return true;
        for (const CoDeadHumanAngelLocal::Model& a : objects.angels)
            CoDeadHumanAngelLocal::SetRising(self, a, 0.0f, -1, 0);
        MoveCameraToSlot(m_slot, 2, 350, 1000.0f, 0);
        MoveCameraToSlot(m_slot, 11, 360, 1000.0f, PerFrame(CoDeadHumanAngelLocal::kCameraFrames));
        // Made after the angels have stopped and tied to the first one, so it rises with that
        // angel without a speed of its own.
        CoBddInitDeadHuman::CreateSoul(self, m_slot, angel);
        for (const CoDeadHumanAngelLocal::Model& a : objects.angels)
            if (a) PlayModelAnime(self, a, CoDeadHumanAngelLocal::kLiftAnimation, CoDeadHumanAngelLocal::kPlayOnce);
        m_resume = kLift;
        return true;
    case kLift:
        if (!IsAnimeFinished(angel)) return true;
        if (angelAt) SetCamera(angelAt, kNoOffset, CoDeadHumanAngelLocal::Facing(angelAt, 4, 8), 360, 1000.0f);
        for (const CoDeadHumanAngelLocal::Model& a : objects.angels)
            CoDeadHumanAngelLocal::SetRising(self, a, SpeedDivide(-10.0f), CoDeadHumanAngelLocal::kRiseAnimation, 0);
        m_resume = kRise;
        return true;
    case kRise: {
        const float* pillar = DeadDirectionObjects::PositionOf(objects.pillarA);
        // Waits until the angel has climbed to 400 below the pillar's position: for a pillar at y
        // -1000 that is -600.
        if (angelAt && pillar && angelAt[1] > pillar[1] + CoDeadHumanAngelLocal::kPillarLook) return true;
        ScreenFlash(self, {255, 255, 255}, CoDeadHumanAngelLocal::kFlashLayer, PerFrame(CoDeadHumanAngelLocal::kFlashFrames));
        // The lighting change takes the same time as the flash, so both end together.
        SetLighting(50, 100, PerFrame(CoDeadHumanAngelLocal::kFlashFrames));
        m_resume = kFlash;
        [[fallthrough]];
    }
    case kFlash:
        if (IsScreenFlashBusy(self)) {
            // The pillars widen together while the flash lasts.
            if (objects.pillarA) {
                // The scale is read from pillar A and written to both, so they stay equally wide.
                // Just x and z grow; with a step of 0.1, ten frames take a width of 1 to 2.
                auto scale = objects.pillarA->GetModel()->coordinate[0].scale;
                scale[0] += SpeedDivide(0.1f);
                scale[2] += SpeedDivide(0.1f);
                for (const CoDeadHumanAngelLocal::Model& p : {objects.pillarA, objects.pillarB})
                    if (p) {
                        p->GetModel()->coordinate[0].scale = scale;
                        p->GetModel()->matrixDirty = 1;
                    }
            }
            return true;
        }
        // Starts the way back from white and does not wait for it; the models are released while
        // the screen is still covered by the flash.
        ScreenFlash(self, {0, 0, 0}, CoDeadHumanAngelLocal::kFlashLayer, PerFrame(CoDeadHumanAngelLocal::kFlashBackFrames));
        Release();
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Battle
