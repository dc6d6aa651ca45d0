// The computer devil's decisions on the running board, worked out by hand: the goal list of either
// behaviour, the warp decision with its once-a-period flag, the continent a leaving devil draws,
// and both choices of devil event.
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardAreas.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/DevilRules.h"
#include "random/CRandom.h"

#include <functional>
#include <string>
#include <vector>

namespace CpuDevilTestLocal {

using GameWork::Cpu;
using GameWork::CpuGoal;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Ptr = QXFramework::Behaviour::Ptr;
using ComType = GameWork::PlayerParam::ComType;

constexpr int kRow = 63, kDevilColumn = 24, kPlain = 174, kLowKind = 10;
constexpr unsigned kWarpUsed = 1u << 29;

// The game's open areas are program-wide words that the tests set for their story.
class AreaRangeKept {
public:
    ~AreaRangeKept() {
        Game::AreaIndex = m_index;
        Game::AreaFirstVillage = m_first;
    }

private:
    std::int32_t m_index = Game::AreaIndex, m_first = Game::AreaFirstVillage;
};

class CpuDevil : public BoardModeTest {
    AreaRangeKept m_areas;

protected:
    static Cpu& Brain() { return Cpu::GetInstance(); }
    static GameWork::CpuWork& Work() { return GameWork::CpuWorkBlock; }
    static GameWork::PlayerParam& Player(int p) { return GameWork::GetPlayerParam(p); }

    // Player 0 is a computer devil of the behaviour with points, on continent 0 of map 0; players 1
    // and 2 are healthy, present and rank 2 (no leader), each with savings. Villages 0-18 are the
    // open ones (story 3), all nobody's.
    void Devils(ComType comType, int points) {
        UseRecord(BoardRecord().Computer(1, comType).Computer().Computer().Story(3));
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        for (int p = 0; p < 3; ++p) {
            GameWork::PlayerParam& pp = Player(p);
            pp.rank = 2;
            pp.p.max_hp = 100;
            pp.p.hp = 100;
            pp.p.map = 0;
            pp.p.cx = unsigned(kDevilColumn + 6 * p);
            pp.p.cy = kRow;
            pp.ct = 0;
            pp.savings = 100;
            pp.total = 1000;
        }
        Player(0).p.type = GameWork::DevilRules::kDevilType;
        Player(0).biri_cnt = points;
        Player(0).p.lv = 5;
        for (int v = 0; v < 54; ++v) {
            auto& village = GameWork::World().villages[v];
            village.continent = unsigned(Game::VillageArea(v));
            village.owner = 4;
            village.income = 0;
        }
        GameWork::World().turn.box = 1;
    }

    // Runs body once on a board scene over map 0, with the squares of the players painted plain
    // and the devil's square of kind devilKind.
    void OnBoard(const std::function<void(BoardScene&, const Ptr&)>& body, int devilKind = kPlain) {
        bool ran = false;
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            s.ReadMap(0);
            const Game::BoardCells board = Game::LoadedBoardCells(s.GetMain());
            for (int p = 0; p < 3; ++p)
                board.Set(int(Player(p).p.cx), kRow, p == 0 ? std::uint16_t(devilKind) : std::uint16_t(kPlain));
            Game::SetAreaVillageRange();
            Brain().InitTurn();
            body(s, s.shared_from_this());
            ran = true;
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 300, "the CPU steps");
        EXPECT_TRUE(ran);
        LeaveBoard();
    }

    static std::vector<int> Kinds() {
        std::vector<int> kinds;
        for (const CpuGoal& g : Work().goals) kinds.push_back(g.kind);
        return kinds;
    }
};

