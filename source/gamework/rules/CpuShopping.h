// What a computer player's holdings are worth to it and whether a shop is worth a trip: which items
// and field magic it would sell, the better equipment and battle magic it could afford on some
// continent, and whether the item or magic shop of its own continent stocks enough it wants. The
// rules read a snapshot of the player (CpuShopperView) and the shops' stock tables; they draw
// nothing. The continent choice, which the equipment and battle-magic tests ask last, is a
// question to the running game because it records the trip it agrees to.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace GameWork {

// 1 + the number of other entries whose value is strictly greater (1 = best; ties share a rank).
int RankAmong(const std::vector<int>& values, int index);

struct CpuShopperView {
    static constexpr int kSlots = 16;

    int playerCount = 1;
    // The pocket: item and field-magic ids per slot (0 empty), the counts and the capacities.
    std::array<int, kSlots> items{};
    std::array<int, kSlots> magic{};
    int itemCount = 0;
    int itemMax = 0;
    int magicCount = 0;
    int magicMax = 0;

    int money = 0;
    // The player's bank savings, counted in the equipment tests when it carries its own card.
    int savings = 0;
    bool holdsOwnCard = false;
    // Param type (the character's job), PlayerParam rank and the continent it stands on.
    int job = 0;
    int rank = 0;
    int continent = 0;
    int atk = 0;
    int def = 0;
    int spd = 0;
    int mgc = 0;
    // Status 5 and 6 (the ailments the Soul Mop cures).
    int status5 = 0;
    int status6 = 0;
    // The magic of every other player.
    std::vector<int> othersMgc;
    // Ranks among the players (1 best).
    int rankByAttack = 1;
    int rankByDefence = 1;
    int rankBySpeed = 1;
    int rankByMagic = 1;
    // The final boss's stats, the reference of the stat foods.
    int bossAtk = 0;
    int bossDef = 0;
    int bossSpd = 0;
    int bossMgc = 0;
    // Worn equipment and battle magic.
    int weapon = 0;
    int armor = 0;
    int shield = 0;
    int attackMagic = 0;
    int defenceMagic = 0;
    // TURN map_size, event and story, and the number of open continents.
    int mapSize = 0;
    int turnEvent = 0;
    int story = 0;
    int openContinents = 0;
    // The continent choice for a goal of kind at continent: the continent, or -1 refused.
    std::function<int(int kind, int continent)> continentChoice;
};

bool IsSellableItem(const CpuShopperView& view, int slot);
bool IsSellableMagic(const CpuShopperView& view, int slot);
// flags 1 items, 2 field magic. first 0: half the summed list price of the sellable holdings;
// otherwise the slot of the first sellable item (items first) or field magic, -1 none.
int EvalHoldings(const CpuShopperView& view, int flags, int first);

// The continent whose weapon shop (ChooseArmsShop) or magic shop's battle magic (ChooseMagicShop)
// offers an affordable upgrade and which the continent choice accepts; otherwise -2 when the choice
// refused the last affordable one, -3 when the last continent with an upgrade was too dear, -1
// when nothing anywhere is better.
int ChooseArmsShop(const CpuShopperView& view);
int ChooseMagicShop(const CpuShopperView& view);

// 0 when the item (magic) shop of the player's continent is worth a visit, else -1.
int TestItemShop(const CpuShopperView& view);
int TestMagicShop(const CpuShopperView& view);
// How many of those shops' goods the player wants.
int CountWantedItems(const CpuShopperView& view);
int CountWantedMagic(const CpuShopperView& view);

} // namespace GameWork
