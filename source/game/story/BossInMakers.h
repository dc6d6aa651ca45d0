// The makers of the boss entrance's local coroutines and of what it takes from the other story
// scenes (the title card, the board effect step); a test replaces one for its own lifetime with a
// Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game::Makers {

using StoryCoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The arrival animation (village index, kind) and the village takeover (continent).
extern Maker<StoryCoPtr(int village, int kind)> bossAnm;
extern Maker<StoryCoPtr(int continent)> vlBossIn;
// One village of the takeover: its square and whether a copy of the boss guards it.
extern Maker<StoryCoPtr(int column, int row, int copy)> bsMuraderon;
// The area's title card.
extern Maker<StoryCoPtr()> dispSTitle;
// Draw hook 0 while the arrival swoops: the board effect step.
extern Maker<QXFramework::Behaviour::DrawHookFunction()> boardEffectStep;

} // namespace Game::Makers
