// Stand-in bodies until the image objects land.
#include "battle/present/ImageObjects.h"

namespace Battle {

int AddImageObject(const std::shared_ptr<QXFramework::Behaviour>&, std::shared_ptr<Kernel::CMatrix>,
                   std::shared_ptr<QXFramework::S3DObject>, int, const Point3&, const Point3&, const Colour3&, int) {
    return -1;
}
int CreateImageObjectAt(const std::shared_ptr<QXFramework::Behaviour>&, std::shared_ptr<Kernel::CMatrix>,
                        const Point3&, const Point3&, const Colour3&, int) {
    return -1;
}
int CreateImageObjectAtWeaponTip(const std::shared_ptr<QXFramework::Behaviour>&,
                                 const std::shared_ptr<QXFramework::S3DObject>&, int, int, const Colour3&) {
    return -1;
}
void RemoveImageObject(const std::shared_ptr<QXFramework::Behaviour>&, int) {}
bool IsImageObjectUsed(int) { return false; }
void PlayHitSound(int, int) {}
void ResetActionEffects(const std::shared_ptr<QXFramework::Behaviour>&) {}
void ResetMagicEffects(const std::shared_ptr<QXFramework::Behaviour>&) {}
void UpdateActionMotion(std::shared_ptr<QXFramework::Behaviour>) {}
void UpdateDamageNumber(std::shared_ptr<QXFramework::Behaviour>) {}
void EmptyFrameCallback(std::shared_ptr<QXFramework::Behaviour>) {}
void RestoreStances(const std::shared_ptr<QXFramework::Behaviour>&) {}
void PlaySlotVoice(int, int) {}

} // namespace Battle
