// Sleepy Time (GameWork::Magic::Nemunemu): a flock of sheep with dust trails runs across the shaking
// board and over the target, which nods off; then a Nonap Beast the target holds may block the spell
// (its scene plays). The caller puts the target to sleep unless Magic::sleepBlocked says the spell
// was blocked.
//
// The sheep's places are kept here and only shown by their sprites, so the flock's run (and the
// draws of the trails' jitter) lasts the same number of frames whether or not its sprites show.
#pragma once

#include "gamework/magic/CoStatusSpell.h"
#include "gamework/rules/StatusSpellDraws.h"

#include <array>

namespace GameWork {

class CoNemunemu : public CoStatusSpell {
public:
    CoNemunemu(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    void Ended() override;

private:
    // Creates trail row k of sheep i at its sheep, dy lower.
    void Trail(Game::GameBehaviour& game, int i, int k, int dy);

    std::array<StatusSpellDraws::Point, 19> m_sheep{};
};

} // namespace GameWork
