// masu-monstergen writes the monster table (source/battle/rules/MonsterTable.cpp).
//
//   masu-monstergen <file>          writes the table source to file
//   masu-monstergen --check <file>  exit status 0 when file holds exactly what would be written
//
// The table is made once by the rule below and committed; the build's test runs --check, so the
// committed table is always what this rule gives. The rule reads the encounter tables (where a
// monster is met decides its level) and the goods masters (drops are goods that exist); it draws no
// random numbers: where it varies a value it takes a fixed hash of (row, column).
//
// The rule:
// - Rows given as they stand: 0, 1, 8, 106, 150, 245 (FixedRow), the Kobold filler 181-199, 254 and
//   255 (Filler), and row 180's placeholder stats (hp, atk, def, spd, mgc 1, lv 1, skill -1; its
//   other columns follow the rule). Row 179, a Kobold among the bosses without a model of its own,
//   also takes the filler values. Every row's name is text 3423 + row.
// - Level: the earliest place the encounter tables meet the monster: area ct gives 1 + 5 ct, map m
//   gives 6 + 8 m / 5. A monster of rows 0-149 that is never met takes the level of the nearest met
//   (or given) monster of its family (rows f, f + 50, f + 100) plus 12 per step up the family; a
//   family never met starts at 4 + 16 tier + f / 5. A boss (rows 150-255) never met: 40 +
//   (row - 150) / 5. Then + hash % 3; at least 1.
// - Numbers from the level lv with a factor f of 85-115 % per column: hp 13 lv f, atk lv (2 + lv / 25)
//   f (at least 2), def lv (2 + lv / 50) f, spd lv f, mgc lv f (each at least 1), exp (4 lv² + 12) f,
//   money in tens (12 + 1.2 lv²) f; the given rows lie on these curves. A monster of another's level
//   times 1.4 plus 1 is stronger in every one, and the monsters of the first area (levels 1-3) lose
//   to a new player of the normal game level.
// - Permission chance 1 for rows 0-149, 0 for rows 150-255. Weak type hash % 9, magic type % 7, the
//   two weight rows % 16. Size classes 0-3 (bosses 2-6); height offset by the height class: 0, 0,
//   50, 100, 150, 200, 200. Drop chance 1-5 (bosses 2-6).
// - Drop: the items, field magic, weapons, armour and shields priced 100 to 60000 whose price is at
//   most 250 lv² + 1000, in goods-code order; hash % their count picks one.
// - Attack effect: one of the 19 ids of the hit-sound map. Translucent and flying (height 10, 50 or
//   100) monsters by the lists below. Breath variants by the list below.
// - Special skill: 0 for the monsters whose skill has no script (kNoSkillScript), Slip Away (8) for
//   row 175, else one of 1-35 but 4, 8, 14 and 16.
// - Magic: row 175 has none. Half the others carry attack magic (3-12 uses) and three in ten a
//   defence magic, from pools that widen with the level (below 15, 15-34, 35 and up).
// - Weapon trail: one monster in three, along axis hash % 3 from a part the placeholder figures of
//   tools/datagen have (monsters 14 parts, bosses 22; part 0 is the body).
#include "game/rules/EncounterTables.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 256;
constexpr int kColumns = 28;
using Row = std::array<std::int32_t, kColumns>;

enum Column {
    kName,
    kWeakType,
    kMagicType,
    kOffence,
    kDefence,
    kPermission,
    kHeightClass,
    kWidthClass,
    kDropChance,
    kTranslucent,
    kExp,
    kMoney,
    kHp,
    kAtk,
    kDef,
    kSpd,
    kMgc,
    kDropGoods,
    kHeightOffset,
    kAttackEffect,
    kFlying,
    kLv,
    kSkill,
    kMAtk,
    kMAtkN,
    kMDef,
    kTrail,
    kBreath,
};

constexpr std::int32_t kNameText = 3423;

struct Fixed {
    int row;
    Row values;
};

