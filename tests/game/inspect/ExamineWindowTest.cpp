// The Examine window through the real command menu on the generated main board: the person chooses
// Examine, moves the board cursor to a square and decides; the window tells what stands there and
// what the square is, and reads nothing but the game record. The cases are worked out by hand from
// the squares' tables and the records the tests set (English texts).
#include "game/inspect/ViewsFixture.h"

#include "foundation/text/GameText.h"
#include "game/inspect/CoInspectCoInspectObject.h"
#include "game/rules/VillageTexts.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "support/GameLanguage.h"

#include <string>
#include <utility>
#include <vector>

namespace ExamineWindowTestLocal {

using namespace ViewsTest;
using TestSupport::BoardRecord;

// The acting player stands on the fixture's start square; the squares examined lie to its right.
constexpr int kRow = 32, kColumn = 13;
constexpr int kJapanese = 0, kEnglish = 1, kTraditionalChinese = 3;

std::string Text(TextID id) {
    return GetText(id);
}
std::string Num(long long n) {
    return std::to_string(n);
}

// A text of a panel, as the tests expect it: arguments, colours (text types) and row.
struct Line {
    std::vector<std::string> args;
    std::vector<int> colours;
    int y;
};
std::vector<Line> Lines(const ShownWindow& w) {
    std::vector<Line> lines;
    for (const ShownText& t : w.texts)
        lines.push_back({t.args, t.colours, t.y});
    return lines;
}
bool operator==(const Line& a, const Line& b) {
    return a.args == b.args && a.colours == b.colours && a.y == b.y;
}
std::ostream& operator<<(std::ostream& out, const Line& l) {
    out << "{";
    for (const auto& a : l.args)
        out << "'" << a << "' ";
    out << "| ";
    for (int c : l.colours)
        out << c << " ";
    return out << "@" << l.y << "}";
}
std::ostream& operator<<(std::ostream& out, const ShownMark& m) {
    return out << "{" << m.mark << " " << m.x << "," << m.y << "}";
}

class ExamineWindowTest : public ViewsFixture {
protected:
    // Examines the squares (column, kind) of row kRow one after the other in one turn menu, with
    // the plan's page keys and list rows; each square's kind is painted first and names are given
    // to the players. Each view leaves the game record, the generator and windows 5-7 as it found
    // them.
    void Examine(const std::vector<std::pair<int, int>>& squares, Plan plan = {},
                 std::function<void(TestSupport::BoardScene&)> setUp = {}) {
        for (const auto& [column, kind] : squares) {
            plan.commands.push_back(kExamineRow);
            plan.squares.emplace_back(column, kRow);
        }
        ASSERT_TRUE(Play(std::move(plan), [&](TestSupport::BoardScene& s) {
            for (const auto& [column, kind] : squares)
                Paint(s, column, kRow, kind);
            const char* names[4] = {"Alice", "Bob", "Carol", "Dave"};
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                Player(i).p.name = names[i];
            // The records as a game keeps them: the parameters follow the equipment and statuses.
            if (setUp) setUp(s);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                Game::CalcFighterParam(i);
            for (int e = 0; e < GameWork::WorldRecord::kEnemyCount; ++e)
                Game::CalcFighterParam(Game::kFirstEnemy + e);
        }));
        EXPECT_EQ(inspects.size(), squares.size());
        EXPECT_EQ(unchanged, std::vector<bool>(squares.size(), true))
            << "the record or the generator changed";
        EXPECT_EQ(freed, std::vector<bool>(squares.size(), true)) << "windows 5-7 still held";
    }

    // The text ids of the messages the views showed (the turn set-up shows none in these games).
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : messages.messages)
            ids.push_back(m.textId);
        return ids;
    }

    // An enemy record of the village table standing on (column, kRow).
    static GameWork::EnemyParam& MonsterAt(int record, int column, int rank, unsigned exp) {
        GameWork::EnemyParam& e = GameWork::World().enemies[record].m_param;
        e.p.cx = unsigned(column);
        e.p.cy = kRow;
        e.p.map = 0;
        e.p.hp = e.p.max_hp = 30;
        e.p.exp = exp;
        e.p.money = 25;
        e.p.name = "Slime";
        e.p.lv = 3;
        e.p.b_atk = e.p.b_def = e.p.b_mgc = e.p.b_spd = 5;
        e.rank = rank;
        return e;
    }
};

