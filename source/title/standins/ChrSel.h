// The character choice. Stand-in until the new-game screens exist: each player plays the character
// of its seat number.
#pragma once

#include "title/standins/EndsAtOnce.h"

namespace Title {

class TitleGo::ChrSel : public EndsAtOnce {
public:
    explicit ChrSel(TotalCoroutine* flow);
    static std::shared_ptr<ChrSel> Create(TotalCoroutine* flow);

    static int s_status;

protected:
    void Finish(TotalCoroutine& flow, QXFramework::Behaviour& behaviour) override;
};

} // namespace Title
