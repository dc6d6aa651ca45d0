// The end of a union charge, started by its Script: once the screen flash is over it ends the
// charge's control record, flashes the screen, fades both chargers' outlines out, takes both
// absorb clouds down, frees the effect pieces and leaves only the target's model on screen.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoMcUnionMgcPrprtn : public QXFramework::Behaviour::Co {
public:
    explicit CoMcUnionMgcPrprtn(MGC_CNTRL* control) : m_control(control) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    MGC_CNTRL* m_control;
};

} // namespace Battle
