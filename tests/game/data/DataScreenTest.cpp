// The Data screen from the turn's command menu and from the walk, on the generated main board: the
// person chooses Data, an item, turns its pages with decide and leaves with cancel. The cases are
// worked out by hand from the records the tests set (English texts).
#include "game/inspect/ViewsFixture.h"

#include "foundation/records/Est.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "game/rules/DataRules.h"
#include "game/rules/VillageTexts.h"
#include "game/walk/CoPlMove.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "support/GameLanguage.h"
#include "support/ScopedValue.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace DataScreenTestLocal {

using namespace ViewsTest;
using TestSupport::BoardRecord;

// Language numbers handed to TestSupport::GameLanguage, which the menu test switches between.
// Expected texts fetched with Text() must therefore be looked up while that object is alive.
constexpr int kJapanese = 0, kEnglish = 1, kTraditionalChinese = 3;

constexpr int kBody = Game::CoData::kBodySlot, kList = Game::CoData::kListSlot,
              kHeader = Game::CoData::kHeaderSlot;

// Expected words come from the text table by number, so a comparison checks which text was chosen
// and not how it is spelled.
std::string Text(TextID id) {
    return GetText(id);
}
std::string Num(long long n) {
    return std::to_string(n);
}

// A text that was not drawn yields the one argument "(none)", so a comparison fails with a
// readable difference instead of indexing past the end of w.texts.
std::vector<std::string> Args(const ShownWindow& w, std::size_t i = 0) {
    return i < w.texts.size() ? w.texts[i].args : std::vector<std::string>{"(none)"};
}

// Runs the Data screen through Play and checks afterwards that it left nothing behind. A test
// fills a Plan, calls Data, then reads what the hand recorded: hand->sights for the pages that
// waited for a key, hand->listSights for the waits of the menu and the lists.
class DataScreenTest : public ViewsFixture {
protected:
    // The Data screen from the command menu: menu rows (-1 cancels the menu), list rows and page
    // keys as the plan says, in a new game's world with named players. Each screen leaves the
    // record, the generator, its windows and the board's sprite list as it found them.
    void Data(Plan plan, std::function<void(TestSupport::BoardScene&)> setUp = {}) {
        // Tests describe just what happens inside the Data screen; the step that opens it from the
        // command menu goes in front of any commands they gave.
        plan.commands.push_front(kDataRow);
        // Several tests call Data once per turn of a loop, so the counters start again here.
        faceSlides = 0;
        faceEntries = 0;
        // Each slide-in makes the face object anew.
        eachFrame = [this, extra = eachFrame, last = std::shared_ptr<QXFramework::Object>()]() mutable {
            // Frames can run before the scene exists, hence the null check.
            const auto face = scene ? scene->GetObject(Game::CoData::kFaceObject) : nullptr;
            // A slide-in counts when a face object appears that differs from the one of the frame
            // before. Because last is a shared_ptr, it keeps the old object alive until the
            // comparison, so a new object cannot be mistaken for it by landing at the same
            // address.
            if (face && face != last) ++faceSlides;
            last = face;
            // The highest count is kept, so the value can still be checked after the screen has
            // closed and its sets are gone again.
            if (!datas.empty() && datas.back())
                faceEntries = std::max(faceEntries, datas.back()->FaceEntries());
            // The hook a test put into eachFrame before calling Data was captured as extra and
            // still runs, after the counting.
            if (extra) extra();
        };
        // The callback prepares the world on the live board scene. It follows UseRecord, so it has
        // to carry over what the test's BoardRecord chose.
        ASSERT_TRUE(Play(std::move(plan), [&](TestSupport::BoardScene& s) {
            // A new game's world, on the record's story and acting player.
            const int story = GameWork::World().turn.story, acting = GameWork::World().currentPlayer;
            // Story and acting player are read before this reset and written back after it; in the
            // other order the values from the test's BoardRecord would be lost.
            GameWork::ResetWorldState();
            GameWork::World().turn.story = story;
            GameWork::World().currentPlayer = acting;
            const char* names[4] = {"Alice", "Bob", "Carol", "Dave"};
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                Player(i).p.name = names[i];
            // Runs last, so villages, alliance treasures and player values written by a test are
            // not wiped by the reset, and a test may also replace the names.
            if (setUp) setUp(s);
        }));
        EXPECT_EQ(datas.size(), 1u);
        // Comparing the whole vector checks two things at once: exactly one screen was observed,
        // and its result was true. The next two checks work the same way.
        EXPECT_EQ(unchanged, std::vector<bool>{true}) << "the record or the generator changed";
        EXPECT_EQ(freed, std::vector<bool>{true}) << "windows still held";
        EXPECT_EQ(spriteListsAfter, std::vector<std::size_t>{spritesBefore}) << "the face sets stay";
        EXPECT_FALSE(scene->GetObject(Game::CoData::kFaceObject));
        EXPECT_FALSE(scene->GetObject(Game::CoData::kMarkerObject));
    }

