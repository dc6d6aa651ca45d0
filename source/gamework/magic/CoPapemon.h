// Beast Tamer (GameWork::Magic::papemon): three pieces fall swaying onto the monster, a flash, and
// ten sprites fly out to the edges of the view; then the caster is recorded as the monster's
// controller for battle (its ST_PUPPET entry, written directly: nothing else of the monster or of
// any player changes). The 9 + 20 CRandom draws of the sprites' places are made on every machine.
#pragma once

#include "gamework/magic/CoSpiteSpell.h"

#include <array>

namespace GameWork {

class CoPapemon : public CoSpiteSpell {
public:
    CoPapemon(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kOpening,
        kLoaded,
        kFall,
        kLanded,
        kFlashed,
        kFlashWait,
        kFlying,
        kBrightened,
        kStood,
        kSaid,
    };

    std::array<int, 3> m_startX{};
    std::array<int, 3> m_sway{};
};

} // namespace GameWork
