// The devil's world events through the board mode: a person at the keyboard, the devil, picks
// Regression, Army Attack, Market Crash or Great Army Attack from the devil's event menu and says
// yes; the real event runs and leaves its villages, monsters, experience and money. A computer
// devil's pick runs the real event too, and another C rand() seed changes nothing the game keeps.
#include "gamework/DevilFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/rules/BoardAreas.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/devil/CoDevilEvent08.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/VillageBaseTable.h"
#include "gamework/devil/DevilSteps.h"
#include "game/story/ContinentGuardTable.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

namespace DevilWorldEventsTestLocal {

using namespace DevilSupport;
using GameWork::VILLAGE;

constexpr int kRegression = 5, kArmy = 6, kMarketCrash = 8, kGreatArmy = 9;

VILLAGE& Village(int v) {
    return GameWork::World().villages[v];
}
GameWork::EnemyParam& Guard(int v) {
    return GameWork::GetEnemy(v);
}
GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

std::string ArgsOf(const Game::ShownMessage& m) {
    std::string s;
    for (const auto& a : m.args)
        s += (a.name.empty() ? "" : a.name + "=") + a.value + ";";
    return s;
}

// Notes the devil's purse and players 1's savings whenever a raid is announced, then hands the
// message on to the run's recorder.
struct RaidWitness : Game::IMessageLog {
    Game::IMessageLog* next = nullptr;
    std::vector<std::array<long long, 2>> seen;
    void Shown(const Game::ShownMessage& message) override {
        if (message.textId == 1211) seen.push_back({GameWork::GetPlayerParam(0).p.money, GameWork::GetPlayerParam(1).savings});
        if (next) next->Shown(message);
    }
};

class DevilWorldEvents : public Fixture {
protected:
    ~DevilWorldEvents() override {
        Game::AreaIndex = m_areaIndex;
        Game::AreaFirstVillage = m_areaFirstVillage;
    }

    // Player 0 is the devil with 100 points on continent ct at (cx, cy) of map; players 1 and 2 are
    // computer players. The villages are those of a new game, all free and at level 0.
    void DevilOn(int story, int ct, int map = 0, unsigned cx = 66, unsigned cy = 60, bool computer = false) {
        BoardRecord board;
        if (computer)
            board.Computer().Human(FieldItemSupport::kKeyboard).Computer();
        else
            board.Human(FieldItemSupport::kKeyboard).Computer().Computer();
        UseRecord(board.Story(story));
        // The open areas as the turn loop keeps them for the story.
        Game::SetAreaVillageRange();
        ASSERT_TRUE(TestSupport::WaitForLoader());
        Game::InitVillageTable();
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        Devil().p.type = GameWork::DevilRules::kDevilType;
        Devil().biri_cnt = 100;
        Devil().ct = ct;
        Devil().p.map = unsigned(map);
        Devil().p.cx = cx;
        Devil().p.cy = cy;
        // The scene holds the board's own sprite sets in its first entries, as the turn's scene does.
        setUp = [](BoardScene& s) {
            Game::UpdateCpuInputFlag(0);
            const auto& road = Game::GetFieldResources().roadSprites;
            for (std::size_t i = 0; i < road.size(); ++i)
                s.SetSpriteAnime(i, road[i]);
        };
    }
    static GameWork::PlayerParam& Devil() { return Player(0); }

    // The person opens the devil's menu, goes to row k and says yes; the event of the row runs
    // through its own maker, watched.
    SceneRun Choose(int k) {
        person = Person{};
        person.keys.assign(std::size_t(k), kDown);
        person.keys.push_back(kDecide);
        person.answers = {0};
        return RunEvent(k);
    }
    SceneRun RunEvent(int k) {
        started = 0;
        Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope watch(
            GameWork::DevilSteps::events[std::size_t(k)], [this, real = GameWork::DevilSteps::events[std::size_t(k)].Get()] {
                ++started;
                atStart = TestSupport::Random();
                return real();
            });
        Game::DevilEventResult = -5;
        return RunOnBoard([](BoardScene& s) { s.StartCo(Game::MenuSteps::devilEvent()); }, each, 30000);
    }

    // Village v at level lv held by owner (a monster of type for owner 5, set up).
    static void Set(int v, unsigned lv, unsigned owner, int type = 0) {
        Village(v).lv = lv;
        Village(v).owner = owner;
        Village(v).income = GameWork::VillageBaseTable[std::size_t(v)].income * (lv == 1 ? 2 : lv == 2 ? 4 : 1);
        Village(v).next = GameWork::VillageBaseTable[std::size_t(v)].next * (lv == 0 ? 1 : 3);
        if (owner == 5) {
            Guard(v).p.type = unsigned(type);
            Guard(v).p.hp = 10;
            Guard(v).p.max_hp = 10;
        }
    }

