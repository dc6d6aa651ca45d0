// Taking goods from the loser: the winner marks them in the loser's list (CoSelectBelong) and gets
// them through the goods scene, which deals with a full pocket. Started by CoBedMain::TakeBelong;
// the result is TakeWork().takenCount.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Battle {

class CoTakeBelong : public QXFramework::Behaviour::Co {
public:
    CoTakeBelong(int takerSlot, int loserSlot, int limit, int windowBase, bool isMagic)
        : m_takerSlot(takerSlot), m_loserSlot(loserSlot), m_limit(limit), m_windowBase(windowBase),
          m_isMagic(isMagic) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kSelected, kGiven };

    bool Finish(const QXFramework::Behaviour::Ptr& self);

    int m_takerSlot;
    int m_loserSlot;
    int m_limit;
    int m_windowBase;
    bool m_isMagic;
    std::array<int, 3> m_ids{};
    int m_taken = 0;
    bool m_callbackAdded = false;
};

} // namespace Battle
