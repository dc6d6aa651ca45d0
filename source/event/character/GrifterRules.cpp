/*
 * Decides how the grifter's swindle and his own visit turn out, working on the players' records
 * and the shared random generator. A hire moves through two fields: cheatTo names the victim while
 * cheatG is 0, SettleGrifter stores the price in cheatG, and GrifterPayOut clears both. The number
 * of draws made is part of each rule, since every draw shifts the ones that follow.
 */
#include "event/character/GrifterRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Event {

namespace GrifterRulesLocal {

// Event number, then its plate (characters, text) and the two lines.
struct GrifterRow {
    int eventNo;
    GrifterLines lines;
};
// Rows are filled by position: plate characters, plate, first line, second line, layer. The second
// line's number is lower than the first's in each row, so do not sort them.
constexpr std::array<GrifterRow, 6> kGrifterRows{{
    {12, {11, 1826, 1834, 1814, 7}},
    {13, {11, 1845, 1848, 1838, 7}},
    {14, {11, 1861, 1868, 1851, 7}},
    {23, {11, 2004, 2016, 1995, 7}},
    // The peddler's swindle: his plate in every language, and the figure in front of his panels.
    {25, {11, 2063, 2083, 2047, 11}},
    // The hitman's swindle.
    {26, {11, 2095, 2099, 2085, 7}},
}};

constexpr int kNextDrawEvent = 14;
constexpr int kGrudgeGain = 10;
constexpr int kFeeShare = 8;
constexpr std::uint32_t kOfferChance = 4;
constexpr std::uint32_t kCpuRefusal = 4;
constexpr std::uint32_t kLeaderRows = 2;
constexpr std::uint32_t kPrankChance = 3;
constexpr unsigned kLeaderRank = 1;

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
    // Drawn before the hirer is tested, so the generator advances equally with or without a hire.
    const std::uint32_t draw = DrawGrifterChance(eventNo);
    if (draw % 3u != 0 || hirer < 0) return false;
    // With price 300 and a draw of 9, cheatG becomes 300. FindGrifterHirer then skips this hire,
    // and GrifterReturnVisit accepts it.
    GameWork::GetPlayerParam(hirer).cheatG = price;
    GameWork::GetPlayerParam(player).grudge += GrifterRulesLocal::kGrudgeGain;
    return true;
}

int GrifterFee(int money) {
    // Widened to 64 bits first, because the absolute value of the lowest int does not fit an int.
    // Money of -100 gives 12; money of 5 gives 0, which the next line raises to 1.
    const std::int64_t share = std::llabs(static_cast<std::int64_t>(money)) / GrifterRulesLocal::kFeeShare;
    return static_cast<int>(std::max<std::int64_t>(share, 1));
}

bool GrifterReturnVisit(const GameWork::PlayerParam& player) {
    return player.cheatTo != -1 && player.cheatG != 0;
}

bool AnyoneHoldsHomer() {
    const int count = GameWork::GetPlayerCount();
    for (int i = 0; i < count; ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        // Only the slots in use count, and the array's size caps them, so leftovers behind n_item
        // are not matched.
        const std::size_t held = std::min<std::size_t>(p.n_item, p.item.size());
        for (std::size_t slot = 0; slot < held; ++slot)
            if (p.item[slot] == static_cast<unsigned>(kHungryHomer)) return true;
    }
    return false;
}

bool GrifterMakesOffer() {
    // Returning here skips the Rand below, so a held item also changes the later draws.
    if (AnyoneHoldsHomer()) return true;
    return CRandom::Rand() % GrifterRulesLocal::kOfferChance != 0;
}

bool GrifterCpuRefuses(std::uint32_t draw) {
    return draw % GrifterRulesLocal::kCpuRefusal == 0;
}

// A row in this list is not a player number: for player 1 of 4 the list is 0, 2, 3, and row 1
// means player 2.
std::vector<int> GrifterTargets(int player) {
    std::vector<int> targets;
    const int count = GameWork::GetPlayerCount();
    for (int i = 0; i < count; ++i)
        if (i != player) targets.push_back(i);
    return targets;
}

int GrifterCpuTargetRow(unsigned rank, int rows) {
    int row = 0;
    if (rank == GrifterRulesLocal::kLeaderRank) row = static_cast<int>(CRandom::Rand() % GrifterRulesLocal::kLeaderRows);
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires. With one row, a
    // leader's draw of 5 gives row 1, which is cut to 0.
    return std::clamp(row, 0, std::max(rows - 1, 0));
}

bool GrifterPranks(const GameWork::PlayerParam& player) {
    // This test comes first so that a player with nothing to lose costs no draw.
    if (player.n_item == 0 && player.n_magic == 0 && player.p.money <= 0) return false;
    return CRandom::Rand() % GrifterRulesLocal::kPrankChance == 0;
}

// The share is taken before cheatG is cleared: 301 gives 150. The money is only returned here; the
// caller has to credit it.
int GrifterPayOut(GameWork::PlayerParam& player) {
    const int gold = player.cheatG / 2;
    player.cheatTo = -1;
    player.cheatG = 0;
    return gold;
}

} // namespace Event
