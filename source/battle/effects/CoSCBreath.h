// The closing coroutine of Inferno: on its first run it takes the flames still in the scene away,
// burns one of the target's battle magics (one draw of the game's generator) and shows the message;
// on its second run it releases the effect instance and ends. Dropped before that (the battle ended
// on the way), it releases the instance too, so no later Inferno starts from an old one.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Battle {

class CoSCBreath : public QXFramework::Behaviour::Co {
public:
    explicit CoSCBreath(const MGC_CNTRL* control);
    ~CoSCBreath() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_other = 1;
    GameWork::Param* m_target = nullptr;
    int m_message = 0;
    bool m_released = false;
};

} // namespace Battle
