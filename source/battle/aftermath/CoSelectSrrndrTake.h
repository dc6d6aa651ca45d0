// The surrender menu: the winner of a battle against a player who surrendered takes one item, one
// field magic or half the loser's money, inflicts a random status ailment on the loser, or foists
// one of its own items on the loser (who then chooses what to drop from a full pocket), or takes
// nothing. A computer winner's choice is preset and steered through the same menu by virtual
// presses, and when a take it chose ends with nothing it backs out of the menu.
#pragma once

#include "battle/aftermath/CoTakeMenuBase.h"

namespace Battle {

class CoSelectSrrndrTake : public CoTakeMenuBase {
public:
    static constexpr int kOptions = 5;

    CoSelectSrrndrTake(int winner, int loser);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool StartOption(const QXFramework::Behaviour::Ptr& self) override;
    TextID GreyedText() const override;

    int m_foistItem = 0;
    int m_savedPlayer = -1;
    int m_row = 0;
};

} // namespace Battle
