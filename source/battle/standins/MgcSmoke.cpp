// Stand-in bodies until the effect player's smoke lands: nothing is drawn.
#include "battle/standins/MgcSmoke.h"

namespace Battle {

namespace {
int g_rings = 0;
MgcSmokeRing g_last;
} // namespace

void EmitMgcSmoke(const std::shared_ptr<QXFramework::Behaviour>&, const MgcSmokeRing& ring) {
    ++g_rings;
    g_last = ring;
}

void StepDust(int& counter, const std::shared_ptr<QXFramework::Behaviour>&, int) {
    ++counter;
}

int EmittedSmokeRings() { return g_rings; }

const MgcSmokeRing& LastSmokeRing() { return g_last; }

} // namespace Battle
