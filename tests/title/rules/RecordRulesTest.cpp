// The play records' rules on plain records: the top five of the exchange sort (worked out by hand,
// ties included), the 2-bit treasure states and the stepping over them, the holders a file may
// hold, the stepping between named records, and the map pages' tables.
#include "title/rules/RecordRules.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace RecordRulesTestLocal {

namespace R = Title::RecordRules;

struct RankCase {
    const char* what;
    std::vector<int> counts; // records 0.., the rest 0
    std::array<int, 5> values;
    std::array<int, 5> holders;
};

TEST(RecordRules, TheTopFiveComeOutOfTheExchangesWithTheirTies) {
    const RankCase cases[] = {
        {"nothing counted", {}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"fewer than five", {0, 7, 0, 2}, {7, 2, 0, 0, 0}, {2, 4, 0, 0, 0}},
        // The exchange moves the old value of a place behind: the 5 of record 2 ends before record 1's.
        {"4 5 5 6", {4, 5, 5, 6}, {6, 5, 5, 4, 0}, {4, 3, 2, 1, 0}},
        {"1 2 2 2", {1, 2, 2, 2}, {2, 2, 2, 1, 0}, {2, 3, 4, 1, 0}},
        {"2 2 3", {2, 2, 3}, {3, 2, 2, 0, 0}, {3, 2, 1, 0, 0}},
        {"five equal", {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {1, 2, 3, 4, 5}},
        {"3 1 3 2 3", {3, 1, 3, 2, 3}, {3, 3, 3, 2, 1}, {1, 3, 5, 4, 2}},
        // A negative count keeps its record; a 0 has none and never moves ahead.
        {"0 -3 5", {0, -3, 5}, {5, -3, 0, 0, 0}, {3, 2, 0, 0, 0}},
        {"more than five, the last records highest",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7},
         {7, 6, 5, 4, 3},
         {16, 15, 14, 13, 12}},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        int counts[16] = {};
        for (std::size_t k = 0; k < c.counts.size(); ++k)
            counts[k] = c.counts[k];
        int values[5], holders[5];
        R::RankTopFive(counts, values, holders);
        EXPECT_EQ(std::vector<int>(values, values + 5), std::vector<int>(c.values.begin(), c.values.end()));
        EXPECT_EQ(std::vector<int>(holders, holders + 5),
                  std::vector<int>(c.holders.begin(), c.holders.end()));
    }
}

TEST(RecordRules, TreasureStatesAreTwoBitsATreasureAndSteppingSkipsTheUnseen) {
    unsigned char states[25] = {};
    states[0] = 0xE4;  // treasures 0-3: 0, seen, obtained alone, seen and obtained
    states[24] = 0x40; // treasure 99: seen
    EXPECT_EQ(R::TreasureState(states, 0), 0);
    EXPECT_EQ(R::TreasureState(states, 1), 1);
    EXPECT_EQ(R::TreasureState(states, 2), 2);
    EXPECT_EQ(R::TreasureState(states, 3), 3);
    EXPECT_EQ(R::TreasureState(states, 99), 1);
    EXPECT_EQ(R::TreasureState(states, 100), 0);
    EXPECT_EQ(R::TreasureState(states, -1), 0);
    EXPECT_EQ(R::ViewableCount(states), 4);
    // Over the ends both ways, a pair of bit 1 alone included.
    EXPECT_EQ(R::StepViewable(states, 3, 1), 99);
    EXPECT_EQ(R::StepViewable(states, 99, 1), 1);
    EXPECT_EQ(R::StepViewable(states, 1, -1), 99);
    EXPECT_EQ(R::StepViewable(states, 99, -1), 3);
    EXPECT_EQ(R::StepViewable(states, 3, -1), 2);
    unsigned char one[25] = {};
    one[10] = 0x04; // treasure 41 alone
    EXPECT_EQ(R::StepViewable(one, 41, 1), 41);
    EXPECT_EQ(R::StepViewable(one, 41, -1), 41);
}

TEST(RecordRules, OnlyHoldersOfTheSixteenRecordsNameARecord) {
    for (const auto& [holder, record] : std::initializer_list<std::pair<int, int>>{
             {0, -1}, {1, 0}, {9, 8}, {16, 15}, {17, -1}, {-1, -1}, {2147483647, -1}})
        EXPECT_EQ(R::HolderRecord(holder), record) << holder;
}

