#include "gamework/rules/GoodsSwaps.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "gamework/rules/Goods.h"

#include <algorithm>
#include <cstdio>

namespace GameWork::GoodsSwaps {

namespace GoodsSwapsLocal {

constexpr unsigned kFlagActed = 0x10000000u;
constexpr unsigned kFlagTargeted = 0x08000000u;

int ListCount() {
    const Game::TargetRecord& list = Game::TargetList;
    return list.count < 0 ? 0 : list.count > int(list.fighters.size()) ? int(list.fighters.size()) : list.count;
}

// The participants in list order (a player listed twice gives and takes once).
std::vector<int> Participants() {
    std::vector<int> players;
    for (int k = 0; k < ListCount(); ++k) {
        const int entry = Game::TargetList.fighters[std::size_t(k)];
        if (!IsParticipant(entry)) continue;
        bool listed = false;
        for (const int p : players)
            listed = listed || p == entry;
        if (!listed) players.push_back(entry);
    }
    return players;
}

// A collected value and the player it came from.
template <typename T>
struct Held {
    T value;
    int from;
};

// Hands the values out from the last collected: list positions are drawn until one names a
// participant that canTake the value, which then receives it. When no participant can, the value
// goes back where it came from without a draw.
template <typename T, typename CanTake, typename Give>
void HandOut(const std::vector<Held<T>>& values, const char* what, const Draw& draw, CanTake canTake, Give give) {
    const std::vector<int> players = Participants();
    const unsigned count = unsigned(ListCount());
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        bool anyone = false;
        for (const int p : players)
            anyone = anyone || canTake(p, it->value);
        if (!anyone) {
            std::fprintf(stderr, "GameWork::GoodsSwaps: no player can take the %s of player %d; it goes back\n", what,
                         it->from);
            give(it->from, it->value);
            continue;
        }
        for (;;) {
            const int entry = Game::TargetList.fighters[std::size_t(draw() % count)];
            if (!IsParticipant(entry) || !canTake(entry, it->value)) continue;
            give(entry, it->value);
            break;
        }
    }
}

// Items or field magic: the slots, their count and capacity, and the sort of the pocket.
struct Pocket {
    std::array<unsigned, 16> PlayerParam::*slots;
    unsigned PlayerParam::*count;
    unsigned PlayerParam::*capacity;
    void (Goods::*sort)(int);
    const char* what;
};

void SwapPocket(const Pocket& pocket, const Draw& draw) {
    Goods& goods = Goods::GetInstance();
    std::vector<Held<unsigned>> values;
    for (const int player : Participants()) {
        PlayerParam& pp = GetPlayerParam(player);
        auto& slots = pp.*pocket.slots;
        for (unsigned slot = 0; slot < pp.*pocket.count && slot < slots.size(); ++slot) {
            if (slots[slot] != 0) values.push_back({slots[slot], player});
            slots[slot] = 0;
        }
        (goods.*pocket.sort)(player);
    }
    const auto canTake = [&pocket](int player, unsigned) {
        const PlayerParam& pp = GetPlayerParam(player);
        return pp.*pocket.count < pp.*pocket.capacity && pp.*pocket.count < (pp.*pocket.slots).size();
    };
    const auto give = [&pocket, &goods](int player, unsigned value) {
        PlayerParam& pp = GetPlayerParam(player);
        auto& slots = pp.*pocket.slots;
        // A value given back lands in the first free slot, past the capacity if it must.
        for (unsigned& slot : slots)
            if (slot == 0) {
                slot = value;
                break;
            }
        (goods.*pocket.sort)(player);
    };
    HandOut(values, pocket.what, draw, canTake, give);
}

// One kind of equipment: collect it and hand it out among those that wear none of that kind.
template <typename T>
void SwapWorn(T& (*field)(PlayerParam&), const char* what, const std::vector<Held<T>>& values, const Draw& draw) {
    HandOut(
        values, what, draw, [field](int player, const T&) { return field(GetPlayerParam(player)) == T{}; },
        [field](int player, const T& value) { field(GetPlayerParam(player)) = value; });
}

unsigned& Weapon(PlayerParam& pp) { return pp.weapon; }
unsigned& Armour(PlayerParam& pp) { return pp.armor; }
unsigned& Shield(PlayerParam& pp) { return pp.shield; }
unsigned& DefenceMagic(PlayerParam& pp) { return pp.p.m_def; }

} // namespace GoodsSwapsLocal

