#include "event/character/GrifterRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <array>

namespace Event {

namespace GrifterRulesLocal {

// Event number, then its plate (characters, text) and the two lines.
struct GrifterRow {
    int eventNo;
    GrifterLines lines;
};
constexpr std::array<GrifterRow, 5> kGrifterRows{{
    {12, {11, 1826, 1834, 1814, 7}},
    {13, {11, 1845, 1848, 1838, 7}},
    {14, {11, 1861, 1868, 1851, 7}},
    {23, {11, 2004, 2016, 1995, 7}},
    // The peddler's swindle: his plate in every language, and the figure in front of his panels.
    {25, {11, 2063, 2083, 2047, 11}},
}};

constexpr int kNextDrawEvent = 14;
constexpr int kGrudgeGain = 10;

} // namespace GrifterRulesLocal

std::optional<GrifterLines> GrifterLinesFor(int eventNo) {
    for (const GrifterRulesLocal::GrifterRow& row : GrifterRulesLocal::kGrifterRows)
        if (row.eventNo == eventNo) return row.lines;
    return std::nullopt;
}

int FindGrifterHirer(int player) {
    const int count = GameWork::GetPlayerCount();
    for (int i = 0; i < count; ++i) {
        const GameWork::PlayerParam& hirer = GameWork::GetPlayerParam(i);
        if (hirer.cheatTo == player && hirer.cheatG == 0) return i;
    }
    return -1;
}

std::uint32_t DrawGrifterChance(int eventNo) {
    if (eventNo == GrifterRulesLocal::kNextDrawEvent) return CRandom::GetInstance()->Next(0x7fffffffu);
    return CRandom::Rand();
}

bool SettleGrifter(int eventNo, int player, int price) {
    const int hirer = FindGrifterHirer(player);
    const std::uint32_t draw = DrawGrifterChance(eventNo);
    if (draw % 3u != 0 || hirer < 0) return false;
    GameWork::GetPlayerParam(hirer).cheatG = price;
    GameWork::GetPlayerParam(player).grudge += GrifterRulesLocal::kGrudgeGain;
    return true;
}

} // namespace Event