// The rows that stand as they are given.
constexpr std::array<Fixed, 6> FixedRow = {{
    {0, {3423, 3, 2, 15, 8, 1, 0, 2, 4, 0, 54, 28, 39, 6, 12, 4, 3, 21, 50, 469, 0, 3, 12, 0, 0, 0, 0, 0}},
    {1, {3424, 0, 0, 11, 10, 1, 2, 0, 4, 0, 16, 13, 13, 3, 1, 2, 1, 29, 0, 463, 0, 1, 28, 0, 0, 0, 69, 0}},
    {8, {3431, 3, 4, 8,    10,  1,   4, 6,  4, 0,  900, 10, 298, 42,
         116,  2, 3, 1801, 200, 434, 0, 14, 1, 22, 5,   0,  0,   0}},
    {106, {3529, 4,   0,  12, 12, 1, 0, 2,  4, 1,  8100, 7777, 5, 8,
           226,  118, 50, 46, 0,  0, 0, 44, 8, 30, 10,   14,   0, 0}},
    {150, {3573, 5,  2,  11,  8,   0,   4, 4,  4,  0, 11236, 3210, 653, 193,
           179,  52, 56, 295, 150, 463, 0, 52, 35, 3, 12,    5,    144, 0}},
    {245, {3668, 5,  6,  9,   15, 0,   3, 6,  5, 0, 12100, 3821, 803, 245,
           159,  47, 53, 796, 0,  478, 0, 54, 9, 6, 10,    14,   0,   7}},
}};
// The Kobold filler (its name column is the row's own name).
constexpr Row Filler = {3622, 3, 1, 15, 15, 0, 2, 2, 0, 0, 16, 0, 13, 2,
                        2,    1, 1, 0,  0,  0, 0, 1, 0, 0, 0,  1, 0,  0};

bool IsFiller(int row) {
    return row == 179 || (row >= 181 && row <= 199) || row >= 254;
}

const Fixed* FindFixed(int row) {
    for (const Fixed& f : FixedRow)
        if (f.row == row) return &f;
    return nullptr;
}

constexpr int kRaruzez = 180;
constexpr int kSlipAwayRow = 175;
constexpr int kSlipAway = 8;

// The monsters whose special skill has no direction script.
constexpr std::array<int, 21> kNoSkillScript = {9,  10, 14,  20,  23,  44,  59,  60,  62,  64, 70,
                                                73, 94, 109, 110, 112, 114, 120, 123, 144, 181};
// The keys of the hit-sound map.
constexpr std::array<int, 19> kAttackEffects = {416, 424, 429, 434, 456, 457, 458, 459, 462, 463,
                                                464, 465, 466, 467, 468, 469, 470, 478, 479};
// Ghosts, wisps and jellies.
constexpr std::array<int, 12> kTranslucentRows = {6, 14, 20, 22, 31, 64, 70, 72, 81, 99, 114, 131};
// Bats, eyes, wisps, ghosts, angels, wings and harpies.
constexpr std::array<int, 20> kFlyingRows = {12,  14,  21,  22,  43,  62,  64,  71,  88,  93,
                                             112, 114, 121, 138, 143, 155, 158, 205, 223, 241};
struct Breath {
    int row;
    int variant;
};
constexpr std::array<Breath, 4> kBreathRows = {{{88, 5}, {138, 5}, {209, 7}, {227, 75}}};

// Special skills a monster may draw: 1-35 but the empty ids 4, 14, 16 and Slip Away.
std::vector<int> SkillPool() {
    std::vector<int> pool;
    for (int s = 1; s <= 35; ++s)
        if (s != 4 && s != 14 && s != 16 && s != kSlipAway) pool.push_back(s);
    return pool;
}

// Attack magic by level band (each band adds to the one before); no union spells (31-36), no 14.
const std::vector<int>& AttackMagicPool(int lv) {
    static const std::vector<int> low = {1, 4, 7, 10, 15, 23, 24, 25, 26, 27, 28};
    static const std::vector<int> mid = [] {
        std::vector<int> v = low;
        for (int m : {2, 5, 8, 11, 12, 16, 17, 20, 21, 29})
            v.push_back(m);
        return v;
    }();
    static const std::vector<int> high = [] {
        std::vector<int> v = mid;
        for (int m : {3, 6, 9, 13, 18, 19, 22, 30})
            v.push_back(m);
        return v;
    }();
    return lv < 15 ? low : lv < 35 ? mid : high;
}

const std::vector<int>& DefenceMagicPool(int lv) {
    static const std::vector<int> low = {1, 6};
    static const std::vector<int> mid = {1, 2, 4, 6, 7, 9, 10, 12};
    static const std::vector<int> high = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return lv < 15 ? low : lv < 35 ? mid : high;
}

