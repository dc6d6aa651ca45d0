// The board goes to a fighter's square for an area spell that hits fighters on other maps: it fades
// out (unless asked not to, when the spell has faded out already), reads the fighter's map, puts the
// fighter's square in the view, rebuilds the board sprites and fades back in.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoGoToSquare : public QXFramework::Behaviour::Co {
public:
    CoGoToSquare(int fighter, bool fadeOut) : m_fighter(fighter), m_fadeOut(fadeOut) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kFaded, kSprites, kShown };
    int m_fighter;
    bool m_fadeOut;
};

} // namespace GameWork