    int started = 0;
    CRandom::State atStart{};
    std::int32_t m_areaIndex = Game::AreaIndex, m_areaFirstVillage = Game::AreaFirstVillage;
    std::function<void(BoardScene&)> each;
};

// The devil on continent 1 (villages 8-12): its developed villages that no monster holds go one
// level down to the values of their new level; level-0 and monster villages and those of other
// continents stay. No draw is made, and the message names the continent.
TEST_F(DevilWorldEvents, RegressionLowersTheDevelopedVillagesOfTheDevilsContinentOneLevel) {
    DevilOn(3, 1);
    Set(8, 2, 1);
    Set(9, 1, 4);
    Set(10, 0, 2);
    Set(11, 2, 5, 210);
    Set(12, 1, 0);
    Set(0, 2, 1);  // continent 0
    Set(13, 2, 2); // continent 2
    const SceneRun run = Choose(kRegression);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Devil().biri_cnt, 40);
    struct Want {
        int v;
        unsigned lv;
        int income, next;
    };
    const auto base = [](int v) { return GameWork::VillageBaseTable[std::size_t(v)]; };
    for (const Want& w : std::vector<Want>{
             {8, 1, 2 * base(8).income, 3 * base(8).next},
             {9, 0, base(9).income, base(9).next},
             {12, 0, base(12).income, base(12).next},
             {10, 0, base(10).income, base(10).next},
             {11, 2, 4 * base(11).income, 3 * base(11).next},
             {0, 2, 4 * base(0).income, 3 * base(0).next},
             {13, 2, 4 * base(13).income, 3 * base(13).next},
         }) {
        EXPECT_EQ(Village(w.v).lv, w.lv) << "village " << w.v;
        EXPECT_EQ(Village(w.v).income, w.income) << "village " << w.v;
        EXPECT_EQ(Village(w.v).next, w.next) << "village " << w.v;
    }
    EXPECT_EQ(Village(11).owner, 5u);
    EXPECT_EQ(run.Draws(), 0);
    ASSERT_EQ(run.TextIds(), (std::vector<int>{1234, 1236}));
    EXPECT_EQ(ArgsOf(run.messages[1]), std::string(GetText(818)) + ";");
    EXPECT_EQ(Game::DevilEventResult, 0);
}

// A devil on another map: the event shows map 0 while it works and the devil's own map at the
// end; with no village to lower only the message comes, and three flickers take their time where
// villages do go down.
TEST_F(DevilWorldEvents, RegressionGoesToTheMainBoardAndBackAndSpeaksEvenWhenNothingQualified) {
    int framesEmpty = 0;
    for (const bool developed : {false, true}) {
        DevilOn(3, 2, 3, 10, 12);
        if (developed) {
            Set(13, 1, 4);
            Set(14, 2, 0);
        }
        std::set<int> maps;
        int lastMap = -2;
        each = [&maps, &lastMap](BoardScene&) {
            maps.insert(Game::LoadedMapId);
            lastMap = Game::LoadedMapId;
        };
        const SceneRun run = Choose(kRegression);
        each = nullptr;
        EXPECT_TRUE(maps.count(0)) << developed;
        EXPECT_EQ(maps, (std::set<int>{0, 3})) << "only the main board and the devil's map are shown";
        EXPECT_EQ(lastMap, 3) << "back on the devil's map";
        EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 1236})) << developed;
        EXPECT_EQ(Village(13).lv, 0u);
        EXPECT_EQ(Village(14).lv, developed ? 1u : 0u);
        if (!developed) framesEmpty = run.frames;
        else
            EXPECT_GT(run.frames, framesEmpty + 2 * (16 * 17 + 30)) << "each lowered village flickers";
    }
}