TEST(RecordRules, SteppingGoesFromNamedRecordToNamedRecordAroundTheGroup) {
    SaveData::PERSONAL group[16];
    group[0].SetName("Ann");
    group[5].SetName("Bo");
    for (int k = 8; k < 16; ++k)
        group[k].SetName("Cpu");
    EXPECT_EQ(R::NamedCount(group), 10);
    EXPECT_EQ(R::FirstNamed(group), 0);
    EXPECT_EQ(R::StepNamed(group, 5, 1), 8);
    EXPECT_EQ(R::StepNamed(group, 0, -1), 15);
    EXPECT_EQ(R::StepNamed(group, 15, 1), 0);
    EXPECT_EQ(R::NamedAtOrAfter(group, 5), 5);
    EXPECT_EQ(R::NamedAtOrAfter(group, 6), 8);
    // Nobody named: the first stays at the last record, stepping where it was.
    SaveData::PERSONAL empty[16];
    EXPECT_EQ(R::NamedCount(empty), 0);
    EXPECT_EQ(R::FirstNamed(empty), 15);
    EXPECT_EQ(R::StepNamed(empty, 3, 1), 3);
    EXPECT_EQ(R::StepNamed(empty, 3, -1), 3);
    EXPECT_EQ(R::NamedAtOrAfter(empty, 3), 3);
}

TEST(RecordRules, TheMapPagesTablesByLanguage) {
    // Pages and entries are the same in every language; the widths are not.
    constexpr std::array<int, 6> kPages = {2, 2, 5, 6, 1, 2};
    for (int language = 0; language < 4; ++language)
        for (int c = 0; c < 6; ++c) {
            const R::MapCategoryRow& row = R::MapCategory(language, c);
            EXPECT_EQ(row.pages, kPages[std::size_t(c)]);
            EXPECT_EQ(row.title, 3310 + c);
            for (int p = 0; p < 6; ++p)
                EXPECT_EQ(row.entries[std::size_t(p)] == -1, p >= row.pages) << c << " " << p;
        }
    EXPECT_EQ(R::MapCategory(3, 3).entries, (std::array<int, 6>{9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(R::MapCategory(0, 4).titleWidth, 14);
    EXPECT_EQ(R::MapCategory(0, 1).pageWidth, 30);
    EXPECT_EQ(R::MapCategory(1, 2).titleWidth, 26);
    EXPECT_EQ(R::MapCategory(1, 0).pageWidth, 38);
    EXPECT_EQ(R::MapCategory(2, 4).titleWidth, 16);
    // A language outside the four is laid out as English.
    EXPECT_EQ(R::MapCategory(4, 2).titleWidth, 26);

    struct EntryCase {
        int language, entry;
        R::MapEntryRow row;
    };
    for (const EntryCase& c :
         {EntryCase{0, 0, {-1, 0, 0, 0, 0, 3316}}, EntryCase{2, 1, {-1, 0, 0, 4, 7, 3317}},
          EntryCase{1, 3, {17, 3, 32, 2, 1, 3319}}, EntryCase{3, 3, {17, 6, 25, 6, 8, 3319}},
          EntryCase{1, 8, {48, 7, 27, 0, 3, 3324}}, EntryCase{3, 12, {22, 6, 24, 4, 7, 3328}},
          EntryCase{0, 15, {63, 5, 22, 0, 4, 3331}}, EntryCase{2, 15, {63, 6, 24, 4, 10, 3331}},
          EntryCase{1, 16, {-1, 0, 0, 3, 5, 3332}}, EntryCase{2, 16, {-1, 0, 0, 7, 5, 3332}},
          EntryCase{0, 17, {16, 0, 26, 0, 6, 3333}}, EntryCase{3, 17, {16, 1, 29, 4, 6, 3333}}}) {
        SCOPED_TRACE(::testing::Message() << "language " << c.language << " entry " << c.entry);
        const R::MapEntryRow row = R::MapEntry(c.language, c.entry);
        EXPECT_EQ(row.mark, c.row.mark);
        EXPECT_EQ(row.column1, c.row.column1);
        EXPECT_EQ(row.column2, c.row.column2);
        EXPECT_EQ(row.lineKind, c.row.lineKind);
        EXPECT_EQ(row.unitKind, c.row.unitKind);
        EXPECT_EQ(row.heading, c.row.heading);
    }
    EXPECT_EQ(R::LineKind(2).text, 3307);
    EXPECT_EQ(R::LineKind(7).value, R::RankValue::Level);
    EXPECT_EQ(R::LineKind(7).x, 96);
    EXPECT_EQ(R::UnitKind(5).x, (std::array<int, 4>{528, 528, 624, 624}));
    EXPECT_EQ(R::UnitKind(6).x, (std::array<int, 4>{624, 720, 720, 720}));
    EXPECT_EQ(R::UnitKind(9).text, 3337);
}

TEST(RecordRules, TheDetailArrowsBounceBackOverSixFrames) {
    std::vector<int> left, right;
    for (int c = 1; c <= 6; ++c) {
        left.push_back(R::LeftArrowX(c));
        right.push_back(R::RightArrowX(c));
    }
    EXPECT_EQ(left, (std::vector<int>{-20, -18, -17, -17, -17, -16}));
    EXPECT_EQ(right, (std::vector<int>{324, 322, 321, 321, 321, 320}));
}

} // namespace RecordRulesTestLocal
