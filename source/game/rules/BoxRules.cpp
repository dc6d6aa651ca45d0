/*
 * Draws box contents, rates them for a computer player, picks their icons and categories, and
 * packs the message about where the highlight stops. Most functions turn an entry number or id
 * into a table row and give a neutral answer when it is out of range, so callers may pass raw
 * numbers. The draw is the only part with a side effect: it advances CRandom.
 */
#include "game/rules/BoxRules.h"

#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "gamework/rules/WeaponTable.h"
#include "random/CRandom.h"

namespace Game {

namespace BoxRulesLocal {

// Every index wins with a chance of its weight over the total. With weights 2, 3, 5 the first test
// is r mod 10 below 2; if r is 13 that gives 3 and fails, 8 is left, and a second r of 9 gives 1,
// which is below 3, so index 1 wins.
template <class T> int Draw(const T* weights, std::size_t count) {
    long long total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += weights[i];
    if (total <= 0) return 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A candidate of weight 0 cannot win but still uses up a draw; skipping it would change
        // the random sequence that follows.
        const std::uint32_t r = CRandom::Rand();
        if (static_cast<long long>(r % static_cast<std::uint64_t>(total)) < weights[i]) return int(i);
        total -= weights[i];
        // Keeps the divisor of the next modulo above 0.
        if (total <= 0) break;
    }
    return 0;
}

int ItemPrice(int id) {
    return id >= 0 && id < GameWork::kItemCount ? GameWork::ItemTable[std::size_t(id)].price : 0;
}

int MagicPrice(int id) {
    return id >= 0 && id < GameWork::kMagicCount ? GameWork::MagicTable[std::size_t(id)].price : 0;
}

int MoneyAmount(int entry) {
    return entry >= 0 && entry < kMoneyBoxEntries ? MoneyBoxTable[std::size_t(entry)].amount : 0;
}

} // namespace BoxRulesLocal

int BoxStoryRow(int story) {
    return story < 0 ? 0 : story >= kStoryRows ? kStoryRows - 1 : story;
}

int WeightedDraw(const int* weights, std::size_t count) {
    return BoxRulesLocal::Draw(weights, count);
}

int WeightedDraw(const std::int8_t* weights, std::size_t count) {
    return BoxRulesLocal::Draw(weights, count);
}

bool IsGoodRedEntry(int entry) {
    if (entry < 0 || entry >= kRedBoxEntries) return false;
    const RedBoxEntry& e = RedBoxTable[std::size_t(entry)];
    switch (e.kind) {
    case RedKind::kMoney:
    case RedKind::kItem:
    case RedKind::kMagic:
        // Losses are stored as negative values, so they fail here, as does the money entry of
        // amount 0.
        return e.value > 0;
    case RedKind::kTreasure:
        // The range test has to come first, because the value is used as an index right after it.
        return e.value >= 0 && e.value < GameWork::kTreasureCount &&
               GameWork::TreasureTable[std::size_t(e.value)].kind > 0;
    // Weapons, armour and shields also end here and do not count as good.
    default:
        return false;
    }
}

int CpuBoxChoice(int kind, const std::array<int, 10>& contents) {
    int choice = 0;
    for (int i = 1; i < 10; ++i) {
        const int c = contents[std::size_t(i)];
        const int chosen = contents[std::size_t(choice)];
        switch (kind) {
        case kItemBox:
            // A strict comparison, so among equal prices the box met first stays chosen.
            if (BoxRulesLocal::ItemPrice(c) > BoxRulesLocal::ItemPrice(chosen)) choice = i;
            break;
        case kMagicBox:
            if (BoxRulesLocal::MagicPrice(c) > BoxRulesLocal::MagicPrice(chosen)) choice = i;
            break;
        case kRedBox:
            // Each good box replaces the one before it: with good boxes 3 and 7 the choice is 7.
            // Box 0 is never tested and stays only when no other box is good.
            if (IsGoodRedEntry(c)) choice = i;
            break;
        case kMoneyBox:
            if (BoxRulesLocal::MoneyAmount(c) > BoxRulesLocal::MoneyAmount(chosen)) choice = i;
            break;
        default:
            break;
        }
    }
    return choice;
}

