// The computer player's square choice after the roll and its piece guidance on the main board and
// a special board, with cases worked out by hand: the goal squares, the any-square fallback, the
// reject pass of the destination search, the spinner choice and the waypoint toward a far goal.
#include "CpuBoardFixture.h"

#include "foundation/core/Service.h"
#include "game/menu/MenuWords.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"
#include "game/rules/Treasures.h"
#include "gamework/cpu/CoCpLeave.h"
#include "gamework/cpu/CpuGoal.h"
#include "gamework/rules/Goods.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace CpuGuidanceTestLocal {

using namespace CpuTest;
using GameWork::CpuGoal;
using GameWork::GetEnemy;
using GameWork::PlayerParam;
using GameWork::World;
using enum GameWork::CpuGoalKind;

constexpr int kPieceX = 64, kPieceY = 66;

// The listed squares stand in a row: square i at (60 + 2i, 70).
Square At(int i, int kind = 10) {
    return {60 + 2 * i, 70, kind};
}

// The acting computer player as a case starts from: a plain fighter on continent 0, weekday 0 of
// week 1, nothing held, no status, classic behaviour unless comType says otherwise; the turn set-up
// has run.
void Reset(int comType) {
    GameWork::Param& f = Fighter();
    f.status = {};
    f.status[29] = -1;
    f.money = 0;
    f.lv = 1;
    f.hp = f.max_hp = 100;
    f.atk = f.def = 10;
    Player().ct = 0;
    Player().item = {};
    Player().n_item = 0;
    Player().savings = 0;
    Player().trs = {};
    Player().comType = GameWork::PlayerParam::ComType(comType);
    GameWork::TURN& turn = GameWork::World().turn;
    turn.day = turn.w_event = turn.shop = turn.box = turn.story = turn.event = 0;
    turn.week = 1;
    for (auto& bank : GameWork::World().banks)
        bank.total = {};
    Cpu().InitTurn();
    Work().villageMarks.fill(0);
    Work().goals.Clear();
}

void Goals(const std::vector<CpuGoal>& goals) {
    Work().goals.Clear();
    for (const CpuGoal& g : goals)
        Work().goals.Append(g);
}

struct GoalCase {
    const char* what;
    std::vector<CpuGoal> goals;
    std::vector<int> kinds; // the destination list, square i at At(i)
    std::function<void()> setup;
    int expected; // the square chosen, -1 none
    int comType = 0;
};

