/*
 * Builds the weight tables that box contents are drawn from, and the tables that say what the
 * drawn entries are. For item, magic and red boxes only the first and last story rows, the row
 * totals and some bands are written down; FillRows computes the rows between while the program is
 * compiled. The red box joins two tables by position: entry n of the weights belongs to entry n
 * that MakeRedBoxTable produces, so the order of its groups must not change on its own.
 */
#include "game/rules/BoxTables.h"

#include <cstddef>
#include <iterator>
#include <limits>

namespace Game {

namespace BoxTablesLocal {

// An entry whose weight is given for every row.
struct Band {
    // Index of the entry within a weight row, not an item or weapon id.
    int entry;
    std::array<int, kStoryRows> weights;
};

template <std::size_t N> constexpr int Sum(const std::array<int, N>& row) {
    int sum = 0;
    for (int w : row)
        sum += w;
    return sum;
}

// Fails the build (a throw is not a constant expression) when a rule of the tables is broken.
constexpr void Require(bool condition) {
    if (!condition) throw "box weight table rule broken";
}

// The fill rule of the header: rows 0 and 10 as given, banded entries as their bands, the others
// interpolated and scaled to the row's total, the rounding shortfall given back in entry order.
template <class T, int N, std::size_t B>
constexpr BoxWeightRows<T, N> FillRows(const int (&first)[N], const int (&last)[N],
                                       const std::array<int, kStoryRows>& totals,
                                       const std::array<Band, B>& bands) {
    BoxWeightRows<T, N> rows{};
    for (int s = 0; s < kStoryRows; ++s) {
        std::array<int, N> row{};
        std::array<bool, N> banded{};
        int bandSum = 0;
        for (const Band& band : bands) {
            // A banded entry is written down twice for rows 0 and 10, once in its band and once in
            // the end arrays; the two must agree.
            Require(band.weights[0] == first[band.entry] && band.weights[10] == last[band.entry]);
            row[std::size_t(band.entry)] = band.weights[std::size_t(s)];
            banded[std::size_t(band.entry)] = true;
            bandSum += band.weights[std::size_t(s)];
        }
        int free = 0;
        for (int i = 0; i < N; ++i) {
            if (banded[std::size_t(i)]) continue;
            // Adding 5 before the division rounds to the nearest whole weight. Magic entry 7 goes
            // from 20 to 35, so row 1 gets (180 + 35 + 5) / 10 = 22.
            row[std::size_t(i)] = (first[i] * (10 - s) + last[i] * s + 5) / 10;
            free += row[std::size_t(i)];
        }
        // Bands keep their exact weights, so only the rest of the total is shared out. Red row 1
        // has bands of 12 and 1, which leaves 329 - 13 = 316 for the other entries.
        const int target = totals[std::size_t(s)] - bandSum;
        // Guards the division by free below; a row without a weighted entry outside the bands
        // would fail here.
        Require(free > 0);
        // At rows 0 and 10 the interpolation gives back the end values exactly, so they are left
        // unscaled and must already add up to their totals.
        if (s != 0 && s != 10) {
            int scaled = 0;
            for (int i = 0; i < N; ++i) {
                if (banded[std::size_t(i)]) continue;
                // Multiplying before dividing keeps the precision; the division then cuts down. In
                // magic row 1 the interpolated weights add up to 561 for a total of 544, so a
                // weight of 60 becomes 58.
                row[std::size_t(i)] = row[std::size_t(i)] * target / free;
                scaled += row[std::size_t(i)];
            }
            // One pass adds at most 1 per entry. In magic row 1 the scaled weights add up to 511,
            // so the missing 33 go to entries 1 to 33, and entry 1 ends at 59.
            for (int i = 0; i < N && scaled < target; ++i)
                if (!banded[std::size_t(i)] && row[std::size_t(i)] > 0) {
                    // Entries at 0 are passed over, so rounding cannot bring a content into a row
                    // where it has no weight.
                    ++row[std::size_t(i)];
                    ++scaled;
                }
        }
        // Catches a shortfall that the single pass could not fill, and end rows that do not match
        // their totals.
        Require(Sum(row) == totals[std::size_t(s)]);
        for (int i = 0; i < N; ++i) {
            // Checked before the narrowing below: the magic and red tables store 8-bit weights,
            // which end at 127.
            Require(row[std::size_t(i)] >= 0 && row[std::size_t(i)] <= std::numeric_limits<T>::max());
            // An entry outside the bands with 0 in both end rows must be 0 in all the rows
            // between.
            Require(banded[std::size_t(i)] || first[i] != 0 || last[i] != 0 || row[std::size_t(i)] == 0);
            rows[std::size_t(s)][std::size_t(i)] = T(row[std::size_t(i)]);
        }
    }
    return rows;
}

// ---- Item box ----
constexpr int kItemFirst[] = {0,  25, 0, 0, 10, 0, 0, 0, 0, 0, 0, 10, 10, 20, 0, 0, 0, 0, 10, 0, 5, 1, 1, 0, 0,
                              0,  0,  0, 0, 10, 10, 10, 1, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kItemLast[] = {0,  40, 32, 18, 32, 32, 32, 22, 32, 32, 32, 32, 32, 32, 18, 32, 32,
                             20, 32, 25, 28, 32, 32, 30, 28, 20, 15, 15, 30, 32, 32, 32, 32, 32,
                             32, 28, 30, 20, 15, 32, 32, 30, 25, 18, 30, 30, 18, 0,  0,  18};
static_assert(std::size(kItemFirst) == kItemBoxIds && std::size(kItemLast) == kItemBoxIds);
// The first and last totals are the sums of the two arrays above, 133 and 1307, so a changed end
// weight needs its total changed as well.
constexpr std::array<int, kStoryRows> kItemTotals = {133, 329, 493, 616, 741, 908, 1004, 1082, 1174, 1241, 1307};

// ---- Magic box ----
constexpr int kMagicFirst[] = {0,  60, 0, 40, 0, 0, 0, 20, 10, 10, 10, 0, 0, 5, 5,  30, 40, 40, 40, 0, 40, 0,
                               0,  0,  0, 20, 0, 0, 0, 0,  0,  0,  5,  0, 0, 0, 0,  0,  50, 0,  0,  0, 0,  0};
constexpr int kMagicLast[] = {0,  60, 50, 60, 50, 50, 25, 35, 45, 35, 50, 45, 30, 40, 35, 30, 45, 45, 45, 40, 45, 40,
                              30, 30, 40, 35, 40, 20, 20, 40, 50, 30, 40, 30, 30, 25, 60, 60, 60, 60, 45, 25, 20, 20};
static_assert(std::size(kMagicFirst) == kMagicBoxIds && std::size(kMagicLast) == kMagicBoxIds);
constexpr std::array<int, kStoryRows> kMagicTotals = {425, 544, 743, 874, 1023, 1141, 1275, 1379, 1498, 1610, 1710};

// ---- Red box ----
constexpr int kRedFirst[] = {
    0, 30, 20, 10, 2, 0, 0, 0, 0, 0, 10, 15, 20, 30, 10, 5, 2, 0, 0, 0, 0, 0, 6, 10, 15, 20, 8, 3, 1, 0, 0, 0, 0, 0,
    6, 2,  0,  6,  2, 0, 5, 5, 5, 5, 5,  5,  5,  5,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0,
    0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0,
    0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0,  0};
constexpr int kRedLast[] = {0,  1,  1,  1,  15, 20, 30, 30, 20, 5,  5,  5,  15, 15, 30, 30, 30, 30, 18, 10,
                            5,  3,  5,  5,  15, 15, 30, 30, 30, 30, 18, 10, 5,  3,  30, 30, 30, 30, 30, 30,
                            30, 30, 30, 30, 30, 30, 30, 30, 20, 15, 3,  20, 20, 20, 20, 3,  18, 18, 18, 18,
                            1,  3,  15, 15, 15, 15, 15, 8,  8,  20, 20, 5,  5,  5,  5,  5,  30, 25, 30, 30,
                            30, 20, 30, 10, 30, 30, 30, 40, 5,  30, 30, 30, 30, 20, 25, 25, 30, 25, 30, 30,
                            0,  3,  0,  0,  12, 0,  0,  8,  5,  0,  0,  0,  12, 12, 0,  0};
static_assert(std::size(kRedFirst) == kRedBoxEntries && std::size(kRedLast) == kRedBoxEntries);
// These totals include the bands, so a changed band moves weight to or from the other entries of
// that row.
constexpr std::array<int, kStoryRows> kRedTotals = {273, 329, 536, 655, 909, 1051, 1213, 1397, 1679, 1773, 1985};
// The equipment entries, each given for a band of story stages.
constexpr std::array<Band, 16> kRedBands = {{
    {100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {101, {0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3}},
    {102, {0, 0, 0, 12, 10, 8, 5, 0, 0, 0, 0}},
    {103, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
    {104, {0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 12}},
    {105, {0, 0, 0, 0, 0, 12, 12, 8, 5, 0, 0}},
    {106, {0, 12, 12, 10, 5, 0, 0, 0, 0, 0, 0}},
    {107, {0, 0, 0, 0, 0, 0, 0, 12, 12, 8, 8}},
    {108, {0, 0, 0, 0, 0, 0, 12, 12, 8, 5, 5}},
    {109, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {110, {0, 0, 0, 0, 12, 12, 8, 5, 0, 0, 0}},
    {111, {0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0}},
    {112, {0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 12}},
    {113, {0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12}},
    {114, {0, 1, 12, 12, 8, 5, 0, 0, 0, 0, 0}},
    {115, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

// Built as constants, so that every rule of FillRows is checked when the program is compiled.
constexpr auto kItemRows = FillRows<int, kItemBoxIds>(kItemFirst, kItemLast, kItemTotals, std::array<Band, 0>{});
constexpr auto kMagicRows =
    FillRows<std::int8_t, kMagicBoxIds>(kMagicFirst, kMagicLast, kMagicTotals, std::array<Band, 0>{});
// The bands cover entries 100 to 115, which are the weapons, armour and shields of
// MakeRedBoxTable.
constexpr auto kRedRows = FillRows<std::int8_t, kRedBoxEntries>(kRedFirst, kRedLast, kRedTotals, kRedBands);

} // namespace BoxTablesLocal

const BoxWeightRows<int, kItemBoxIds> ItemBoxWeights = BoxTablesLocal::kItemRows;
const BoxWeightRows<std::int8_t, kMagicBoxIds> MagicBoxWeights = BoxTablesLocal::kMagicRows;
const BoxWeightRows<std::int8_t, kRedBoxEntries> RedBoxWeights = BoxTablesLocal::kRedRows;

// Written out in full, so FillRows checks nothing here. Entry 0, the amount 0, has no weight in
// any row, and entry 16 appears only in rows 9 and 10, where it has weight 1.
const BoxWeightRows<std::int8_t, kMoneyBoxEntries> MoneyBoxWeights = {{
    {0, 2, 2, 5, 8, 10, 35, 40, 15, 8, 2, 1, 0, 0, 0, 0, 0},
    {0, 2, 2, 5, 8, 10, 35, 40, 15, 8, 2, 1, 0, 0, 0, 0, 0},
    {0, 1, 2, 5, 8, 10, 15, 20, 30, 20, 5, 2, 1, 0, 0, 0, 0},
    {0, 3, 5, 8, 10, 15, 15, 20, 30, 20, 10, 5, 1, 0, 0, 0, 0},
    {0, 5, 8, 10, 15, 15, 20, 30, 30, 20, 15, 10, 3, 1, 0, 0, 0},
    {0, 8, 10, 15, 20, 20, 25, 30, 35, 30, 25, 20, 8, 5, 1, 0, 0},
    {0, 10, 10, 15, 20, 20, 25, 30, 35, 35, 30, 25, 10, 8, 3, 0, 0},
    {0, 10, 10, 15, 20, 20, 25, 30, 35, 40, 35, 30, 15, 10, 5, 0, 0},
    {0, 10, 10, 15, 20, 20, 25, 30, 45, 50, 40, 35, 20, 12, 8, 1, 0},
    {0, 10, 10, 15, 20, 20, 25, 35, 50, 55, 45, 40, 20, 15, 10, 1, 1},
    {0, 10, 10, 15, 20, 20, 25, 35, 50, 60, 50, 45, 25, 15, 12, 1, 1},
}};

// Each row holds its own number in all four columns, so a lookup currently returns the story row
// unchanged.
const std::array<std::array<int, 4>, kStoryRows> BoxRowTable = {{
    {0, 0, 0, 0},
    {1, 1, 1, 1},
    {2, 2, 2, 2},
    {3, 3, 3, 3},
    {4, 4, 4, 4},
    {5, 5, 5, 5},
    {6, 6, 6, 6},
    {7, 7, 7, 7},
    {8, 8, 8, 8},
    {9, 9, 9, 9},
    {10, 10, 10, 10},
}};

namespace BoxTablesLocal {

// Entries are numbered by the running index e, so adding an id to one group shifts all later
// groups away from their weights and bands.
constexpr std::array<RedBoxEntry, kRedBoxEntries> MakeRedBoxTable() {
    std::array<RedBoxEntry, kRedBoxEntries> t{};
    int e = 0;
    t[std::size_t(e++)] = {RedKind::kMoney, 0, 129};
    // Damage takes entries 1 to 9, with text ids 120 to 128.
    const int damage[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 9999};
    for (int i = 0; i < 9; ++i)
        t[std::size_t(e++)] = {RedKind::kDamage, damage[i], TextID(120 + i)};
    const int money[] = {100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000, 50000000};
    for (int i = 0; i < 12; ++i)
        t[std::size_t(e++)] = {RedKind::kMoney, money[i], TextID(3684 + i)};
    // The same amounts as negative values make the losses, entries 22 to 33; entry 22 is -100.
    for (int i = 0; i < 12; ++i)
        t[std::size_t(e++)] = {RedKind::kMoney, -money[i], TextID(3700 + i)};
    // The negative values mark a loss: RedEntryCategory answers -1 for them, so they need a text
    // id of their own.
    for (int i = 0; i < 3; ++i)
        t[std::size_t(e++)] = {RedKind::kItem, -(i + 1), TextID(130 + i)};
    for (int i = 0; i < 3; ++i)
        t[std::size_t(e++)] = {RedKind::kMagic, -(i + 1), TextID(133 + i)};
    // Entries 40 to 47. RedEntryIcon switches over these same status numbers, and a number it does
    // not list gets icon 0.
    const int status[] = {24, 1, 8, 5, 7, 3, 2, 6};
    for (int i = 0; i < 8; ++i)
        t[std::size_t(e++)] = {RedKind::kStatus, status[i], TextID(137 + i)};
    const int treasures[] = {0,  1,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 22, 32,
                             40, 50, 51, 52, 53, 54, 56, 57, 58, 82, 83, 84, 87, 88};
    // From entry 48 on the text id is 0; RedEntryCategory gives each of these kinds a goods
    // category to be named by.
    for (int id : treasures)
        t[std::size_t(e++)] = {RedKind::kTreasure, id, 0};
    for (int id : {3, 14, 17, 19, 25, 26, 36, 38, 41, 42, 43, 44, 46})
        t[std::size_t(e++)] = {RedKind::kItem, id, 0};
    for (int id : {19, 22, 23, 24, 27, 28, 31, 34, 35, 42, 43})
        t[std::size_t(e++)] = {RedKind::kMagic, id, 0};
    // Weapons start at entry 100, where the bands of kRedBands start too.
    for (int id : {38, 39, 41, 50, 51, 55, 59, 63, 65, 75})
        t[std::size_t(e++)] = {RedKind::kWeapon, id, 0};
    for (int id : {26, 27, 29})
        t[std::size_t(e++)] = {RedKind::kArmor, id, 0};
    for (int id : {18, 22, 25})
        t[std::size_t(e++)] = {RedKind::kShield, id, 0};
    // Confirms the number of entries only, not their order.
    Require(e == kRedBoxEntries);
    return t;
}

// The bases are multiples of 256, so base plus id keeps the category above the low 8 bits as long
// as ids stay below 256: kMagic + 42 is 298.
constexpr int kItem = 0, kMagic = 256, kWeapon = 512, kArmor = 768, kShield = 1024, kTreasure = 1792;

} // namespace BoxTablesLocal

const std::array<RedBoxEntry, kRedBoxEntries> RedBoxTable = BoxTablesLocal::MakeRedBoxTable();

// Entries 5 to 16 use text ids 3684 to 3695, the same ones as the money gains in RedBoxTable, so a
// changed text shows in both boxes.
const std::array<MoneyBoxEntry, kMoneyBoxEntries> MoneyBoxTable = {{
    {0, 3679},        {1, 3680},         {5, 3681},        {10, 3682},        {50, 3683},
    {100, 3684},      {500, 3685},       {1000, 3686},     {5000, 3687},      {10000, 3688},
    {50000, 3689},    {100000, 3690},    {500000, 3691},   {1000000, 3692},   {5000000, 3693},
    {10000000, 3694}, {50000000, 3695},
}};

// The all-zero last row ends the search in FindSpecialBox, so new boxes go before it; a row placed
// after it would not be found.
const std::array<SpecialBox, 28> SpecialBoxTable = {{
    {4, 7, 10, BoxTablesLocal::kMagic + 42},   {4, 16, 5, BoxTablesLocal::kItem + 3},      {4, 28, 9, BoxTablesLocal::kItem + 14},     {7, 30, 18, BoxTablesLocal::kItem + 25},
    {7, 27, 15, BoxTablesLocal::kTreasure + 28}, {9, 14, 8, BoxTablesLocal::kWeapon + 60},  {5, 8, 14, BoxTablesLocal::kItem + 49},     {11, 31, 9, BoxTablesLocal::kTreasure + 86},
    {12, 9, 8, BoxTablesLocal::kShield + 19},  {12, 22, 8, BoxTablesLocal::kTreasure + 30}, {15, 19, 20, BoxTablesLocal::kTreasure + 27}, {16, 24, 8, BoxTablesLocal::kTreasure + 26},
    {17, 20, 9, BoxTablesLocal::kWeapon + 64}, {19, 40, 5, BoxTablesLocal::kItem + 26},     {19, 35, 39, BoxTablesLocal::kWeapon + 66}, {19, 7, 5, BoxTablesLocal::kTreasure + 2},
    {20, 15, 44, BoxTablesLocal::kTreasure + 48}, {21, 21, 6, BoxTablesLocal::kItem + 38},  {21, 31, 5, BoxTablesLocal::kWeapon + 74},  {23, 32, 20, BoxTablesLocal::kTreasure + 29},
    {24, 14, 25, BoxTablesLocal::kItem + 46},  {25, 17, 29, BoxTablesLocal::kWeapon + 62},  {26, 24, 5, BoxTablesLocal::kWeapon + 61},  {26, 7, 10, BoxTablesLocal::kShield + 20},
    {31, 23, 32, BoxTablesLocal::kShield + 26}, {32, 31, 26, BoxTablesLocal::kArmor + 30},  {32, 8, 6, BoxTablesLocal::kWeapon + 46},   {0, 0, 0, 0},
}};

} // namespace Game
