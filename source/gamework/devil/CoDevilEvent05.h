// The devil's Regression: every developed village of the devil's continent that no monster holds
// goes one development level down, in village order among the villages of the open area. The view
// goes to each, its signboard flickers from the level it had to the one below, and the village gets
// the income and price of its new level. The message follows even when no village qualified.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/village/VillageSignboard.h"

namespace GameWork {

class CoDevilEvent05 : public QXFramework::Behaviour::Co {
public:
    explicit CoDevilEvent05(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int village = 0;
    // The villages lowered so far.
    int lowered = 0;

private:
    bool Wait(int frames, int next);
    // Shows the signboard at sequence (its base + level) for the current flicker round.
    void ShowBoard(QXFramework::Behaviour& self, int level) const;

    int m_frames = 0;
    int m_next = 0;
    int m_round = 0;
    // The signboard of the village being lowered.
    VillageSignboard m_board;
};

} // namespace GameWork
