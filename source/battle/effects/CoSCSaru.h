// The closing coroutine of Slip Away: it puts the camera back to the overview, gives the user
// status 17 (gone) with its message and, for monster 175, then takes its opponent's items, magic and
// money without a message.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCSaru : public QXFramework::Behaviour::Co {
public:
    explicit CoSCSaru(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
};

} // namespace Battle
