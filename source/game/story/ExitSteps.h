// What the scenes that lead out of a beaten boss's area share: the draw hooks put back for the
// scene, an effect file appended to the behaviour's sprite list, a player dropped at a village of
// the open continents, the character a player speaks for, the player's piece, and the free spark
// object of the quake.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class GameBehaviour;

namespace ExitSteps {

// The sparks and motes of the last area's exits: objects 350-369.
constexpr int kFirstSpark = 350;
constexpr int kSparkCount = 20;

// Draw hook 0 as given (empty by default) and nothing at the end of the draw pass, owned by the turn
// cycle: a wait the scene runs inside Game::CoWithCpuKeys then feeds the computer players' keys.
void ResetDrawHooks(GameBehaviour& game, QXFramework::Behaviour::DrawHookFunction first = nullptr);
// Reads the sprite file at path (a whole data path) and appends it to the behaviour's list; returns
// its index. A file that cannot be read or made is reported with its path and leaves an empty entry,
// so that the sprites made from it show nothing and the scene plays on.
int AppendSpriteFile(GameBehaviour& game, const std::string& path);
// One draw r from the game's generator; the player lands on village r mod Game::AreaFirstVillage
// (a village of the continents before the current story's): its continent, its square, map 0.
// Without an open village the draw is still made and the player stays.
void VillageDrop(int player);
// The character a player speaks for: its type, or its w_type when it is the devil (type 8).
int SpeakerType(int player);
// A message of a text id (as GameBehaviour::MessageWait) and a face message (as
// GameBehaviour::MessageFace), each run inside Game::CoWithCpuKeys so that a computer player's
// presses arrive; both push and return true (the caller yields until the message has ended).
bool Message(GameBehaviour& game, TextID id, int flags, const std::vector<QXFramework::String_Arg>& args = {});
bool Face(GameBehaviour& game, TextID id, int flags, int face, int look,
          const std::vector<QXFramework::String_Arg>& args = {});
// Main's object of the player's piece, or null.
std::shared_ptr<QXFramework::Object> PieceOf(GameBehaviour& game, int player);
// The first of objects 350-369 that is absent or hidden, or -1 when all are shown.
int FreeSpark(GameBehaviour& game);

} // namespace ExitSteps
} // namespace Game
