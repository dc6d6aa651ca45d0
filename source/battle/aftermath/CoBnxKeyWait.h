// The forecast's wait for a press. Of the two sides, those operated from a human player's pad are
// watched on that player's pad (their turn icon lit online); the first press of an action button
// ends the wait and, from a pad slot 0-4, is sent once to the other machines as the operating
// player's decide. When neither side is operated from a pad, a virtual decide press of the
// computer players ends it, as does any player's action button; the automatic input is read for
// that wait even on the turn of a human player who does not fight.
#pragma once

#include "battle/aftermath/CoBnxMain.h"

#include <array>

namespace Battle {

class CoBnxMain::CoKeyWait : public QXFramework::Behaviour::Co {
public:
    CoKeyWait() = default;
    ~CoKeyWait() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kBegin = 0, kOneshotStarted, kPoll, kStopped, kAnyKey };

    // Finds the pad of each side and lights the turn icons; true when some side has a pad.
    bool FindPads();
    // Sends the decide of the first side that pressed from a pad slot 0-4, for its operating player.
    void SendPress(const std::array<bool, 2>& pressed) const;
    bool Finish();
    // Gives back the automatic input flag that the virtual press's wait turned on.
    void RestoreAutoInput();

    std::array<int, 2> m_padSlot{-1, -1};
    std::array<int, 2> m_computer{1, 1};
    std::array<bool, 2> m_pressed{false, false};
    std::array<int, 2> m_fighter{-1, -1};
    int m_frames = 0;
    // The automatic input flag before the wait turned it on, -1 while it is not turned on.
    int m_savedAuto = -1;
};

} // namespace Battle
