// One frame of the mirror defence: the mirror's Update starts one of these every frame while its
// control record is active. It advances the record by one state (mirror A opens, mirror B turns
// the magic, the step that plays on) and ends; after starting the closing step it ends one frame
// later, once that step has run.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoMSMirror : public QXFramework::Behaviour::Co {
public:
    explicit CoMSMirror(MGC_CNTRL* control) : m_control(control) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    MGC_CNTRL* m_control;
};

} // namespace Battle
