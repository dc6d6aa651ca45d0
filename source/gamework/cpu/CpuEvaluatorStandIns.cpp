// The computer player's evaluators that later parts of the game bring, as stand-ins: it chooses no
// attack, its speech ends at once, and the devil builds no goals and decides nothing.
#include "gamework/cpu/Cpu.h"

#include "gamework/cpu/CpuWork.h"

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

void Cpu::CpChkDoDevil() {
    SetOwnFighter();
    Work().goals.Clear();
    chosenGoods = 0;
}

int Cpu::CpChkGoDevil(const BehaviourPtr&) {
    return -1;
}

int Cpu::CpChooseDevilEvent(const BehaviourPtr&) {
    return -1;
}

int Cpu::CpChooseDevilEventNew(const BehaviourPtr&) {
    return -1;
}

} // namespace GameWork
