// The board effect words and the board effect step that scenes install as draw hook 0 to shake the
// board or let sprites fall.
// Stand-in until the board effect step lands: the words are kept for the scenes that set them, and
// the step does nothing.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>

namespace Game {

// Word A: 1 shake (other values are read by other hooks); word B: 1 sprites fall.
struct BoardEffectWords {
    std::int32_t a = 0;
    std::int32_t b = 0;
};
extern BoardEffectWords BoardEffectMode;
extern std::int32_t BoardEffectParam;
extern std::int32_t BoardEffectTimer;

void BoardEffectStep(const QXFramework::Behaviour::Ptr& owner);

} // namespace Game
