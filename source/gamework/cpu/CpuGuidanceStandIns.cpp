// Stand-ins of the computer player's goal squares after the roll, its piece guidance and its
// waypoint search until they land: no goal square and no waypoint is found, the destination search
// strikes nothing out, no spinner is chosen, the walk is left to the caller, and the fallback takes
// the first reachable square.
#include "gamework/cpu/Cpu.h"

#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {

int Cpu::CpGoalSquare(const BehaviourPtr&) {
    return -1;
}

int Cpu::CpDevilGoalSquare(const BehaviourPtr&) {
    return -1;
}

void Cpu::CpAnySquare(const BehaviourPtr& behaviour) {
    if (Game::DestCount <= 0) return;
    CpFindKindInReach(0, 0x10000, 0, behaviour);
}

bool Cpu::CpGoPlace(int steps, int mode, const BehaviourPtr& behaviour) {
    if (auto* board = dynamic_cast<Game::GameBehaviour*>(behaviour.get()))
        board->GoPlace(-1, steps, mode);
    else
        Game::DestCount = 0;
    return false;
}

int Cpu::CpRejectSquare(int, const BehaviourPtr&) {
    return 0;
}

bool Cpu::CpChkByn(const BehaviourPtr&) {
    return false;
}

bool Cpu::CpLeave(int, const BehaviourPtr&) {
    return false;
}

bool Cpu::CpChkWu(const BehaviourPtr&) {
    waypointResult = -1;
    return false;
}

bool Cpu::CpWuplace(int, int, int, const BehaviourPtr&) {
    waypointPlaceResult = -1;
    return false;
}

bool Cpu::CpWuChk(int, int, const BehaviourPtr&) {
    waypointCheckResult = -1;
    return false;
}

int Cpu::CpSafeSquare(int, const BehaviourPtr&) {
    return -1;
}

} // namespace GameWork
