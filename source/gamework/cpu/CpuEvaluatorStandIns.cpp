// The computer player's speech, which a later part of the game brings, as stand-ins: every line
// ends at once.
#include "gamework/cpu/Cpu.h"

namespace GameWork {

bool Cpu::CpVoice1(const BehaviourPtr&) {
    return false;
}

bool Cpu::CpVoice2(int, const BehaviourPtr&) {
    return false;
}

} // namespace GameWork
