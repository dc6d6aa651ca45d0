// Stand-in bodies until the battle models land: nothing is made or played.
#include "battle/present/BattleModels.h"

#include "battle/rules/state/BattleState.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

namespace Battle {

namespace {
std::array<AnimeEntry, kAnimeTableSize> AnimeTable{};
}

AnimeEntry GetAnimeEntry(int n) { return n >= 0 && n < kAnimeTableSize ? AnimeTable[std::size_t(n)] : AnimeEntry(); }
void SetAnimeEntry(int n, int group, int index) {
    if (n >= 0 && n < kAnimeTableSize) AnimeTable[std::size_t(n)] = {group, index};
}
std::shared_ptr<QXFramework::S3DObject> SlotModelObject(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(GetSlot(slot)->model);
}
std::shared_ptr<QXFramework::S3DObject> CreateModelObject(const std::shared_ptr<QXFramework::Behaviour>&, int,
                                                          const Vector4&, const Vector4&,
                                                          std::shared_ptr<Kernel::CMatrix>) {
    return nullptr;
}
std::shared_ptr<QXFramework::SPR3DObject> CreateSpriteObject(const std::shared_ptr<QXFramework::Behaviour>&, int, int,
                                                             const Vector4&, int, std::shared_ptr<Kernel::CMatrix>,
                                                             float, bool) {
    return nullptr;
}
void RemoveSceneObject(const std::shared_ptr<QXFramework::Behaviour>&, const std::shared_ptr<QXFramework::Object>&) {}
void SetObjectLayer(const std::shared_ptr<QXFramework::Behaviour>&, const std::shared_ptr<QXFramework::Object>&, int) {}
void PlayModelAnime(const std::shared_ptr<QXFramework::Behaviour>&, const std::shared_ptr<QXFramework::S3DObject>&,
                    int, int) {}
void PlayHitReaction(const std::shared_ptr<QXFramework::Behaviour>&, int, int, bool) {}
void SetModelPattern(const std::shared_ptr<QX3D::Model>&, int) {}
void SetSlotModelPattern(int, int) {}
float GetSlotHeightOffset(int) { return 150.0f; }
int CalcVelocityToward(const Vector4&, const Vector4&, Vector4& velocity, int) {
    velocity = {0.0f, 0.0f, 0.0f, 1.0f};
    return 0;
}
void LaunchObjectToward(const std::shared_ptr<QXFramework::S3DObject>&, const Vector4&, float) {}
int ClampMoveToLimit(Vector4&, Vector4&, const Vector4&, bool) { return 7; }
void ShowSlotStatusMarks(const std::shared_ptr<QXFramework::Behaviour>&, int) {}
void TurnStatusMarks(std::shared_ptr<QXFramework::Behaviour>) {}
void ShakeSlotModels() {}

} // namespace Battle
