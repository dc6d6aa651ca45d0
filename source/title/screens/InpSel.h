// The controller step of a new game on this machine, between the play order and the character
// choice: the player plates leave the screen, the controller assignment runs so that each human
// player takes a controller, and then the plate windows are made again, with their texts, off
// screen, where the character choice's slide picks them up.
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
    enum Resume : int { kBegin = 0, kMessageClosed, kPadsDone };

    TotalCoroutine* m_flow;
    int m_loop = 0;
};

} // namespace Title