    int faceSlides = 0;
    // The face sets the screen appended, seen while it ran.
    std::size_t faceEntries = 0;
};

// The plan's single -1 cancels the screen's own menu, so no item opens. The menu's size and words
// are read from that one wait.
TEST_F(DataScreenTest, TheMenuHasFiveRowsBeforeAnAreaOpensAndSixAfterAndCancelEndsTheScreenAtOnce) {
    // A Japanese game shows the English words in the English menu too.
    for (const auto& [story, language] : {std::pair{0, kEnglish}, std::pair{3, kEnglish},
                                          std::pair{3, kJapanese}, std::pair{3, kTraditionalChinese}}) {
        SCOPED_TRACE("story " + Num(story) + ", language " + Num(language));
        // Holds the language for this turn of the loop, covering both the run and the comparisons
        // below.
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(4).Computer().Story(story));
        Plan plan;
        plan.lists = {-1};
        Data(plan);
        ASSERT_EQ(hand->listSights.size(), 1u);
        const ShownWindow& menu = hand->listSights[0][Game::CoData::kMenuSlot];
        // The sixth row adds 48 to the height: 288 with five rows, 336 with six.
        EXPECT_EQ(menu.height, story ? 336 : 288);
        EXPECT_EQ(menu.width, 11 * 24);
        // The rows' characters come run together without spaces. The same English words are
        // expected in all four cases, the Chinese one included.
        EXPECT_EQ(menu.texts.front().chars,
                  std::string("StrengthWealthTreasureAllianceBattleRecord") + (story ? "AllVillages" : ""));
        // The face sets are already appended while the menu waits, though no item was opened.
        EXPECT_EQ(faceEntries, 8u);
        EXPECT_EQ(hand->sights.size(), 0u);
        LeaveBoard();
    }
}

// Twelve keys for twelve page views: four decides go through Strength's four pages and back to 1,
// then cancel; Wealth takes two decides and a cancel, Battle Record three and a cancel.
TEST_F(DataScreenTest, DecideTurnsThePagesBackToTheFirstAndTheFaceSlidesInOncePerItem) {
    UseRecord(BoardRecord().Human(4).Computer().Computer());
    Plan plan;
    plan.lists = {Game::kDataStrength, Game::kDataWealth, Game::kDataBattleRecord, -1};
    plan.keys = {kDecide, kDecide, kDecide, kDecide, kCancel, kDecide,
                 kDecide, kCancel, kDecide, kDecide, kDecide, kCancel};
    Data(plan);
    std::vector<std::string> pages;
    // The header's first argument is the page number, so the list of headers spells out the path
    // through the pages.
    for (const Sight& sight : hand->sights)
        pages.push_back(Args(sight[kHeader]).front());
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "4", "1", "1", "2", "1", "1", "2", "3", "1"}));
    // Twelve page views but three slide-ins: turning a page keeps the same face object, and
    // opening another item makes a new one.
    EXPECT_EQ(faceSlides, 3) << "once for each item";
    EXPECT_EQ(hand->listSights.size(), 4u) << "the menu after each item";
    EXPECT_EQ(hand->menuCursors.size(), 2u) << "the command menu before and after";
    // The menu opens on the item left.
    std::vector<int> menuRows;
    for (const Sight& sight : hand->listSights)
        menuRows.push_back(sight[Game::CoData::kMenuSlot].cursor);
    // The cursor at each wait: 0 on opening, then the rows of the items just left, Strength 0,
    // Wealth 1 and Battle Record 4.
    EXPECT_EQ(menuRows, (std::vector<int>{0, 0, 1, 4}));
}

