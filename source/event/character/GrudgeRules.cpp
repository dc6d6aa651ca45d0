/*
 * Turns the timing game's result into a curse and applies it to a player's status slots.
 * PlaceGrudgeTargets fills the row, GrudgeTestPress judges presses, and GrudgeLevel turns the hits
 * into a level that RaiseGrudgeLevel keeps on the blamed player. GrudgeCurse later looks that
 * level up as a list of changes for ApplyGrudgeChange. The draws come through GrudgeDraws, and
 * their order and source are part of the rules.
 */
#include "event/character/GrudgeRules.h"

#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"

#include <algorithm>
#include <utility>

namespace Event {

namespace GrudgeRulesLocal {

// Status slots the curses write.
constexpr int kAsleep = 1, kAfraid = 2, kFootsore = 3, kCursed = 5, kPossessed = 6, kSealed = 7,
              kPoisoned = 8, kDefenceDown = 12, kSpeedDown = 13, kMagicDown = 19, kAllDown = 22,
              kParalysed = 24;
// A curse or possession of this value is the stronger kind and stays as it is.
constexpr int kStronger = 2;

constexpr TextID kAfraidText = 1922, kCursedText = 1924, kAllDownText = 1925, kDefenceText = 1926,
                 kMagicText = 1927, kSpeedText = 1928, kParalysedText = 1946, kPoisonedText = 1947,
                 kSealedText = 1949, kAsleepText = 1950, kPossessedText = 1953, kFootsoreText = 1954;

constexpr TextID kFirstBlameLine = 1934;
constexpr int kTypes = 8;
constexpr unsigned kRevengeGrudge = 10;

using C = GrudgeChange;
// The order inside a level is the order of application, and therefore also of the draws. Levels
// 1-5 draw from next only, levels 6-14 from rand only.
constexpr C kLevel1[] = {C::Afraid};
constexpr C kLevel2[] = {C::SpDown};
constexpr C kLevel3[] = {C::SpDown, C::MgDown};
constexpr C kLevel4[] = {C::Paralysed};
constexpr C kLevel5[] = {C::SpDown, C::MgDown, C::DfDownN};
constexpr C kLevel6[] = {C::Possessed, C::Sealed};
constexpr C kLevel7[] = {C::AllDown};
constexpr C kLevel8[] = {C::Cursed, C::Possessed, C::Sealed};
constexpr C kLevel9[] = {C::Cursed, C::Possessed, C::Sealed, C::DfDownR};
constexpr C kLevel10[] = {C::Footsore, C::Poisoned};
constexpr C kLevel11[] = {C::Sealed, C::Poisoned};
constexpr C kLevel12[] = {C::Asleep, C::Poisoned};
constexpr C kLevel13[] = {C::AllDown, C::Poisoned};
constexpr C kLevel14[] = {C::Cursed, C::Possessed, C::Sealed, C::AllDown, C::Poisoned};

// The index is the level itself, so entry 0 is an empty list. The spans point at the constant
// arrays above, which live as long as the program.
const std::array<std::span<const C>, 15> kCurses{std::span<const C>{},
                                                 kLevel1,
                                                 kLevel2,
                                                 kLevel3,
                                                 kLevel4,
                                                 kLevel5,
                                                 kLevel6,
                                                 kLevel7,
                                                 kLevel8,
                                                 kLevel9,
                                                 kLevel10,
                                                 kLevel11,
                                                 kLevel12,
                                                 kLevel13,
                                                 kLevel14};

// The remainder is taken unsigned, so a draw above 0x7FFFFFFF cannot give a negative result. k
// must be above 0.
int Mod(std::uint32_t draw, int k) {
    return static_cast<int>(draw % static_cast<std::uint32_t>(k));
}

} // namespace GrudgeRulesLocal

// Both functions reach for the generator at the moment of the draw; building the pair draws
// nothing.
GrudgeDraws GameGrudgeDraws() {
    return {[] { return CRandom::Rand(); }, [] { return CRandom::GetInstance()->Next(0x7FFFFFFFu); }};
}

int GrudgeWanted(int choice) {
    // The clamp keeps the shift within 0-2, so choice 3 counts as 2 and gives 16.
    return 4 << std::clamp(choice, 0, kGrudgeSeriousTorment);
}

int PlaceGrudgeTargets(GrudgeRow& row, int choice, const GrudgeDraws& draws) {
    const int wanted = GrudgeWanted(choice);
    // Gives 3, 2 or 1 and never 0, so it is a valid divisor. For choice 2 it is 1: each empty cell
    // passes the test, but the draw is still used up.
    const int chance = 3 - std::clamp(choice, 0, kGrudgeSeriousTorment);
    // Targets already in the row count towards the wanted number; cells marked -1 do not, yet they
    // still take up room.
    int placed =
        static_cast<int>(std::count_if(row.begin(), row.end(), [](std::int16_t k) { return k > 0; }));
    // A row with no empty cell left cannot take more: the passes stop there rather than run on.
    while (placed < wanted && std::find(row.begin(), row.end(), std::int16_t{0}) != row.end()) {
        for (std::int16_t& cell : row) {
            // Stops in mid-row once enough are placed, so the remaining cells cost no draws.
            if (placed == wanted) break;
            if (cell != 0) continue;
            if (draws.rand() % static_cast<std::uint32_t>(chance) != 0) continue;
            // A draw of 10 gives kind 0: the cell stays empty, is not counted and can be tried
            // again in the next pass.
            cell = static_cast<std::int16_t>(draws.rand() % 5);
            if (cell != 0) ++placed;
        }
    }
    return placed;
}

std::uint32_t GrudgeButtonOf(int kind) {
    return kind >= 1 && kind <= 4 ? 16u << (kind - 1) : 0u;
}

std::uint32_t GrudgeCpuButtons(int com, int kind, std::uint32_t previous, const GrudgeDraws& draws) {
    // The higher com is, the surer the press: com 0 finds the right button on one draw in 5, com 3
    // on one in 2, and com 4 or more each time.
    const std::uint32_t divisor = static_cast<std::uint32_t>(std::max(1, 5 - com));
    // The random button may still be the right one. With com 3, draws of 7 and 6 give 1 << 6 = 64,
    // which hits a cell of kind 3.
    if (draws.rand() % divisor != 0) return 1u << (4 + draws.rand() % 4);
    return kind >= 1 && kind <= 4 ? GrudgeButtonOf(kind) : previous;
}

// Only the first match in the order counts, so holding several buttons does not help: 64 and 16
// together on a cell of kind 1 are a miss, because 64 is looked at first. The pairs must agree
// with GrudgeButtonOf.
GrudgePress GrudgeTestPress(std::uint32_t buttons, int kind) {
    // The buttons in the order they are looked at, each with the target it hits.
    static constexpr std::array<std::pair<std::uint32_t, int>, 4> kOrder{
        {{64, 3}, {32, 2}, {128, 4}, {16, 1}}};
    for (const auto& [button, target] : kOrder)
        if (buttons & button) return kind == target ? GrudgePress::Hit : GrudgePress::Miss;
    return GrudgePress::None;
}

// Each choice gets its own band of levels: up to 4 hits give 0-4, up to 8 give 5-9 and up to 16
// give 10-14. For example, 7 hits at choice 1 make 3 + 5 = 8. The top, 14, is the last entry of
// kCurses.
int GrudgeLevel(int hits, int choice) {
    return (hits >> choice) + 5 * choice;
}

// Levels do not add up: a pending 8 stays 8 when a 5 arrives, until SettleGrudgeRevenge clears it.
void RaiseGrudgeLevel(GameWork::PlayerParam& blamed, int level) {
    if (blamed.grudgeLv < level) blamed.grudgeLv = level;
}

std::vector<int> GrudgeBlameList(int acting, int players) {
    std::vector<int> list;
    for (int p = 0; p < players; ++p)
        if (p != acting) list.push_back(p);
    return list;
}

TextID GrudgeBlameLine(int type) {
    return GrudgeRulesLocal::kFirstBlameLine + (type >= 0 && type < GrudgeRulesLocal::kTypes ? type : 0);
}

// The result 0-3 covers the three kinds of bullying and kGrudgeNoBullying.
int GrudgeCpuBullying(const GrudgeDraws& draws) {
    return GrudgeRulesLocal::Mod(draws.rand(), 4);
}

int GrudgeCpuBlameRow(int rows, const GrudgeDraws& draws) {
    // With no rows the divisor is still 1, so the draw is made and the row is 0.
    return GrudgeRulesLocal::Mod(draws.rand(), std::max(1, rows));
}

std::span<const GrudgeChange> GrudgeCurse(int level) {
    // Level 0, the result of no hits at choice 0, gives an empty list, so nothing is applied.
    if (level < 1 || level >= static_cast<int>(GrudgeRulesLocal::kCurses.size())) return {};
    return GrudgeRulesLocal::kCurses[static_cast<std::size_t>(level)];
}

TextID ApplyGrudgeChange(GrudgeChange change, std::array<int, 32>& status, const GrudgeDraws& draws) {
    using namespace GrudgeRulesLocal;
    // The two helpers draw only when called, so a change uses one draw at most, and Possessed,
    // Cursed and Poisoned use none.
    const auto n = [&draws](int k) { return Mod(draws.next(), k); };
    const auto r = [&draws](int k) { return Mod(draws.rand(), k); };
    switch (change) {
    case C::Afraid:
        // The new value replaces what the slot held, even a higher one. The range here is 5-7: a
        // draw of 8 gives 5 + 2 = 7.
        status[kAfraid] = 5 + n(3);
        return kAfraidText;
    case C::SpDown:
        status[kSpeedDown] = 4 + n(3);
        return kSpeedText;
    case C::MgDown:
        status[kMagicDown] = 4 + n(3);
        return kMagicText;
    case C::DfDownN:
        status[kDefenceDown] = 4 + n(3);
        return kDefenceText;
    // Writes the same slot, range and line as DfDownN; only the draw source differs, so merging
    // the two would shift the later draws.
    case C::DfDownR:
        status[kDefenceDown] = 4 + r(3);
        return kDefenceText;
    case C::Paralysed:
        status[kParalysed] = 3 + n(3);
        return kParalysedText;
    case C::Possessed:
        // Returns before writing, so the 2 is not lowered to 1. The caller gets 0 in place of a
        // text.
        if (status[kPossessed] == kStronger) return 0;
        status[kPossessed] = 1;
        return kPossessedText;
    case C::Cursed:
        if (status[kCursed] == kStronger) return 0;
        status[kCursed] = 1;
        return kCursedText;
    case C::Sealed:
        status[kSealed] = 4 + r(3);
        return kSealedText;
    case C::AllDown:
        status[kAllDown] = 4 + r(3);
        return kAllDownText;
    case C::Footsore:
        status[kFootsore] = 4 + r(3);
        return kFootsoreText;
    case C::Asleep:
        // The widest range of the changes, 2-5, since it takes the draw mod 4.
        status[kAsleep] = 2 + r(4);
        return kAsleepText;
    case C::Poisoned:
        status[kPoisoned] = 1;
        return kPoisonedText;
    }
    // Reached only by a value that is none of the listed changes; the slots are then untouched.
    return 0;
}

void SettleGrudgeRevenge(GameWork::PlayerParam& player) {
    player.grudgeLv = 0;
    player.grudge += GrudgeRulesLocal::kRevengeGrudge;
}

bool GrudgeGivesGift(std::uint32_t draw) {
    return draw % 2 == 0;
}

GrudgeGift DrawGrudgeGift(const GrudgeDraws& draws) {
    // The two draws stand in separate statements to fix their order: first the kind, then the row.
    // Draws of 3 and 6 give an item from row 2, id 41. Both are made whichever column is used.
    const bool item = draws.rand() % 2 != 0;
    const std::size_t row = draws.rand() % 4;
    return item ? GrudgeGift{false, kGrudgeGiftItems[row]} : GrudgeGift{true, kGrudgeGiftMagic[row]};
}

} // namespace Event
