#include "event/character/CharacterRules.h"

#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"

#include <cstdlib>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

namespace GeezerRulesLocal {

constexpr int kMinimumPrice = 2;
constexpr int kMugFloor = 2;
constexpr int kCobraStrike = 10;
constexpr int kHaunt = 21;
constexpr int kPoisonSlot = 8;
constexpr int kPossessionSlot = 6;
constexpr int kStrongerCurse = 2;

// A curse: the status word it sets, the value (fixed, or first + draw % spread) and its line.
struct GeezerCurseRow {
    int magic;
    int slot;
    int first;
    int spread; // 0: the value is first
    TextID line;
};
constexpr std::array<GeezerCurseRow, 6> kGeezerCurseRows{{
    {9, 1, 2, 4, 1864},   // Sleepy Time: asleep 2-5
    {10, 8, 1, 0, 1862},  // Cobra Strike: poisoned
    {11, 5, 1, 0, 1852},  // Curse
    {14, 7, 4, 3, 1863},  // Seal: 4-6
    {19, 22, 4, 3, 1853}, // Down: 4-6
    {21, 6, 1, 0, 1866},  // Haunt: possessed
}};

} // namespace GeezerRulesLocal

int GeezerPrice(int money) {
    const std::int64_t quarter = std::llabs(static_cast<long long>(money)) / 4;
    return quarter < GeezerRulesLocal::kMinimumPrice ? GeezerRulesLocal::kMinimumPrice
                                                     : static_cast<int>(quarter);
}

bool GeezerRewards(std::uint32_t draw) {
    return draw % 2u == 1u;
}

GeezerGift GeezerDrawGift(const std::function<std::uint32_t()>& draw) {
    if (draw() % 2u == 1u) return {false, kGeezerGiftItems[draw() % kGeezerGiftItems.size()]};
    return {true, kGeezerGiftMagic[draw() % kGeezerGiftMagic.size()]};
}

TextID GeezerGiftName(const GeezerGift& gift) {
    const auto id = static_cast<std::size_t>(gift.id);
    if (gift.magic) return id < GameWork::MagicTable.size() ? GameWork::MagicTable[id].name : 0;
    return id < GameWork::ItemTableRows.size() ? GameWork::ItemTableRows[id].name : 0;
}

bool GeezerMugs(int money, const std::function<std::uint32_t()>& draw) {
    return money > GeezerRulesLocal::kMugFloor && draw() % 2u == 0u;
}

int GeezerStolen(int money) {
    return static_cast<int>(2 * static_cast<std::int64_t>(money) / 3);
}

int GeezerDrawCurse(const std::array<int, 32>& status, const std::function<std::uint32_t()>& draw) {
    for (;;) {
        const int magic = kGeezerCurses[draw() % kGeezerCurses.size()];
        if (magic == GeezerRulesLocal::kCobraStrike &&
            status[GeezerRulesLocal::kPoisonSlot] == GeezerRulesLocal::kStrongerCurse)
            continue;
        if (magic == GeezerRulesLocal::kHaunt &&
            status[GeezerRulesLocal::kPossessionSlot] == GeezerRulesLocal::kStrongerCurse)
            continue;
        return magic;
    }
}

TextID GeezerApplyCurse(int magic, std::array<int, 32>& status, const std::function<std::uint32_t()>& draw) {
    for (const GeezerRulesLocal::GeezerCurseRow& row : GeezerRulesLocal::kGeezerCurseRows) {
        if (row.magic != magic) continue;
        int value = row.first;
        if (row.spread != 0) value += static_cast<int>(draw() % static_cast<std::uint32_t>(row.spread));
        status[static_cast<std::size_t>(row.slot)] = value;
        return row.line;
    }
    return 0;
}

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