TEST_F(CpuBoardTest, GoalSquares) {
    UseRecord(Record());
    const std::vector<GoalCase> cases{
        {"an inn needs 200", {{kGoalHeal, 0}, {kGoalBuyArms, 2}}, {90, 62}, [] { Fighter().money = 150; }, 1},
        {"an inn at 200", {{kGoalHeal, 0}, {kGoalBuyArms, 2}}, {90, 62}, [] { Fighter().money = 200; }, 0},
        {"the church of continent 3 cures fear for 100", {{kGoalCure, 0}}, {50, 102},
         [] {
             Player().ct = 3;
             Fighter().status[2] = 1;
             Fighter().money = 100;
         },
         1},
        {"not for 99", {{kGoalCure, 0}}, {50, 102},
         [] {
             Player().ct = 3;
             Fighter().status[2] = 1;
             Fighter().money = 99;
         },
         -1},
        {"the castle first on continent 1", {{kGoalCure, 0}}, {100, 50}, [] { Player().ct = 1; }, 1},
        {"continent 0 has no church: kind 99 is an inn", {{kGoalCure, 0}}, {99},
         [] {
             Fighter().status[2] = 1;
             Fighter().money = 5000;
         },
         -1},
        // Level 4 on continent 0: rows (0, 12, 4) and (0, 17, 4). The first kind-12 square holds a
        // giant: the row is given up, not its next square; row (0, 17, 4) takes the 17.
        {"an unsafe level row gives way to the next row", {{kGoalLevelUp, 0}}, {12, 12, 17},
         [] {
             Fighter().lv = 4;
             PlaceGiant(0, At(0).x, At(0).y, 0);
         },
         2},
        {"a safe one is taken", {{kGoalLevelUp, 0}}, {17, 12}, [] { Fighter().lv = 4; }, 1},
        // The aggressive player's levels: at level 6 no row of continent 0 (1, 2, 2, 3, 4, 2, 2)
        // fits; the classic player's row (0, 12, 6) does.
        {"classic level 6", {{kGoalLevelUp, 0}}, {17, 12}, [] { Fighter().lv = 6; }, 1},
        {"aggressive level 6", {{kGoalLevelUp, 0}}, {17, 12}, [] { Fighter().lv = 6; }, -1, 1},
        {"aggressive level 4 takes row (0, 12, 6)", {{kGoalLevelUp, 0}}, {17, 12}, [] { Fighter().lv = 4; }, 1, 1},
        {"a beatable village guard", {{kGoalLevelUp, 0}}, {10, 123},
         [] {
             World().villages[3].owner = 5;
             World().villages[3].cx = static_cast<unsigned>(At(1).x);
             World().villages[3].cy = static_cast<unsigned>(At(1).y);
             World().villages[3].trs = -1;
             Work().villageMarks[3] = 1;
             GameWork::Param& guard = GetEnemy(3).p;
             guard.hp = 1;
             guard.atk = guard.def = 0;
         },
         1},
        // The item box only for the first two goals, whatever shops are near.
        {"the item box as goal 2", {{kGoalDeposit, 0}, {kGoalCasino, 0}, {kGoalBuyItems, 0}}, {40},
         [] { World().turn.day = 6; }, -1},
        {"the item box as goal 1", {{kGoalCasino, 0}, {kGoalBuyItems, 0}}, {40}, [] { World().turn.day = 6; }, 0},
        {"not after a BuyArms first goal", {{kGoalBuyArms, 3}, {kGoalBuyItems, 0}}, {40}, [] {}, -1},
        {"shops shut on Sunday", {{kGoalBuyArms, 2}}, {62}, [] { World().turn.day = 6; }, -1},
        {"SellGoods ignores the wanted state", {{kGoalSellGoods, 0}}, {10, 75}, [] { Fighter().status[14] = 1; }, 1},
        {"the money box, then the red box for the last", {{kGoalMoney, 0}}, {42, 43},
         [] { Player().rank = 4; }, 1},
        {"the red box for the last", {{kGoalMoney, 0}}, {10, 42}, [] { Player().rank = 4; }, 1},
        {"not for the leader", {{kGoalMoney, 0}}, {10, 42}, [] { Player().rank = 1; }, -1},
        {"a bank holding more than week x 800", {{kGoalMoney, 0}}, {111, 112},
         [] {
             World().turn.week = 2;
             World().banks[1].total[0] = 1600;
             World().banks[2].total[0] = 1601;
         },
         1},
        {"the trip church when the trip's goal finds nothing", {{kGoalLevelUp, 0}}, {10, 104},
         [] {
             Fighter().lv = 99;
             Player().ct = 1;
             Work().tripContinent = 2;
             Work().tripGoalKind = kGoalLevelUp;
             Work().tripFunds = 1;
         },
         1},
        {"the castle from continent 0", {{kGoalLevelUp, 0}}, {104, 50},
         [] {
             Fighter().lv = 99;
             Work().tripContinent = 2;
             Work().tripGoalKind = kGoalLevelUp;
             Work().tripFunds = 1;
         },
         1},
        {"no trip without funds", {{kGoalLevelUp, 0}}, {104, 50},
         [] {
             Fighter().lv = 99;
             Work().tripContinent = 2;
             Work().tripGoalKind = kGoalLevelUp;
         },
         -1},
        {"a free village to take", {{kGoalTakeVillage, 1}}, {10, 125},
         [] {
             World().villages[5].cx = static_cast<unsigned>(At(1).x);
             World().villages[5].cy = static_cast<unsigned>(At(1).y);
             Work().villageMarks[5] = 1;
         },
         1},
        // Story 1: the row {1, map 0, warp 180, level 5}; the aggressive player's level is 3.
        {"the story's warp at its level", {{kGoalStory, 0}}, {10, 180},
         [] {
             World().turn.story = 1;
             Fighter().lv = 5;
         },
         1},
        {"not below it", {{kGoalStory, 0}}, {10, 180},
         [] {
             World().turn.story = 1;
             Fighter().lv = 4;
         },
         -1},
        {"the aggressive player's story level", {{kGoalStory, 0}}, {10, 180},
         [] {
             World().turn.story = 1;
             Fighter().lv = 4;
         },
         1, 1},
        {"the parcel's village", {{kGoalDeliver, 0}}, {10, 127},
         [] {
             Player().item[0] = 48;
             Player().n_item = 1;
             World().turn.nimotu = 7;
             World().villages[7].cx = static_cast<unsigned>(At(1).x);
             World().villages[7].cy = static_cast<unsigned>(At(1).y);
             Work().villageMarks[7] = 1;
         },
         1},
        {"no parcel, no delivery", {{kGoalDeliver, 0}}, {10, 127},
         [] {
             World().turn.nimotu = 7;
             World().villages[7].cx = static_cast<unsigned>(At(1).x);
             World().villages[7].cy = static_cast<unsigned>(At(1).y);
             Work().villageMarks[7] = 1;
         },
         -1},
        {"the casino", {{kGoalCasino, 0}}, {50, 53}, [] {}, 1},
        {"near the devil: a box before the castle", {{kGoalDevilNear, 0}}, {50, 41}, [] {}, 1},
        {"the castle before the shops", {{kGoalDevilNear, 0}}, {60, 50}, [] {}, 1},
        // The castle only while the shops are open and the player is not wanted; the shops', inns',
        // churches' and banks' squares always.
        {"on Sunday the shop, not the castle",
         {{kGoalDevilNear, 0}},
         {50, 60},
         [] { World().turn.day = 6; },
         1},
        {"a wanted player the shop, not the castle",
         {{kGoalDevilNear, 0}},
         {50, 110},
         [] { Fighter().status[14] = 1; },
         1},
        {"nothing of kinds 40-44 and 50-119",
         {{kGoalDevilNear, 0}},
         {10, 120},
         [] { World().turn.day = 6; },
         -1},
        {"kinds 13, 16, 17 and 19 find nothing", {{13, 0}, {16, 0}, {17, 0}, {19, 0}}, {10, 40, 50, 60, 120}, [] {},
         -1},
    };
    OnBoard(0, kPieceX, kPieceY, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        for (const GoalCase& c : cases) {
            Prepare(kPieceX, kPieceY);
            Reset(c.comType);
            std::vector<Square> squares;
            for (std::size_t i = 0; i < c.kinds.size(); ++i)
                squares.push_back(At(static_cast<int>(i), c.kinds[i]));
            List(cells, squares);
            c.setup();
            Goals(c.goals);
            Game::BoardCursor = {0, 0};
            const int result = Cpu().CpGoalSquare(self);
            if (c.expected < 0) {
                EXPECT_EQ(result, -1) << c.what;
                continue;
            }
            EXPECT_EQ(result, 0) << c.what;
            EXPECT_EQ(CursorCell(cells), cells.Index(At(c.expected).x, At(c.expected).y)) << c.what;
            EXPECT_EQ(Cpu().foundKind, c.kinds[static_cast<std::size_t>(c.expected)]) << c.what;
        }
    });
}

