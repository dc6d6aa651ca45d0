// The closing coroutine of Equipment Strike and Neck Strike: on its first run it hides the scope
// sprites, marks the user's statuses against the opponent and shows the message; it ends when it
// runs again. It keeps the sides and the row itself, read when it is made.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCNerai : public QXFramework::Behaviour::Co {
public:
    explicit CoSCNerai(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
    int m_row = 0;
};

} // namespace Battle
