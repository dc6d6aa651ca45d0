// Ice (GameWork::Magic::Coticoti): every fighter of the target list in list order, each with its own
// mirror check, its scene (ten ice shards that gather on the target; Ice+'s crystal that grows from
// twenty shards and breaks; Ice DX's snowfall and ice block) and its damage step. A landed hit's
// Nitroglycerin check is pushed without waiting, so it runs once the next target's mirror check (or,
// after the last target, the brightening) has ended.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>
#include <utility>

namespace GameWork {

class CoCoticoti : public CoDamageSpell {
public:
    CoCoticoti(int caster, int magic) : CoDamageSpell(caster, magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kNext,
        kMirrored,
        kDarkened,
        kScrolled,
        kWaited,
        kPresent,
        // Ice.
        kShards,
        kWhite,
        kBlack,
        kDark,
        // Ice+.
        kGather,
        kCrystalFall,
        kCrystalWhite,
        // Ice DX.
        kSnow,
        kSnowDark,
        kBlock,
        kBlockWhite,
        kBlue,
        kFalling,
        kMelt,
        kHit,
        kDropped,
        kBrightened,
    };
    // A shard comes in from a random edge of the view: (x, y) of its start.
    static std::pair<int, int> EdgeStart(int bottomY);

    std::array<bool, 20> m_arrived{};
    std::array<int, 16> m_offset{};
    int m_made = 0;
};

} // namespace GameWork
