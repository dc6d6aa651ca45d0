// The rules of the Examine window and the Data screen: which view a square kind gets, the
// description runs, the shops' business state, the equipment comparison, the goods purposes; the
// stat ranking with ties, the next level's experience, the titles, the treasure lines, the alliance
// row and the rows of the village list.
#include "foundation/records/TURN.h"
#include "game/rules/DataRules.h"
#include "game/rules/InspectRules.h"
#include "gamework/rules/GoodsCategory.h"

#include "RulesFixture.h"

#include <tuple>
#include <vector>

namespace ViewRulesTestLocal {

using Game::SquareView;

// The rows stand on both sides of the range ends, so a range one kind too long or too short fails:
// 68 is still a weapon shop, 69 has no view, 70 is an item shop. The ranges differ in length, so
// the view cannot be had from kind / 10.
TEST(InspectRules, EachKindRangeHasItsViewAndTheKindsPastTheTablesNone) {
    const std::vector<std::pair<int, SquareView>> rows{
        {9, SquareView::None},
        {10, SquareView::Description},
        {59, SquareView::Description},
        {60, SquareView::WeaponShop},
        {68, SquareView::WeaponShop},
        {69, SquareView::None},
        {70, SquareView::ItemShop},
        {79, SquareView::ItemShop},
        {80, SquareView::MagicShop},
        {88, SquareView::MagicShop},
        {89, SquareView::None},
        {90, SquareView::Inn},
        {99, SquareView::Inn},
        {100, SquareView::Temple},
        {107, SquareView::Temple},
        {108, SquareView::None},
        {109, SquareView::None},
        {110, SquareView::Bank},
        {118, SquareView::Bank},
        {119, SquareView::None},
        {120, SquareView::Village},
        {173, SquareView::Village},
        {174, SquareView::None},
        {179, SquareView::None},
        {180, SquareView::HighDescription},
        {255, SquareView::HighDescription},
        {256, SquareView::None},
    };
    for (const auto& [kind, view] : rows)
        EXPECT_EQ(Game::SquareViewOf(kind), view) << kind;
}

// Inside a run the text is the kind plus a fixed offset: 10 and 27 both add 3767, 29 and 36 both
// add 3766. Kind 28 between them breaks the run with 3790. Kinds 60 and 120 have views of another
// sort and so give text 0, as the gaps do.
TEST(InspectRules, DescriptionRunsMapKindsToTextsOrToOneTextAndGapsToTheEmptyText) {
    const std::vector<std::pair<int, int>> rows{
        {10, 3777},  {27, 3794},  {28, 3790},  {29, 3795},  {36, 3802},  {37, 0},     {39, 0},
        {40, 3749},  {44, 3826},  {45, 0},     {49, 0},     {50, 3730},  {53, 3743},  {55, 3868},
        {56, 3868},  {59, 3735},  {180, 3740}, {181, 3741}, {182, 3741}, {183, 3740}, {185, 3717},
        {190, 3771}, {199, 3823}, {200, 3825}, {203, 3741}, {208, 3762}, {209, 3763}, {223, 3741},
        {224, 3834}, {227, 3803}, {234, 3755}, {240, 3747}, {246, 3723}, {247, 3726}, {248, 3724},
        {253, 3839}, {254, 3839}, {255, 3833}, {60, 0},     {120, 0},
    };
    for (const auto& [kind, text] : rows)
        EXPECT_EQ(Game::SquareDescriptionText(kind), text) << kind;
}

TEST(InspectRules, TheBusinessStateFollowsTheClosingTheWeekEventAndTheDayAndTheBankOnlyTheDay) {
    struct Row {
        int shop, event, day;
        int shopText, bankText;
    };
    constexpr int kOpen = 3828, kQuarterOff = 3829, kClosed = 3830, kSale = 3831, kVacation = 3832;
    // The rows fix the precedence for the shops: shop = 1 beats the week event, and events 5 and 1
    // beat the day. Event 5 on day 5 is a sale, not a quarter off, while event 2 changes nothing
    // and leaves day 5 its quarter off. The bank passes over the week event, so event 5 on day 1
    // leaves it open; it closes on days 5 and 6, and with shop = 1 too.
    const std::vector<Row> rows{
        {0, 0, 0, kOpen, kOpen},       {0, 0, 4, kOpen, kOpen},         {0, 0, 5, kQuarterOff, kClosed},
        {0, 0, 6, kClosed, kClosed},   {1, 0, 0, kClosed, kClosed},     {1, 5, 2, kClosed, kClosed},
        {0, 5, 1, kSale, kOpen},       {0, 5, 5, kSale, kClosed},       {0, 1, 3, kVacation, kOpen},
        {0, 1, 6, kVacation, kClosed}, {0, 2, 5, kQuarterOff, kClosed},
    };
    for (const Row& r : rows) {
        GameWork::TURN turn;
        turn.shop = r.shop;
        turn.w_event = r.event;
        turn.day = r.day;
        // The three shop types must agree on each row; the bank goes through the same function and
        // is told apart by its type alone.
        for (const int type : {0, 1, 2})
            EXPECT_EQ(Game::BusinessStateText(turn, type), r.shopText)
                << r.shop << r.event << r.day << " shop " << type;
        EXPECT_EQ(Game::BusinessStateText(turn, Game::kBankShopType), r.bankText)
            << r.shop << r.event << r.day;
    }
}

TEST(InspectRules, EquipmentComparesWithThePieceWornLabelDifferenceAndType) {
    using GameWork::kGoodsArmor, GameWork::kGoodsShield, GameWork::kGoodsWeapon;
    // The difference is a distance without a sign, and the type carries the direction: 0 equal, 1
    // weaker, 2 stronger than the piece worn. Power 9 against 12 gives 3 with type 1, 15 against
    // 12 gives 3 with type 2. The label is a base plus the type, 3718 for weapons and 3737 for
    // armor and shields, so a shield of 2 against 6 gets 3738.
    const std::vector<std::tuple<int, int, int, int, int, int>> rows{
        // category, power, worn: label, difference, type
        {kGoodsWeapon, 12, 12, 3718, 0, 0}, {kGoodsWeapon, 15, 12, 3720, 3, 2},
        {kGoodsWeapon, 9, 12, 3719, 3, 1},  {kGoodsArmor, 4, 4, 3737, 0, 0},
        {kGoodsArmor, 8, 0, 3739, 8, 2},    {kGoodsShield, 2, 6, 3738, 4, 1},
    };
    for (const auto& [category, power, worn, label, difference, type] : rows) {
        const Game::EquipmentComparison c = Game::CompareEquipment(category, power, worn);
        EXPECT_EQ(std::make_tuple(c.label, c.difference, c.type), std::make_tuple(label, difference, type))
            << category << " " << power << " " << worn;
    }
}

TEST(InspectRules, GoodsTypesGiveTheirPurposeWordsAndOthersNone) {
    // The texts do not run in step with the types: 4 gives 3844 but 5 gives 3848, so a plain
    // offset would fail. Types 7 and 11 share one text, and 12 and -1, just outside the range,
    // give 0.
    const std::vector<std::pair<int, int>> rows{{0, 3840}, {4, 3844},  {5, 3848}, {6, 3846},
                                                {7, 3845}, {11, 3845}, {12, 0},   {-1, 0}};
    for (const auto& [type, text] : rows)
        EXPECT_EQ(Game::GoodsPurposeText(type), text) << type;
}

TEST(DataRules, TheRankingListsHighestFirstKeepsThePlayerOrderOfEqualValuesAndSharesTheirRank) {
    struct Row {
        std::vector<int> values;
        std::vector<std::pair<int, int>> ranked; // player, rank
    };
    // Equal values share a rank and the next lower value takes the following number, with no gap:
    // 50, 50, 40 rank 1, 1, 2 and not 1, 1, 3. A player is the index into the values, and equal
    // players must stay in index order, which an unstable sort would not promise.
    const std::vector<Row> rows{
        {{50, 50, 40}, {{0, 1}, {1, 1}, {2, 2}}},
        {{40, 50, 50}, {{1, 1}, {2, 1}, {0, 2}}},
        {{7, 7, 7}, {{0, 1}, {1, 1}, {2, 1}}},
        {{1, 2, 3, 4}, {{3, 1}, {2, 2}, {1, 3}, {0, 4}}},
        {{5, 9, 5, 9}, {{1, 1}, {3, 1}, {0, 2}, {2, 2}}},
    };
    for (const Row& r : rows) {
        // Player and rank are collected in list order, so one comparison checks the sorting, the
        // tie order and the ranks together.
        std::vector<std::pair<int, int>> got;
        for (const Game::RankEntry& e : Game::RankByValue(r.values))
            got.emplace_back(e.player, e.rank);
        EXPECT_EQ(got, r.ranked) << r.values.size();
    }
}

TEST(DataRules, TheNextLevelShowsTheStoredAmountOrZeroBelowZeroAndAboveLevel98) {
    EXPECT_EQ(Game::NextLevelExperience(120, 5), 120);
    EXPECT_EQ(Game::NextLevelExperience(120, 98), 120);
    EXPECT_EQ(Game::NextLevelExperience(120, 99), 0);
    // The amount is stored unsigned, so -10 arrives as 4294967286. The rule has to read it as a
    // signed number to see that it is below zero and give 0.
    EXPECT_EQ(Game::NextLevelExperience(static_cast<std::uint32_t>(-10), 5), 0);
}

// Title n is text 657 + n, so 64 gives 721. The numbers 65 and -1 lie one step outside either end
// and must not run on into neighbouring texts.
TEST(DataRules, TitlesAreTheTextsOfNumbers0To64AndOthersTheEmptyText) {
    EXPECT_EQ(Game::TitleText(0), 657);
    EXPECT_EQ(Game::TitleText(64), 721);
    EXPECT_EQ(Game::TitleText(65), 0);
    EXPECT_EQ(Game::TitleText(-1), 0);
}

TEST(DataRules, TreasureEntriesAreListedByTheirCountAndAppraisedBit) {
    // Bit 0x80 marks an entry as appraised and the low bits hold the count: 0x85 is 0x80 plus 5. A
    // count of 0 decides first, so 0x80 alone is NotOwned in spite of its bit.
    EXPECT_EQ(Game::TreasureLineOf(0x85), Game::TreasureLine::Appraised);
    EXPECT_EQ(Game::TreasureCountOf(0x85), 5);
    EXPECT_EQ(Game::TreasureLineOf(0x05), Game::TreasureLine::Unappraised);
    EXPECT_EQ(Game::TreasureLineOf(0x80), Game::TreasureLine::NotOwned);
    EXPECT_EQ(Game::TreasureLineOf(0), Game::TreasureLine::NotOwned);
}

class AllianceRows : public RulesTest::GameFixture {};

TEST_F(AllianceRows, AnAllysRowIsItsOwnWithoutAnAllyTheFirstEmptyRowOrNoneAtAll) {
    GameWork::PlayerParam& p = Player(0);
    // A reference to the world's own array, so the writes below change the very rows the rules are
    // given.
    unsigned int(&rows)[2][100] = World().unionTreasures;
    // These add up to a count of 3: 2 from 0x82 without its appraised bit, and 1 from 0x01.
    rows[0][3] = 0x82;
    rows[0][9] = 0x01;
    p.union_p = 2;
    p.union_t = 0;
    EXPECT_EQ(Game::AllianceTreasureRow(p, rows), 0);
    EXPECT_EQ(Game::AllianceTreasureCount(p, rows), 3);
    p.union_t = 7; // a damaged record: no row
    EXPECT_EQ(Game::AllianceTreasureRow(p, rows), -1);
    EXPECT_EQ(Game::AllianceTreasureCount(p, rows), 0);
    // Without an ally union_t is no longer looked at, though it still holds 7. The rule searches
    // for an empty row instead, and row 0 has entries.
    p.union_p = -1;
    EXPECT_EQ(Game::AllianceTreasureRow(p, rows), 1) << "the first row adding up to 0";
    EXPECT_EQ(Game::AllianceTreasureCount(p, rows), 0);
    rows[1][50] = 0x80; // appraised, none owned: still not empty
    EXPECT_EQ(Game::AllianceTreasureRow(p, rows), -1);
    // Row 1 still holds its 0x80, so row 0 is now the one empty row.
    rows[0][3] = rows[0][9] = 0;
    EXPECT_EQ(Game::AllianceTreasureRow(p, rows), 0);
}

TEST(DataRules, TheVillageListShowsTheOpenedAreasWithTheirHeaders) {
    // A count takes the table from its start up to just before a header: 9, 22 and 56 are header
    // rows themselves, so the list ends with the last village of the area before. Story -1 and 0
    // show nothing, and from 9 on the list stays at 63 rows.
    const std::vector<std::pair<int, int>> rows{{-1, 0}, {0, 0},  {1, 9},   {3, 22},
                                                {8, 56}, {9, 63}, {10, 63}, {12, 63}};
    for (const auto& [story, count] : rows)
        EXPECT_EQ(Game::VillageListRows(story), count) << story;
    std::vector<int> headers;
    for (int row = 0; row < Game::kVillageRowCount; ++row)
        if (Game::VillageRowTable[std::size_t(row)] >= Game::kVillageRowHeader) headers.push_back(row);
    EXPECT_EQ(headers, (std::vector<int>{0, 9, 15, 22, 30, 37, 43, 50, 56}));
    // The villages are numbered through past the headers: 63 rows less 9 headers leave 54
    // villages, from 0 in row 1 to 53 in row 62.
    EXPECT_EQ(Game::VillageRowTable[1], 0);
    EXPECT_EQ(Game::VillageRowTable[62], 53);
    EXPECT_EQ(Game::DataMenuRows(0), 5);
    EXPECT_EQ(Game::DataMenuRows(3), 6);
}

} // namespace ViewRulesTestLocal