TEST_F(ExamineWindowTest, DescriptionSquaresShowTheirTextAtOnceAndSquaresWithoutOneAnEmptyMessage) {
    UseRecord(BoardRecord().Human(4));
    // kind: text
    const std::vector<std::pair<int, int>> kinds{{10, 3777},  {28, 3790},  {37, 0},     {43, 3759},
                                                 {184, 3716}, {202, 3741}, {224, 3834}, {255, 3833}};
    std::vector<std::pair<int, int>> squares;
    std::vector<int> expected;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        squares.emplace_back(kColumn + 1 + int(i), kinds[i].first);
        expected.push_back(kinds[i].second);
    }
    Examine(squares);
    EXPECT_EQ(Shown(), expected);
    for (const Game::ShownMessage& m : messages.messages)
        EXPECT_EQ(m.flags, 0x80) << m.textId;
    EXPECT_TRUE(hand->sights.empty()) << "no window of the view waited";
}

TEST_F(ExamineWindowTest, KindsPastTheTablesShowTheFightersThereAndNoSquareDescription) {
    UseRecord(BoardRecord().Human(4));
    Plan plan;
    plan.keys = {kCancel};
    const std::vector<int> kinds{69, 89, 108, 119, 174, 179};
    std::vector<std::pair<int, int>> squares;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        squares.emplace_back(kColumn + 1 + int(i), kinds[i]);
    Examine(squares, plan, [](TestSupport::BoardScene&) { MonsterAt(0, kColumn + 2, 0, 10); });
    EXPECT_EQ(Shown(), std::vector<int>{}) << "no description";
    ASSERT_EQ(hand->sights.size(), 1u) << "only the monster on kind 89";
    EXPECT_EQ(hand->sights[0][6].texts.front().args, (std::vector<std::string>{"Slime", "3"}));
}

TEST_F(ExamineWindowTest, VillagesShowTheirOwnerSizeRevenueAndTreasure) {
    // In a Japanese game too, which shows the English texts at the English widths.
    for (const int language : {kEnglish, kJapanese, kTraditionalChinese}) {
        SCOPED_TRACE("language " + Num(language));
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(4).Computer().Computer());
        GameWork::WorldRecord& world = GameWork::World();
        // Villages 0-5: the acting player's city holding a treasure, another player's town, a player
        // number past the players, nobody's, its monster's, the final boss's.
        const std::vector<std::tuple<int, unsigned, unsigned>> villages{{0, 0, 2}, {1, 2, 1}, {2, 3, 0},
                                                                        {3, 4, 0}, {4, 5, 1}, {5, 6, 0}};
        std::vector<std::pair<int, int>> squares;
        for (const auto& [v, owner, lv] : villages)
            squares.emplace_back(kColumn + 1 + v, 120 + v);
        Plan plan;
        plan.keys = {kDecide, kCancel, kDecide, kCancel, kDecide, kCancel};
        Examine(squares, plan, [&](TestSupport::BoardScene&) {
            for (const auto& [v, owner, lv] : villages) {
                GameWork::VILLAGE& village = world.villages[v];
                village.owner = owner;
                village.lv = lv;
                village.trs = v == 0 ? 7 : -1;
                village.income = 100 + v;
                village.total = 1000 + v;
                village.next = 5000 + v;
            }
            world.enemies[4].m_param.p.name = "Village Monster";
            world.enemies[54].m_param.p.name = "Final Boss";
        });
        ASSERT_EQ(hand->sights.size(), villages.size());
        const int markX = 5 * 24;
        for (const auto& [v, owner, lv] : villages) {
            const ShownWindow& w = hand->sights[std::size_t(v)][7];
            SCOPED_TRACE("village " + Num(v));
            EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(720, 432))
                << "wide enough for the name column";
            std::vector<std::vector<std::string>> args;
            for (const ShownText& t : w.texts)
                args.push_back(t.args);
            std::vector<std::vector<std::string>> expected{{Num(100 + v), Num(1000 + v)},
                                                           {Text(Game::VillageNameText(v))},
                                                           {Text(Game::VillageSizeText(lv))}};
            std::vector<ShownMark> marks;
            if (v == 0) marks.push_back({63, markX, 0});
            switch (owner) {
            case 0:
            case 2:
                expected.push_back({owner == 0 ? "Alice" : "Carol"});
                expected.push_back({Num(5000 + v)});
                marks.push_back({0, markX, 48});
                break;
            case 4:
                expected.push_back({});
                break;
            case 5:
                expected.push_back({"Village Monster"});
                marks.push_back({47, markX, 48});
                break;
            case 6:
                expected.push_back({"Final Boss"});
                marks.push_back({48, markX, 48});
                break;
            default: // player 3 of a three-player game: no owner row
                break;
            }
            EXPECT_EQ(args, expected);
            EXPECT_EQ(w.marks, marks);
        }
        LeaveBoard();
    }
}

