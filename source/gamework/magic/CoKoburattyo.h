// Cobra Strike (GameWork::Magic::Koburattyo): six snakes drop in one after the other from random
// rows of the snake table, slide in to the target and strike, each with a flash and the target's
// hit pose, while poison clouds rise in turn; the caller poisons the target.
//
// The snakes' places are kept here, so every slot goes through its states in the same frames
// whether or not its sprite shows.
#pragma once

#include "gamework/magic/CoStatusSpell.h"
#include "gamework/rules/StatusSpellDraws.h"

#include <array>

namespace GameWork {

class CoKoburattyo : public CoStatusSpell {
public:
    CoKoburattyo(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;

private:
    enum Slot : int { kFalling, kSliding, kArrived, kStriking, kDone };
    // Runs the slots from m_slot on for this frame; true when a strike is to be waited for.
    bool Slots(Game::GameBehaviour& game);
    void Clouds(Game::GameBehaviour& game);

    std::array<StatusSpellDraws::Snake, 6> m_snakes{};
    std::array<StatusSpellDraws::Point, 6> m_at{};
    std::array<int, 6> m_state{};
    int m_slot = 0;
    int m_strike = 0;
    int m_cloud1 = 100;
    int m_cloud2 = 0;
};

} // namespace GameWork