// Army Attack on continent 1: every village there that monsters do not hold is taken, whoever owns
// it, each by an army monster that holds no other village of the continent; the new monsters and a
// monster still waiting for its set-up elsewhere are set up at their villages with rank 1, and the
// devil earns their experience up to the cap.
TEST_F(DevilWorldEvents, ArmyAttackFillsTheDevilsContinentAndTheDevilEarnsTheExperience) {
    DevilOn(3, 1);
    Set(8, 1, 1);
    Set(10, 0, 5, 214);
    Set(12, 2, 0);
    // Village 3 (continent 0) was taken and waits for its monster's set-up.
    Village(3).owner = 5;
    Guard(3).p.type = 201;
    Guard(3).p.max_hp = 0;
    Guard(3).p.hp = 1;
    Devil().p.exp = 999999000;
    std::set<int> marked;
    each = [&marked](BoardScene& s) {
        for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
            if (s.GetObject(50 + v)) marked.insert(v);
    };
    const SceneRun run = Choose(kArmy);
    each = nullptr;
    for (const int v : {8, 9, 11, 12})
        EXPECT_TRUE(marked.count(v)) << "a mark over village " << v;
    EXPECT_FALSE(marked.count(0)) << "none over a free village";
    EXPECT_EQ(Devil().biri_cnt, 30);

    std::set<unsigned> types;
    long long total = 0;
    for (const int v : {8, 9, 11, 12}) {
        EXPECT_EQ(Village(v).owner, 5u) << v;
        const auto& army = Game::ContinentGuardTable[1].types;
        EXPECT_NE(std::find(army.begin(), army.begin() + 5, std::int16_t(Guard(v).p.type)), army.begin() + 5) << v;
        EXPECT_NE(Guard(v).p.max_hp, 0u) << "set up " << v;
        EXPECT_EQ(Guard(v).rank, 1) << v;
        EXPECT_EQ(Guard(v).p.cx, Village(v).cx) << v;
        EXPECT_EQ(Guard(v).p.cy, Village(v).cy) << v;
        EXPECT_EQ(Guard(v).p.map, 0u) << v;
        types.insert(Guard(v).p.type);
        total += Guard(v).p.exp;
    }
    types.insert(Guard(10).p.type);
    EXPECT_EQ(types.size(), 5u) << "five villages, five monsters";
    EXPECT_EQ(Guard(10).p.type, 214u) << "the monster already there stays";
    EXPECT_EQ(Guard(10).p.max_hp, 10u);
    EXPECT_NE(Guard(3).p.max_hp, 0u) << "the waiting monster is set up too";
    total += Guard(3).p.exp;
    EXPECT_EQ(Village(0).owner, 4u) << "continent 0 is left alone";
    EXPECT_GT(total, 0);
    EXPECT_GE(run.Draws(), 4);

    ASSERT_EQ(run.TextIds(), (std::vector<int>{1234, 2406, 1235}));
    EXPECT_EQ(ArgsOf(run.messages[1]), std::string(GetText(818)) + ";");
    EXPECT_EQ(ArgsOf(run.messages[2]), Devil().p.name + ";" + std::to_string(total) + ";");
    EXPECT_EQ(Devil().p.exp, std::min<long long>(999999000LL + total, 999999999LL));
}

// Great Army Attack with three open continents takes every village of continents 0-2 and none
// beyond, with a monster of each continent's army that no other village there holds.
TEST_F(DevilWorldEvents, GreatArmyAttackFillsEveryOpenContinent) {
    DevilOn(3, 2, 0, 70, 90);
    Set(5, 1, 5, 206);
    Devil().biri_cnt = 100;
    const SceneRun run = Choose(kGreatArmy);
    EXPECT_EQ(Devil().biri_cnt, 0);
    const int firstClosed = 8 + 5 + 6;
    for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
        EXPECT_EQ(Village(v).owner, v < firstClosed ? 5u : 4u) << v;
    for (int c = 0; c < 3; ++c) {
        std::set<unsigned> types;
        for (int v = 0; v < firstClosed; ++v)
            if (int(Village(v).continent) == c) types.insert(Guard(v).p.type);
        EXPECT_EQ(int(types.size()), Game::ContinentGuardTable[std::size_t(c)].villages) << "continent " << c;
    }
    EXPECT_EQ(Guard(5).p.type, 206u);
    EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 1224, 1235}));
}

// A continent whose villages monsters hold already: no village is taken and nothing is drawn, the
// messages still come, with no experience.
TEST_F(DevilWorldEvents, AnArmyOverAContinentMonstersHoldTakesNothingAndEarnsNothing) {
    DevilOn(3, 1);
    const int types[5] = {208, 210, 214, 216, 217};
    for (int v = 8; v <= 12; ++v)
        Set(v, 0, 5, types[v - 8]);
    Devil().p.exp = 50;
    const SceneRun run = Choose(kArmy);
    EXPECT_EQ(run.Draws(), 0);
    ASSERT_EQ(run.TextIds(), (std::vector<int>{1234, 2406, 1235}));
    EXPECT_EQ(ArgsOf(run.messages[2]), Devil().p.name + ";0;");
    EXPECT_EQ(Devil().p.exp, 50u);
}