// The fixed hash of (row, column): a 32-bit integer mix.
std::uint32_t Hash(int row, int column) {
    std::uint32_t x =
        static_cast<std::uint32_t>(row) * 64u + static_cast<std::uint32_t>(column) + 0x6d6f6e73u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

int Pick(int row, int column, int count) {
    return static_cast<int>(Hash(row, column) % static_cast<std::uint32_t>(count));
}

// The level where the encounter tables first meet each monster (0 when never met).
std::array<int, kRows> EncounterLevels() {
    std::array<int, kRows> levels{};
    const auto meet = [&levels](int monster, int level) {
        if (monster < 0 || monster >= kRows) return;
        if (levels[std::size_t(monster)] == 0 || level < levels[std::size_t(monster)])
            levels[std::size_t(monster)] = level;
    };
    for (const Game::EncounterRow& row : Game::EncounterTableByArea())
        for (const Game::EncounterChance& c : row.list)
            meet(c.monster, 1 + 5 * row.key);
    for (const Game::EncounterRow& row : Game::EncounterTableByMap())
        for (const Game::EncounterChance& c : row.list)
            meet(c.monster, 6 + 8 * row.key / 5);
    return levels;
}

int BaseLevel(int row, const std::array<int, kRows>& met) {
    if (met[std::size_t(row)] != 0) return met[std::size_t(row)];
    if (row >= 150) return 40 + (row - 150) / 5;
    const int family = row % 50;
    const int tier = row / 50;
    int best = -1;
    int bestDistance = 99;
    for (int t = 0; t < 3; ++t) {
        const int member = family + 50 * t;
        int level = met[std::size_t(member)];
        if (const Fixed* f = FindFixed(member)) level = f->values[kLv];
        if (level == 0) continue;
        const int distance = t > tier ? t - tier : tier - t;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = level + 12 * (tier - t);
        }
    }
    if (best < 0) best = 4 + 16 * tier + family / 5;
    return std::max(best, 1);
}

struct Goods {
    int code;
    int price;
};

// Everything a monster may drop, in goods-code order.
std::vector<Goods> DropCandidates() {
    std::vector<Goods> all;
    const auto add = [&all](int category, int id, int price) {
        if (price >= 100 && price <= 60000) all.push_back({category + id, price});
    };
    for (int id = 1; id < GameWork::kItemCount; ++id)
        add(GameWork::kGoodsItem, id, GameWork::ItemTableRows[std::size_t(id)].price);
    for (int id = 1; id < GameWork::kMagicCount; ++id)
        add(GameWork::kGoodsMagic, id, GameWork::MagicTable[std::size_t(id)].price);
    for (int id = 1; id < GameWork::kWeaponCount; ++id)
        add(GameWork::kGoodsWeapon, id, GameWork::WeaponTable[std::size_t(id)].price);
    for (int id = 1; id < GameWork::kArmorCount; ++id)
        add(GameWork::kGoodsArmor, id, GameWork::ArmorTable[std::size_t(id)].price);
    for (int id = 1; id < GameWork::kShieldCount; ++id)
        add(GameWork::kGoodsShield, id, GameWork::ShieldTable[std::size_t(id)].price);
    return all;
}

int Scaled(int row, int column, std::int64_t base) {
    const std::int64_t factor = 85 + Pick(row, column, 31);
    return static_cast<int>(base * factor / 100);
}

