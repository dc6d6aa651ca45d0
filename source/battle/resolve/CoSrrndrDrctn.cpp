#include "battle/resolve/CoSrrndrDrctn.h"

#include "battle/resolve/ResolveNames.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSrrndrDrctnLocal {
constexpr TextID kTextSurrendered = 577;
} // namespace CoSrrndrDrctnLocal

bool CoSrrndrDrctn::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        m_resume = 1;
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        m_name = SlotFighterName(m_side);
        m_args = {QXFramework::String_Arg(m_name)};
        if (game && game->MessageWaitString(GetText(CoSrrndrDrctnLocal::kTextSurrendered), 0, m_args)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