TEST_F(CpuBoardTest, TheDevilsGoalSquares) {
    UseRecord(Record());
    OnBoard(0, kPieceX, kPieceY, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        Reset(0);
        Fighter().type = 8;
        List(cells, {At(0, 121), At(1, 122)});
        for (int v : {1, 2}) {
            World().villages[v].cx = static_cast<unsigned>(At(v - 1).x);
            World().villages[v].cy = static_cast<unsigned>(At(v - 1).y);
            Work().villageMarks[static_cast<std::size_t>(v)] = 1;
        }
        World().villages[1].owner = 6;
        World().villages[2].owner = 1;
        // Heal: a village of the monsters or the devil; LevelUp: a player's or a free one.
        Goals({{kGoalHeal, 0}});
        EXPECT_EQ(Cpu().CpDevilGoalSquare(self), 0);
        EXPECT_EQ(Cpu().foundKind, 121);
        Goals({{kGoalLevelUp, 0}});
        EXPECT_EQ(Cpu().CpDevilGoalSquare(self), 0);
        EXPECT_EQ(Cpu().foundKind, 122);
        // The attack on a player: only the aggressive devil, on the player it can meet.
        Goals({{kGoalDevilAttack, 0}});
        Fighter(2).cx = static_cast<unsigned>(At(0).x);
        Fighter(2).cy = static_cast<unsigned>(At(0).y);
        EXPECT_EQ(Cpu().CpDevilGoalSquare(self), -1);
        Player().comType = PlayerParam::ComType::Normal;
        EXPECT_EQ(Cpu().CpDevilGoalSquare(self), 0);
        EXPECT_EQ(CursorCell(cells), cells.Index(At(0).x, At(0).y));
        // The ordinary goals mean nothing to the devil.
        Goals({{kGoalMoney, 0}, {kGoalBuyArms, 1}});
        List(cells, {At(0, 43), At(1, 61)});
        EXPECT_EQ(Cpu().CpDevilGoalSquare(self), -1);
        Fighter().type = 0;
    });
}

