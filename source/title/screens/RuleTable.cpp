/*
 * Derives the behaviour of the rule screen's fifteen slots from one constant table: a row's kind
 * decides how a stored value is cleaned up, how far it steps and what may be written back.
 * Everything shares the slot order page × 5 + row, so a row moved in the table must also move in
 * Read's array, in Store's indices and in both column tables. Cursor moves, positions and text ids
 * are computed from their arguments alone; no state is kept between calls.
 */
#include "title/screens/RuleTable.h"

#include "foundation/records/Pev.h"

namespace Title::RuleTable {

namespace RuleTableLocal {

constexpr int kEnglish = 1;

// label, kind, value for a stored value outside the choices, default, help
constexpr std::array<Row, kValues> kTable = {{
    {4300, Kind::Numeric, 0, 0, 4296},      // week limit
    {4302, Kind::TwoChoices, 0, 0, 4301},   // start with treasure
    {4307, Kind::Numeric, 0, 15, 4303},     // transform duration limit
    {0, Kind::None, 0, 0, 0},               //
    {0, Kind::None, 0, 0, 0},               //
    {4275, Kind::ThreeChoices, 0, 1, 4274}, // map events
    {4277, Kind::ThreeChoices, 1, 1, 4276}, // weekly events
    {4279, Kind::ThreeChoices, 0, 1, 4278}, // interference
    {4281, Kind::ThreeChoices, 2, 2, 4280}, // reaper
    {4283, Kind::ThreeChoices, 0, 1, 4282}, // takedowns
    {4286, Kind::ThreeChoices, 0, 1, 4285}, // alliance duration
    {4288, Kind::TwoChoices, 0, 0, 4287},   // tournament
    {4290, Kind::TwoChoices, 0, 0, 4289},   // offensive magic limit
    {4292, Kind::ThreeChoices, 2, 0, 4291}, // level-up bonus
    {4294, Kind::ThreeChoices, 2, 2, 4293}, // dark aura
}};

// The highest value a row steps to, and also the upper bound that StoreChoice accepts.
int Largest(int index) {
    switch (kTable[static_cast<std::size_t>(index)].kind) {
    case Kind::Numeric:
        return kNumericLast;
    case Kind::TwoChoices:
        return 1;
    case Kind::ThreeChoices:
        return 2;
    case Kind::None:
        break;
    }
    return 0;
}

// Numeric rows pass through as they are, even above 999. A choice row replaces a stray value by
// its fallback: a stored 7 reads as 2 on the reaper row but as 0 on map events. A two-choice row
// turns everything except 1 into its fallback.
int Normalise(int index, int stored) {
    const Row& row = kTable[static_cast<std::size_t>(index)];
    switch (row.kind) {
    case Kind::Numeric:
        return stored;
    case Kind::TwoChoices:
        return stored == 1 ? 1 : row.other;
    case Kind::ThreeChoices:
        return stored >= 0 && stored <= 2 ? stored : row.other;
    case Kind::None:
        break;
    }
    return 0;
}

// Field is deduced, so one function can write rules of different types. A value outside 0 to
// Largest is dropped and the field keeps its old content.
template <class Field> void StoreChoice(Field& field, int index, int value) {
    if (value >= 0 && value <= Largest(index)) field = static_cast<Field>(value);
}

// The highlight columns of a row: x of each choice and its horizontal scale (0 = 1.0).
struct Columns {
    // An x of 0 means that the choice has no column, as for the third place of a two-choice row.
    std::array<int, 3> x;
    std::array<float, 3> w;
};
constexpr Columns kNone{{0, 0, 0}, {0, 0, 0}};
constexpr Columns kThree{{64, 88, 112}, {0, 0, 0}};
constexpr Columns kTwo{{88, 112, 0}, {0, 0, 0}};

// Japanese, and the other languages but English: every choice row alike.
constexpr std::array<Columns, kValues> kEastAsian = {kNone,  kTwo,   kNone,  kNone,  kNone,
                                                     kThree, kThree, kThree, kThree, kThree,
                                                     kThree, kTwo,   kTwo,   kThree, kThree};
// English: the choice words sit where each label's own spacing puts them. The treasure row's words
// follow the proportional question before them ("Start with treasure?", then fixed-width spaces),
// so their columns are where the game's half-width font lays that question out.
constexpr Columns kEnglishThree{{47, 104, 152}, {0, 1.3f, 1.3f}};
constexpr std::array<Columns, kValues> kEnglishColumns = {
    kNone,
    Columns{{51, 130, 0}, {0, 1.3f, 0}},
    kNone,
    kNone,
    kNone,
    kEnglishThree,
    kEnglishThree,
    kEnglishThree,
    kEnglishThree,
    kEnglishThree,
    Columns{{49, 101, 145}, {0, 1.3f, 0}},    // Long, Short, None
    Columns{{84, 136, 0}, {0, 0, 0}},         // Yes, No
    Columns{{80, 136, 0}, {0, 0, 0}},         // On, infinity
    Columns{{52, 100, 148}, {0, 0, 0}},       // 4, 5, 6
    Columns{{53, 99, 149}, {1.3f, 0, 1.3f}},  // A lot, Some, A bit
};

// Rows are 28 units apart: row 0 lies at -84 and row 3 at 0. A y of 0 is therefore a real
// position, and only x can tell whether a highlight exists.
constexpr int RowY(int row) {
    return -84 + 28 * row;
}

// Counts decimal digits: 1 for 0 to 9, 2 for 15, 3 for 999.
int Digits(int value) {
    int d = 1;
    for (; value >= 10; value /= 10)
        ++d;
    return d;
}

} // namespace RuleTableLocal

// The index must be 0 to 14; it is not checked here.
const Row& RowAt(int index) {
    return RuleTableLocal::kTable[static_cast<std::size_t>(index)];
}

// The range tests come first because RowAt would index outside the table. A label of 0 marks a
// missing row.
bool HasLabel(int page, int row) {
    return page >= 0 && page < kPages && row >= 0 && row < kRows && RowAt(Index(page, row)).label != 0;
}

Values Read(const GameWork::Pev& rules) {
    // A rule's place in this array is its slot. The two zeros stand for the missing rows 3 and 4
    // of the first page; without them every later rule would shift by two.
    const std::array<int, kValues> stored = {rules.m_PlayWeek,
                                             int(rules.m_TreasureHanded),
                                             rules.m_DevilDay,
                                             0,
                                             0,
                                             int(rules.m_LandEvent),
                                             int(rules.m_WeekEvent),
                                             int(rules.m_WarusaBother),
                                             int(rules.m_DeathRate),
                                             int(rules.m_WarusaCount),
                                             int(rules.m_AlliancePeriod),
                                             int(rules.m_BattleConvention),
                                             int(rules.m_AMagicCount),
                                             int(rules.m_LvUpBonus),
                                             int(rules.m_Darkness)};
    Values values{};
    for (int i = 0; i < kValues; ++i)
        values[static_cast<std::size_t>(i)] = RuleTableLocal::Normalise(i, stored[static_cast<std::size_t>(i)]);
    return values;
}

// The numeric rules in slots 0 and 2 are written without a range check, and slots 3 and 4 have no
// field. In the other calls the row number and the index into v must agree, or a value is checked
// against the wrong row.
void Store(GameWork::Pev& rules, const Values& v) {
    rules.m_PlayWeek = v[0];
    RuleTableLocal::StoreChoice(rules.m_TreasureHanded, 1, v[1]);
    rules.m_DevilDay = v[2];
    RuleTableLocal::StoreChoice(rules.m_LandEvent, 5, v[5]);
    RuleTableLocal::StoreChoice(rules.m_WeekEvent, 6, v[6]);
    RuleTableLocal::StoreChoice(rules.m_WarusaBother, 7, v[7]);
    RuleTableLocal::StoreChoice(rules.m_DeathRate, 8, v[8]);
    RuleTableLocal::StoreChoice(rules.m_WarusaCount, 9, v[9]);
    RuleTableLocal::StoreChoice(rules.m_AlliancePeriod, 10, v[10]);
    RuleTableLocal::StoreChoice(rules.m_BattleConvention, 11, v[11]);
    RuleTableLocal::StoreChoice(rules.m_AMagicCount, 12, v[12]);
    RuleTableLocal::StoreChoice(rules.m_LvUpBonus, 13, v[13]);
    RuleTableLocal::StoreChoice(rules.m_Darkness, 14, v[14]);
}

Values Defaults() {
    Values values{};
    for (int i = 0; i < kValues; ++i)
        values[static_cast<std::size_t>(i)] = RuleTableLocal::kTable[static_cast<std::size_t>(i)].initial;
    return values;
}

// Overshooting lands on the opposite end without carrying a remainder: 999 + 1 gives 0, 0 - 1
// gives 999, and 995 + 10 would give 0 as well.
int Step(int index, int value, int step) {
    if (RowAt(index).kind == Kind::None) return 0;
    const int last = RuleTableLocal::Largest(index);
    value += step;
    if (value < 0) return last;
    if (value > last) return 0;
    return value;
}

// Only the wrap searches for a label: from row 0 of the first page it starts at row 4, passes 3
// and stops at 2. This relies on missing rows standing below the labelled ones.
int RowUp(int page, int row) {
    row -= 1;
    if (row < 0) {
        row = kRows - 1;
        while (row > 0 && !HasLabel(page, row))
            --row;
    }
    return row;
}

// The first missing row counts as the end of the page, so row 2 of the first page goes to row 0.
int RowDown(int page, int row) {
    if (row >= kRows - 1 || !HasLabel(page, row + 1)) return 0;
    return row + 1;
}

// Moving to the first page with the cursor on row 4 gives 2: row 3 has no label, so the row
// becomes 2, and the test for row 4 no longer applies.
int ClampRow(int page, int row) {
    for (int r = 0; r < kRows; ++r)
        if (!HasLabel(page, r) && row >= r) row = r - 1;
    return row < 0 ? 0 : row;
}

Highlight HighlightAt(int language, int page, int row, int value) {
    // A numeric row's value can reach 999, so it has to be stopped here before it indexes the
    // three columns.
    if (page < 0 || page >= kPages || row < 0 || row >= kRows || value < 0 || value > 2)
        return {0, 0, 1.0f, 1.0f};
    const auto& table = language == RuleTableLocal::kEnglish ? RuleTableLocal::kEnglishColumns : RuleTableLocal::kEastAsian;
    const RuleTableLocal::Columns& c = table[static_cast<std::size_t>(Index(page, row))];
    // For example, the treasure row in English (page 0, row 1) with value 1 gives x 130, y -56 and
    // width 1.3.
    const int x = c.x[static_cast<std::size_t>(value)];
    if (x == 0) return {0, 0, 1.0f, 1.0f};
    const float w = c.w[static_cast<std::size_t>(value)];
    return {x, RuleTableLocal::RowY(row), w > 0.0f ? w : 1.0f, 1.0f};
}

// The y is 60 or 228, the same as LabelPosition gives for rows 0 and 2, where the two numeric
// rules stand.
Point BracketPosition(int numeric) {
    const int y = numeric == 0 ? 20 : 76;
    return {3 * 200 + 160, 3 * y};
}

Point ValueTextPosition(int language, int numeric, int value) {
    const bool english = language == RuleTableLocal::kEnglish;
    const int y = numeric == 0 ? 20 : 76;
    if (value <= 0) {
        const int x = english ? 240 : (numeric == 0 ? 232 : 216);
        return {3 * x + 160, 3 * y};
    }
    // Each digit after the first moves the number 4 units, or 12 pixels, to the left. In English,
    // 15 on the second numeric row gives 3 × (238 - 4) + 184 = 886.
    const int x = english ? (numeric == 0 ? 230 : 238) : 222;
    return {3 * (x - 4 * (RuleTableLocal::Digits(value) - 1)) + 184, 3 * y};
}

Point TitleWordPosition() {
    return {724, 15};
}

Point PageNumberPosition() {
    return {850, 15};
}

Point LabelPosition(int row) {
    return {256, 60 + 84 * row};
}

TextID BracketText(int numeric) {
    return numeric == 0 ? 4297 : 4304;
}

// The split at 0 must match the one in ValueTextPosition, which places the two texts differently.
TextID ValueText(int numeric, int value) {
    if (numeric == 0) return value > 0 ? 4299 : 4298;
    return value > 0 ? 4306 : 4305;
}

// The page must be 0 to 2.
TextID PageNumberText(int page) {
    static constexpr std::array<TextID, kPages> kNumbers = {4273, 4284, 4295};
    return kNumbers[static_cast<std::size_t>(page)];
}

} // namespace Title::RuleTable
