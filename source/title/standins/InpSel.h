// The controller step of a new game on one machine. Stand-in until the new-game screens exist: it
// runs the controller assignment and ends when that has ended.
#pragma once

#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <memory>

namespace Title {

class TitleGo::InpSel : public TitleGo::GoCoroutine {
public:
    explicit InpSel(TotalCoroutine* flow);
    static std::shared_ptr<InpSel> Create(TotalCoroutine* flow);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> self) override;
    TotalCoroutine* GetFlow() const { return m_flow; }

    static int s_status;

private:
    TotalCoroutine* m_flow;
};

} // namespace Title
