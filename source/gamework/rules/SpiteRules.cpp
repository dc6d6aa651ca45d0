/*
 * Supplies the flag chain of a series of ailments, and the positions of ghosts and flying or
 * falling pieces. StormLinkOf guards the table's range, and AfterStormLink builds on it to step a
 * player's flags. The drawing functions take their numbers in a fixed order, one statement each.
 */
#include "gamework/rules/SpiteRules.h"

#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"

#include <cmath>
#include <numbers>

namespace GameWork::SpiteRules {

namespace SpiteRulesLocal {

using Player = PlayerParam;

// The last column names the flag set by the row before, so one storm flag hands over to the next:
// link 1 sets SEAL and clears FEAR. Reordering rows breaks that chain. No row clears POISON.
constexpr std::array<StormLink, 6> kLinks{{
    {2, Player::FLG_STORM_FEAR, 0},
    {7, Player::FLG_STORM_SEAL, Player::FLG_STORM_FEAR},
    {3, Player::FLG_STORM_FOOTSORE, Player::FLG_STORM_SEAL},
    {6, Player::FLG_STORM_POSSESS, Player::FLG_STORM_FOOTSORE},
    {5, Player::FLG_STORM_CURSE, Player::FLG_STORM_POSSESS},
    {8, Player::FLG_STORM_POISON, Player::FLG_STORM_CURSE},
}};

int Draw(int n) {
    return int(CRandom::Rand() % unsigned(n));
}

double Radians(int degrees) {
    return double(degrees) * std::numbers::pi / 180.0;
}

} // namespace SpiteRulesLocal

std::optional<StormLink> StormLinkOf(int link) {
    if (link < 0 || link >= int(SpiteRulesLocal::kLinks.size())) return std::nullopt;
    return SpiteRulesLocal::kLinks[std::size_t(link)];
}

unsigned int AfterStormLink(unsigned int flg, int link) {
    const std::optional<StormLink> l = StormLinkOf(link);
    // An index outside the table leaves the flags unchanged.
    if (!l) return flg;
    flg |= l->set;
    flg &= ~l->clear;
    return flg;
}

Point RingPoint(int theta) {
    const double a = SpiteRulesLocal::Radians(theta);
    const double x = 32.0 * std::sin(a);
    const double y = 16.0 * std::cos(a);
    // Truncation drops the fraction toward zero. Angle 0 gives (0, -34), 90 gives (32, -18) and
    // 180 gives (0, -2).
    return {int(std::trunc(x)), -18 - int(std::trunc(y))};
}

std::optional<Ghost> DrawMirageGhost(const std::array<bool, 6>& shown) {
    // This draw is spent on every call; the two for the position follow only if it is 0 and a
    // ghost is still unshown.
    if (SpiteRulesLocal::Draw(16) != 0) return std::nullopt;
    for (int j = 0; j < int(shown.size()); ++j) {
        if (shown[std::size_t(j)]) continue;
        const int y = SpiteRulesLocal::Draw(48) - 32;
        const int x = SpiteRulesLocal::Draw(48) - 24;
        return Ghost{j, {x, y}};
    }
    return std::nullopt;
}

Falling DrawTamerFalling() {
    Falling f{};
    f.x = SpiteRulesLocal::Draw(64) - 32;
    f.angle = SpiteRulesLocal::Draw(360);
    // Height comes last, after the angle, and lies between -170 and -123.
    f.y = SpiteRulesLocal::Draw(48) - 170;
    return f;
}

Point DrawTamerFlight(int i) {
    Point p{};
    // Indexes below 5 go to a side edge, the rest to the top or bottom; either way two draws are
    // used.
    if (i < 5) {
        p.x = SpiteRulesLocal::Draw(2) != 0 ? -180 : 180;
        p.y = SpiteRulesLocal::Draw(256) - 128;
    } else {
        p.x = SpiteRulesLocal::Draw(320) - 160;
        p.y = SpiteRulesLocal::Draw(2) != 0 ? -128 : 128;
    }
    return p;
}

} // namespace GameWork::SpiteRules
