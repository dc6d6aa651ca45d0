// Quake (GameWork::Magic::Guragura): every fighter of the target list, each on its own map. The board
// goes to the target's square, the mirror check runs, the board shakes under falling dust with
// flashes of lightning; Quake+ and Quake DX drop three rocks that burst into fragments, and Quake DX
// lets debris rise and a great rock fall; then the damage step and the Nitroglycerin check. A player
// caster's board goes back to the caster's square at the end.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>

namespace GameWork {

class CoGuragura : public CoDamageSpell {
public:
    CoGuragura(int caster, int magic) : CoDamageSpell(caster, magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kNext,
        kThere,
        kMirrored,
        kDarkened,
        kLoaded,
        kRumble,
        kRumblePause,
        kRockNext,
        kRockLanded,
        kFragments,
        kDebris,
        kFlashed,
        kSettle,
        kHit,
        kShaken,
        kNitro,
        kBrightened,
        kHome,
        kEnd,
    };
    static constexpr std::array<std::array<int, 2>, 3> kRockOffsets = {{{-60, 20}, {60, 20}, {0, 80}}};
    static constexpr std::array<int, 4> kDebrisSequences = {4, 6, 9, 12};

    int m_rock = 0;
    int m_pass = 0;
    std::array<bool, 10> m_arrived{};
};

} // namespace GameWork