TEST_F(CpuBoardTest, TheAnySquareFallback) {
    UseRecord(Record());
    OnBoard(0, kPieceX, kPieceY, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        const auto chosen = [&](const std::vector<int>& kinds) {
            std::vector<Square> squares;
            for (std::size_t i = 0; i < kinds.size(); ++i)
                squares.push_back(At(static_cast<int>(i), kinds[i]));
            List(cells, squares);
            Game::BoardCursor = {0, 0};
            Cpu().CpAnySquare(self);
            for (std::size_t i = 0; i < kinds.size(); ++i)
                if (CursorCell(cells) == cells.Index(At(static_cast<int>(i)).x, At(static_cast<int>(i)).y))
                    return static_cast<int>(i);
            return -1;
        };
        Reset(0);
        Fighter().lv = 3;
        // Level 3 on continent 0: the first row of kind 12 asks 4, of kind 17 3.
        EXPECT_EQ(chosen({12, 17}), 1);
        // A damage square has no row on continent 0; the next square qualifies.
        EXPECT_EQ(chosen({20, 40}), 1);
        // A giant on an encounter square makes it unsafe.
        PlaceGiant(0, At(0).x, At(0).y, 0);
        EXPECT_EQ(chosen({10, 11}), 1);
        GameWork::GetEnemy(0).p.map = 99;
        // Only the player's own village.
        GameWork::World().villages[4].owner = 0;
        GameWork::World().villages[6].owner = 1;
        EXPECT_EQ(chosen({60, 126, 124}), 2);
        // Shops and banks never: one of the five is drawn, with one draw.
        CRandom::State before{};
        CRandom::GetInstance()->GetState(before);
        const int expected = static_cast<int>(CRandom::Rand() % 5);
        CRandom::GetInstance()->SetState(before);
        EXPECT_EQ(chosen({60, 70, 80, 110, 90}), expected);
        CRandom::State after{};
        CRandom::GetInstance()->GetState(after);
        EXPECT_EQ(after.counter, before.counter + 1);
        // An empty list leaves the cursor and draws nothing.
        Game::DestCount = 0;
        Game::BoardCursor = {1, 2};
        Cpu().CpAnySquare(self);
        EXPECT_EQ(Game::BoardCursor.column, 1);
        CRandom::GetInstance()->GetState(before);
        EXPECT_EQ(before.counter, after.counter);
    });
}

TEST_F(CpuBoardTest, OnASpecialBoardAnEncounterKindTableBDoesNotKnowIsRejected) {
    UseRecord(Record());
    // Map 7 knows kind 11 at level 11 only.
    OnBoard(7, 13, 13, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        Reset(0);
        Fighter().lv = 99;
        const Square a{8, 18, 12}, b{10, 18, 11}, c{12, 18, 60};
        List(cells, {a, b, c});
        Cpu().CpAnySquare(self);
        EXPECT_EQ(CursorCell(cells), cells.Index(b.x, b.y));
        Fighter().lv = 10;
        List(cells, {a, b});
        CRandom::State before{}, after{};
        CRandom::GetInstance()->GetState(before);
        Cpu().CpAnySquare(self);
        CRandom::GetInstance()->GetState(after);
        EXPECT_EQ(after.counter, before.counter + 1) << "neither qualifies: a square is drawn";
        // The chests of map 7: the row (30, 18) comes before (27, 15).
        Goals({{GameWork::kGoalOpenChest, 0}});
        List(cells, {{27, 15, 44}, {30, 18, 44}});
        EXPECT_EQ(Cpu().CpGoalSquare(self), 0);
        EXPECT_EQ(CursorCell(cells), cells.Index(30, 18));
        // The way out of map 7: its first exit row, kind 226.
        Goals({{GameWork::kGoalLeaveArea, 0}});
        List(cells, {a, {14, 18, 228}, {16, 18, 226}});
        EXPECT_EQ(Cpu().CpGoalSquare(self), 0);
        EXPECT_EQ(Cpu().foundKind, 226);
    });
}

