// Mad Mirage (GameWork::Magic::urayami): a 300-frame illusion around the target in which ghosts
// appear at random places, at most six at a time; then the target's illusion is set to 15.
//
// SE 148 is played again every 40 frames of the illusion while it lasts (counted in the scene's
// frames: the kernel offers no real-time tick to count in).
#pragma once

#include "gamework/magic/CoSpiteSpell.h"

namespace GameWork {

class CoUrayami : public CoSpiteSpell {
public:
    CoUrayami(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kDarkness,
        kDarknessWait,
        kVeil,
        kVeilWait,
        kStep,
        kStepBody,
        kStepStruck,
        kSteps,
        kPosedBack,
        kEntered,
        kSaid,
        kEnd,
    };

    int m_step = 0;
    int m_tick = 0;
    int m_lastSound = 0;
};

} // namespace GameWork
