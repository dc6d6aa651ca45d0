// The stat-lowering spells (GameWork::Magic::Down): Atrophy, Tenderize, Slow, Daze and Down. After
// the opening of a status spell the target shows one label for each stat its status lowers, in the
// order AT, DF, MG, SP (GameWork::Magic::down_anim, one after the other), then the closing. The
// caller sets the status afterwards; a status that lowers no stat shows no label.
#pragma once

#include "gamework/magic/CoStatTimerSpell.h"

namespace GameWork {

class CoDown : public CoStatTimerSpell {
public:
    CoDown(int caster, int target, int status);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The label kinds of down_anim.
    enum Label : int { kLabelAt = 0, kLabelMg = 1, kLabelSp = 2, kLabelDf = 3 };

private:
    enum Resume : int { kBegin = 0, kLabels, kClose };

    int m_status;
    // The next entry of the label order to look at.
    int m_next = 0;
};

} // namespace GameWork
