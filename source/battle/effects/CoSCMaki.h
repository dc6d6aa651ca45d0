// The closing coroutine of Caltrops: the opponent loses half its HP (the number is shown) and gets
// the caltrop status with its message; the loss does not hang on the status, which equipment may
// resist. Ends when it runs again after the status coroutine.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCMaki : public QXFramework::Behaviour::Co {
public:
    explicit CoSCMaki(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
    int m_damage = 0;
};

} // namespace Battle