template <std::size_t N> bool Contains(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

Row Generate(int r, const std::array<int, kRows>& met, const std::vector<Goods>& drops) {
    Row v{};
    const bool boss = r >= 150;
    const int lv = std::max(1, BaseLevel(r, met) + Pick(r, kLv, 3));
    const std::int64_t l = lv;

    v[kName] = kNameText + r;
    v[kWeakType] = Pick(r, kWeakType, 9);
    v[kMagicType] = Pick(r, kMagicType, 7);
    v[kOffence] = Pick(r, kOffence, 16);
    v[kDefence] = Pick(r, kDefence, 16);
    v[kPermission] = boss ? 0 : 1;
    v[kHeightClass] = boss ? 2 + Pick(r, kHeightClass, 5) : Pick(r, kHeightClass, 4);
    v[kWidthClass] = boss ? 2 + Pick(r, kWidthClass, 5) : Pick(r, kWidthClass, 4);
    v[kDropChance] = boss ? 2 + Pick(r, kDropChance, 5) : 1 + Pick(r, kDropChance, 5);
    v[kTranslucent] = Contains(kTranslucentRows, r) ? 1 : 0;
    v[kExp] = Scaled(r, kExp, 4 * l * l + 12);
    v[kMoney] = Scaled(r, kMoney, 12 + 6 * l * l / 5);
    v[kHp] = Scaled(r, kHp, 13 * l);
    v[kAtk] = std::max(2, static_cast<int>((50 * l + 2 * l * l) * (85 + Pick(r, kAtk, 31)) / 2500));
    v[kDef] = std::max(1, static_cast<int>((100 * l + 2 * l * l) * (85 + Pick(r, kDef, 31)) / 5000));
    v[kSpd] = std::max(1, Scaled(r, kSpd, l));
    v[kMgc] = std::max(1, Scaled(r, kMgc, l));

    std::vector<int> affordable;
    for (const Goods& g : drops)
        if (g.price <= 250 * lv * lv + 1000) affordable.push_back(g.code);
    v[kDropGoods] = affordable[std::size_t(Pick(r, kDropGoods, int(affordable.size())))];

    static constexpr std::array<int, 7> kOffsets = {0, 0, 50, 100, 150, 200, 200};
    v[kHeightOffset] = kOffsets[std::size_t(v[kHeightClass])];
    v[kAttackEffect] = kAttackEffects[std::size_t(Pick(r, kAttackEffect, int(kAttackEffects.size())))];
    static constexpr std::array<int, 3> kFlyingHeights = {10, 50, 100};
    v[kFlying] = Contains(kFlyingRows, r) ? kFlyingHeights[std::size_t(Pick(r, kFlying, 3))] : 0;
    v[kLv] = lv;

    static const std::vector<int> skills = SkillPool();
    if (r == kSlipAwayRow)
        v[kSkill] = kSlipAway;
    else if (Contains(kNoSkillScript, r))
        v[kSkill] = 0;
    else
        v[kSkill] = skills[std::size_t(Pick(r, kSkill, int(skills.size())))];

    if (r != kSlipAwayRow && Pick(r, kMAtk, 2) == 1) {
        const std::vector<int>& pool = AttackMagicPool(lv);
        v[kMAtk] = pool[std::size_t(Pick(r, kMAtk + 32, int(pool.size())))];
        v[kMAtkN] = 3 + Pick(r, kMAtkN, 10);
    }
    if (r != kSlipAwayRow && Pick(r, kMDef, 10) < 3) {
        const std::vector<int>& pool = DefenceMagicPool(lv);
        v[kMDef] = pool[std::size_t(Pick(r, kMDef + 32, int(pool.size())))];
    }

    if (Pick(r, kTrail, 3) == 0) {
        const int parts = boss ? 22 : 14;
        v[kTrail] = 64 * Pick(r, kTrail + 32, 3) + 1 + Pick(r, kTrail + 64, parts - 1);
    }
    for (const Breath& b : kBreathRows)
        if (b.row == r) v[kBreath] = b.variant;
    return v;
}

std::array<Row, kRows> BuildTable() {
    const std::array<int, kRows> met = EncounterLevels();
    const std::vector<Goods> drops = DropCandidates();
    std::array<Row, kRows> table{};
    for (int r = 0; r < kRows; ++r) {
        Row& row = table[std::size_t(r)];
        if (const Fixed* f = FindFixed(r)) {
            row = f->values;
        } else if (IsFiller(r)) {
            row = Filler;
            row[kName] = kNameText + r;
        } else {
            row = Generate(r, met, drops);
        }
        if (r == kRaruzez) {
            for (Column c : {kHp, kAtk, kDef, kSpd, kMgc, kLv})
                row[std::size_t(c)] = 1;
            row[kSkill] = -1;
        }
    }
    return table;
}

std::string Source() {
    std::ostringstream out;
    out << "// The monster table. Written by tools/monstergen (masu-monstergen <this file>), which "
           "documents\n"
           "// the rule that made it; change the generator and run it again rather than editing here.\n"
           "#include \"battle/rules/MonsterTable.h\"\n"
           "\n"
           "namespace Battle {\n"
           "\n"
           "// clang-format off\n"
           "std::array<EneRow, kMonsterRows> ENE_DATA = {{\n";
    const std::array<Row, kRows> table = BuildTable();
    for (int r = 0; r < kRows; ++r) {
        out << "    {";
        for (int c = 0; c < kColumns; ++c)
            out << (c ? ", " : "") << table[std::size_t(r)][std::size_t(c)];
        out << "}, // " << r << "\n";
    }
    out << "}};\n"
           "// clang-format on\n"
           "\n"
           "} // namespace Battle\n";
    return out.str();
}

std::optional<std::string> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!check && argc != 2) {
        std::fprintf(stderr, "usage: masu-monstergen [--check] <MonsterTable.cpp>\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::string source = Source();
    if (check) {
        const std::optional<std::string> existing = ReadFile(path);
        if (!existing) {
            std::fprintf(stderr, "masu-monstergen: cannot read %s\n", path);
            return 1;
        }
        if (*existing != source) {
            std::fprintf(stderr,
                         "masu-monstergen: %s is not what the generator writes; run masu-monstergen %s\n",
                         path, path);
            return 1;
        }
        return 0;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
        std::fprintf(stderr, "masu-monstergen: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
