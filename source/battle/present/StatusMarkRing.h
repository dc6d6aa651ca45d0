// The ring of floating status marks over one combatant: the mark sprites turn with the ring's
// transform, which stands over the fighter's head.
#pragma once

#include <memory>
#include <vector>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class SPR3DObject;
}

namespace Battle {

struct StatusMarkRing {
    std::vector<std::shared_ptr<QXFramework::SPR3DObject>> marks;
    // Degrees.
    float angle = 0.0f;
    // The marks' parent; lives as long as the program.
    std::shared_ptr<Kernel::CMatrix> transform;
};

// The ring of slot 0-3 (slot taken modulo 4).
StatusMarkRing& GetStatusMarkRing(int slot);

} // namespace Battle