// A devil with 10 points, at 40 of 100 hp and poisoned, that can reach a monster village and a
// free one, with no leader. Classic (row 16, 1, 2, 19, 11, 3, 21): the highest open continent
// with two open villages is 2, away from its own, so kind 11 travels there; nobody to chase. The
// aggressive one (row 16, 1, 2, 11, 19, 3, 21) travels to the continent whose free and players'
// villages earn most when its own earn less than the others' average, and then chases player 1
// on its square, whose continent becomes the trip. With the points gone and no monster village
// in reach neither heals nor uses an event.
TEST_F(CpuDevil, TheGoalListsOfBothBehaviours) {
    struct Case {
        std::string name;
        ComType comType;
        int points;
        bool monsterVillage;
        std::vector<int> kinds;
        int trip;
    };
    const std::vector<Case> cases{
        {"classic", ComType::Cautious, 10, true, {16, 1, 2, 11, 3}, 2},
        {"aggressive", ComType::Normal, 10, true, {16, 1, 2, 11, 19, 3}, 1},
        {"classic, no points, no monster village", ComType::Cautious, 9, false, {11, 3}, 2},
    };
    for (const Case& c : cases) {
        Devils(c.comType, c.points);
        Player(0).p.hp = 40;
        Player(0).p.status[8] = 1;
        auto& villages = GameWork::World().villages;
        if (c.monsterVillage) villages[3].owner = 5;
        for (int v = 8; v <= 12; ++v) {
            villages[v].owner = 1;
            villages[v].income = 100;
        }
        for (int v = 0; v < 8; ++v) villages[v].income = 10;
        Player(1).ct = 1;
        OnBoard([&](BoardScene&, const Ptr&) {
            Work().villageMarks = {};
            Work().villageMarks[3] = 1;
            Work().villageMarks[4] = 1;
            Brain().CpChkDoDevil();
        });
        EXPECT_EQ(Kinds(), c.kinds) << c.name;
        EXPECT_EQ(Work().tripContinent, c.trip) << c.name;
    }
}

// The warp test passes once a period: bit 29 clear, story 2 or more, 10 points and a trip
// continent other than the own; it chooses event 0 and sets the bit.
TEST_F(CpuDevil, TheWarpIsTakenOncePerPeriodWhenItCanBePaidForAndLeadsElsewhere) {
    struct Case {
        std::string name;
        int points, story, trip;
        unsigned flags;
        int result;
    };
    const std::vector<Case> cases{
        {"warps", 10, 3, 2, 0, 0},
        {"used this period", 10, 3, 2, kWarpUsed, -1},
        {"too few points", 9, 3, 2, 0, -1},
        {"one continent", 10, 1, 2, 0, -1},
        {"no trip", 10, 3, -1, 0, -1},
        {"trip to the own continent", 10, 3, 0, 0, -1},
    };
    for (const Case& c : cases) {
        Devils(ComType::Cautious, c.points);
        GameWork::World().turn.story = c.story;
        Player(0).flg |= c.flags;
        int result = 99;
        OnBoard([&](BoardScene&, const Ptr& self) {
            Work().goals.Clear();
            Work().goals.Append({11, 0});
            Work().tripContinent = c.trip;
            result = Brain().CpChkGoDevil(self);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Brain().chosenDevilEvent, c.result == 0 ? 0 : -1) << c.name;
        EXPECT_EQ((Player(0).flg & kWarpUsed) != 0, c.result == 0 || c.flags != 0) << c.name;
    }
}

// A devil off the continents (kind 21) with no trip continent draws one of the open continents
// until it is not its own, and warps there.
TEST_F(CpuDevil, ALeavingDevilDrawsAContinentOtherThanItsOwn) {
    for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
        Devils(ComType::Normal, 10);
        Player(0).ct = 1;
        CRandom replay(0);
        replay.SetState({seed, 0});
        int expected = 1;
        while (expected == 1) expected = int(((replay.Step() % 0xFFFFFFFEu) >> 1) % 3u);
        int result = 99;
        CRandom::State game{};
        OnBoard([&](BoardScene&, const Ptr& self) {
            Work().goals.Clear();
            Work().goals.Append({21, 0});
            CRandom::GetInstance()->SetState({seed, 0});
            result = Brain().CpChkGoDevil(self);
            CRandom::GetInstance()->GetState(game);
        });
        EXPECT_EQ(result, 0) << seed;
        EXPECT_EQ(Work().tripContinent, expected) << seed;
        EXPECT_EQ(Brain().chosenDevilEvent, 0) << seed;
        CRandom::State mine{};
        replay.GetState(mine);
        EXPECT_EQ(game.counter, mine.counter) << seed;
    }
}

