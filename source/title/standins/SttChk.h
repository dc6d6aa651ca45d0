// The final check of a new game. Stand-in until the new-game screens exist: it hands the flow's
// totals to the game and ends.
#pragma once

#include "title/standins/EndsAtOnce.h"

namespace Title {

class TitleGo::SttChk : public EndsAtOnce {
public:
    explicit SttChk(TotalCoroutine* flow);
    static std::shared_ptr<SttChk> Create(TotalCoroutine* flow);

    static int s_status;

protected:
    void Finish(TotalCoroutine& flow, QXFramework::Behaviour& behaviour) override;
};

} // namespace Title
