/*
 * Answers the lookups and small calculations behind the records viewer without keeping any state:
 * results depend on the arguments and on constant tables built at compile time. Rankings name
 * their holders as record index plus one, which HolderRecord turns back into an index. Treasure
 * stepping and name stepping both walk a ring until they meet a match or have gone all the way
 * round. The layout getters replace an out-of-range language, category, entry or kind with a
 * default row, so the table index stays in bounds.
 */
#include "title/rules/RecordRules.h"

#include <cmath>
#include <utility>

namespace Title::RecordRules {

namespace RecordRulesLocal {

// Per entry: mark, the two mark columns by language (Japanese, English, Simplified, Traditional
// Chinese), line kind and unit kind in Japanese and English, then in Chinese.
struct EntryData {
    int mark;
    std::array<std::array<int, 2>, 4> columns;
    int line;
    // Index into kLineKinds; it is 4 above `line` in each table row, which picks the same text 96
    // further right.
    int lineChinese;
    int unit;
    // Index into kUnitKinds. The level and day units keep one number for both groups because their
    // single row already holds the shifted Chinese x.
    int unitChinese;
};
// Filler for the entries whose mark is -1, where no mark is there to be placed.
constexpr std::array<std::array<int, 2>, 4> kNoColumns = {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
constexpr std::array<EntryData, kEntries> kEntryDatas = {{
    {-1, kNoColumns, 0, 4, 0, 7},                              // 0 first places
    {-1, kNoColumns, 0, 4, 0, 7},                              // 1 last places
    {62, {{{5, 22}, {5, 30}, {6, 25}, {6, 25}}}, 1, 5, 1, 8},  // 2 assets
    {17, {{{5, 22}, {3, 32}, {6, 25}, {6, 25}}}, 2, 6, 1, 8},  // 3 negative assets
    {12, {{{5, 21}, {6, 28}, {6, 24}, {6, 25}}}, 0, 4, 0, 7},  // 4 kills
    {14, {{{5, 21}, {6, 28}, {6, 24}, {6, 25}}}, 0, 4, 0, 7},  // 5 deaths
    {46, {{{5, 21}, {6, 28}, {6, 24}, {6, 25}}}, 0, 4, 3, 9},  // 6 weak monsters
    {47, {{{5, 21}, {5, 29}, {6, 24}, {6, 25}}}, 0, 4, 3, 9},  // 7 village monsters
    {48, {{{5, 21}, {7, 27}, {6, 24}, {6, 25}}}, 0, 4, 3, 9},  // 8 Raruzezs
    {22, {{{5, 21}, {7, 27}, {6, 24}, {6, 24}}}, 0, 4, 0, 7},  // 9 raids
    {22, {{{5, 21}, {7, 27}, {6, 24}, {6, 24}}}, 0, 4, 0, 7},  // 10 village raids
    {22, {{{5, 21}, {7, 27}, {6, 24}, {6, 24}}}, 0, 4, 0, 7},  // 11 shop raids
    {22, {{{5, 21}, {7, 27}, {6, 24}, {6, 24}}}, 0, 4, 0, 7},  // 12 bank heists
    {62, {{{5, 21}, {5, 30}, {6, 24}, {6, 24}}}, 1, 5, 1, 8},  // 13 plundered
    {15, {{{5, 21}, {6, 28}, {6, 24}, {6, 24}}}, 1, 5, 1, 8},  // 14 bounties
    {63, {{{5, 22}, {6, 28}, {6, 24}, {6, 24}}}, 0, 4, 4, 10}, // 15 treasures
    {-1, kNoColumns, 3, 7, 5, 5},                              // 16 lowest level
    {16, {{{0, 26}, {3, 31}, {1, 29}, {1, 29}}}, 0, 4, 6, 6},  // 17 fewest turns
}};
// Headings are consecutive texts in entry order, so entry 0 has 3316 and entry 17 has 3333.
// Reordering kEntryDatas without the texts would put headings over the wrong rankings.
constexpr TextID kFirstHeading = 3316;

// Pages and entries of the six categories, the same in every language; the widths by language.
struct CategoryData {
    int pages;
    std::array<int, kMaxPages> entries;
    TextID title;
};
// The first `pages` slots hold indices into kEntryDatas and the rest are -1, so a page number has
// to stay below the page count.
constexpr std::array<CategoryData, kCategories> kCategoryDatas = {{
    {2, {0, 1, -1, -1, -1, -1}, 3310},   // Order
    {2, {2, 3, -1, -1, -1, -1}, 3311},   // Money
    {5, {4, 5, 6, 7, 8, -1}, 3312},      // Battle Record
    {6, {9, 10, 11, 12, 13, 14}, 3313},  // Crimes
    {1, {15, -1, -1, -1, -1, -1}, 3314}, // Treasure
    {2, {16, 17, -1, -1, -1, -1}, 3315}, // Other
}};
// {title width, page width} by language and category.
constexpr std::array<std::array<std::array<int, 2>, kCategories>, 4> kWidths = {{
    {{{18, 30}, {18, 30}, {18, 30}, {18, 30}, {14, 30}, {18, 30}}},
    {{{20, 38}, {20, 38}, {26, 38}, {20, 38}, {18, 38}, {20, 38}}},
    {{{20, 34}, {20, 34}, {20, 34}, {20, 34}, {16, 34}, {20, 34}}},
    {{{20, 34}, {20, 34}, {20, 34}, {20, 34}, {16, 34}, {20, 34}}},
}};

// Joins the per-language widths with the shared category data during compilation, so MapCategory
// can return a reference to a finished row. The braces fill MapCategoryRow by position and must
// follow the order of its fields.
constexpr std::array<std::array<MapCategoryRow, kCategories>, 4> MakeCategories() {
    std::array<std::array<MapCategoryRow, kCategories>, 4> rows{};
    for (std::size_t language = 0; language < 4; ++language)
        for (std::size_t c = 0; c < kCategories; ++c)
            rows[language][c] = {kWidths[language][c][0], kWidths[language][c][1], kCategoryDatas[c].pages,
                                 kCategoryDatas[c].entries, kCategoryDatas[c].title};
    return rows;
}
constexpr auto kCategoryRows = MakeCategories();

// Line kinds 0-3 at x 0, 4-7 the same at x 96 (the Chinese pages).
constexpr std::array<LineKindRow, 8> kLineKinds = {{
    {3305, RankValue::Count, 0},
    {3306, RankValue::Money, 0},
    {3307, RankValue::Money, 0},
    {3308, RankValue::Level, 0},
    {3305, RankValue::Count, 96},
    {3306, RankValue::Money, 96},
    {3307, RankValue::Money, 96},
    {3308, RankValue::Level, 96},
}};

// Unit kinds: text and x for Japanese, English, Simplified and Traditional Chinese.
constexpr std::array<UnitKindRow, 11> kUnitKinds = {{
    {3334, {624, 720, 624, 624}}, // x
    {3335, {624, 720, 624, 624}}, // G
    {3336, {624, 720, 624, 624}}, // person(s)
    {3337, {624, 720, 624, 624}}, // head(s)
    {3338, {624, 720, 624, 624}}, // piece(s)
    {3339, {528, 528, 624, 624}}, // Lv.
    {3340, {624, 720, 720, 720}}, // day(s)
    {3334, {720, 816, 720, 720}},
    {3335, {720, 816, 720, 720}},
    {3337, {720, 816, 720, 720}},
    {3338, {720, 816, 720, 720}},
}};

// A C++ remainder keeps the sign of its left operand, hence the second step: -1 becomes 15, and 16
// becomes 0.
int Wrap(int index) {
    return (index % kRecords + kRecords) % kRecords;
}

} // namespace RecordRulesLocal

// Sorts copies of all 16 counts, with the ids travelling alongside, then takes the first five.
// Ties can leave record order: counts 3, 3, 5 in the first three records exchange records 1 and 3,
// giving 5, 3, 3 held by 3, 2, 1.
void RankTopFive(const int (&counts)[kRecords], int (&values)[kPlaces], int (&holders)[kPlaces]) {
    int v[kRecords];
    int id[kRecords];
    for (int k = 0; k < kRecords; ++k) {
        v[k] = counts[k];
        id[k] = counts[k] != 0 ? k + 1 : 0;
    }
    // The id test keeps a zero count from moving forward. It matters when v[p] is negative, since
    // 0 would then compare as larger.
    for (int p = 0; p < kRecords - 1; ++p)
        for (int e = p + 1; e < kRecords; ++e)
            if (id[e] != 0 && v[e] > v[p]) {
                std::swap(v[p], v[e]);
                std::swap(id[p], id[e]);
            }
    for (int k = 0; k < kPlaces; ++k) {
        values[k] = v[k];
        holders[k] = id[k];
    }
}

int TreasureState(const unsigned char (&states)[kTreasureBytes], int n) {
    if (n < 0 || n >= kTreasures) return 0;
    // Four states share a byte, lowest bits first: treasure 37 sits in byte 9 and is shifted down
    // by 2.
    return (states[n / 4] >> (2 * (n % 4))) & 3;
}

int ViewableCount(const unsigned char (&states)[kTreasureBytes]) {
    int count = 0;
    for (int n = 0; n < kTreasures; ++n)
        count += TreasureState(states, n) != 0 ? 1 : 0;
    return count;
}

// Tests only after moving, so with a step of 1 or -1 the hundredth probe is n itself and a lone
// viewable treasure finds itself again.
int StepViewable(const unsigned char (&states)[kTreasureBytes], int n, int step) {
    int at = n;
    for (int k = 0; k < kTreasures; ++k) {
        // Adding the count before the second remainder handles backward steps: from 0 with step -1
        // this gives 99.
        at = ((at + step) % kTreasures + kTreasures) % kTreasures;
        if (TreasureState(states, at) != 0) return at;
    }
    return n;
}

float EaseOutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

// Frame 1 gives floor(2.53) - 22 = -20, frame 3 gives -17 and frame 6 gives -16, so most of the
// way is covered early.
int LeftArrowX(int c) {
    return static_cast<int>(std::floor(6.0f * EaseOutCubic(static_cast<float>(c) / 6.0f))) - 22;
}

// Subtracts the same floored offset, so both arrows move on the same frames: 324 at frame 1, 320
// at frame 6.
int RightArrowX(int c) {
    return 326 - static_cast<int>(std::floor(6.0f * EaseOutCubic(static_cast<float>(c) / 6.0f)));
}

int HolderRecord(int holder) {
    return holder >= 1 && holder <= kRecords ? holder - 1 : -1;
}

bool IsNamed(const SaveData::PERSONAL& record) {
    return record.name[0] != 0;
}

int NamedCount(const Group& group) {
    int count = 0;
    for (const SaveData::PERSONAL& record : group)
        count += IsNamed(record) ? 1 : 0;
    return count;
}

// The fallback index does not mean that record 15 has a name; a caller that depends on one has to
// check with IsNamed or NamedCount.
int FirstNamed(const Group& group) {
    for (int i = 0; i < kRecords; ++i)
        if (IsNamed(group[i])) return i;
    return kRecords - 1;
}

// The starting record is tried last with a step of 1 or -1, so when only record 3 is named,
// stepping from 3 returns 3.
int StepNamed(const Group& group, int from, int step) {
    int at = RecordRulesLocal::Wrap(from);
    for (int k = 0; k < kRecords; ++k) {
        at = RecordRulesLocal::Wrap(at + step);
        if (IsNamed(group[at])) return at;
    }
    return RecordRulesLocal::Wrap(from);
}

// With no named record at all this returns the wrapped `at`, which is then unnamed.
int NamedAtOrAfter(const Group& group, int at) {
    const int index = RecordRulesLocal::Wrap(at);
    return IsNamed(group[index]) ? index : StepNamed(group, index, 1);
}

int LayoutLanguage(int language) {
    return language >= 0 && language <= 3 ? language : 1;
}

// The reference points into a constant table and stays valid for the whole run.
const MapCategoryRow& MapCategory(int language, int category) {
    const int c = category >= 0 && category < kCategories ? category : 0;
    return RecordRulesLocal::kCategoryRows[static_cast<std::size_t>(LayoutLanguage(language))]
                                          [static_cast<std::size_t>(c)];
}

MapEntryRow MapEntry(int language, int entry) {
    const std::size_t l = static_cast<std::size_t>(LayoutLanguage(language));
    const RecordRulesLocal::EntryData& row =
        RecordRulesLocal::kEntryDatas[static_cast<std::size_t>(entry >= 0 && entry < kEntries ? entry : 0)];
    const bool chinese = l >= 2;
    // Entry 6 in Simplified Chinese yields mark 46, columns 6 and 24, line kind 4, unit kind 9 and
    // heading 3322; in English it yields columns 6 and 28 and kinds 0 and 3.
    return {row.mark,
            row.columns[l][0],
            row.columns[l][1],
            chinese ? row.lineChinese : row.line,
            chinese ? row.unitChinese : row.unit,
            RecordRulesLocal::kFirstHeading + (entry >= 0 && entry < kEntries ? entry : 0)};
}

const LineKindRow& LineKind(int kind) {
    return RecordRulesLocal::kLineKinds[static_cast<std::size_t>(kind >= 0 && kind < 8 ? kind : 0)];
}

const UnitKindRow& UnitKind(int kind) {
    return RecordRulesLocal::kUnitKinds[static_cast<std::size_t>(kind >= 0 && kind < 11 ? kind : 0)];
}

} // namespace Title::RecordRules
