#include "game/checks/CoCheckEvDevil.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/devil/Devil.h"

namespace Game {

namespace CoCheckEvDevilLocal {

// Counts a closing down; true when it has just run out. A count below 0 (a damaged record) is an
// open board and stays as it is.
bool RunsOut(int& turns) {
    if (turns <= 0) return false;
    turns -= 1;
    return turns == 0;
}

} // namespace CoCheckEvDevilLocal

bool CoCheckEvDevil::operator()(QXFramework::Behaviour::Ptr self) {
    GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    case kStart:
        m_resume = 1;
        if (CoCheckEvDevilLocal::RunsOut(turn.box) && GameWork::Devil::GetInstance().DevilEventBox(*self)) return true;
        [[fallthrough]];
    case 1:
        m_resume = 2;
        if (CoCheckEvDevilLocal::RunsOut(turn.shop) && GameWork::Devil::GetInstance().DevilEventShop(*self)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
