#include "battle/standins/CoIntroduction.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/standins/StandInMakers.h"
#include "battle/state/InitBattleSlot.h"

namespace Battle {

void CoIntroduction::Step(const QXFramework::Behaviour::Ptr& self) {
    const int opponent = State().participants[std::size_t(m_chosen)];
    SetSlotControl(1, opponent);
    InitBattleSlot(1, opponent);
    Makers::introduction(*self);
}

} // namespace Battle
