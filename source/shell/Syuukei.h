// The tally of a finished game into the play totals, run as a scene script: the figures are folded
// into the totals and, for each player that could not be matched to a character record, a message
// says that the management data cannot be tallied. Saving the totals afterwards is the caller's step.
#pragma once

#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace SaveData {

class TOTAL;

// Starts the tally without registration (treasures and achievements only) on the behaviour's
// coroutine stack; the caller yields until the stack is empty.
void StartSyuukei(QXFramework::Behaviour& behaviour, TOTAL& total);
// Starts the full tally; the number of players counted is written to counter.
void StartSyuukeiFromRanking(QXFramework::Behaviour& behaviour, TOTAL& total, int* counter);

} // namespace SaveData
