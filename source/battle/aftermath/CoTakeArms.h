// Taking one piece of the loser's equipment or battle magic: the two players' arms rows side by
// side, a cursor over the loser's rows with the piece's description and a comparison with the
// winner's own, a confirmation, and the hand-over through the goods scene. Started by
// CoBedMain::TakeArms; the result is TakeWork().armsTaken.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {
class PlayerParam;
}

namespace Battle {

class CoTakeArms : public QXFramework::Behaviour::Co {
public:
    CoTakeArms(int takerSlot, int loserSlot, int windowBase);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kSyncStarted,
        kOpened,
        kKeyDone,
        kEmptyShown,
        kAnswered,
        kClosedToCancel,
        kClosedToGive,
        kGiven,
        kStopped,
    };

    bool KeyWait(QXFramework::Behaviour& self);
    bool CleanUp(const QXFramework::Behaviour::Ptr& self);

    int m_takerSlot;
    int m_loserSlot;
    int m_windowBase;
    int m_selection = 0;
    int m_lastResult = 0;
    std::array<bool, 5> m_filled{};
    bool m_taken = false;
    bool m_finished = false;
    int m_listWindow = 0;
    GameWork::PlayerParam* m_takerParam = nullptr;
    int m_widening = 0;
    // The key waits so far: a computer winner's preset goes with the first one only.
    int m_keyWaits = 0;
};

} // namespace Battle
