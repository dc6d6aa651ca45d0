// C'mere! (GameWork::Magic::Heicomeon): the caster fetches every fighter of Game::TargetList. Each is
// visited on its own map: a player may stop the spell with a mirror (its grudge grows first), any
// fighter may dodge the roll; one that does neither is lifted off its map in a column of light
// (map 255 while in the air). Back on the caster's map they all come down on the caster's square
// and take its map and square, a player also its continent; TextID 2454 counts those set down.
// The entries dropped (reflected or dodged) become -1 in Game::TargetList.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

#include <vector>

namespace GameWork {

class CoHeicomeon : public CoPieceSpell {
public:
    explicit CoHeicomeon(int caster);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0, kPosed, kNext, kThere, kMirrored, kDarkened, kBraced, kLoaded, kProbed, kGathered, kRise,
        kFlyOff, kGone, kDropped, kHomeFaded, kHome, kHomePosed, kArrive, kArrived, kPause, kHomeLoaded,
        kHomeDarkened, kLanding, kFall, kLanded, kSettled, kStood, kAllDown, kBrightened, kEnd, kTold,
    };
    void DropEntry();

    std::vector<int> m_list;
    int m_count = 0;
    bool m_loaded = false;
};

} // namespace GameWork