// The piece stands at P with four squares one step away: U above, D below, L left, R right.
const std::vector<std::string> kPlus{
    "..U..",
    "..|..",
    "L-P-R",
    "..|..",
    "..D..",
};

TEST_F(CpuBoardTest, TheRejectPassStrikesWhatTheComputerMustNotEnter) {
    UseRecord(Record());
    OnBoard(0, kPieceX, kPieceY, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        struct Case {
            const char* what;
            std::vector<int> kinds; // U, D, L, R
            std::function<void()> setup;
            std::string kept;
        };
        const std::vector<Case> cases{
            {"the wanted keep no castle, shop, inn, church or bank", {50, 65, 95, 105},
             [] { Fighter().status[14] = 1; }, ""},
            {"nor a village short of the monsters'", {121, 122, 123, 113},
             [] {
                 Fighter().status[14] = 1;
                 GameWork::World().villages[1].owner = 5;
                 GameWork::World().villages[2].owner = 6;
             },
             "UD"},
            {"banks shut on day 5", {110, 60, 10, 40}, [] { GameWork::World().turn.day = 5; }, "DLR"},
            {"shops too on day 6", {110, 60, 10, 40}, [] { GameWork::World().turn.day = 6; }, "LR"},
            {"the frightened keep off a square where a fighter stands", {10, 11, 40, 180},
             [] {
                 Fighter().status[2] = 1;
                 PlaceGiant(0, kPieceX, kPieceY + 2, 0);
             },
             "ULR"},
            {"the fearless do not", {10, 11, 40, 180}, [] { PlaceGiant(0, kPieceX, kPieceY + 2, 0); }, "UDLR"},
            {"boxes under the box ban", {40, 44, 45, 51}, [] { GameWork::World().turn.box = 1; }, "LR"},
        };
        const auto at = [](char name) {
            const int r = name == 'U' ? -2 : name == 'D' ? 2 : 0;
            const int c = name == 'L' ? -2 : name == 'R' ? 2 : 0;
            return std::pair{kPieceX + c, kPieceY + r};
        };
        for (const Case& c : cases) {
            Prepare(kPieceX, kPieceY);
            Reset(0);
            const char names[] = "UDLR";
            Paint(cells, kPieceX - 2, kPieceY - 2, kPlus, [&](char ch) {
                const char* p = std::strchr(names, ch);
                return p ? c.kinds[static_cast<std::size_t>(p - names)] : 10;
            });
            c.setup();
            Cpu().CpGoPlace(1, 0, self);
            std::string kept;
            for (int i = 0; i < Game::DestCount; ++i)
                for (const char n : std::string("UDLR")) {
                    const auto [x, y] = at(n);
                    if (Game::DestList[static_cast<std::size_t>(i)] == cells.Index(x, y)) kept += n;
                }
            EXPECT_EQ(kept, c.kept) << c.what;
        }
    });
}

// The goods with every item the test names usable, the rest refused.
class UsableGoods : public GameWork::Goods {
public:
    explicit UsableGoods(std::set<int> usable) : m_usable(std::move(usable)) {}
    std::string CheckUseItem(int item, int) override {
        m_useResult = m_usable.count(item) ? 0 : -1;
        return {};
    }

private:
    std::set<int> m_usable;
};

// A lattice of squares two cells apart, 6 by 6: from a corner, many squares lie 10 steps away.
std::vector<std::string> Lattice() {
    std::vector<std::string> rows;
    for (int r = 0; r < 11; ++r)
        rows.push_back(r % 2 == 0 ? "S-S-S-S-S-S" : "|.|.|.|.|.|");
    return rows;
}

