// The stand-ins that ran: every piece of the game that still stands in for a part not yet built
// (a screen that ends at once, a scene that shows nothing) notes its name here each time it runs,
// so that a whole game can say which of them it reached. Names are "Namespace::Class" or the
// maker's name ("Game::MenuSteps::dataScreen"); a stand-in that serves several entries may add the
// entry after a space ("Name 12"). Safe to call from any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Utility {

// Counts one run of the stand-in name.
void NoteStandIn(std::string_view name);

// The stand-ins noted since the last clear, each with the number of its runs.
std::map<std::string, int> StandInsRun();

// Forgets every note.
void ClearStandIns();

} // namespace Utility
