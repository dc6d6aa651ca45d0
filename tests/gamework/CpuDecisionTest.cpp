// A computer player's decisions on the running board: the level values of its behaviour, the Use
// menu presses, the win estimate, the reachability check with its roulette presets and draws, the
// goal list by job, and the stop square after the roll. The routines run on a board scene over
// the main board, on a straight fixture road painted on it:
//
//   row 63: S r S r S r ... (columns 24-56): square i lies 2i columns right of the start (24)
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/KeyWait.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace GameWork {
[[maybe_unused]] static void PrintTo(const CpuGoal& g, std::ostream* os) {
    *os << "{" << g.kind << ", " << g.param << "}";
}
} // namespace GameWork

namespace CpuDecisionTestLocal {

using GameWork::Cpu;
using GameWork::CpuGoal;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Ptr = QXFramework::Behaviour::Ptr;

constexpr int kRow = 63, kStart = 24, kSquares = 17;
constexpr int kPlain = 174, kItemShop = 70;

// Goods whose items may all be used now.
struct UsableGoods : GameWork::Goods {
    std::string CheckUseItem(int, int) override {
        m_useResult = 0;
        return {};
    }
};

// The game's generator replayed: the draws a decision should make.
class Replay {
public:
    Replay() : m_random(0) {
        CRandom::State state;
        CRandom::GetInstance()->GetState(state);
        m_random.SetState(state);
    }
    int Rand() { return static_cast<int>((m_random.Step() % 0xFFFFFFFEu) >> 1); }
    bool SameAsGame() const {
        CRandom::State game, mine;
        CRandom::GetInstance()->GetState(game);
        m_random.GetState(mine);
        return game.state == mine.state && game.counter == mine.counter;
    }

private:
    CRandom m_random;
};

class CpuDecisionTest : public BoardModeTest {
protected:
    static Cpu& Brain() { return Cpu::GetInstance(); }
    static GameWork::CpuWork& Work() { return GameWork::CpuWorkBlock; }
    static GameWork::PlayerParam& Player() { return GameWork::GetPlayerParam(0); }
    static GameWork::Param& Fighter() { return Player().p; }

    // Paints the fixture road and puts player 0 on its first square.
    static void PaintRoad(const Game::BoardCells& board) {
        for (int r = kRow - 3; r <= kRow + 3; ++r)
            for (int c = kStart - 4; c <= kStart + 2 * kSquares + 2; ++c)
                board.Set(c, r, 0);
        for (int i = 0; i < kSquares; ++i) {
            board.Set(kStart + 2 * i, kRow, kPlain);
            if (i + 1 < kSquares) board.Set(kStart + 2 * i + 1, kRow, 1);
        }
        Fighter().cx = kStart;
        Fighter().cy = kRow;
        Fighter().map = 0;
    }
    static int SquareColumn(int distance) { return kStart + 2 * distance; }

    // Runs body once on a board scene over the main board with the fixture road.
    void OnBoard(const std::function<void(BoardScene&, const Ptr&)>& body) {
        bool ran = false;
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            s.ReadMap(0);
            PaintRoad(Game::LoadedBoardCells(s.GetMain()));
            body(s, s.shared_from_this());
            ran = true;
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 300, "the CPU steps");
        EXPECT_TRUE(ran);
    }
};

