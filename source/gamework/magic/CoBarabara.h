// Mix-up and Soul Shuffle (GameWork::Magic::barabara): draws what is shuffled (shuffleMode), then
// visits every player of Game::TargetList and the caster last, each on its own map: grudge, the
// mirror and the success roll decide whether the spell reaches the player (a player it does not
// reach is struck out, -1, and keeps everything); the goods of a reached player fly off as icons
// (fxMode 8), one leaving on each CRandom draw of 0 in 8. The cast frame then runs the swaps
// (GoodsSwaps.h) over the players the spell reached.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>
#include <vector>

namespace GameWork {

class CoBarabara : public CoDamageSpell {
public:
    CoBarabara(int caster, int magic);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kPosed,
        kNext,
        kThere,
        kMirrored,
        kDarkened,
        kLoaded,
        kProbed,
        kStruck,
        kMissedBrightened,
        kSoulOpened,
        kFlight,
        kSoulClosed,
        kBrightened,
        kEnd,
    };
    static constexpr std::array<int, 4> kFacings{1, 2, 0, 3};

    bool SoulShuffle() const;
    // Strikes the entry in progress out of the list.
    void StrikeOut();
    // One frame of the flight; false once every symbol has flown off.
    bool Fly(Game::GameBehaviour& game);

    int m_mode = 0;
    int m_position = 0;
    std::vector<int> m_symbols;
    std::array<int, 5> m_dx{};
    std::array<int, 5> m_dy{};
};

} // namespace GameWork