int RedEntryIcon(int entry) {
    if (entry < 0 || entry >= kRedBoxEntries) return 0;
    const RedBoxEntry& e = RedBoxTable[std::size_t(entry)];
    switch (e.kind) {
    case RedKind::kMoney:
        return 62;
    case RedKind::kTreasure:
        return 63;
    case RedKind::kDamage:
        return 13;
    case RedKind::kItem:
        // Lost items have values of -1 and below, so the test above 0 also keeps them from
        // indexing the table.
        return e.value > 0 && e.value < GameWork::kItemCount ? GameWork::ItemTableRows[std::size_t(e.value)].mark : 55;
    case RedKind::kMagic:
        return e.value > 0 && e.value < GameWork::kMagicCount ? GameWork::MagicTable[std::size_t(e.value)].icon : 56;
    case RedKind::kStatus:
        switch (e.value) {
        case 24:
        case 1:
            return 20;
        case 8:
            return 34;
        case 5:
            return 12;
        case 7:
            return 19;
        case 3:
            return 17;
        case 2:
            return 18;
        case 6:
            return 14;
        default:
            return 0;
        }
    case RedKind::kWeapon:
        if (e.value < 0 || e.value >= GameWork::kWeaponCount) return 0;
        return GameWork::WeaponIconTable[std::size_t(GameWork::WeaponTable[std::size_t(e.value)].type)];
    case RedKind::kArmor:
        if (e.value < 0 || e.value >= GameWork::kArmorCount) return 0;
        return 31 + GameWork::ArmorTable[std::size_t(e.value)].markOffset;
    case RedKind::kShield:
        return 30;
    }
    return 0;
}

// Takes the entry itself, so the caller must already have checked the entry number.
int RedEntryCategory(const RedBoxEntry& entry) {
    switch (entry.kind) {
    case RedKind::kTreasure:
        return GameWork::kGoodsTreasure;
    case RedKind::kItem:
        return entry.value > 0 ? GameWork::kGoodsItem : -1;
    case RedKind::kMagic:
        return entry.value > 0 ? GameWork::kGoodsMagic : -1;
    case RedKind::kWeapon:
        return GameWork::kGoodsWeapon;
    case RedKind::kArmor:
        return GameWork::kGoodsArmor;
    case RedKind::kShield:
        return GameWork::kGoodsShield;
    default:
        return -1;
    }
}

const SpecialBox* FindSpecialBox(int map, int cx, int cy) {
    for (const SpecialBox& box : SpecialBoxTable) {
        // Tested before the comparison, so a search for square (0, 0) on map 0 ends in null and
        // does not match the end row.
        if (box.map == 0 && box.cx == 0 && box.cy == 0 && box.goods == 0) break;
        if (box.map == map && box.cx == cx && box.cy == cy) return &box;
    }
    return nullptr;
}

std::vector<std::uint8_t> BoxStopMessage::Encode() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kSize);
    // This order is the wire layout and has to match the offsets 0, 4 and 8 in Decode.
    for (std::int32_t field : {stopCount, randomState, randomCounter}) {
        // Going through unsigned makes negative values well defined byte by byte: -1 becomes four
        // bytes of 255, 1 becomes 1, 0, 0, 0.
        const auto u = static_cast<std::uint32_t>(field);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return bytes;
}

BoxStopMessage BoxStopMessage::Decode(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[kSize] = {};
    // A null data pointer ends the loop at once, and all three fields then read as 0.
    for (std::size_t i = 0; i < kSize && i < size && data; ++i)
        bytes[i] = data[i];
    auto field = [&bytes](std::size_t at) {
        std::uint32_t u = 0;
        for (std::size_t k = 0; k < 4; ++k)
            u |= std::uint32_t(bytes[at + k]) << (8 * k);
        return static_cast<std::int32_t>(u);
    };
    return {field(0), field(4), field(8)};
}

} // namespace Game