bool IsParticipant(int entry) {
    using namespace GoodsSwapsLocal;
    if (entry < 0 || entry >= GetPlayerCount() || entry >= 4) return false;
    return (GetPlayerParam(entry).flg & (kFlagActed | kFlagTargeted)) != 0;
}

void SwapMoney(const Draw& draw) {
    using namespace GoodsSwapsLocal;
    std::vector<Held<int>> values;
    for (const int player : Participants()) {
        int& money = GetPlayerParam(player).p.money;
        values.push_back({money, player});
        money = 0;
    }
    HandOut(
        values, "money", draw, [](int player, int) { return GetPlayerParam(player).p.money == 0; },
        [](int player, int value) { GetPlayerParam(player).p.money = value; });
}

void SwapItems(const Draw& draw) {
    GoodsSwapsLocal::SwapPocket({&PlayerParam::item, &PlayerParam::n_item, &PlayerParam::m_item, &Goods::SortItems, "item"},
                                draw);
}

void SwapMagic(const Draw& draw) {
    GoodsSwapsLocal::SwapPocket(
        {&PlayerParam::magic, &PlayerParam::n_magic, &PlayerParam::m_magic, &Goods::SortMagic, "field magic"}, draw);
}

void SwapEquipment(const Draw& draw) {
    using namespace GoodsSwapsLocal;
    struct AttackMagic {
        unsigned id = 0;
        int count = 0;
        bool operator==(const AttackMagic&) const = default;
    };
    std::vector<Held<unsigned>> weapons, armour, shields, defence;
    std::vector<Held<AttackMagic>> attack;
    for (const int player : Participants()) {
        PlayerParam& pp = GetPlayerParam(player);
        weapons.push_back({pp.weapon, player});
        armour.push_back({pp.armor, player});
        shields.push_back({pp.shield, player});
        attack.push_back({{pp.p.m_atk, pp.p.m_atk_n}, player});
        defence.push_back({pp.p.m_def, player});
        pp.weapon = pp.armor = pp.shield = 0;
        pp.p.m_atk = 0;
        pp.p.m_atk_n = 0;
        pp.p.m_def = 0;
    }
    SwapWorn<unsigned>(&Weapon, "weapon", weapons, draw);
    SwapWorn<unsigned>(&Armour, "armour", armour, draw);
    SwapWorn<unsigned>(&Shield, "shield", shields, draw);
    // The count of the attack magic goes with it; a player takes one while it wears none.
    HandOut(
        attack, "attack magic", draw, [](int player, const AttackMagic&) { return GetPlayerParam(player).p.m_atk == 0; },
        [](int player, const AttackMagic& value) {
            Param& p = GetPlayerParam(player).p;
            p.m_atk = value.id;
            p.m_atk_n = value.count;
        });
    SwapWorn<unsigned>(&DefenceMagic, "defence magic", defence, draw);
    for (int player = 0; player < GetPlayerCount(); ++player)
        Game::CalcFighterParam(player);
}

void SwapVillages(const Draw& draw) {
    const unsigned count = unsigned(GoodsSwapsLocal::ListCount());
    if (count == 0) return;
    const std::vector<int> players = GoodsSwapsLocal::Participants();
    for (VILLAGE& village : World().villages) {
        // Only the villages of players the spell reached move; a struck-out owner keeps its own.
        if (std::find(players.begin(), players.end(), int(village.owner)) == players.end()) continue;
        for (;;) {
            const int entry = Game::TargetList.fighters[std::size_t(draw() % count)];
            if (!IsParticipant(entry)) continue;
            village.owner = unsigned(entry);
            break;
        }
    }
}

} // namespace GameWork::GoodsSwaps
