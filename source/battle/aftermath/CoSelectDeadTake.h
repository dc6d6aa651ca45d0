// The defeat menu: the winner of a battle against a player takes items, field magic, money, a
// treasure, a village, equipment, discards the loser's pocket or renames the loser, or takes
// nothing. Options the loser cannot supply are greyed. A human chooses at the pad (online, the
// winner's pad drives every machine); a computer winner's choice is preset and steered through the
// same menu by virtual presses, and when a take it chose ends with nothing it backs out of the menu.
#pragma once

#include "battle/aftermath/CoTakeMenuBase.h"

#include <memory>

namespace Game {
class CoNameIn;
class CoNameTrick;
} // namespace Game

namespace Battle {

class CoSelectDeadTake : public CoTakeMenuBase {
public:
    static constexpr int kOptions = 8;

    CoSelectDeadTake(int winner, int loser);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Fills the greyed flags and the offered money, treasure and village (two random picks).
    void FillDisabled();
    bool StartOption(const QXFramework::Behaviour::Ptr& self) override;

    std::shared_ptr<Game::CoNameIn> m_nameIn;
    std::shared_ptr<Game::CoNameTrick> m_nameTrick;
};

} // namespace Battle