TEST_F(ExamineWindowTest, TheBankListsEveryPlayersSavingsAndEarningsInAWindowOneRowTallerAndClosesOnDay5) {
    for (const int players : {3, 4}) {
        SCOPED_TRACE(Num(players) + " players");
        BoardRecord record = BoardRecord().Human(4).Calendar(2, players == 3 ? 0 : 5);
        for (int i = 1; i < players; ++i)
            record.Computer();
        UseRecord(record);
        const int area = players; // banks of areas 3 and 4
        Plan plan;
        plan.keys = {kDecide};
        Examine({{kColumn + 1, 110 + area}}, plan, [&](TestSupport::BoardScene&) {
            for (int i = 0; i < players; ++i) {
                Player(i).savings = 300 * (i + 1);
                GameWork::World().banks[area].total[std::size_t(i)] = 40 * (i + 1);
            }
        });
        ASSERT_EQ(hand->sights.size(), 1u);
        const Sight& sight = hand->sights[0];
        const ShownWindow& list = sight[7];
        EXPECT_EQ(list.height, (players + 1) * 48);
        const char* names[4] = {"Alice", "Bob", "Carol", "Dave"};
        std::vector<Line> rows;
        std::vector<ShownMark> marks;
        for (int i = 0; i < players; ++i) {
            rows.push_back({{names[i], Num(300 * (i + 1)), Num(40 * (i + 1))}, {0}, i * 48});
            marks.push_back({0, 0, i * 48});
        }
        EXPECT_EQ(Lines(list), rows);
        EXPECT_EQ(list.marks, marks);
        // The heading, then the business state: open on day 0, closed on day 5.
        ASSERT_EQ(sight[5].texts.size(), 2u);
        EXPECT_EQ(sight[5].texts[1].args, std::vector<std::string>{Text(players == 3 ? 3828 : 3830)});
        LeaveBoard();
    }
}

TEST_F(ExamineWindowTest, TempleFeesTheActingPlayerCannotPayAreInTextType1) {
    BoardRecord record = BoardRecord().Human(4);
    record.Player(0).money = 800;
    UseRecord(record);
    Plan plan;
    plan.keys = {kCancel};
    Examine({{kColumn + 1, 103}}, plan);
    ASSERT_EQ(hand->sights.size(), 1u);
    const Sight& sight = hand->sights[0];
    EXPECT_EQ(sight[5].texts.front().args, std::vector<std::string>{Text(652)}) << "temple 3's name";
    std::vector<Line> rows{{{}, {0}, 0}};
    const int fees[7] = {100, 400, 800, 1000, 1200, 1500, 2500};
    std::vector<ShownMark> marks;
    const int statusMarks[7] = {18, 17, 19, 34, 14, 12, 21};
    for (int row = 0; row < 7; ++row) {
        rows.push_back({{Num(fees[row])}, {fees[row] > 800 ? 1 : 0}, row * 48});
        marks.push_back({statusMarks[row], 0, row * 48});
    }
    EXPECT_EQ(Lines(sight[7]), rows);
    EXPECT_EQ(sight[7].marks, marks);
}

