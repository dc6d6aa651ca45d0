#include "gamework/cpu/Cpu.h"

#include "gamework/cpu/CpuWork.h"

namespace GameWork {

bool Cpu::CpThinking1(const BehaviourPtr&) {
    InitTurn();
    turnCommand = -1;
    return false;
}

bool Cpu::CpThinking2(int, const BehaviourPtr&) {
    return false;
}

} // namespace GameWork
