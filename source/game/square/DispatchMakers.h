// The makers of the board scenes that the battles started from a square play: the story boss's
// charge at the acting player (Game::CoBossEvCharge) and the closing scenes of the story chapters
// after their boss is beaten (game/story's exit scenes). A test replaces one for its own lifetime with
// a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game {

// The closing scenes: chapter 4 (the whale), 7 (the dark), 8 (the sea), and the two of chapter 10
// (the demon world, the world above).
enum class ChapterExit : int { Whale, Dark, Sea, Makai, Tenkai };

namespace Makers {

using SceneCo = std::shared_ptr<QXFramework::Behaviour::Co>;

extern Maker<SceneCo()> bossEvCharge;
extern Maker<SceneCo(ChapterExit exit)> chapterExit;

} // namespace Makers
} // namespace Game