TEST_F(ExamineWindowTest, TheInnNamesTwoHundredInColour1WhenTheActingPlayerHasLess) {
    for (const int money : {199, 200}) {
        BoardRecord record = BoardRecord().Human(4);
        record.Player(0).money = money;
        UseRecord(record);
        messages.messages.clear();
        Examine({{kColumn + 1, 95}});
        ASSERT_EQ(messages.messages.size(), 1u);
        const Game::ShownMessage& m = messages.messages[0];
        EXPECT_EQ(m.flags, 0);
        EXPECT_EQ(m.text, Text(3750) + (money < 200 ? "%1c" : "%0c") + "\\p\\h\\,200G%0c" + Text(3751));
        LeaveBoard();
    }
}

TEST_F(ExamineWindowTest, WeaponShopRowsShowPricesTheActingPlayerCannotPayAndTheComparisonWithThePieceWorn) {
    BoardRecord record = BoardRecord().Human(4);
    record.Player(0).money = 2000;
    UseRecord(record);
    Plan plan;
    plan.keys = {kDecide};
    // Weapon shop 0: Steak Knife 450 (AT 4), Club 2500 (8), Hand Axe 5600 (12), Tracksuit 280 (DF 3),
    // Linen Robe 1600 (5), Cheap Suit 4300 (9), Wooden Shield 320 (3), Bronze Shield 2000 (5). The
    // player wears a Club and a Linen Robe and no shield.
    Examine({{kColumn + 1, 60}}, plan, [](TestSupport::BoardScene&) {
        Player(0).weapon = 3;
        Player(0).armor = 3;
        Player(0).shield = 0;
    });
    ASSERT_EQ(hand->sights.size(), 1u);
    const Sight& sight = hand->sights[0];
    // name text, price, label text, difference, price type, comparison type
    const std::vector<std::tuple<TextID, int, TextID, int, int, int>> rows{
        {4679, 450, 3719, 4, 0, 1}, {4680, 2500, 3718, 0, 1, 0}, {4681, 5600, 3720, 4, 1, 2},
        {74, 280, 3738, 2, 0, 1},   {75, 1600, 3737, 0, 0, 0},   {76, 4300, 3739, 4, 1, 2},
        {4175, 320, 3739, 3, 0, 2}, {4176, 2000, 3739, 5, 0, 2},
    };
    std::vector<Line> expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [name, price, label, difference, priceType, compareType] = rows[i];
        expected.push_back(
            {{Text(name), Num(price), Text(label), Num(difference)}, {priceType, compareType}, int(i) * 48});
    }
    EXPECT_EQ(Lines(sight[7]), expected);
    EXPECT_EQ(sight[7].marks.size(), 8u) << "an icon a row";
    EXPECT_EQ(sight[5].texts[1].args, std::vector<std::string>{Text(3828)}) << "open";
}

TEST_F(ExamineWindowTest, ItemShopPricesFollowTheDayAndTheSaleWeekWithTheirPurpose) {
    // Item shop 0's first row: the 2 Spinner at 700, a movement item.
    const std::vector<std::tuple<int, int, int, TextID>> cases{
        {0, 0, 700, 3828}, {5, 0, 525, 3829}, {2, 5, 350, 3831}, {2, 1, 700, 3832}};
    for (const auto& [day, event, price, state] : cases) {
        SCOPED_TRACE("day " + Num(day) + " event " + Num(event));
        UseRecord(BoardRecord().Human(4).Calendar(1, day));
        GameWork::World().turn.w_event = event;
        Plan plan;
        plan.keys = {kCancel};
        Examine({{kColumn + 1, 70}}, plan);
        ASSERT_EQ(hand->sights.size(), 1u);
        const Sight& sight = hand->sights[0];
        EXPECT_EQ(sight[5].texts[1].args, std::vector<std::string>{Text(state)});
        ASSERT_EQ(sight[7].texts.size(), 8u);
        EXPECT_EQ(Lines(sight[7]).front(), (Line{{Text(3140), Num(price), Text(3844)}, {1}, 0}))
            << "the player has no money: every price in type 1";
        EXPECT_EQ(sight[7].marks.front(), (ShownMark{112, 0, 0}));
        LeaveBoard();
    }
}

