#include "gamework/cpu/Cpu.h"

#include "gamework/cpu/CpuWork.h"

namespace GameWork {

bool Cpu::CpChkGo(const BehaviourPtr&) {
    destResult = -1;
    return false;
}

bool Cpu::CpChk6Masu(int, int, int, const BehaviourPtr&) {
    kindResult = -1;
    return false;
}

bool Cpu::CpChk6Place(int, int, int, int, const BehaviourPtr&) {
    placeResult = -1;
    return false;
}

bool Cpu::CpChkVill(const BehaviourPtr&) {
    Work().villageMarks.fill(0);
    return false;
}

int Cpu::CpPresetRoulette(int, int) {
    return -1;
}

int Cpu::CpFindKindInReach(int, int, int, const BehaviourPtr&) {
    return -1;
}

int Cpu::CpFindPlaceInReach(int, int, int, const BehaviourPtr&) {
    return -1;
}

int Cpu::CpCanBeat(int) {
    return 0;
}

int Cpu::CpSquareSafe(int, int) {
    return 0;
}

int Cpu::CpStopSafe(int, int, int, int) {
    return 0;
}

} // namespace GameWork
