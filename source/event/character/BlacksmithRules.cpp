/*
 * Works out which kind of goods the blacksmith takes up, what he makes of it and how a return
 * visit ends. One row lookup maps the differing columns of the three goods masters to strength,
 * price and name, and the forge ladder climbs by the strengths it returns. A first meeting draws
 * the kind, BlacksmithChooseWork turns the held id into a free or forged item, and a later visit
 * draws the outcome. Nothing is stored here, so the caller has to carry the kind, story and guts
 * from one call to the next.
 */
#include "event/character/BlacksmithRules.h"

#include "foundation/records/PlayerParam.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>

namespace Event {

namespace BlacksmithRulesLocal {

constexpr int kLastWeapon = 75;
constexpr int kLastArmor = 31;
constexpr int kLastShield = 27;
constexpr int kChapters = 9;

// The last armor (31) and the last shield (27) stand in these lists while the last weapon (75)
// does not, so of the three last ids only the weapon's can come off the ladder. The free items are
// chosen without consulting these lists.
constexpr std::array<int, 11> kNeverForgedWeapons{37, 38, 39, 45, 46, 49, 55, 57, 58, 60, 73};
constexpr std::array<int, 5> kNeverForgedArmor{27, 28, 29, 30, 31};
constexpr std::array<int, 5> kNeverForgedShields{17, 21, 25, 26, 27};

// Strength, price and name of one master row.
struct Row {
    int strength = 0;
    int price = 0;
    TextID name = 0;
};

template <class Table> bool InTable(const Table& table, int id) {
    // The sign is tested before the cast, which would turn a negative id into a huge index.
    return id >= 0 && static_cast<std::size_t>(id) < table.size();
}

Row RowOf(int kind, int id) {
    switch (kind) {
    case kBlacksmithWeapon:
        // The break leaves the switch, so an id outside its master ends at the same empty row as
        // an unknown kind: strength 0, price 0, name 0.
        if (!InTable(GameWork::WeaponTable, id)) break;
        {
            const auto& r = GameWork::WeaponTable[static_cast<std::size_t>(id)];
            return {r.attack, r.price, r.name};
        }
    case kBlacksmithArmor:
        if (!InTable(GameWork::ArmorTable, id)) break;
        {
            const auto& r = GameWork::ArmorTable[static_cast<std::size_t>(id)];
            return {r.defence, r.price, r.name};
        }
    case kBlacksmithShield:
        if (!InTable(GameWork::ShieldTable, id)) break;
        {
            const auto& r = GameWork::ShieldTable[static_cast<std::size_t>(id)];
            return {r.strength, r.price, r.name};
        }
    default:
        break;
    }
    return {};
}

// The next rung above strength, or 0 when there is none.
int NextRung(int kind, int strength) {
    const int last = BlacksmithLastId(kind);
    int found = 0;
    int foundStrength = 0;
    // Ids start at 1 because 0 is the answer for no rung. An unknown kind has last id 0, so the
    // loop does not run and the answer is 0 too.
    for (int id = 1; id <= last; ++id) {
        if (BlacksmithNeverForged(kind, id)) continue;
        const int s = BlacksmithStrength(kind, id);
        // Only a strictly greater strength counts, so every step gains strength and a piece as
        // strong as the current one is passed over. The ladder follows strength and not the id:
        // the next rung may have a lower id than the held piece.
        if (s <= strength) continue;
        if (found == 0 || s < foundStrength) {
            found = id;
            foundStrength = s;
        }
    }
    return found;
}

} // namespace BlacksmithRulesLocal

int BlacksmithLastId(int kind) {
    switch (kind) {
    case kBlacksmithWeapon:
        return BlacksmithRulesLocal::kLastWeapon;
    case kBlacksmithArmor:
        return BlacksmithRulesLocal::kLastArmor;
    case kBlacksmithShield:
        return BlacksmithRulesLocal::kLastShield;
    default:
        return 0;
    }
}

int BlacksmithHeldId(const GameWork::PlayerParam& player, int kind) {
    switch (kind) {
    case kBlacksmithWeapon:
        return static_cast<int>(player.weapon);
    case kBlacksmithArmor:
        return static_cast<int>(player.armor);
    case kBlacksmithShield:
        return static_cast<int>(player.shield);
    default:
        return 0;
    }
}

bool BlacksmithNeverForged(int kind, int id) {
    const auto has = [id](const auto& list) { return std::find(list.begin(), list.end(), id) != list.end(); };
    switch (kind) {
    case kBlacksmithWeapon:
        return has(BlacksmithRulesLocal::kNeverForgedWeapons);
    case kBlacksmithArmor:
        return has(BlacksmithRulesLocal::kNeverForgedArmor);
    case kBlacksmithShield:
        return has(BlacksmithRulesLocal::kNeverForgedShields);
    default:
        // An unknown kind reports every id as barred, which keeps it off the ladder.
        return true;
    }
}

int BlacksmithStrength(int kind, int id) {
    return BlacksmithRulesLocal::RowOf(kind, id).strength;
}

int BlacksmithPrice(int kind, int id) {
    return BlacksmithRulesLocal::RowOf(kind, id).price;
}

TextID BlacksmithItemName(int kind, int id) {
    return BlacksmithRulesLocal::RowOf(kind, id).name;
}

std::optional<int> DrawBlacksmithKind(const GameWork::PlayerParam& player,
                                      const std::function<std::uint32_t()>& draw) {
    const auto holdsLast = [&player](int kind) {
        return BlacksmithHeldId(player, kind) == BlacksmithLastId(kind);
    };
    // This test has to come before the loop, which ends only when some kind is still open.
    if (holdsLast(kBlacksmithWeapon) && holdsLast(kBlacksmithArmor) && holdsLast(kBlacksmithShield))
        return std::nullopt;
    for (;;) {
        // The formula depends on the three category values lying 256 apart: a draw of 5 gives 5 %
        // 3 = 2, and 512 + 2 * 256 = 1024, the shield.
        const int kind = kBlacksmithWeapon + 256 * static_cast<int>(draw() % 3u);
        if (!holdsLast(kind)) return kind;
    }
}

int BlacksmithChapterIndex(int story) {
    // Story 0 gives index 0, story 4 index 3 (free weapon 14) and story 12 index 8, so the result
    // always fits the nine-entry lists.
    return std::min(std::max(story, 1), BlacksmithRulesLocal::kChapters) - 1;
}

int BlacksmithFreeItem(int kind, int story) {
    const auto index = static_cast<std::size_t>(BlacksmithChapterIndex(story));
    switch (kind) {
    case kBlacksmithWeapon:
        return kBlacksmithFreeWeapons[index];
    case kBlacksmithArmor:
        return kBlacksmithFreeArmor[index];
    case kBlacksmithShield:
        return kBlacksmithFreeShields[index];
    default:
        return 0;
    }
}

// With steps 0 or less the held id comes back unchanged. A held id outside the master counts as
// strength 0, so its first rung is the weakest piece above 0.
int BlacksmithForge(int kind, int held, int steps) {
    int item = held;
    int strength = BlacksmithStrength(kind, held);
    for (int n = 0; n < steps; ++n) {
        const int next = BlacksmithRulesLocal::NextRung(kind, strength);
        if (next == 0) break;
        item = next;
        // The strength has to move up together with the item, otherwise the next pass would find
        // the same rung again.
        strength = BlacksmithStrength(kind, next);
    }
    return item;
}

BlacksmithWork BlacksmithChooseWork(int kind, int held, int story, int guts) {
    const int last = BlacksmithLastId(kind);
    // An unknown kind (a damaged record) has nothing to make either.
    if (last == 0 || held == last) return {true, 0, 0};
    if (held == 0) return {false, BlacksmithFreeItem(kind, story), 1};
    // Work 2 says that the held piece was the starting point, not that the id changed: when the
    // ladder has no rung above it, item equals held.
    return {false, BlacksmithForge(kind, held, guts), 2};
}

BlacksmithOutcome DrawBlacksmithOutcome(int guts, int equG, const std::function<std::uint32_t()>& draw) {
    // The request for more money, or with no last payment a second draw.
    const auto moreOrSecond = [&]() {
        // A last payment settles this branch without a second draw, so the number of draws taken
        // depends on equG.
        if (equG != 0) return kBlacksmithMoreMoney;
        return draw() % 2u == 0 ? kBlacksmithFinished : kBlacksmithFailed;
    };
    switch (guts) {
    case 1: {
        // One value of six finishes, two fail and three go on to moreOrSecond. Without a last
        // payment those three split evenly, which makes 5/12 finished and 7/12 failed.
        const std::uint32_t r = draw() % 6u;
        if (r == 0) return kBlacksmithFinished;
        if (r <= 2) return kBlacksmithFailed;
        return moreOrSecond();
    }
    case 2: {
        // A quarter finishes, a quarter fails and half goes on; without a last payment the total
        // comes to one half each.
        const std::uint32_t r = draw() % 4u;
        if (r == 0) return kBlacksmithFinished;
        if (r == 1) return kBlacksmithFailed;
        return moreOrSecond();
    }
    case 3:
        // Two of three values finish, and more money is not asked for at this stage.
        return draw() % 3u <= 1 ? kBlacksmithFinished : kBlacksmithFailed;
    default:
        return kBlacksmithFinished;
    }
}

int BlacksmithDayNumber(int week, int day) {
    // Weeks count from 1: week 1 day 1 is day 1, and week 3 day 2 is 2 * 7 + 2 = 16.
    return (week - 1) * 7 + day;
}

} // namespace Event