// The classic choice: Market Crash when every other player saves; nothing while someone is away;
// Come Here from a square of a kind below 40; Rough Up while nobody is below half hp; Debilitate
// while nobody is ailing.
TEST_F(CpuDevil, TheClassicDevilsEventChoice) {
    struct Case {
        std::string name;
        int points;
        std::function<void()> setup;
        int devilKind;
        int event;
    };
    const std::vector<Case> cases{
        {"every other saves", 90, [] {}, kPlain, 8},
        {"one saves nothing", 90, [] { Player(2).savings = 0; }, kPlain, 2},
        {"one is away", 90, [] { Player(2).savings = 0; Player(1).p.status[23] = 1; }, kPlain, -1},
        {"one rides the UFO", 90, [] { Player(2).savings = 0; Player(1).ufo = 1; }, kPlain, -1},
        {"low square", 80, [] {}, kLowKind, 7},
        {"low square, 79 points", 79, [] {}, kLowKind, 2},
        {"someone below half", 50, [] { Player(1).p.hp = 49; }, kPlain, 1},
        {"someone below half and ailing", 50, [] { Player(1).p.hp = 49; Player(2).p.status[22] = 1; }, kPlain, -1},
        {"too few points", 19, [] {}, kPlain, -1},
    };
    for (const Case& c : cases) {
        Devils(ComType::Cautious, c.points);
        c.setup();
        int event = 99;
        OnBoard([&](BoardScene&, const Ptr& self) { event = Brain().CpChooseDevilEvent(self); }, c.devilKind);
        EXPECT_EQ(event, c.event) << c.name;
    }
}

// The aggressive choice: in the first three days Rough Up or Debilitate only; later Market Crash
// for a big saver (or nothing without its points), Come Here from a low square, Keep Moving while
// the box squares are open (or nothing without its points), then Rough Up and Debilitate.
TEST_F(CpuDevil, TheAggressiveDevilsEventChoice) {
    struct Case {
        std::string name;
        int points, days;
        std::function<void()> setup;
        int devilKind;
        int event;
    };
    const auto allAiling = [] {
        Player(1).p.status[1] = 1;
        Player(2).p.status[24] = 1;
    };
    const auto allLow = [] {
        Player(1).p.hp = 49;
        Player(2).p.hp = 10;
    };
    const std::vector<Case> cases{
        {"early, rough up", 30, 3, [] {}, kPlain, 2},
        {"early, all low", 30, 3, allLow, kPlain, 1},
        {"early, all low and ailing", 30, 3, [=] { allLow(); allAiling(); }, kPlain, -1},
        {"saver", 90, 4, [] { Player(1).savings = 700; }, kPlain, 8},
        {"saver, 89 points", 89, 4, [] { Player(1).savings = 700; }, kLowKind, -2},
        {"saver with no total", 90, 4, [] { Player(2).total = 0; Player(2).savings = 5; }, kPlain, 8},
        {"nothing with no total", 90, 4, [] { Player(2).total = 0; Player(2).savings = 0; }, kPlain, 2},
        {"low square", 80, 4, [] {}, kLowKind, 7},
        {"box open", 40, 4, [] { GameWork::World().turn.box = 0; }, kPlain, 3},
        {"box open, 39 points", 39, 4, [] { GameWork::World().turn.box = 0; }, kPlain, -2},
        {"rough up", 39, 4, [] {}, kPlain, 2},
        {"debilitate", 29, 4, [] {}, kPlain, 1},
        {"all ailing", 29, 4, allAiling, kPlain, -1},
    };
    for (const Case& c : cases) {
        Devils(ComType::Normal, c.points);
        Player(0).devil_cnt = c.days;
        c.setup();
        int event = 99;
        OnBoard([&](BoardScene&, const Ptr& self) { event = Brain().CpChooseDevilEventNew(self); }, c.devilKind);
        EXPECT_EQ(event, c.event) << c.name;
    }
}

} // namespace CpuDevilTestLocal