TEST_F(DataScreenTest, TheStatusPageRanksTiesAlikeShowsItsIconsInFixedPlacesAndTheNextLevelRule) {
    for (const bool topLevel : {false, true}) {
        SCOPED_TRACE(topLevel ? "level 99" : "level 5");
        UseRecord(BoardRecord().Human(4).Computer().Computer());
        Plan plan;
        plan.lists = {Game::kDataStrength, -1};
        plan.keys = {kCancel};
        Data(plan, [topLevel](TestSupport::BoardScene&) {
            // Attack 50, 50, 40: ranks 1, 1, 2; defence 10, 20, 30: the third player first; the
            // others equal. The base values are set so that the parameters come out so.
            const int attack[3] = {50, 50, 40}, defence[3] = {10, 20, 30};
            for (int i = 0; i < 3; ++i) {
                GameWork::PlayerParam& pp = Player(i);
                // Types equal to the players' numbers let a face mark 0, 1 or 2 below be read as
                // that player.
                pp.p.type = unsigned(i);
                // The first calculation gives the parameters as they stand, from which the missing
                // amounts are worked out below.
                Game::CalcFighterParam(i);
                // The base is moved by the difference between the wanted and the present value. If
                // attack came out as 12, the base would grow by 38 so that the second calculation
                // gives 50.
                pp.p.b_atk += attack[i] - pp.p.atk;
                pp.p.b_def += defence[i] - pp.p.def;
                pp.p.b_mgc += 5 - pp.p.mgc;
                pp.p.b_spd += 5 - pp.p.spd;
                pp.b_phy += 7 - pp.phy;
                // Derives the parameters again from the moved bases; without it the page would
                // still see the old values.
                Game::CalcFighterParam(i);
            }
            GameWork::Param& p = Player(0).p;
            p.status[4] = 5;
            p.status[5] = 5;
            p.lv = topLevel ? 99 : 5;
            p.exp = 1234;
            // At level 99 a value other than 0 is stored on purpose: the "0" expected below then
            // shows that the page goes by the level and not by this field.
            Player(0).next = topLevel ? 40 : 300;
        });
        ASSERT_EQ(hand->sights.size(), 1u);
        const ShownWindow& body = hand->sights[0][kBody];
        // Per stat row: rank numbers at 552 + 72j and the face marks 24 after them.
        std::vector<ShownMark> ranking;
        // Player numbers from best to worst for each stat row. Players with equal values stay in
        // player order, as with attack 50, 50, 40; defence 10, 20, 30 turns the order round. The
        // third player's defence mark is thus {2, 576, 144}.
        const std::vector<std::vector<int>> order{{0, 1, 2}, {2, 1, 0}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
        for (int stat = 0; stat < 5; ++stat)
            for (int j = 0; j < 3; ++j)
                ranking.push_back(
                    {order[std::size_t(stat)][std::size_t(j)], 552 + 72 * j + 24, 96 + 48 * stat});
        // Five stats by three players make 15 ranking marks. The minimum keeps the copy in range
        // when fewer were drawn, so the comparison fails instead of reading past the end.
        std::vector<ShownMark> marks(body.marks.begin(),
                                     body.marks.begin() + std::min<std::size_t>(15, body.marks.size()));
        EXPECT_EQ(marks, ranking);
        std::vector<std::string> ranks(body.numbers.begin(),
                                       body.numbers.begin() + std::min<std::size_t>(15, body.numbers.size()));
        // A tie does not use up a rank: 50, 50, 40 gives 1, 1, 2 and not 1, 1, 3, and three equal
        // values give 1, 1, 1.
        EXPECT_EQ(ranks, (std::vector<std::string>{"1", "1", "2", "1", "2", "3", "1", "1", "1", "1", "1", "1",
                                                   "1", "1", "1"}));
        // The status icons of slots 4 and 5 at their own places, nothing packed.
        EXPECT_EQ(std::vector<ShownMark>(body.marks.begin() + 15, body.marks.end()),
                  (std::vector<ShownMark>{{68, 456 + 2 * 48, 336}, {12, 456 + 3 * 48, 336}}));
        const std::vector<std::string> args = Args(body);
        ASSERT_EQ(args.size(), 9u);
        EXPECT_EQ(args[7], "1234");
        EXPECT_EQ(args[8], topLevel ? "0" : "300");
        EXPECT_EQ(args[6], Text(657)) << "title 0";
        LeaveBoard();
    }
}

// Three and four players are both run, since the number of rows for the others and the last rank
// depend on the count.
TEST_F(DataScreenTest, TheWealthPagesTypeNegativeAmountsAndRowTheOtherPlayersThatExist) {
    for (const int players : {3, 4}) {
        SCOPED_TRACE(Num(players) + " players");
        BoardRecord record = BoardRecord().Human(4);
        for (int i = 1; i < players; ++i)
            record.Computer();
        UseRecord(record);
        Plan plan;
        plan.lists = {Game::kDataWealth, -1};
        plan.keys = {kDecide, kCancel};
        // The turn set-up adds up the net worths (money, savings, treasures) and ranks them.
        Data(plan, [players](TestSupport::BoardScene&) {
            // Net worth is -1500 + 700 = -800 with no treasures. The others have -5, 20 and
            // perhaps 30, so player 0 ranks last and the rank shown equals the number of players.
            Player(0).p.money = -1500;
            Player(0).savings = 700;
            Player(0).classNo = 70; // no such title: the empty text
            // One of the others is negative and the rest are positive, so both colours occur on
            // the second page.
            for (int i = 1; i < players; ++i)
                Player(i).p.money = i == 1 ? -5 : 10 * i;
        });
        ASSERT_EQ(hand->sights.size(), 2u);
        const ShownText& own = hand->sights[0][kBody].texts.front();
        EXPECT_EQ(own.args, (std::vector<std::string>{Num(players), "-800", "-1500", "0", "700", ""}))
            << "the last";
        // Colour 1 marks the negative amounts, here -800 and -1500; the rest of the line stays in
        // colour 0.
        EXPECT_EQ(own.colours, (std::vector<int>{0, 1, 0, 1, 0}));
        const ShownWindow& others = hand->sights[1][kBody];
        std::vector<std::string> args{""};
        std::vector<int> colours{0, 0};
        // Each other player adds two name and amount pairs. With neither savings nor treasures
        // both amounts are equal: "Bob", "-5", "Bob", "-5", then "Carol", "20", "Carol", "20".
        for (int i = 1; i < players; ++i) {
            const char* names[4] = {"Alice", "Bob", "Carol", "Dave"};
            const std::string money = Num(i == 1 ? -5 : 10 * i);
            args.insert(args.end(), {names[i], money, names[i], money});
            colours.insert(colours.end(), {0, i == 1 ? 1 : 0, 0, i == 1 ? 1 : 0});
        }
        EXPECT_EQ(others.texts.front().args, args);
        EXPECT_EQ(others.texts.front().colours, colours);
        // Two marks for each other player: 4 with three players, 6 with four.
        EXPECT_EQ(others.marks.size(), std::size_t(2 * (players - 1)));
        LeaveBoard();
    }
}

TEST_F(DataScreenTest, TheAlliancePageShowsTheAllyAndTheTreasuresCollectedOrNobody) {
    for (const bool ally : {true, false}) {
        SCOPED_TRACE(ally ? "an ally" : "no ally");
        UseRecord(BoardRecord().Human(4).Computer().Computer());
        Plan plan;
        plan.lists = {Game::kDataAlliance, -1};
        plan.keys = {kCancel};
        Data(plan, [ally](TestSupport::BoardScene&) {
            GameWork::PlayerParam& pp = Player(0);
            // Without an ally just union_p changes. The treasure row and the days stay filled in,
            // so the empty name and the count of 0 must come from the missing ally.
            pp.union_p = ally ? 2 : -1;
            pp.union_t = 1;
            pp.union_d = 12;
            // The top bit is a flag and not part of the count: 0x82 holds 2, and with the 0x01
            // below the total is the "3" expected with an ally.
            GameWork::World().unionTreasures[1][3] = 0x82;
            GameWork::World().unionTreasures[1][9] = 0x01;
        });
        ASSERT_EQ(hand->sights.size(), 1u);
        const ShownWindow& body = hand->sights[0][kBody];
        // The days as stored (the turn's start has counted them down).
        EXPECT_EQ(Args(body), (std::vector<std::string>{ally ? "Carol" : "", Num(Player(0).union_d),
                                                        ally ? "3" : "0", Text(657)}));
        std::vector<ShownMark> marks{{61, 288, 0}};
        // The second mark, at x 600, belongs to the ally and is absent without one.
        if (ally) marks.push_back({0, 600, 0});
        EXPECT_EQ(body.marks, marks);
        LeaveBoard();
    }
}

TEST_F(DataScreenTest, TheBattleRecordSumsItsCountsAndAddsTheThirdOtherPlayerWithFourPlayers) {
    for (const int players : {3, 4}) {
        SCOPED_TRACE(Num(players) + " players");
        // Player 1 acts instead of player 0, so that leaving the acting player out of the rows is
        // tested in the middle of the list. All players are people on pad 4, so player 1 takes
        // keys too.
        BoardRecord record = BoardRecord().Human(4).CurrentPlayer(1);
        for (int i = 1; i < players; ++i)
            record.Human(4);
        UseRecord(record);
        Plan plan;
        plan.lists = {Game::kDataBattleRecord, -1};
        plan.keys = {kDecide, kDecide, kCancel};
        Data(plan, [](TestSupport::BoardScene&) {
            GameWork::PlayerParam& pp = Player(1);
            pp.mas_m = {1, 2, 3};
            // Index 1 is the acting player's own entry. Its value 50 stands out, so a sum that
            // took it in would be noticed at once.
            pp.mas_p = {4, 50, 6, 7};
            pp.die_m = {1, 1, 2};
            pp.die_p = {3, 9, 5, 6};
            pp.ass = {2, 3, 4};
            pp.rob_money = {100, 200, 300, 400};
        });
        ASSERT_EQ(hand->sights.size(), 3u);
        const bool four = players == 4;
        // Player 1 acts: the others are players 0, 2 (and 3).
        const ShownWindow& slain = hand->sights[0][kBody];
        // Monsters: 1 + 2 + 3 = 6. Players, without the own entry: 4 + 6 + 7 = 17 with four
        // players, 4 + 6 = 10 with three.
        EXPECT_EQ(Args(slain), (std::vector<std::string>{"6", "1", "2", "3", Num(four ? 17 : 10), "Alice",
                                                         "4", Text(657), "Carol", "6"}));
        const ShownWindow& deaths = hand->sights[1][kBody];
        // The total takes in the own entry and all four slots: 1 + 1 + 2 + 3 + 9 + 5 + 6 = 27,
        // with three players as with four. The own 9 is also shown by itself at the end.
        EXPECT_EQ(Args(deaths), (std::vector<std::string>{"27", "1", "1", "2", "Alice", "3", "Carol", "5",
                                                          Text(657), "9"}));
        const ShownWindow& attacks = hand->sights[2][kBody];
        // Attacks are 2 + 3 + 4 = 9. The money is the sum of all four slots, 100 + 200 + 300 + 400
        // = 1000, whatever the number of players.
        EXPECT_EQ(Args(attacks), (std::vector<std::string>{"9", "2", "3", "4", "1000", "Alice", "100",
                                                           Text(657), "Carol", "300"}));
        for (int page = 0; page < 3; ++page) {
            const ShownWindow& body = hand->sights[std::size_t(page)][kBody];
            // The fourth player's row is a second text in the same window, so its presence shows
            // in the number of texts.
            EXPECT_EQ(body.texts.size(), four ? 2u : 1u) << "page " << page;
            if (four) {
                EXPECT_EQ(Args(body, 1), (std::vector<std::string>{"Dave", page == 0   ? "7"
                                                                           : page == 1 ? "6"
                                                                                       : "400"}));
            }
        }
        LeaveBoard();
    }
}

TEST_F(DataScreenTest, TreasureEntriesShowByTheirBitsAndHelpOnlyForOwnedAndAppraisedOnes) {
    UseRecord(BoardRecord().Human(4).Computer());
    Plan plan;
    // The own list: down to the second row and decide (the alliance page), which is cancelled.
    plan.lists = {Game::kDataTreasure, 1, -1, -1};
    std::vector<std::pair<int, std::size_t>> help; // cursor row, texts in window 9
    // Set before Data, which keeps it and calls it on its frames.
    eachFrame = [&help] {
        const auto window = QXFramework::Behaviour::GetVariousWindow(Game::CoData::kListHelpSlot);
        // The cursor is read just while the list window is open and the help window exists.
        if (!window || !QXFramework::Behaviour::IsWindowOpen(kList)) return;
        const int row = Game::GameBehaviour::GetSelCursor(kList);
        // A new entry starts when the cursor row changes, and the line below keeps the text count
        // up to date until the cursor moves on. The alliance page gets its own entry because the
        // cursor goes back from row 1 to row 0.
        if (help.empty() || help.back().first != row) help.emplace_back(row, window->GetTexts().size());
        help.back().second = window->GetTexts().size();
    };
    Data(plan, [](TestSupport::BoardScene&) {
        GameWork::PlayerParam& pp = Player(0);
        // The top bit means appraised and the low bits hold the number owned: 0x85 is five and
        // appraised, 0x05 is five not appraised, 0x80 is appraised with none left.
        pp.trs[0] = 0x85;
        pp.trs[1] = 0x05;
        pp.trs[2] = 0x80;
        // No ally, and both alliance rows hold treasures: every line not owned.
        GameWork::World().unionTreasures[0][5] = 1;
        GameWork::World().unionTreasures[1][6] = 0x81;
    });
    ASSERT_EQ(hand->listSights.size(), 4u) << "the menu, the two pages, the menu";
    const ShownWindow& own = hand->listSights[1][kList];
    ASSERT_EQ(own.rows.size(), 100u);
    // The same position takes one of two marks: 51 for the appraised treasure's kind, 63 for one
    // that is owned but not appraised.
    EXPECT_EQ(own.rows[0], (std::vector<ShownMark>{{51, 96, 0}})) << "appraised: its kind's mark";
    EXPECT_EQ(own.rows[1], (std::vector<ShownMark>{{63, 96, 0}})) << "owned";
    EXPECT_EQ(own.rows[2], (std::vector<ShownMark>{{-1, 0, 0}})) << "appraised but none owned";
    EXPECT_EQ(own.rows[99], (std::vector<ShownMark>{{-1, 0, 0}}));
    const ShownWindow& alliance = hand->listSights[2][kList];
    ASSERT_EQ(alliance.rows.size(), 100u);
    // The rows filled in the world record must not show through: with no ally, all 100 lines stay
    // empty.
    for (const auto& row : alliance.rows)
        EXPECT_EQ(row, (std::vector<ShownMark>{{-1, 0, 0}}));
    EXPECT_EQ(hand->listSights[2][kHeader].texts.front().args, std::vector<std::string>{"2"});
    // The help: the description of row 0, nothing for row 1, nothing on the alliance page.
    ASSERT_GE(help.size(), 3u);
    EXPECT_EQ(help[0], std::make_pair(0, std::size_t(1)));
    EXPECT_EQ(help[1], std::make_pair(1, std::size_t(0)));
    EXPECT_EQ(help[2], std::make_pair(0, std::size_t(0)));
}

// The board must travel to a chosen village and return before the list waits again. The run covers
// a village with its detail, a header and a village left by cancel, while a frame hook follows the
// marker on the first way back.
TEST_F(DataScreenTest, AllVillagesListsTheOpenedAreasShowsAVillageOnTheMapWithItsDetailAndScrollsBack) {
    BoardRecord record = BoardRecord().Human(4).Computer().Computer().Story(3);
    UseRecord(record);
    Plan plan;
    // Village 0 (row 1): the map view, decide for the detail; then the header (row 0) does
    // nothing; village 1 (row 2): the map view, cancel; then the list is cancelled.
    plan.lists = {Game::kDataVillages, 1, 0, 2, -1, -1};
    plan.keys = {kDecide, kDecide, kCancel};
    // The marker over village 0 on every frame of the scroll back to the player, until it is there.
    std::vector<int> markerOnTheWayBack;
    // Phase 0 waits for the board to reach village 0, 1 lasts while it rests there, 2 records the
    // way back, and 3 stops for good, so the later visit to village 1 is not recorded.
    eachFrame = [this, &markerOnTheWayBack, phase = 0]() mutable {
        const QX2D::FieldMap* map = scene ? Game::LoadedFieldMap(scene->GetMain()) : nullptr;
        if (!map || phase == 3) return;
        const GameWork::VILLAGE& v = GameWork::World().villages[0];
        const GameWork::Param& p = Player(0).p;
        const std::pair<int, int> at{map->GetX(), map->GetY()};
        // A cell is 24 units wide, and the offsets put the cell at (148, 108) in the view: cell 10
        // gives a map position of 240 - 148 = 92 across and 240 - 108 = 132 down.
        const std::pair<int, int> village{24 * int(v.cx) - 148, 24 * int(v.cy) - 108};
        const std::pair<int, int> home{24 * int(p.cx) - 148, 24 * int(p.cy) - 108};
        if (phase == 0 && at == village) phase = 1;
        if (phase == 1 && at != village) phase = 2;
        if (phase != 2) return;
        const auto marker = scene->GetObject(Game::CoData::kMarkerObject);
        // A missing marker is noted as -1, which keeps it apart from one that exists but is
        // hidden, noted as 0.
        markerOnTheWayBack.push_back(marker ? marker->GetVisible() : -1);
        // The frame that reaches home is recorded before the phase ends, so it is the last entry
        // in the list.
        if (at == home) phase = 3;
    };
    Data(plan, [](TestSupport::BoardScene&) {
        GameWork::WorldRecord& world = GameWork::World();
        // Village n stands in list row n + 1, below area 0's header. The owners cover a player
        // (mark 0), the values 5 and 6 with marks of their own (47 and 48), and a player who is
        // not in this game.
        world.villages[0].owner = 0;
        world.villages[1].owner = 5;
        world.villages[2].owner = 6;
        world.villages[3].owner = 3; // no fourth player: no mark
        world.villages[4].trs = 2;
        world.villages[0].income = 120;
        world.villages[0].total = 3400;
        world.villages[0].lv = 1;
    });
    ASSERT_GE(hand->listSights.size(), 5u);
    const ShownWindow& list = hand->listSights[1][kList];
    // The 22 rows are 3 headers and 19 villages. Area 0 takes rows 0 to 8, so the next header is
    // row 9.
    ASSERT_EQ(list.rows.size(), 22u) << "three areas with their headers";
    EXPECT_EQ(list.rows[0], (std::vector<ShownMark>{{-1, 0, 0}}));
    EXPECT_EQ(list.rows[1], (std::vector<ShownMark>{{0, 0, 0}}));
    EXPECT_EQ(list.rows[2], (std::vector<ShownMark>{{47, 0, 0}}));
    EXPECT_EQ(list.rows[3], (std::vector<ShownMark>{{48, 0, 0}}));
    EXPECT_EQ(list.rows[4], (std::vector<ShownMark>{{-1, 0, 0}}));
    // A village with a treasure gets a second mark at x 792, beside its empty owner mark.
    EXPECT_EQ(list.rows[5], (std::vector<ShownMark>{{-1, 0, 0}, {63, 792, 0}}));
    EXPECT_EQ(list.rows[9], (std::vector<ShownMark>{{-1, 0, 0}})) << "area 1's header";
    // The map view of village 0, its detail, and the board back on the player.
    ASSERT_EQ(hand->sights.size(), 3u) << "the map view, the detail, the second map view";
    const ShownWindow& detail = hand->sights[1][7];
    EXPECT_EQ(Args(detail, 0), (std::vector<std::string>{"120", "3400"}));
    EXPECT_EQ(Args(detail, 1), std::vector<std::string>{Text(Game::VillageNameText(0))});
    EXPECT_EQ(Args(detail, 2), std::vector<std::string>{Text(Game::VillageSizeText(1))});
    EXPECT_EQ(Args(detail, 3), std::vector<std::string>{"Alice"});
    const GameWork::Param& p = Player(0).p;
    const std::pair<int, int> home{24 * int(p.cx) - 148, 24 * int(p.cy) - 108};
    // Wait 0, the menu before any village was shown, is left out; from the first list on, the
    // board must be back on the player.
    for (std::size_t i = 1; i < hand->listSights.size(); ++i)
        EXPECT_EQ(hand->listSights[i].board, home) << "list wait " << i;
    const GameWork::VILLAGE& village = GameWork::World().villages[0];
    EXPECT_EQ(hand->sights[0].board, std::make_pair(24 * int(village.cx) - 148, 24 * int(village.cy) - 108))
        << "the map view on village 0";
    EXPECT_EQ(hand->listSights[3][kList].cursor, 0) << "the header chosen: the list waits again";
    // The marker stays over the village while the board scrolls back and goes once it is home.
    ASSERT_GE(markerOnTheWayBack.size(), 3u);
    // The last sample, taken with the board already home, is left out because the marker may be
    // gone by then.
    EXPECT_EQ(std::count(markerOnTheWayBack.begin(), markerOnTheWayBack.end() - 1, 0), 0)
        << "hidden during the scroll back";
}

// The village is chosen but opens no map view, so the plan needs no page keys: the waits are the
// menu, the list, the list again after the choice, and the menu.
TEST_F(DataScreenTest, OnAMapOfTheDungeonsAVillageIsNotShown) {
    UseRecord(BoardRecord().Human(4).Story(1));
    // The map number is a global that the set-up overwrites, so it is kept here and put back after
    // the run for the tests that follow.
    const std::int32_t map = Game::LoadedMapId;
    Plan plan;
    plan.lists = {Game::kDataVillages, 1, -1, -1};
    Data(plan, [](TestSupport::BoardScene&) { Game::LoadedMapId = 4; });
    Game::LoadedMapId = map;
    EXPECT_EQ(hand->listSights.size(), 4u) << "the village decided on: the list waits again";
    EXPECT_TRUE(hand->sights.empty());
}

TEST_F(DataScreenTest, AMissingFaceFileIsReportedAndTheScreenStillOpensAndCloses) {
    UseRecord(BoardRecord().Human(4));
    // The classic illustrations (their faces have no "H_" before the name), whatever the options
    // that the tests before left.
    TestSupport::ScopedValue<GameWork::Est::IllustEffect> classic(GameWork::Est::GetInstance().m_illustEffect,
                                                                  GameWork::Est::IllustClassic);
    // While this object lives, the reader returns no bytes for the one face file and passes other
    // paths to the reader that was in place before, captured as f.
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
        GameWork::readEffectFile, [f = GameWork::readEffectFile.Get()](const std::string& path) {
            return path.find("FACE00A_00") != std::string::npos ? QX2D::ResourceBytes{} : f(path);
        });
    Plan plan;
    plan.lists = {Game::kDataStrength, -1};
    plan.keys = {kCancel};
    // Capturing starts just before the run and is read back right after it, so the log holds what
    // the screen itself reported.
    testing::internal::CaptureStderr();
    Data(plan);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("/Field/Face/FACE00A_00.spranm"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Read F_FACE0"), std::string::npos) << errors;
    EXPECT_EQ(hand->sights.size(), 1u) << "the page opened";
}

// Data() is not used here, as it goes through the command menu. The test builds its own scene with
// a walk, presses the walk's button until the screen appears, and then lets the hand play the
// plan.
TEST_F(DataScreenTest, TheWalksDataButtonOpensTheScreenAndTheWalkGoesOn) {
    UseRecord(BoardRecord().Human(4));
    std::shared_ptr<Game::CoPlMove> walk;
    Plan plan;
    plan.lists = {-1};
    scene = TestSupport::BoardScene::Steps({
        [this](TestSupport::BoardScene& s) {
            const auto& sets = Game::GetFieldResources().roadSprites;
            s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, &Game::FieldFrameUpdate, s.shared_from_this());
            s.SetMapPosition(int(Player(0).p.cx), int(Player(0).p.cy));
            s.WindowCreate(Game::CoPlMove::kSpacesSlot, 64, 576, 240, 96, 0);
            Game::SelectActingPad();
            // Counted after the road sprites were added, so the comparison at the end covers what
            // the Data screen adds and removes.
            spritesBefore = s.SpriteAnimeCount();
        },
        [&walk](TestSupport::BoardScene& s) {
            // The walk starts with 3 steps, and the pointer is kept so that the test can look at
            // it once the screen has closed.
            walk = std::dynamic_pointer_cast<Game::CoPlMove>(Game::MenuSteps::plMove(3));
            s.StartCo(walk);
        },
    });
    hand = std::make_unique<Hand>(scene, plan);
    std::shared_ptr<Game::CoData> data;
    // The maker is wrapped so that the screen the walk creates can be seen from here; f is the
    // maker in place before and still builds it.
    Game::Maker<Game::MenuSteps::CoPtr()>::Scope made(Game::MenuSteps::dataScreen,
                                                      [&data, f = Game::MenuSteps::dataScreen.Get()] {
                                                          auto co = f();
                                                          data = std::dynamic_pointer_cast<Game::CoData>(co);
                                                          return co;
                                                      });
    bool press = true;
    GameHarness::beforeFrame = [&] {
        if (!data) {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words = Gamepad::Words{};
            // The flag flips on each frame, so the button is down on every second frame and
            // released between, as the words were cleared above. It is pressed anew until the walk
            // takes it. Once data is set, the hand gives the input instead.
            if ((press = !press) && walk) words.hold = words.trigger = words.repeat = 0x80;
            return;
        }
        hand->Frame();
    };
    ASSERT_TRUE(Enter(scene));
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return data && data->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, 3000,
        "the data screen from the walk"));
    EXPECT_EQ(hand->listSights.size(), 1u) << "its menu";
    // Gives the walk time to go on after the screen has closed; a walk ended by the screen would
    // show as finished below.
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_EQ(walk->GetResumePoint() == QXFramework::Behaviour::Co::kFinished, false) << "the walk goes on";
    // Opening the Data screen costs no steps: all 3 are left.
    EXPECT_EQ(walk->Remaining(), 3);
    EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
}

} // namespace DataScreenTestLocal