TEST_F(ExamineWindowTest, TheMagicShopShowsItsAttackAndDefencePagesOnDecideAndCancelClosesAllAtOnce) {
    UseRecord(BoardRecord().Human(4));
    Plan plan;
    plan.keys = {kDecide, kDecide, kDecide, kCancel};
    Examine({{kColumn + 1, 80}, {kColumn + 2, 80}}, plan);
    ASSERT_EQ(hand->sights.size(), 4u) << "three pages, then one";
    // Magic shop 0: field magic 1, 38, 3, ...; attack magic 15, 7, 4, 17; defence magic 1, 6, 2, 10.
    const auto firstArg = [](const ShownWindow& w) {
        return w.texts.empty() ? std::string() : w.texts.front().args.front();
    };
    const Sight& first = hand->sights[0];
    EXPECT_EQ(first[7].texts.size(), 8u);
    EXPECT_EQ(first[7].height, 432);
    EXPECT_EQ(first[6].texts.front().chars, "SpellPricePurpose");
    const Sight& attack = hand->sights[1];
    EXPECT_EQ(attack[6].texts.size(), 1u);
    EXPECT_EQ(attack[6].texts.front().chars, "OffensiveMagic");
    EXPECT_EQ(attack[7].texts.size(), 4u);
    EXPECT_EQ(attack[7].height, 240);
    EXPECT_EQ(firstArg(attack[7]),
              std::string(GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsAttackMagic, 15)));
    const Sight& defence = hand->sights[2];
    EXPECT_EQ(defence[6].texts.front().chars, "DefensiveMagic");
    EXPECT_EQ(firstArg(defence[7]),
              std::string(GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsDefenceMagic, 1)));
    EXPECT_EQ(hand->sights[3][7].texts.size(), 8u) << "the second visit: cancel on its first page";
}

TEST_F(ExamineWindowTest, AMonsterShowsItsStatusThenItsPrizeAndCancelOnAPageEndsTheView) {
    // In a Japanese game too, which shows the English texts at the English places.
    for (const auto& [exp, language] : {std::pair{40u, kEnglish}, std::pair{0u, kEnglish},
                                        std::pair{40u, kJapanese}, std::pair{40u, kTraditionalChinese}}) {
        SCOPED_TRACE("experience " + Num(exp) + ", language " + Num(language));
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(4));
        messages.messages.clear();
        Plan plan;
        plan.keys = {kDecide, kDecide, kCancel};
        Examine({{kColumn + 1, 10}}, plan, [experience = exp](TestSupport::BoardScene&) {
            GameWork::EnemyParam& e = MonsterAt(2, kColumn + 1, 0, experience);
            e.p.m_atk = 3;
            e.p.m_atk_n = 2;
            e.p.status[3] = 1; // footsore
            // The acting player: attack raised, defence lowered.
            Player(0).p.status[15] = 3;
            Player(0).p.status[12] = 3;
        });
        ASSERT_EQ(hand->sights.size(), 3u) << "status, prize, status";
        const Sight& status = hand->sights[0];
        const GameWork::Param& p = Player(0).p;
        // The name and level, then attack, defence, magic and speed with their text types.
        EXPECT_EQ(Lines(status[5]), (std::vector<Line>{{{"Alice", Num(p.lv)}, {0}, 0},
                                                       {{Num(p.atk)}, {2}, 0},
                                                       {{Num(p.def)}, {1}, 0},
                                                       {{Num(p.mgc)}, {0}, 0},
                                                       {{Num(p.spd)}, {0}, 0}}));
        EXPECT_EQ(status[5].numbers, (std::vector<std::string>{Num(p.hp), Num(p.max_hp)}));
        EXPECT_EQ(status[6].texts.front().args, (std::vector<std::string>{"Slime", "3"}));
        // The monster's footsore mark (then its job mark).
        ASSERT_FALSE(status[6].marks.empty());
        EXPECT_EQ(status[6].marks[0], (ShownMark{17, 48 + 192, 336}));
        const std::string attack =
            GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsAttackMagic, 3);
        const std::string none = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsDefenceMagic, 0);
        const std::vector<std::string> prize =
            exp ? std::vector<std::string>{Num(exp), "25", attack, "2", none}
                : std::vector<std::string>{"25", attack, "2", none};
        EXPECT_EQ(hand->sights[1][6].texts.front().args, prize);
        EXPECT_EQ(hand->sights[1][6].marks, (std::vector<ShownMark>{{44, 144, 288}}))
            << "only the attack magic";
        EXPECT_EQ(Shown(), std::vector<int>{3777}) << "then the square";
        LeaveBoard();
    }
}

