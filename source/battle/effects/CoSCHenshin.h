// The closing coroutine of Transform: the message naming the caster (by its own name) and the
// target, then the end.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCHenshin : public QXFramework::Behaviour::Co {
public:
    explicit CoSCHenshin(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
};

} // namespace Battle
