// Stand-in bodies of the effect pieces until their owner lands them: nothing is drawn; the smoke
// rings asked for are counted so that the callers' wiring can be checked.
#include "battle/magic/EffectPieces.h"

namespace Battle {

namespace {
int g_rings = 0;
MgcSmokeRing g_last;
} // namespace

void CreateMgcParticle(const EffectBehaviour&, const EffectPoint&, const EffectPoint&) {}
void EmitParticleBurst(const EffectBehaviour&, const EffectPoint&) {}
void StartMgcAbsorb(const EffectBehaviour&, const EffectPoint&, int, int, BtMagic::AbsorbList& list, int) {
    list.fill(nullptr);
}
void ClearEffectSlots(const EffectBehaviour&, BtMagic::AbsorbList& list) { list.fill(nullptr); }
void StartMgcFadeColour(const EffectBehaviour&, int) {}
std::shared_ptr<QXFramework::SPR3DObject> CreateMgcSmoke(const EffectBehaviour&, const EffectPoint&, const EffectPoint&,
                                                         float, int, int, unsigned, int, int) {
    return nullptr;
}
std::shared_ptr<QXFramework::SPR3DObject> CreateMgcSmokeDefault(const EffectBehaviour&, const EffectPoint&,
                                                                const EffectPoint&, float, int, int, unsigned) {
    return nullptr;
}
void EmitMgcSmoke(const EffectBehaviour&, const MgcSmokeRing& ring) {
    ++g_rings;
    g_last = ring;
}
void LaunchFadingSprite(const EffectBehaviour&, const EffectPoint&, int, int, int, int) {}
void ScatterSprite(const EffectBehaviour&, const EffectPoint&, float) {}

void FreeWhenFlagsClear(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot* slot) { slot->used = 0; }
void UpdateMoveToTarget(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot*) {}
void UpdateMgcSmoke(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot* slot) { slot->used = 0; }
void UpdateMgcAbsorb(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot*) {}
void UpdateMgcAbsorbParticle(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot*) {}
void RemoveWhenHidden(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot* slot) { slot->used = 0; }
void UpdateMgcParticle(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot* slot) { slot->used = 0; }
void UpdateFadingSprite(std::shared_ptr<QXFramework::Behaviour>, BtMagic::EffectSlot* slot) { slot->used = 0; }
void EndMgcParticle(const EffectBehaviour&, BtMagic::EffectSlot* slot) { slot->used = 0; }

void DarkenScreen(const EffectBehaviour&) {}
void ClearScreenTint(const EffectBehaviour&) {}
OlWork* StartSlotOutline(int, int, int, int, int) { return nullptr; }
OlWork* StartSlotOutlineFromModel(int, int) { return nullptr; }
void RegisterEffectModels(const EffectBehaviour&, const std::vector<std::shared_ptr<QX3D::ModelData>>&,
                          const std::vector<std::shared_ptr<QX2D::SpriteAnime>>&) {}
void StepDust(int& counter, const EffectBehaviour&, int) { ++counter; }

int EmittedSmokeRings() { return g_rings; }
const MgcSmokeRing& LastSmokeRing() { return g_last; }

} // namespace Battle
