// Mystery (GameWork::Magic::bibi), cast by the current player: the board darkens while the spell's
// sprites load, one of five outcomes is drawn among those that can happen (Rand() % 5, drawn again
// while the outcome is not possible) and its sequence (Magic::bibi_00 .. bibi_04) plays; then the
// board brightens and the sprites go. The game flags' bit 0x20 is clear while it runs.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoBibi : public CoDamageSpell {
public:
    CoBibi();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The outcome drawn, -1 before the draw.
    int Outcome() const { return m_outcome; }

private:
    enum Resume : int { kBegin = 0, kPosed, kDarkened, kLoading, kOutcomeDone, kBrightened, kEnd };

    int m_outcome = -1;
};

} // namespace GameWork
