// The computer players' types. Stand-in until the new-game screens exist: every computer player
// keeps the type it has.
#pragma once

#include "title/standins/EndsAtOnce.h"

namespace Title {

class TitleGo::ComSel : public EndsAtOnce {
public:
    explicit ComSel(TotalCoroutine* flow);
    static std::shared_ptr<ComSel> Create(TotalCoroutine* flow);

    static int s_status;

protected:
    void Finish(TotalCoroutine&, QXFramework::Behaviour&) override {}
};

} // namespace Title
