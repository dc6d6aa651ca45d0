/*
 * Turns the choice of what to discard into a list of button presses. DropPresses copies the
 * player's slots, asks PickDropItem or PickDropMagic for one slot at a time, blanks it in the copy
 * and records the cursor's way there. EquipChoicePresses answers the two-row choice by comparing
 * power or price. The player's record itself is read and not altered.
 */
#include "gamework/rules/CpuReceivePicks.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>
#include <initializer_list>

namespace GameWork {

namespace CpuReceivePicksLocal {

constexpr int kSlotCount = 16;
constexpr int kMaxPlayers = 4;
// Items that cannot be thrown away.
constexpr std::initializer_list<int> kKeptItems = {50, 51, 53, 54};

bool IsPlayer(int player) {
    // The fixed limit of 4 applies as well as the current player count, so a seat that is not in
    // play is refused too.
    return player >= 0 && player < kMaxPlayers && player < GetPlayerCount();
}

bool OneOf(unsigned int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), int(id)) != ids.end();
}

int Held(unsigned int count) {
    // Caps the recorded count at the array size, which keeps FirstSlot from reading past slot 15.
    return std::min<int>(int(count), kSlotCount);
}

int Occurrences(const CpuReceivePicks::Slots& work, unsigned int id) {
    // Counts over all 16 slots, not just the held ones.
    return int(std::count(work.begin(), work.end(), id));
}

// The first of the held slots that the test accepts; -1 for none.
template <class Test> int FirstSlot(const CpuReceivePicks::Slots& work, int held, Test test) {
    for (int k = 0; k < held; ++k)
        if (test(work[std::size_t(k)])) return k;
    return -1;
}

int Price(int category, int id) {
    if (category == kGoodsAttackMagic)
        return id >= 0 && std::size_t(id) < AttackMagicTable.size() ? AttackMagicTable[std::size_t(id)].price : 0;
    return id >= 0 && std::size_t(id) < DefenceMagicTable.size() ? DefenceMagicTable[std::size_t(id)].price : 0;
}

} // namespace CpuReceivePicksLocal

// The passes run from the most to the least expendable, and a later pass starts only when the
// earlier ones found nothing. The pass therefore outweighs the slot position: with 16 in slot 0
// and 23 in slot 1, slot 1 is given up.
int CpuReceivePicks::PickDropItem(int player, const Slots& work) {
    if (!CpuReceivePicksLocal::IsPlayer(player)) return 0;
    const PlayerParam& pp = GetPlayerParam(player);
    const int held = CpuReceivePicksLocal::Held(pp.n_item);
    const unsigned int ownCard = unsigned(60 + player);
    int k = CpuReceivePicksLocal::FirstSlot(work, held, [&](unsigned int id) {
        // Only a duplicate qualifies. Once DropPresses has blanked one of two copies, the other is
        // single and this pass leaves it alone.
        return CpuReceivePicksLocal::OneOf(id, {1, 2, 21, 22, 44, 45, 47}) && CpuReceivePicksLocal::Occurrences(work, id) > 1;
    });
    if (k < 0) k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return CpuReceivePicksLocal::OneOf(id, {23, 28, 29, 30, 31, 39, 52}); });
    if (k < 0)
        k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return CpuReceivePicksLocal::OneOf(id, {15, 16, 32, 34, 35, 37, 40, 42}); });
    if (k < 0) {
        // Item 1 is expendable here only while an item 2 is also in the working copy.
        const bool elixir = CpuReceivePicksLocal::Occurrences(work, 2) > 0;
        const bool last = int(pp.rank) == GetPlayerCount();
        k = CpuReceivePicksLocal::FirstSlot(work, held, [&](unsigned int id) {
            return (id == 1 && elixir) || (id == 33 && pp.p.money > 0) || (id == 44 && !last);
        });
    }
    if (k < 0)
        k = CpuReceivePicksLocal::FirstSlot(work, held, [&](unsigned int id) {
            return id != 0 && id != ownCard && id != 47 && !CpuReceivePicksLocal::OneOf(id, CpuReceivePicksLocal::kKeptItems);
        });
    // Last resort: the player's own card and item 47 may now go, but the kept items still may not.
    if (k < 0) k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return id != 0 && !CpuReceivePicksLocal::OneOf(id, CpuReceivePicksLocal::kKeptItems); });
    // Slot 0 is also the answer when nothing may be given up, so the result does not prove that
    // slot 0 holds a droppable item.
    return k < 0 ? 0 : k;
}

