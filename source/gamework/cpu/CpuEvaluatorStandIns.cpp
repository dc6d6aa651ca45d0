// The computer player's speech, which a later part of the game brings, as stand-ins: every line
// ends at once.
#include "foundation/core/StandIns.h"
#include "gamework/cpu/Cpu.h"

namespace GameWork {

bool Cpu::CpVoice1(const BehaviourPtr&) {
    Utility::NoteStandIn("GameWork::Cpu::CpVoice1");
    return false;
}

bool Cpu::CpVoice2(int, const BehaviourPtr&) {
    Utility::NoteStandIn("GameWork::Cpu::CpVoice2");
    return false;
}

} // namespace GameWork
