#include "gamework/cpu/Cpu.h"

#include "gamework/cpu/CpuWork.h"

namespace GameWork {

bool Cpu::CpChkDo(const BehaviourPtr&) {
    Work().goals.Clear();
    chosenGoods = 0;
    return false;
}

int Cpu::CpChooseContinent(int, int) {
    return -1;
}

int Cpu::FindLeader() {
    return -1;
}

} // namespace GameWork
