// The devil's closings at the start of every turn: the turns left while the box squares and while
// the shops and banks are closed count down, and a closing that runs out plays the devil's scene
// that lifts it, the box squares' first.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoCheckEvDevil : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;
};

} // namespace Game
