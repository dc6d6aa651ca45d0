// Stand-in bodies of the shared effect steps until their owner lands them; the impact writers are
// final.
#include "battle/effects/EffectSteps.h"

#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"

namespace Battle {

int PerFrame(int n) { return n / FrameDivisor(); }
int PerFrameReal(int n) { return int(float(n) / float(FrameDivisor())); }

void WriteHitCode(int code) { Direction.hitPhase = code; }
void WriteMagicImpact() { WriteHitCode(State().effectCode != 0 ? 2 : 3); }

int FirstFreeObjectId(const std::shared_ptr<QXFramework::Behaviour>&) { return 0; }
bool IsAnimeFinished(const std::shared_ptr<QXFramework::S3DObject>&) { return true; }
void SetSlotPointLight(bool) {}
void SetStageDrawMode(const std::shared_ptr<QXFramework::Behaviour>&, int) {}
void SetDepthBits(const std::shared_ptr<QXFramework::S3DObject>&, int) {}
void SetBlendOverride(const std::shared_ptr<QXFramework::S3DObject>&, int) {}
void StartCameraShake(float, float, float) {}
TaWork* FadeOutAndRemove(const std::shared_ptr<QXFramework::Behaviour>&, const std::shared_ptr<QXFramework::S3DObject>&,
                         int, int) {
    return nullptr;
}

} // namespace Battle
