// The rule table of the rule settings screen, worked out by hand: how stored rules read, step, wrap
// and go back, where the cursor may stand, and where the highlights and value texts go.
#include "title/screens/RuleTable.h"

#include "foundation/records/Pev.h"

#include <gtest/gtest.h>

namespace RuleTableTestLocal {

namespace R = Title::RuleTable;

// The values lie in page order, five to a page. The two numeric rows pass through unchanged; a
// value that is no choice of its row reads as that row's own fallback, which is not always 0.
TEST(RuleTable, StoredValuesOutsideTheChoicesReadAsTheTableSays) {
    GameWork::Pev rules;
    rules.m_PlayWeek = 1234; // numeric rows as stored
    rules.m_TreasureHanded = GameWork::Pev::TreasureHanded(2);
    rules.m_DevilDay = 7;
    rules.m_LandEvent = GameWork::Pev::LandEvent(7);
    rules.m_WeekEvent = GameWork::Pev::WeekEvent(7);
    rules.m_WarusaBother = GameWork::Pev::WarusaBother(-1);
    rules.m_DeathRate = GameWork::Pev::DeathRate(3);
    rules.m_WarusaCount = GameWork::Pev::WarusaCount(2);
    rules.m_AlliancePeriod = GameWork::Pev::AlliancePeriod(9);
    rules.m_BattleConvention = GameWork::Pev::BattleConvention(1);
    rules.m_AMagicCount = GameWork::Pev::AMagicCount(5);
    rules.m_LvUpBonus = GameWork::Pev::LvUpBonus(7);
    rules.m_Darkness = GameWork::Pev::Darkness(4);
    // Slots 3 and 4 stand for the two missing rows of the first page and read as 0. From slot 5
    // on, land event 7 becomes 0, week event 7 becomes 1 and death rate 3 becomes 2, while the
    // valid 2 and 1 in slots 9 and 11 stay.
    const R::Values expected = {1234, 0, 7, 0, 0, 0, 1, 0, 2, 2, 0, 1, 0, 2, 2};
    EXPECT_EQ(R::Read(rules), expected);
}

TEST(RuleTable, StoreWritesEveryRuleInRangeAndNothingElse) {
    GameWork::Pev rules;
    // Preset to a value that is neither a choice nor the 9 offered below, so a write to this field
    // would show.
    rules.m_LvUpBonus = GameWork::Pev::LvUpBonus(7);
    // The 5 and 6 sit in the slots of the missing rows and must reach no field. The 9 and -1 at
    // the end lie outside the three choices of their rows.
    const R::Values values = {12, 1, 0, 5, 6, 2, 0, 2, 0, 2, 2, 1, 1, 9, -1};
    R::Store(rules, values);
    EXPECT_EQ(rules.m_PlayWeek, 12);
    EXPECT_EQ(int(rules.m_TreasureHanded), 1);
    EXPECT_EQ(rules.m_DevilDay, 0);
    EXPECT_EQ(int(rules.m_LandEvent), 2);
    EXPECT_EQ(int(rules.m_WeekEvent), 0);
    EXPECT_EQ(int(rules.m_WarusaBother), 2);
    EXPECT_EQ(int(rules.m_DeathRate), 0);
    EXPECT_EQ(int(rules.m_WarusaCount), 2);
    EXPECT_EQ(int(rules.m_AlliancePeriod), 2);
    EXPECT_EQ(int(rules.m_BattleConvention), 1);
    EXPECT_EQ(int(rules.m_AMagicCount), 1);
    // Out of their rows' range: left as they were.
    EXPECT_EQ(int(rules.m_LvUpBonus), 7);
    // This field was not preset, so untouched means equal to that of a newly made record.
    EXPECT_EQ(int(rules.m_Darkness), int(GameWork::Pev().m_Darkness));
}

TEST(RuleTable, DefaultsAreTheResetRow) {
    // Same slot order as in Read: the 15 is the devil day in slot 2, and the missing rows 3 and 4
    // hold 0.
    const R::Values expected = {0, 0, 15, 0, 0, 1, 1, 1, 2, 1, 1, 0, 0, 0, 2};
    EXPECT_EQ(R::Defaults(), expected);
}

// Rows 0 and 2 are numeric and run from 0 to 999, row 1 has two choices, rows 5 and 13 have three,
// and row 3 does not exist and stays at 0.
TEST(RuleTable, ValuesStepAndWrapPerKind) {
    struct Case {
        int index, value, step, expected;
    };
    const Case cases[] = {
        {0, 0, -1, 999}, {0, 999, 1, 0}, {0, 41, 1, 42}, {2, 0, -1, 999}, {2, 999, 1, 0}, {2, 15, -1, 14},
        {0, 5000, 1, 0}, // a stored value above the range wraps on the next step up
        {1, 0, -1, 1},   {1, 1, 1, 0},   {5, 0, -1, 2},  {5, 2, 1, 0},    {13, 1, 1, 2},  {3, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::Step(c.index, c.value, c.step), c.expected)
            << c.index << " " << c.value << " " << c.step;
}

// The arguments are page and row. The first page wraps over its three rows, so the cursor never
// lands on rows 3 and 4 there.
TEST(RuleTable, TheCursorSkipsTheRowsThatDoNotExist) {
    // First page: rows 0-2 only.
    EXPECT_EQ(R::RowUp(0, 0), 2);
    EXPECT_EQ(R::RowDown(0, 2), 0);
    EXPECT_EQ(R::RowDown(0, 1), 2);
    // Full pages wrap over five rows.
    EXPECT_EQ(R::RowUp(1, 0), 4);
    EXPECT_EQ(R::RowDown(2, 4), 0);
    EXPECT_EQ(R::RowDown(2, 3), 4);
    // A page change keeps the cursor on a labelled row.
    EXPECT_EQ(R::ClampRow(0, 4), 2);
    EXPECT_EQ(R::ClampRow(0, 3), 2);
    EXPECT_EQ(R::ClampRow(0, 1), 1);
    EXPECT_EQ(R::ClampRow(1, 4), 4);
}

// Heights go up by 28 per row from -84, so row 4 lies at -84 + 4 * 28 = 28. In language 0 three
// choices stand at 64, 88 and 112, and two choices take the last two of these places. Language 1
// has its own places and some wider highlights.
TEST(RuleTable, HighlightsSitOverTheChoiceWordsOfEachLanguage) {
    struct Case {
        int language, page, row, value;
        int x, y;
        float w;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 64, -84, 1.0f},  {0, 1, 4, 2, 112, 28, 1.0f},  {0, 0, 1, 0, 88, -56, 1.0f},
        {0, 0, 1, 1, 112, -56, 1.0f}, {0, 2, 1, 1, 112, -56, 1.0f}, {2, 2, 3, 1, 88, 0, 1.0f},
        {3, 1, 2, 0, 64, -28, 1.0f},  {1, 1, 0, 0, 47, -84, 1.0f},  {1, 1, 3, 1, 104, 0, 1.3f},
        {1, 1, 4, 2, 152, 28, 1.3f},  {1, 0, 1, 0, 51, -56, 1.0f},  {1, 0, 1, 1, 130, -56, 1.3f},
    };
    for (const Case& c : cases) {
        const R::Highlight h = R::HighlightAt(c.language, c.page, c.row, c.value);
        EXPECT_EQ(h.x, c.x) << c.language << " " << c.page << " " << c.row << " " << c.value;
        EXPECT_EQ(h.y, c.y) << c.language << " " << c.page << " " << c.row << " " << c.value;
        EXPECT_FLOAT_EQ(h.w, c.w) << c.language << " " << c.page << " " << c.row << " " << c.value;
        EXPECT_FLOAT_EQ(h.h, 1.0f);
    }
    // No highlight on the numeric rows, the missing rows and the third value of a two-choice row.
    for (int language = 0; language < R::kLanguages; ++language) {
        // Page 0 has numeric rows at 0 and 2 and nothing at row 3; row 1 there and row 1 of page 2
        // have two choices, so value 2 has no word to cover.
        EXPECT_FALSE(R::HighlightAt(language, 0, 0, 0).Shown());
        EXPECT_FALSE(R::HighlightAt(language, 0, 2, 1).Shown());
        EXPECT_FALSE(R::HighlightAt(language, 0, 3, 0).Shown());
        EXPECT_FALSE(R::HighlightAt(language, 0, 1, 2).Shown());
        EXPECT_FALSE(R::HighlightAt(language, 2, 1, 2).Shown());
        // Every choice of every labelled choice row has one, each further right than the one before.
        for (int page = 0; page < R::kPages; ++page)
            for (int row = 0; row < R::kRows; ++row) {
                const R::Kind kind = R::RowAt(R::Index(page, row)).kind;
                // Numeric and missing rows count as 0 choices, which skips the loop below for
                // them.
                const int choices = kind == R::Kind::TwoChoices ? 2 : kind == R::Kind::ThreeChoices ? 3 : 0;
                for (int v = 0; v < choices; ++v) {
                    ASSERT_TRUE(R::HighlightAt(language, page, row, v).Shown())
                        << language << page << row << v;
                    // The first choice has no left neighbour to compare with.
                    if (v > 0) {
                        EXPECT_GT(R::HighlightAt(language, page, row, v).x,
                                  R::HighlightAt(language, page, row, v - 1).x);
                    }
                }
            }
    }
}

TEST(RuleTable, FirstPageTextsAreDrawnWhereTheirLanguagePutsThem) {
    using P = R::Point;
    // The argument is the number of the numeric row, not its table row: 0 is row 0 and 1 is row 2.
    // Rows are 84 apart, so the second bracket is at 60 + 2 * 84 = 228.
    EXPECT_EQ(R::BracketPosition(0), (P{760, 60}));
    EXPECT_EQ(R::BracketPosition(1), (P{760, 228}));
    struct Case {
        int language, numeric, value;
        P at;
    };
    // Zero is shown as a word with a place of its own per language. Other values move 12 to the
    // left for each further digit: in language 0, 7 stands at 850, 42 at 838 and 999 at 826.
    const Case cases[] = {
        {0, 0, 0, {856, 60}},   {0, 1, 0, {808, 228}}, {1, 0, 0, {880, 60}},    {1, 1, 0, {880, 228}},
        {0, 0, 7, {850, 60}},   {0, 0, 42, {838, 60}}, {0, 1, 999, {826, 228}}, {1, 0, 7, {874, 60}},
        {1, 1, 15, {886, 228}}, {2, 1, 0, {808, 228}}, {3, 0, 42, {838, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::ValueTextPosition(c.language, c.numeric, c.value), c.at)
            << c.language << " " << c.numeric << " " << c.value;
    EXPECT_EQ(R::PageNumberPosition(), (P{850, 15}));
    EXPECT_EQ(R::TitleWordPosition(), (P{724, 15}));
    // The same spacing of 84 as for the brackets: 60 + 4 * 84 = 396.
    EXPECT_EQ(R::LabelPosition(4), (P{256, 396}));
    // Zero selects a text of its own, and a value above zero the next text id, for both numeric
    // rows.
    EXPECT_EQ(R::ValueText(0, 0), 4298);
    EXPECT_EQ(R::ValueText(0, 3), 4299);
    EXPECT_EQ(R::ValueText(1, 0), 4305);
    EXPECT_EQ(R::ValueText(1, 3), 4306);
}

} // namespace RuleTableTestLocal
