// The yes/no question of the message window: asked on any scene script (the board services'
// CheckYesNo and the message-and-wait use it).
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace Game {

// Opens a yes/no choice with the default row in the message window, saves and clears the focus,
// and pushes the wait for the answer on the behaviour: it runs inside the online decision sync
// (starting its own unless one runs), takes a decision made on the operating machine, and, for an
// automatically driven or computer acting player, presses decide (cancel when Game::CpuAnswerNo
// is set) on the virtual pad after every 41st undecided pass; once such a question is answered the
// preset goes back to yes. The answer stays in the window's state.
bool StartYesNoCheck(QXFramework::Behaviour& behaviour, int defaultChoice);

} // namespace Game