// The rows of the list of those standing on a square stand on their rows: the English row text is
// placed by its row, in a Japanese game showing it in place of its own too (a Japanese row text
// places itself).
TEST_F(ExamineWindowTest, TheListsRowsStandOnTheirRowsAlsoInAJapaneseGameShowingTheEnglishText) {
    for (const int language : {kEnglish, kJapanese, kTraditionalChinese}) {
        const TestSupport::GameLanguage shown(language);
        EXPECT_EQ(Game::CoInspect::CoInspectObject::ListRowText(2), "%4y" + std::string(GetText(2693)))
            << "language " << language;
    }
}

TEST_F(ExamineWindowTest, TwoPlayersAndAMonsterAreListedMonsterFirstAndTheListKeepsItsRow) {
    BoardRecord record = BoardRecord().Human(4).Computer().Computer();
    record.Player(1).x = record.Player(2).x = kColumn + 1;
    record.Player(1).y = record.Player(2).y = kRow;
    UseRecord(record);
    Plan plan;
    // Carol's status, equipment and items (no field magic: that page is skipped), then the
    // monster's status, cancel back to the list (on Carol's row), which is cancelled.
    plan.lists = {2, 0, -1};
    plan.keys = {kDecide, kDecide, kDecide, kCancel};
    Examine({{kColumn + 1, 10}}, plan, [](TestSupport::BoardScene&) {
        MonsterAt(6, kColumn + 1, 1, 10);
        Player(2).item[0] = 1;
        Player(2).n_item = 1;
    });
    ASSERT_EQ(hand->listSights.size(), 3u);
    const ShownWindow& list = hand->listSights[0][6];
    EXPECT_TRUE(list.select);
    EXPECT_EQ(list.height, 4 * 48);
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0], (std::vector<ShownMark>{{47, 0, 0}})) << "a village monster's mark";
    EXPECT_EQ(list.rows[1], (std::vector<ShownMark>{{0, 0, 48}}));
    EXPECT_EQ(list.rows[2], (std::vector<ShownMark>{{0, 0, 96}}));
    EXPECT_EQ(hand->listSights[1][6].cursor, 2) << "back on Carol's row";
    EXPECT_EQ(hand->listSights[2][6].cursor, 0) << "back on the monster's row";
    ASSERT_EQ(hand->sights.size(), 4u);
    EXPECT_EQ(hand->sights[0][6].texts.front().args.front(), "Carol");
    const ShownWindow& items = hand->sights[2][6];
    EXPECT_EQ(Lines(items), (std::vector<Line>{{{Text(3137)}, {0}, 0}})) << "Carol's Potion";
    EXPECT_TRUE(hand->sights[2][5].texts.empty()) << "Alice carries nothing";
    EXPECT_EQ(hand->sights[3][6].texts.front().args.front(), "Slime");
}

} // namespace ExamineWindowTestLocal