// Market Crash with two open continents: the pulse shows twice before any savings move; then each
// other player in order is announced with the amount, one draw each (a half, a third or a
// quarter), and the amount goes from the savings to the devil's purse. A player with no savings is
// announced with 0.
TEST_F(DevilWorldEvents, MarketCrashPulsesOverEachOpenContinentThenRaidsTheOthersSavings) {
    DevilOn(2, 0);
    Devil().p.money = 100;
    Player(1).savings = 1000;
    Player(2).savings = 0;
    int pulseFrames = 0;
    bool movedDuringPulses = false;
    each = [&](BoardScene& s) {
        if (!s.GetObject(GameWork::CoDevilEvent08::kPulseObject)) return;
        ++pulseFrames;
        movedDuringPulses |= Player(1).savings != 1000 || Devil().p.money != 100;
    };
    // Bound over the run's recorder, which unbinds it when the run ends.
    RaidWitness witness;
    setUp = [&witness, before = setUp](BoardScene& s) {
        before(s);
        witness.next = &Utility::Service<Game::IMessageLog>::Get();
        Utility::Service<Game::IMessageLog>::Bind(&witness);
    };
    const SceneRun run = Choose(kMarketCrash);
    EXPECT_EQ(Devil().biri_cnt, 10);
    EXPECT_GE(pulseFrames, 2 * (12 + 4 * 16 + 12));
    EXPECT_FALSE(movedDuringPulses);

    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(atStart, 2);
    const int amount = 1000 / int(draws[0] % 3 + 2);
    EXPECT_EQ(run.Draws(), 2);
    ASSERT_EQ(run.TextIds(), (std::vector<int>{1234, 1211, 1211}));
    EXPECT_EQ(ArgsOf(run.messages[1]), "Name=" + Player(1).p.name + ";Money=" + std::to_string(amount) + ";");
    EXPECT_EQ(ArgsOf(run.messages[2]), "Name=" + Player(2).p.name + ";Money=0;");
    EXPECT_EQ(Player(1).savings, 1000 - amount);
    EXPECT_EQ(Player(2).savings, 0);
    EXPECT_EQ(Devil().p.money, 100 + amount);
    // Each player is announced before the money moves, and handled in full before the next.
    EXPECT_EQ(witness.seen, (std::vector<std::array<long long, 2>>{{100, 1000}, {100 + amount, 1000 - amount}}));
}

// A devil whose purse is near the limit keeps 999999999; the victim still loses the whole amount.
TEST_F(DevilWorldEvents, MarketCrashCapsTheDevilsPurseButTakesTheWholeAmount) {
    DevilOn(1, 0);
    Devil().p.money = 999999990;
    Player(1).savings = 400;
    Player(2).savings = 9;
    const SceneRun run = Choose(kMarketCrash);
    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(atStart, 2);
    const int first = 400 / int(draws[0] % 3 + 2), second = 9 / int(draws[1] % 3 + 2);
    EXPECT_EQ(Player(1).savings, 400 - first);
    EXPECT_EQ(Player(2).savings, 9 - second);
    EXPECT_EQ(Devil().p.money, 999999999);
    EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 1211, 1211}));
}

// A computer devil whose pick is Army Attack runs the real event and answers its messages.
TEST_F(DevilWorldEvents, AComputerDevilsPickRunsTheRealArmy) {
    DevilOn(3, 1, 0, 66, 60, true);
    GameWork::CpuWorkBlock.useItemIndex = kArmy;
    const SceneRun run = RunEvent(kArmy);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Devil().biri_cnt, 30);
    for (int v = 8; v <= 12; ++v)
        EXPECT_EQ(Village(v).owner, 5u) << v;
    EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 2406, 1235}));
}

// The picture's C rand() draws change nothing the game keeps: the same Market Crash and Great Army
// Attack under two seeds leave the same records and generator.
TEST_F(DevilWorldEvents, AnotherCRandSeedLeavesTheRecordsAndTheGenerator) {
    for (const int k : {kMarketCrash, kGreatArmy}) {
        std::vector<std::array<std::uint8_t, 16>> digests;
        std::vector<CRandom::State> randoms;
        for (const unsigned seed : {1u, 977u}) {
            DevilOn(2, 0);
            Player(1).savings = 5000;
            Player(2).savings = 333;
            std::srand(seed);
            const SceneRun run = Choose(k);
            digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
            randoms.push_back(run.after);
        }
        EXPECT_EQ(digests[0], digests[1]) << k;
        EXPECT_EQ(randoms[0].state, randoms[1].state) << k;
        EXPECT_EQ(randoms[0].counter, randoms[1].counter) << k;
    }
}

} // namespace DevilWorldEventsTestLocal
