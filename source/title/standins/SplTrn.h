// The turn order. Stand-in until the new-game screens exist: the order stays as the seats were
// filled, and it reports the order accepted.
#pragma once

#include "title/standins/EndsAtOnce.h"

namespace Title {

class TitleGo::SplTrn : public EndsAtOnce {
public:
    explicit SplTrn(TotalCoroutine* flow);
    static std::shared_ptr<SplTrn> Create(TotalCoroutine* flow);

    // -1 when made (back to the saved players), 0 the order accepted.
    static int s_result;
    static int s_status;

protected:
    void Finish(TotalCoroutine& flow, QXFramework::Behaviour& behaviour) override;
};

} // namespace Title
