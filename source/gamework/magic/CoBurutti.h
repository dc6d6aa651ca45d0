// Fraidy Cat (GameWork::Magic::Burutti): four ghosts with trails close in on the target from the
// corners, a red flash, and the target trembles among sparks; the caller makes it afraid.
//
// The ghosts' places are kept here, so they meet after the same 124 frames whether or not their
// sprites show.
#pragma once

#include "gamework/magic/CoStatusSpell.h"
#include "gamework/rules/StatusSpellDraws.h"

#include <array>

namespace GameWork {

class CoBurutti : public CoStatusSpell {
public:
    CoBurutti(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;

private:
    std::array<StatusSpellDraws::Point, 4> m_ghosts{};
};

} // namespace GameWork
