/*
 * Writes one line into the heading window, with the text that BusinessStateText picks for the turn
 * and shop type set into it as an argument.
 */
#include "game/inspect/CoInspectCoWindowIsBusiness.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/InspectRules.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoInspectCoWindowIsBusinessLocal {

constexpr TextID kStateLine = 3827;

} // namespace CoInspectCoWindowIsBusinessLocal

bool CoInspect::CoWindowIsBusiness::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        // Set before the write, so that a run resumed after a true return finishes instead of
        // writing again.
        m_resume = 1;
        const TextID state = BusinessStateText(GameWork::World().turn, m_shopType);
        if (self->WindowTextOutTimed(kHeadSlot, GetText(CoInspectCoWindowIsBusinessLocal::kStateLine),
                                     {QXFramework::String_Arg(state, {})}, 0))
            return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game
