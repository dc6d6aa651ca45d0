// The computer player's evaluators that later parts of the game bring, as stand-ins: it chooses no
// attack and its speech ends at once.
#include "gamework/cpu/Cpu.h"

namespace GameWork {

int Cpu::CpChooseAttackMagic() {
    return 0;
}

int Cpu::CpChooseAttackItem(const BehaviourPtr&) {
    return 0;
}

int Cpu::CpChooseStatFood() {
    return 0;
}

int Cpu::CpChooseBossMagic() {
    return 0;
}

bool Cpu::CpVoice1(const BehaviourPtr&) {
    return false;
}

bool Cpu::CpVoice2(int, const BehaviourPtr&) {
    return false;
}

} // namespace GameWork