TEST(CpuGoalListTest, KeepsItsFirst19GoalsInOrder) {
    GameWork::CpuGoalList list;
    for (int i = 1; i <= 22; ++i)
        EXPECT_EQ(list.Append({i, -i}), i <= 19) << i;
    ASSERT_EQ(list.Count(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(list[i], (CpuGoal{i + 1, -(i + 1)}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CpuDecisionTest, InitTurnScalesTheLevelsForTheAggressivePlayerOnlyAndTwiceIsOnce) {
    UseRecord(BoardRecord()
                  .Computer(1, GameWork::PlayerParam::ComType::Normal)
                  .Computer(1, GameWork::PlayerParam::ComType::Cautious));
    Work().presetWheels = {1, 2, 3, 4, 5};
    Work().healWish = Work().tripFunds = 1;
    Work().targetX = Work().targetY = 7;
    Work().tripGoalKind = 12;

    GameWork::World().currentPlayer = 0; // comType 1
    Brain().InitTurn();
    const GameWork::CpuLevels once = Brain().levels;
    Brain().InitTurn();
    EXPECT_EQ(Brain().levels.continent, once.continent);
    EXPECT_EQ(Brain().levels.continent[8], 28);
    EXPECT_EQ(Brain().levels.continent[2], 9);
    EXPECT_EQ(Brain().levels.continent[0], 2);
    EXPECT_EQ(Brain().levels.encounterA, once.encounterA);
    EXPECT_EQ(Brain().levels.encounterB[2], 99);
    EXPECT_EQ(Brain().storyTable[40].level, 32);
    EXPECT_EQ(Brain().storyTable[40].x, 20);
    EXPECT_EQ(Brain().levels.devilChecks, (std::array<int, 2>{11, 19}));
    // The work block starts the turn afresh; the trip goal kind stays.
    EXPECT_EQ(Game::ForcedRouletteValues, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Work().healWish, 0);
    EXPECT_EQ(Work().tripFunds, 0);
    EXPECT_EQ(Work().targetX, -1);
    EXPECT_EQ(Work().tripContinent, -1);
    EXPECT_EQ(Work().tripGoalKind, 12);
    EXPECT_EQ(Brain().chosenItem, -1);

    GameWork::World().currentPlayer = 1; // comType 0 in the same game
    Brain().InitTurn();
    EXPECT_EQ(Brain().levels.continent, GameWork::CpuContinentLevels);
    EXPECT_EQ(Brain().storyTable[40].level, 46);
    EXPECT_EQ(Brain().levels.devilChecks, (std::array<int, 2>{19, 11}));
}

TEST_F(CpuDecisionTest, KeyCommandPressesTheChosenRowOfTheUseMenu) {
    struct Case {
        int item, magic, speed;
        std::vector<std::pair<int, int>> presses; // button, frames
    };
    const std::vector<Case> cases = {
        {0, -1, 2, {{16, 20}}},
        {5, -1, 2, {{8, 10}, {2, 10}, {2, 10}, {16, 20}}},
        {4, 3, 2, {{2, 10}, {2, 10}, {16, 20}}}, // the item row wins
        {-1, 0, 2, {{512, 40}, {16, 20}}},
        {-1, 3, 2, {{512, 40}, {8, 30}, {2, 20}, {16, 20}}},
        {-1, 4, 2, {{512, 40}, {2, 20}, {2, 10}, {16, 20}}},
        {-1, 3, 0, {{512, 60}, {8, 50}, {2, 40}, {16, 40}}}, // slow messages: 10 per step below 2
        {-1, -1, 2, {}},
    };
    UseRecord(BoardRecord().Computer(3));
    for (const Case& c : cases) {
        GameWork::EstInstance().SetMsgSpeed(c.speed);
        Game::ClearComKeyQueue();
        Game::CpuAnswerNo = 1;
        Work().useItemIndex = c.item;
        Work().useMagicIndex = c.magic;
        Brain().CpKeyCommand();
        std::vector<std::pair<int, int>> pressed;
        for (const Game::AutoKey& key : Game::AutoKeyQueue())
            pressed.emplace_back(key.button, key.frames);
        EXPECT_EQ(pressed, c.presses) << c.item << " " << c.magic;
        EXPECT_EQ(Game::CpuAnswerNo, c.presses.empty() ? 1 : 0) << c.item << " " << c.magic;
    }
    Game::ClearComKeyQueue();
    Game::CpuAnswerNo = 0;
}

TEST_F(CpuDecisionTest, TheWinEstimateWeighsBlowsAgainstTheOpponentsMagic) {
    // Player 0 (A) against player 1 (B). One blow of A does 2 * (2 * 10 - 5) = 30, one of B
    // 2 * (2 * 5 - 5) = 10. B's magic 3 (power 24) with mgc 20 against A's mgc 10 does
    // 2 * 24 * 20 * (100 - cut) / 100: 960 without defence magic, 480 with defence 1 (cut 50), 0
    // with defence 3 (cut 100) or 15.
    struct Case {
        const char* what;
        int bHp, bMagic, aDefence, aHp, aMagic;
        int expected;
    };
    const std::vector<Case> cases = {
        {"one blow fells B", 30, 0, 0, 100, 0, 1},
        {"banish against no defence magic", 30, 19, 0, 100, 0, 0},
        {"banish against defence magic", 30, 19, 1, 100, 0, 1},
        {"two blows, B's magic fells A first", 50, 3, 0, 100, 0, 0},
        {"two blows, half cut is still too much", 50, 3, 1, 100, 0, 0},
        {"two blows, full cut", 50, 3, 3, 100, 0, 1},
        {"two blows, defence 15 voids magic", 50, 3, 15, 100, 0, 1},
        {"two blows, but B's blow fells A", 50, 0, 0, 10, 0, 0},
        {"five blows", 150, 0, 0, 41, 0, 1},
        {"too strong for blows, A's magic 3 suffices", 200, 0, 0, 100, 3, 1},
        {"too strong for blows and no magic", 200, 0, 0, 100, 0, 0},
    };
    UseRecord(BoardRecord().Computer(1).Computer(1));
    GameWork::Param& a = GameWork::GetPlayerParam(0).p;
    GameWork::Param& b = GameWork::GetPlayerParam(1).p;
    for (const Case& c : cases) {
        a.atk = 10, a.def = 5, a.mgc = 10, a.hp = c.aHp, a.m_def = unsigned(c.aDefence),
        a.m_atk = unsigned(c.aMagic);
        b.atk = 5, b.def = 5, b.mgc = 20, b.hp = c.bHp, b.m_atk = unsigned(c.bMagic), b.m_def = 0;
        if (c.aMagic != 0) b.mgc = 5; // A's magic: 2.25 * 24 * (15 - 5) = 540
        EXPECT_EQ(Brain().CpCanBeat(1), c.expected) << c.what;
        EXPECT_EQ(Brain().candidateParam, &a) << c.what;
        EXPECT_EQ(Brain().opponentParam, &b) << c.what;
    }
}

TEST_F(CpuDecisionTest, TheReachabilityCheckTriesTheCalledRollCrystalsSpinnersThenTheDice) {
    UsableGoods goods;
    Utility::Service<GameWork::Goods>::Scope bind(goods);
    UseRecord(BoardRecord().Computer(5));
    OnBoard([&](BoardScene& s, const Ptr& self) {
        struct Case {
            const char* what;
            int target; // the distance of the item shop
            std::vector<unsigned> pocket;
            int flag = 1;  // the item flag of the check
            int lucky = 0; // the called-roll flag
            int footsore = 0, paralysed = 0, weekEvent = 0, stopped = 0;
            int found;                // the result word
            int item = -1, roll = -9; // chosen item, called roll (-9 untouched)
            int wheels = 0;           // wheels preset (their values add up to the reached number)
            int draws = 0;            // 0 none, 1 the preset's draws
        };
        const std::vector<Case> cases = {
            {"called roll", 3, {}, 1, 1, 0, 0, 0, 0, 0, -1, 3},
            {"called roll before a crystal", 3, {10}, 1, 1, 0, 0, 0, 0, 0, -1, 3},
            {"called roll while stopped: 0 at once", 5, {}, 1, 1, 0, 0, 0, 1, 0, -1, 0},
            {"called roll falls to a spinner", 8, {4}, 1, 1, 0, 0, 0, 0, 0, 4, 6, 2, 1},
            {"crystal", 3, {4, 10}, 1, 0, 0, 0, 0, 0, 0, 10},
            {"spinner in pocket order", 9, {4, 10}, 1, 0, 0, 0, 0, 0, 0, 4, -9, 2, 1},
            {"a 2 Spinner never tries 12", 12, {4}, 1, 0, 0, 0, 0, 0, -1},
            {"a 3 Spinner tries 12", 12, {5}, 1, 0, 0, 0, 0, 0, 0, 5, -9, 3, 1},
            {"any-number crystal needs flag 2", 3, {25}, 1, 0, 0, 0, 0, 0, 0, -1, -9, 1, 1},
            {"any-number crystal", 3, {25}, 2, 0, 0, 0, 0, 0, 0, 25, 3},
            {"no items with flag 0", 3, {10}, 0, 0, 0, 0, 0, 0, 0, -1, -9, 1, 1},
            {"plain roll", 6, {}, 1, 0, 0, 0, 0, 0, 0, -1, -9, 1, 1},
            {"footsore: one step only", 2, {}, 1, 0, 1, 0, 0, 0, -1},
            {"footsore: one step", 1, {}, 1, 0, 1, 0, 0, 0, 0, -1, -9, 1, 1},
            {"paralysed", 1, {10}, 1, 0, 0, 1, 0, 0, -1},
            {"week event 4: dice up to 3", 4, {}, 1, 0, 0, 0, 4, 0, -1},
            {"week event 4: no spinners", 8, {4}, 1, 0, 0, 0, 4, 0, -1},
            {"week event 4: crystals", 4, {11}, 1, 0, 0, 0, 4, 0, 0, 11},
        };
        const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
        for (const Case& c : cases) {
            for (int i = 1; i < kSquares; ++i)
                cells.Set(SquareColumn(i), kRow, i == c.target ? kItemShop : kPlain);
            Player().item = {};
            for (std::size_t i = 0; i < c.pocket.size(); ++i)
                Player().item[i] = c.pocket[i];
            Player().n_item = unsigned(c.pocket.size());
            Game::CpuUsePoints = {1, 1};
            Game::LuckyRollFlag = c.lucky;
            Fighter().status[3] = c.footsore;
            Fighter().status[10] = c.paralysed;
            Fighter().status[24] = c.stopped;
            GameWork::World().turn.w_event = c.weekEvent;
            Brain().InitTurn();
            Brain().preferredMoveCount = -9;
            Game::BoardCursor = {1, 1};

            Replay replay;
            EXPECT_FALSE(Brain().CpChk6Masu(kItemShop, 10, c.flag, self)) << c.what;
            EXPECT_EQ(Brain().kindResult, c.found) << c.what;
            EXPECT_EQ(Brain().chosenItem, c.item) << c.what;
            EXPECT_EQ(Brain().preferredMoveCount, c.roll) << c.what;
            const bool searched = c.found == 0 && !(c.lucky && c.stopped);
            EXPECT_EQ(Game::BoardCursor.column, searched ? SquareColumn(c.target) : 1) << c.what;
            if (searched) {
                EXPECT_EQ(Brain().foundKind, kItemShop) << c.what;
            }
            int sum = 0;
            for (int w = 0; w < 5; ++w) {
                const int value = Game::ForcedRouletteValues[std::size_t(w)];
                EXPECT_EQ(value >= 0, w < c.wheels) << c.what << " wheel " << w;
                sum += value >= 0 ? value : 0;
            }
            const int reached = c.target;
            if (c.wheels > 0) {
                EXPECT_EQ(sum, reached) << c.what;
            }
            if (c.draws == 0) {
                EXPECT_TRUE(replay.SameAsGame()) << c.what << ": no draw";
            } else {
                // One gate draw (mod 5, below com 5), then c.wheels draws mod 7 per pass until the
                // pass adds up.
                replay.Rand();
                for (int pass = 0;; ++pass) {
                    int total = 0;
                    for (int w = 0; w < c.wheels; ++w)
                        total += replay.Rand() % 7;
                    if (total == reached || pass > 10000) break;
                }
                EXPECT_TRUE(replay.SameAsGame()) << c.what << ": the preset's draws";
            }
        }
        Game::LuckyRollFlag = 0;
    });
}

TEST_F(CpuDecisionTest, ThePresetGateLetsLevelOneThroughOnceInFive) {
    UseRecord(BoardRecord().Computer(1));
    OnBoard([&](BoardScene& s, const Ptr& self) {
        Game::LoadedBoardCells(s.GetMain()).Set(SquareColumn(2), kRow, kItemShop);
        int allowed = 0, refused = 0;
        for (std::int32_t seed = 1; seed <= 40; ++seed) {
            CRandom::GetInstance()->SetState({1, seed});
            Brain().InitTurn();
            Replay replay;
            // Plain roll 1 reaches nothing; roll 2 reaches the shop: one gate draw.
            const bool open = replay.Rand() % 5 == 0;
            if (open)
                while (replay.Rand() % 7 != 2) {
                }
            EXPECT_FALSE(Brain().CpChk6Masu(kItemShop, 1, 0, self));
            EXPECT_EQ(Brain().kindResult, open ? 0 : -1) << seed;
            EXPECT_EQ(Game::ForcedRouletteValues[0], open ? 2 : -1) << seed;
            // A refused preset goes on with rolls 3-6, which reach nothing and draw nothing.
            EXPECT_TRUE(replay.SameAsGame()) << seed;
            (open ? allowed : refused)++;
        }
        EXPECT_GT(allowed, 0);
        EXPECT_GT(refused, allowed);
    });
}

TEST_F(CpuDecisionTest, APlaceOnAnotherMapFailsAtOnce) {
    UseRecord(BoardRecord().Computer(5));
    OnBoard([&](BoardScene&, const Ptr& self) {
        Brain().InitTurn();
        Game::BoardCursor = {1, 1};
        EXPECT_FALSE(Brain().CpChk6Place(SquareColumn(2), kRow, 4, 0, self));
        EXPECT_EQ(Brain().placeResult, -1);
        EXPECT_EQ(Game::BoardCursor.column, 1);
        EXPECT_FALSE(Brain().CpChk6Place(SquareColumn(2), kRow, 0, 0, self));
        EXPECT_EQ(Brain().placeResult, 0);
        EXPECT_EQ(Game::BoardCursor.column, SquareColumn(2));
        EXPECT_EQ(Game::ForcedRouletteValues[0], 2);
    });
}

TEST_F(CpuDecisionTest, TheDestinationServesTheFirstGoalItCan) {
    UsableGoods goods;
    Utility::Service<GameWork::Goods>::Scope bind(goods);
    UseRecord(BoardRecord().Computer(5));
    OnBoard([&](BoardScene& s, const Ptr& self) {
        constexpr int kBank = 112;
        const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
        cells.Set(SquareColumn(2), kRow, kItemShop);
        cells.Set(SquareColumn(4), kRow, kBank);
        struct Case {
            const char* what;
            std::vector<CpuGoal> goals;
            int day;
            int result, item, column;
        };
        const std::vector<Case> cases = {
            {"heal with the potion", {{1, 1}, {18, 0}}, 0, 0, 1, 1},
            {"the bank", {{18, 0}, {5, 0}}, 0, 1, -1, SquareColumn(4)},
            {"the item shop", {{5, 0}, {18, 0}}, 0, 1, -1, SquareColumn(2)},
            {"banks shut on day 5: the item shop", {{18, 0}, {5, 0}}, 5, 1, -1, SquareColumn(2)},
            {"shops and banks shut on day 6", {{5, 0}, {18, 0}}, 6, -1, -1, 1},
            {"nothing serves", {{5, 0}, {23, 0}}, 6, -1, -1, 1},
        };
        for (const Case& c : cases) {
            Player().item = {};
            Player().item[0] = 1;
            Player().n_item = 1;
            Game::CpuUsePoints = {1, 1};
            GameWork::World().turn.day = c.day;
            Brain().InitTurn();
            Work().goals.Clear();
            for (const CpuGoal& g : c.goals)
                Work().goals.Append(g);
            Game::BoardCursor = {1, 1};
            EXPECT_FALSE(Brain().CpChkGo(self)) << c.what;
            EXPECT_EQ(Brain().destResult, c.result) << c.what;
            EXPECT_EQ(Brain().chosenItem, c.item) << c.what;
            EXPECT_EQ(Game::BoardCursor.column, c.column) << c.what;
            // A square reached by the dice has its roll preset on the first wheel.
            EXPECT_EQ(Game::ForcedRouletteValues[0], c.result == 1 ? (c.column - kStart) / 2 : -1) << c.what;
        }

        // Continent 0 has no church: kind 99 + 0 is an inn, and a cure is not looked for there;
        // on continent 1 its church (100) is.
        for (const int continent : {0, 1}) {
            cells.Set(SquareColumn(3), kRow, 99 + continent);
            Player().item = {};
            Player().n_item = 0;
            Player().ct = continent;
            Fighter().status[2] = 1;
            Fighter().money = 100;
            GameWork::World().turn.day = 0;
            Brain().InitTurn();
            Work().goals.Clear();
            Work().goals.Append({2, 0});
            Game::BoardCursor = {1, 1};
            EXPECT_FALSE(Brain().CpChkGo(self));
            EXPECT_EQ(Brain().destResult, continent == 0 ? -1 : 1) << continent;
            EXPECT_EQ(Game::BoardCursor.column, continent == 0 ? 1 : SquareColumn(3)) << continent;
        }
        Fighter().status[2] = 0;
    });
}

// The White Arrow's village, chosen by the item-use step, goes back into the target word when its
// goal is served: the attack choices that ran after the step in the goal list aimed the word at a
// fighter, and the board cursor would wait on a square the arrow refuses. Another goal's item use
// leaves the word as its choice left it.
TEST_F(CpuDecisionTest, TheItemUseStepsVillageIsTheTargetWhenItsItemIsUsed) {
    UsableGoods goods;
    Utility::Service<GameWork::Goods>::Scope bind(goods);
    UseRecord(BoardRecord().Computer(5));
    OnBoard([&](BoardScene&, const Ptr& self) {
        constexpr int kWhiteArrow = 41, kVillage = 109, kFighter = 3;
        struct Case {
            int stepChose;
            int target;
        };
        for (const Case& c : {Case{kWhiteArrow, kVillage}, Case{0, kFighter}}) {
            Player().item = {};
            Player().item[0] = unsigned(kWhiteArrow);
            Player().n_item = 1;
            Game::CpuUsePoints = {1, 1};
            Brain().InitTurn();
            Brain().itemUseResult = c.stepChose;
            Brain().itemUseTarget = c.stepChose != 0 ? kVillage : -1;
            Work().goals.Clear();
            Work().goals.Append({16, kWhiteArrow});
            Game::CpuChosenTarget = kFighter;
            EXPECT_FALSE(Brain().CpChkGo(self));
            EXPECT_EQ(Brain().destResult, 0);
            EXPECT_EQ(Brain().chosenItem, kWhiteArrow);
            EXPECT_EQ(Game::CpuChosenTarget, c.target) << c.stepChose;
        }
    });
}

TEST_F(CpuDecisionTest, TheGoalListFollowsTheJobsOrderOfChecks) {
    // Cursed, at 20 of 50 HP, with 1200 gold at story 0: Cure, Heal, Deposit and Story goals, and
    // LevelUp from the LevelUp check and from the item and magic shop checks, which find no shop
    // worth a trip. The final boss is far too strong.
    struct Case {
        int job;
        std::vector<CpuGoal> goals;
    };
    const CpuGoal cure{2, 0}, heal{1, 0}, deposit{18, 0}, story{12, 0}, levelUp{3, 0};
    const std::vector<Case> cases = {
        {0, {cure, heal, deposit, story, levelUp, levelUp, levelUp}},
        {1, {cure, deposit, levelUp, story, levelUp, levelUp, heal}},
        {3, {cure, heal, deposit, levelUp, story, levelUp, levelUp}},
        {4, {heal, cure, deposit, story, levelUp, levelUp, levelUp}},
        {7, {heal, cure, deposit, story, levelUp, levelUp, levelUp}},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Computer(3, GameWork::PlayerParam::ComType::Cautious, c.job).Computer(3));
        OnBoard([&](BoardScene&, const Ptr& self) {
            for (auto& village : GameWork::World().villages)
                village.owner = 4;
            GameWork::Param& boss = Cpu::FighterParam(58);
            boss.hp = boss.max_hp = 5000;
            boss.atk = boss.def = 500;
            Fighter().type = unsigned(c.job);
            Fighter().money = 1200;
            Fighter().hp = 20, Fighter().max_hp = 50;
            Fighter().lv = GameWork::GetPlayerParam(1).p.lv;
            Fighter().status[5] = 1;
            Player().m_item = Player().m_magic = 16;
            Player().n_item = Player().n_magic = 0;
            Player().savings = 0;
            Brain().InitTurn();
            Work().villageMarks.fill(0);
            EXPECT_FALSE(Brain().CpChkDo(self));
            const auto& list = Work().goals;
            EXPECT_EQ(std::vector<CpuGoal>(list.begin(), list.end()), c.goals) << "job " << c.job;
            EXPECT_EQ(Work().healWish, 1);
            EXPECT_EQ(Work().depositWish, 1);
        });
        LeaveBoard();
    }
}

TEST_F(CpuDecisionTest, AFighterAt0HpNeedsHealing) {
    UseRecord(BoardRecord().Computer(3).Computer(3));
    OnBoard([&](BoardScene&, const Ptr& self) {
        Fighter().hp = 0;
        Fighter().max_hp = 50;
        Fighter().money = 500;
        Brain().InitTurn();
        EXPECT_FALSE(Brain().CpChkDo(self));
        const auto& list = Work().goals;
        EXPECT_NE(std::find(list.begin(), list.end(), CpuGoal{1, 0}), list.end());
        EXPECT_EQ(Work().healWish, 1);
    });
}

TEST_F(CpuDecisionTest, ThinkingBeforeTheMenuPicksTheCommandAndTheTargetSquare) {
    UseRecord(BoardRecord().Computer(5, GameWork::PlayerParam::ComType::Cautious, 3));
    OnBoard([&](BoardScene& s, const Ptr& self) {
        Game::LoadedBoardCells(s.GetMain()).Set(SquareColumn(4), kRow, 112);
        Fighter().money = 5000;
        Fighter().hp = Fighter().max_hp = 50;
        Player().savings = 100;
        Game::CpuUsePoints = {0, 0};

        // An automatic fighter only moves: no draw, no wish, no goal list.
        Fighter().status[28] = 1;
        Work().goals.Clear();
        Work().goals.Append({7, 7});
        Game::AutoChoice = 5;
        Game::AutoChoicePending = 0;
        Replay quiet;
        EXPECT_FALSE(Brain().CpThinking1(self));
        EXPECT_TRUE(quiet.SameAsGame());
        EXPECT_EQ(Game::AutoChoice, 0);
        EXPECT_EQ(Game::AutoChoicePending, 1);
        EXPECT_EQ(Brain().GetTurnCommand(), -1);
        EXPECT_EQ(Work().goals.Count(), 1);
        EXPECT_EQ(Work().itemBrowseWish + Work().magicBrowseWish + Work().armsBrowseWish, 0);

        // Otherwise the three shop draws come first (job 3 visits shops at 50 %), and the bank
        // of the Deposit goal within reach becomes the target square of a Move.
        Fighter().status[28] = 0;
        Game::AutoChoicePending = 0;
        Replay replay;
        const int item = replay.Rand() % 100, magic = replay.Rand() % 100, arms = replay.Rand() % 100;
        EXPECT_FALSE(Brain().CpThinking1(self));
        EXPECT_EQ(Work().itemBrowseWish, item < 50 ? 1 : 0);
        EXPECT_EQ(Work().magicBrowseWish, magic < 50 ? 1 : 0);
        EXPECT_EQ(Work().armsBrowseWish, arms < 100 ? 1 : 0);
        ASSERT_GE(Work().goals.Count(), 1);
        EXPECT_EQ(Work().goals[0], (CpuGoal{18, 0}));
        EXPECT_EQ(Brain().destResult, 1);
        EXPECT_EQ(Work().targetX, SquareColumn(4));
        EXPECT_EQ(Work().targetY, kRow);
        EXPECT_EQ(Game::ForcedRouletteValues[0], 4);
        EXPECT_EQ(Game::AutoChoice, 0);
        EXPECT_EQ(Game::AutoChoicePending, 1);
        EXPECT_EQ(Brain().GetTurnCommand(), -1);
        EXPECT_EQ(Work().useItemIndex, -1);
    });
}

TEST_F(CpuDecisionTest, TheStopSquareAfterTheRoll) {
    UseRecord(BoardRecord().Computer(3));
    OnBoard([&](BoardScene&, const Ptr& self) {
        // A roll of 0 leaves the cursor alone.
        Brain().InitTurn();
        Game::BoardCursor = {1, 1};
        EXPECT_FALSE(Brain().CpThinking2(0, self));
        EXPECT_EQ(Game::BoardCursor.column, 1);
        // A target square chosen before the roll is taken without a search.
        Work().targetX = 99, Work().targetY = 98;
        Game::DestCount = 0;
        EXPECT_FALSE(Brain().CpThinking2(3, self));
        EXPECT_EQ(Game::BoardCursor.column, 99);
        EXPECT_EQ(Game::BoardCursor.row, 98);
        EXPECT_EQ(Game::DestCount, 0);
        // Otherwise a reachable square.
        Brain().InitTurn();
        EXPECT_FALSE(Brain().CpThinking2(3, self));
        EXPECT_EQ(Game::BoardCursor.column, SquareColumn(3));
        EXPECT_EQ(Game::BoardCursor.row, kRow);
    });
}

} // namespace CpuDecisionTestLocal