TEST_F(CpuBoardTest, TheSpinnerChoice) {
    UseRecord(Record());
    UsableGoods goods({4, 5, 6, 7, 26, 43});
    Utility::Service<GameWork::Goods>::Scope bound(goods);
    OnBoard(0, kPieceX, kPieceY, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        struct Case {
            const char* what;
            std::vector<CpuGoal> goals;
            std::vector<unsigned> pocket;
            bool open; // the lattice, else a road with one square 10 steps on
            int chosen;
            std::function<void()> setup = [] {};
        };
            const std::vector<Case> cases{
            {"the last usable spinner of the story's order wins", {{kGoalStory, 0}}, {26, 4}, true, 4},
            {"a spinner not in the goal's order is passed over", {{kGoalHeal, 0}}, {7, 6}, true, -1},
            {"Heal takes the 3 Spinner", {{kGoalHeal, 0}}, {7, 5}, true, 5},
            {"a goal that wants no spinner lets the next choose", {{kGoalCasino, 0}, {kGoalDeposit, 0}},
             {43, 6}, true, 6},
            {"the Spin Booster only for the story", {{kGoalDeposit, 0}, {kGoalStory, 0}}, {43}, true, 43},
            {"LevelUp only for a trip elsewhere", {{kGoalLevelUp, 0}}, {4}, true, -1},
            {"LevelUp for a trip", {{kGoalLevelUp, 0}}, {4}, true, 4, [] { Work().tripContinent = 3; }},
            {"four squares or fewer in 10 steps", {{kGoalStory, 0}}, {4}, false, -1},
            {"no item points", {{kGoalStory, 0}}, {4}, true, -1, [] { Game::CpuUsePoints = {0, 1}; }},
            {"wanted", {{kGoalStory, 0}}, {4}, true, -1, [] { Fighter().status[14] = 1; }},
            {"in the dark", {{kGoalStory, 0}}, {4}, true, -1, [] { World().turn.dark = 1; }},
        };
        for (const Case& c : cases) {
            Prepare(kPieceX - 5, kPieceY - 5);
            Reset(0);
            for (int r = -5; r <= 10; ++r)
                for (int col = -5; col <= 10; ++col)
                    cells.Set(kPieceX + col, kPieceY + r, 0);
            if (c.open) {
                Paint(cells, kPieceX - 5, kPieceY - 5, Lattice());
            } else {
                Paint(cells, kPieceX - 5, kPieceY - 5, {"S-S-S-S-S-S-S-S-S-S-S"});
            }
            for (std::size_t i = 0; i < c.pocket.size(); ++i)
                Player().item[i] = c.pocket[i];
            Player().n_item = static_cast<unsigned>(c.pocket.size());
            Game::CpuUsePoints = {2, 2};
            World().turn.dark = 0;
            Goals(c.goals);
            c.setup();
            Cpu().chosenItem = -1;
            Cpu().CpChkByn(self);
            EXPECT_EQ(Cpu().chosenItem, c.chosen) << c.what;
        }
        World().turn.dark = 0;
    });
}

// A ring of twelve squares two cells apart around a 6 by 6 block, its top-left corner the inn of
// continent 0 at (57, 63). Clockwise from the inn: 0 (57, 63) ... 3 (63, 63), 5 (63, 67),
// 7 (61, 69), 9 (57, 69), 11 (57, 65). From square 3 a road leads up to X (63, 60) and on to the
// castle C at (66, 60).
const std::vector<std::string> kRing{
    "......X--C",
    "......|...",
    "......|...",
    "I-S-S-S",
    "|.....|",
    "S.....S",
    "|.....|",
    "S.....S",
    "|.....|",
    "S-S-S-S",
};
constexpr int kInnX = 57, kInnY = 63;

