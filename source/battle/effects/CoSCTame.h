// The closing coroutine of the stat-raising ability rows: on its first run it gives the acting
// fighter the row's status with its message (the status coroutine runs above it), and ends when it
// runs again. A row without a status (16) ends at once. It keeps what it needs itself: the effect
// instance is gone by the time it runs.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCTame : public QXFramework::Behaviour::Co {
public:
    explicit CoSCTame(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The status an ability row gives (-1: none).
    static int StatusOfRow(int ability);

private:
    int m_side = 0;
    int m_row = 0;
};

} // namespace Battle
