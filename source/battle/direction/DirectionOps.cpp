// Stand-in bodies until the direction lands.
#include "battle/direction/DirectionOps.h"

namespace Battle {

void ReturnSlotHome(int) {}
void RemoveSlotObjects(const std::shared_ptr<QXFramework::Behaviour>&, int) {}
void RemoveAllSlotObjects(const std::shared_ptr<QXFramework::Behaviour>&) {}
void ClearImageEntry(const std::shared_ptr<QXFramework::Behaviour>&, int) {}
void ClearImageEntries(const std::shared_ptr<QXFramework::Behaviour>&) {}
void HitImpactEffect(const std::shared_ptr<QXFramework::Behaviour>&, int, int) {}
void KnockBack(int, float, float, float) {}

} // namespace Battle
