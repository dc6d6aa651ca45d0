// Magic Attract's closing coroutine: the opponent's remaining attack-magic uses drop by 3 (not
// below 0, Battle::MagicAttract) and the message tells the cut; it ends when it runs again.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCMabiki : public QXFramework::Behaviour::Co {
public:
    explicit CoSCMabiki(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_other = 1;
    int m_count = 0;
};

} // namespace Battle
