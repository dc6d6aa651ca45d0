// The board goes to a fighter's square for an area spell that hits fighters on other maps: it fades
// out (unless asked not to, when the spell has faded out already), reads the fighter's map, puts the
// fighter's square in the view, rebuilds the board sprites and fades back in. The square form goes
// to a given square of a given map the same way.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoGoToSquare : public QXFramework::Behaviour::Co {
public:
    CoGoToSquare(int fighter, bool fadeOut) : m_fighter(fighter), m_fadeOut(fadeOut) {}
    CoGoToSquare(int map, int cx, int cy, bool fadeOut) : m_fadeOut(fadeOut), m_map(map), m_cx(cx), m_cy(cy) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kFaded, kSprites, kShown };
    int m_fighter = -1;
    bool m_fadeOut;
    // The square of the square form (m_fighter -1).
    int m_map = 0, m_cx = 0, m_cy = 0;
};

} // namespace GameWork