TEST_F(CpuBoardTest, TheWaypointTowardAFarInn) {
    UseRecord(Record());
    // The piece on square 5; a roll of 2 reaches squares 3 (3 steps from the inn) and 7 (5 steps).
    OnBoard(0, 63, 67, [&](BoardScene& s, const Game::BoardCells& cells) {
        const auto self = s.shared_from_this();
        const int square3 = cells.Index(63, 63), square7 = cells.Index(61, 69);
        const auto waypoint = [&](const std::vector<CpuGoal>& goals, const std::function<void()>& setup) {
            Prepare(63, 67);
            Reset(0);
            Paint(cells, kInnX, kInnY - 3, kRing, [](char ch) { return ch == 'I' ? 90 : ch == 'C' ? 50 : 10; });
            Goals(goals);
            setup();
            Cpu().CpGoPlace(2, 0, self);
            EXPECT_EQ(Game::DestCount, 2);
            Game::BoardCursor = {0, 0};
            Cpu().CpChkWu(self);
            return Cpu().waypointResult == 0 ? CursorCell(cells) : -1;
        };
            // From 6 down: 5 steps back from the inn is square 7.
        EXPECT_EQ(waypoint({{kGoalHeal, 0}}, [] {}), square7);
        // Footsore, from 1 up: 3 steps back is square 3.
        EXPECT_EQ(waypoint({{kGoalHeal, 0}}, [] { Fighter().status[3] = 1; }), square3);
        // The piece is back on its square after the search.
        EXPECT_EQ(Fighter().cx, 63u);
        EXPECT_EQ(Fighter().cy, 67u);
        // A goal with no far target lets the next goal try; an inn's search that fails ends it.
        EXPECT_EQ(waypoint({{kGoalCasino, 0}, {kGoalHeal, 0}}, [] {}), square7);
        // With a giant on both destinations nothing is acceptable: no goal is looked at.
        EXPECT_EQ(waypoint({{kGoalHeal, 0}},
                           [&] {
                               PlaceGiant(0, 63, 63, 0);
                               PlaceGiant(1, 61, 69, 0);
                           }),
                  -1);
        // Only square 7 is taken by a giant: the search from 6 down goes on to 3 steps.
        EXPECT_EQ(waypoint({{kGoalHeal, 0}}, [&] { PlaceGiant(1, 61, 69, 0); }), square3);
        // The final boss at the castle: 2 steps back from it is square 3, 6 steps square 7.
        const auto bossAtCastle = [] {
            GameWork::Param& boss = GetEnemy(54).p;
            boss.cx = 66;
            boss.cy = 60;
            boss.map = 0;
        };
        EXPECT_EQ(waypoint({{kGoalFinalBoss, 0}}, bossAtCastle), square7);
        // The inn of continent 4 lies far from the ring: its failed search ends the waypoint
        // search, and the final boss is not tried.
        EXPECT_EQ(waypoint({{kGoalHeal, 0}, {kGoalFinalBoss, 0}},
                           [&] {
                               bossAtCastle();
                               Player().ct = 4;
                           }),
                  -1);
        // An arms shop that gives no waypoint lets the next goal try.
        EXPECT_EQ(waypoint({{kGoalBuyArms, 4}, {kGoalFinalBoss, 0}}, bossAtCastle), square7);
        // A final-boss goal of param -1 has no target.
        EXPECT_EQ(waypoint({{kGoalFinalBoss, -1}}, bossAtCastle), -1);
    });
}

// The walk to the board cursor on a road P-S-S-B (B a bank): it follows the route of exactly the
// steps given, counts down without moving when there is none, and ends where a step is refused.
TEST_F(CpuBoardTest, TheWalkToTheCursorSquare) {
    struct Case {
        const char* what;
        std::pair<int, int> cursor;
        int day;
        std::pair<int, int> end;
        int walked;
    };
    const Case cases[] = {
        {"along the route", {66, 66}, 0, {66, 66}, 3},
        {"no route of 3 steps: only counted", {62, 66}, 0, {60, 66}, 0},
        {"the bank shut on day 5 refuses the last step", {66, 66}, 5, {64, 66}, 2},
    };
    for (const Case& c : cases) {
        UseRecord(Record());
        std::shared_ptr<GameWork::CoCpLeave> walk;
        OnBoard(0, 60, 66, [&](BoardScene& s, const Game::BoardCells& cells) {
            // As the turn cycle does: the board's frame update feeds the computer's key queue, which
            // reads on the refusal's message.
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            Paint(cells, 60, 66, {"P-S-S-B"}, [](char ch) { return ch == 'B' ? 110 : 14; });
            GameWork::World().turn.day = c.day;
            Game::BoardCursor = {c.cursor.first, c.cursor.second};
            walk = Game::GameBehaviour::MakeCo<GameWork::CoCpLeave>(3);
            s.StartCo(walk);
        });
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->GetResumePoint(), QXFramework::Behaviour::Co::kFinished) << c.what;
        EXPECT_EQ(walk->walked, c.walked) << c.what;
        EXPECT_EQ(std::pair(static_cast<int>(Fighter().cx), static_cast<int>(Fighter().cy)), c.end) << c.what;
    }
}

} // namespace CpuGuidanceTestLocal