int CpuReceivePicks::PickDropMagic(int player, const Slots& work) {
    if (!CpuReceivePicksLocal::IsPlayer(player)) return 0;
    const PlayerParam& pp = GetPlayerParam(player);
    const int held = CpuReceivePicksLocal::Held(pp.n_magic);
    int k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return CpuReceivePicksLocal::OneOf(id, {15, 16, 17, 18, 20}); });
    if (k < 0) k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return CpuReceivePicksLocal::OneOf(id, {1, 25}); });
    if (k < 0) {
        int higher = 0;
        for (int i = 0; i < std::min(GetPlayerCount(), CpuReceivePicksLocal::kMaxPlayers); ++i)
            if (GetPlayerParam(i).p.mgc > pp.p.mgc) ++higher;
        // True only when every other player has strictly more mgc. In a game of four, own 5
        // against 7, 8 and 9 gives 1 + 3 = 4 and passes; a tie at 5 gives 3 and fails.
        if (1 + higher == GetPlayerCount())
            k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return CpuReceivePicksLocal::OneOf(id, {3, 36, 37, 38, 39, 40}); });
    }
    if (k < 0)
        k = CpuReceivePicksLocal::FirstSlot(work, held, [&](unsigned int id) {
            return CpuReceivePicksLocal::OneOf(id, {3, 7, 8, 10, 12, 13, 21, 29, 38}) && CpuReceivePicksLocal::Occurrences(work, id) > 1;
        });
    // Unlike items, no spell is exempt from the final pass.
    if (k < 0) k = CpuReceivePicksLocal::FirstSlot(work, held, [](unsigned int id) { return id != 0; });
    return k < 0 ? 0 : k;
}

std::vector<CpuReceivePicks::Press> CpuReceivePicks::DropPresses(int player, int count, bool magic) {
    std::vector<Press> presses;
    if (!CpuReceivePicksLocal::IsPlayer(player)) return presses;
    const PlayerParam& pp = GetPlayerParam(player);
    Slots work = magic ? pp.magic : pp.item;
    int previous = 0;
    for (int n = 0; n < count; ++n) {
        const int k = magic ? PickDropMagic(player, work) : PickDropItem(player, work);
        // Blanking the slot makes the next pick choose another one and keeps the duplicate counts
        // current.
        work[std::size_t(k)] = 0;
        // The lowest bit of a slot is its column and half of it its row. From slot 0 to slot 5 the
        // presses are Right, Down, Down, Confirm; from 5 on to 2 they are Right, Up, Confirm.
        // Right serves for a change of column in both directions.
        if (k % 2 != previous % 2) presses.push_back({kRight, 10});
        for (int row = previous / 2; row < k / 2; ++row)
            presses.push_back({kDown, 10});
        for (int row = previous / 2; row > k / 2; --row)
            presses.push_back({kUp, 10});
        presses.push_back({kConfirm, 30});
        // The next walk starts from the slot just confirmed, not from slot 0.
        previous = k;
    }
    return presses;
}

std::vector<CpuReceivePicks::Press> CpuReceivePicks::EquipChoicePresses(int player, int category, int equipped,
                                                                        int received) {
    const Goods& goods = Goods::GetInstance();
    bool giveUpReceived = false;
    switch (category) {
    case kGoodsWeapon:
    case kGoodsArmor:
    case kGoodsShield:
        // Special arms on either side, or equal power, leave the equipped piece in place.
        giveUpReceived = goods.IsSpecialArms(category, equipped) ||
                         goods.GetGoodsPower(category, equipped) >= goods.GetGoodsPower(category, received) ||
                         goods.IsSpecialArms(category, received);
        break;
    case kGoodsAttackMagic:
    case kGoodsDefenceMagic:
        // Battle magic is compared by price, and a tie keeps the equipped spell. For an invalid
        // player or an m_atk_n of 0 the received spell is kept instead.
        giveUpReceived = CpuReceivePicksLocal::IsPlayer(player) && CpuReceivePicksLocal::Price(category, equipped) >= CpuReceivePicksLocal::Price(category, received) &&
                         GetPlayerParam(player).p.m_atk_n > 0;
        break;
    default:
        break;
    }
    std::vector<Press> presses;
    // Without this step the cursor stays on row 0, so the equipped goods are given up; that is
    // also the outcome for a category not handled above.
    if (giveUpReceived) presses.push_back({kDown, 10});
    presses.push_back({kConfirm, 30});
    return presses;
}

} // namespace GameWork
