// Telekinesis' lift (GameWork::Magic::saikoki): two sparks orbit the target closer and closer,
// twenty particles gather from the edges of the view, and the target, a player or a Block Rock, is
// lifted. A lifted player loses its pending battle and its piece follows the board (drawMode 5)
// until the cast has chosen where to set it down; the cast writes the new square afterwards.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoSaikoki : public CoPieceSpell {
public:
    CoSaikoki(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The particle k of the gathering: its palette row, start (pointX[k], pointY[k]) on the edge of
    // the box around the view's middle, speed pointX[20 + k] and counter pointY[20 + k]; five draws.
    // Returns the palette row.
    static int DrawParticle(int k);

private:
    enum Resume : int {
        kBegin = 0, kPosed, kDarkened, kScrolled, kLoading, kOrbit, kParticles, kLifted, kStood, kPause,
        kSprites, kHover, kEnd,
    };
    // Fighter numbers from 63 on are the Block Rocks.
    bool Rock() const { return m_target >= 63; }

    int m_angle[2] = {0, 180};
    int m_divisor = 64;
};

} // namespace GameWork
