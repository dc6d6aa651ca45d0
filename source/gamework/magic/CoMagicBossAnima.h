// The villain lands on a village (GameWork::Magic::MagicBossAnima), the second half of his move:
// with flag 0 he takes the village first (its monster is gone, the owner is 6). The board darkens,
// the arrival burst plays, a large picture of his figure sweeps down across the screen twice, he
// drops onto his square out of a white flash and the board brightens. The arrival set is read on
// the "Read F_EF_44" thread and erased at the end.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <memory>

namespace GameWork {

class Param;

class CoMagicBossAnima : public QXFramework::Behaviour::Co {
public:
    CoMagicBossAnima(int village, int flag, Param* boss) : m_village(village), m_flag(flag), m_boss(boss) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Flag 0: the village's monster record back to a default one and the village the villain's.
    static void TakeVillage(int village, int flag);

private:
    enum Resume : int {
        kBegin = 0, kDarkened, kReading, kBurst, kSweepOne, kBetween, kSweepTwo, kAfterSweeps, kFlashed, kShrink,
        kLanded, kGlow, kBrighten, kEnd,
    };
    bool Wait(int frames, int next);

    int m_village;
    int m_flag;
    Param* m_boss;
    int m_frame = 0;
    int m_waitNext = 0;
    int m_waiting = 0;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
};

} // namespace GameWork
