// The whole game on the generated board, seed after seed: the game of Milestone3 (set up from the
// title by the person at the keyboard, one human and three computer players, level 0, two weeks,
// the human's seat handed to the computer) is played twice for every seed. Both runs must be the
// same game (the game record's digest at every turn start, the generator and "Total"), both reach
// the logo under the frame watchdog, and no stand-in may run but those whose issue is still to come
// (the allow-list). Each seed is a test of its own, so that the test runner plays them side by side.
// What the seeds reached (square kinds, events, shops, spells) is printed, not checked.
#include "game/Milestone3Game.h"

#include "battle/flow/BattleScene.h"
#include "event/base/EventFactoryTable.h"
#include "foundation/core/StandIns.h"
#include "game/menu/MenuSteps.h"
#include "game/square/CoDisMasu.h"
#include "game/turn/TurnSteps.h"
#include "shop/ShopMakers.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Milestone4TestLocal {

using namespace Milestone3;

// The stand-ins a whole game may still run, each until the issue named beside it replaces it. A
// stand-in that serves several entries notes "name entry"; the name alone is listed. None is left:
// every stand-in that runs fails the game.
const std::set<std::string> kAllowedStandIns{};

// The stand-ins that ran that the allow-list does not name, with their runs.
std::string Unallowed(const std::map<std::string, int>& ran) {
    std::string out;
    for (const auto& [name, runs] : ran) {
        const std::string base = name.substr(0, name.find(' '));
        if (kAllowedStandIns.count(base)) continue;
        out += (out.empty() ? "" : ", ") + name + " (" + std::to_string(runs) + " runs)";
    }
    return out;
}

// What the seeds reached: the square kinds the dispatch read, the event factory's entries, the
// shops by class and number, the field spells used.
struct Reached {
    std::set<int> squareKinds;
    std::set<int> events;
    std::set<std::pair<int, int>> shops;
    std::set<int> spells;

    void Add(const Reached& other) {
        squareKinds.insert(other.squareKinds.begin(), other.squareKinds.end());
        events.insert(other.events.begin(), other.events.end());
        shops.insert(other.shops.begin(), other.shops.end());
        spells.insert(other.spells.begin(), other.spells.end());
    }
    std::string Describe() const {
        std::ostringstream out;
        out << "square kinds";
        for (int k : squareKinds)
            out << " " << k;
        out << "; events";
        for (int e : events)
            out << " " << e;
        out << "; shops (class.number)";
        for (const auto& [kind, number] : shops)
            out << " " << kind << "." << number;
        out << "; spells";
        for (int s : spells)
            out << " " << s;
        return out.str();
    }
};

// Watches a run through the makers of the square dispatch, the event factory, the shops and the
// spells; forwards to the makers that are installed.
class ReachedWatch {
public:
    explicit ReachedWatch(Reached& reached)
        : m_reached(reached),
          m_disMasu(
              Game::Makers::disMasu,
              [this, f = Game::Makers::disMasu.Get()](GameWork::Param* param, GameWork::PlayerParam* player) {
                  auto co = f(param, player);
                  if (auto dispatch = std::dynamic_pointer_cast<Game::CoDisMasu>(co))
                      m_dispatches.push_back(dispatch);
                  return co;
              }),
          m_shop(Shop::Makers::shop,
                 [this, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                     m_reached.shops.insert({static_cast<int>(kind), number});
                     return f(kind, number);
                 }),
          m_magic(Game::MenuSteps::useMagic, [this, f = Game::MenuSteps::useMagic.Get()](int magic) {
              m_reached.spells.insert(magic);
              return f(magic);
          }) {
        for (int entry = 0; entry < Event::kEventCount; ++entry)
            m_events.push_back(std::make_unique<Game::Maker<Event::EventCreator>::Scope>(
                Event::EventFactoryTable[entry],
                [this, entry, f = Event::EventFactoryTable[entry].Get()](int eventNo, int bgNo, int extra) {
                    m_reached.events.insert(entry);
                    return f(eventNo, bgNo, extra);
                }));
    }
    ~ReachedWatch() {
        // The kind each dispatch read under the piece (0: it went straight into a battle).
        for (const auto& dispatch : m_dispatches)
            if (dispatch->SquareKind() != 0) m_reached.squareKinds.insert(dispatch->SquareKind());
    }
    ReachedWatch(const ReachedWatch&) = delete;
    ReachedWatch& operator=(const ReachedWatch&) = delete;

private:
    Reached& m_reached;
    std::vector<std::shared_ptr<Game::CoDisMasu>> m_dispatches;
    Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_disMasu;
    Game::Maker<Shop::Makers::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
    Game::Maker<Game::MenuSteps::CoPtr(int)>::Scope m_magic;
    std::vector<std::unique_ptr<Game::Maker<Event::EventCreator>::Scope>> m_events;
};

class Milestone4 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        std::printf("[ reached  ] the seeds of this process: %s\n", s_reached.Describe().c_str());
        std::fflush(stdout);
        TestSupport::StopGame();
    }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }

    // One run of the seed: the game, and the stand-ins that ran in it.
    bool Play(std::int32_t seed, GameRun& run, std::map<std::string, int>& standIns, Reached& reached) {
        Utility::ClearStandIns();
        bool played = false;
        {
            ReachedWatch watch(reached);
            played = m_player.PlayFromTitle(seed, 1, run, "milestone4");
        }
        standIns = Utility::StandInsRun();
        return played;
    }

    // Plays the seed twice: the same game to the logo both times, with only allowed stand-ins.
    void PlayTwice(std::int32_t seed) {
        const auto started = std::chrono::steady_clock::now();
        const std::string name = "seed " + std::to_string(seed);
        GameRun first, again;
        std::map<std::string, int> standIns, standInsAgain;
        Reached reached;
        ASSERT_TRUE(Play(seed, first, standIns, reached)) << name << ", first run";
        PrintRun(name, first);
        ExpectThePlannedGame(first);
        EXPECT_EQ(Unallowed(standIns), "") << name << ": stand-ins ran that no coming issue replaces";
        ASSERT_TRUE(Play(seed, again, standInsAgain, reached)) << name << ", second run";
        EXPECT_EQ(Differences(first, again), "") << "a second run of " << name;
        EXPECT_EQ(standInsAgain, standIns) << name << ": the second run ran other stand-ins";

        std::string ran;
        for (const auto& [standIn, runs] : standIns)
            ran += " " + standIn + " x" + std::to_string(runs);
        std::printf("[ reached  ] %s: %s; stand-ins%s; %.0f s for both runs\n", name.c_str(),
                    reached.Describe().c_str(), ran.c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fflush(stdout);
        s_reached.Add(reached);
    }

    // The game's battles leave their outcome behind; the next test starts without it.
    TestSupport::ScopedValue<std::int32_t> m_bossDefeat{Battle::BossDefeatFlag, Battle::BossDefeatFlag};
    GamePlayer m_player;
    static inline Reached s_reached;
};

// The seeds of the game's generator, one test each.
constexpr std::array<std::int32_t, 20> kSeeds{
    20261301, 20261302, 20261303, 20261304, 20261305, 20261306, 20261307, 20261308, 20261309, 20261310,
    20261311, 20261312, 20261313, 20261314, 20261315, 20261316, 20261317, 20261318, 20261319, 20261320,
};

TEST_F(Milestone4, Seed01) {
    PlayTwice(kSeeds[0]);
}
TEST_F(Milestone4, Seed02) {
    PlayTwice(kSeeds[1]);
}
TEST_F(Milestone4, Seed03) {
    PlayTwice(kSeeds[2]);
}
TEST_F(Milestone4, Seed04) {
    PlayTwice(kSeeds[3]);
}
TEST_F(Milestone4, Seed05) {
    PlayTwice(kSeeds[4]);
}
TEST_F(Milestone4, Seed06) {
    PlayTwice(kSeeds[5]);
}
TEST_F(Milestone4, Seed07) {
    PlayTwice(kSeeds[6]);
}
TEST_F(Milestone4, Seed08) {
    PlayTwice(kSeeds[7]);
}
TEST_F(Milestone4, Seed09) {
    PlayTwice(kSeeds[8]);
}
TEST_F(Milestone4, Seed10) {
    PlayTwice(kSeeds[9]);
}
TEST_F(Milestone4, Seed11) {
    PlayTwice(kSeeds[10]);
}
TEST_F(Milestone4, Seed12) {
    PlayTwice(kSeeds[11]);
}
TEST_F(Milestone4, Seed13) {
    PlayTwice(kSeeds[12]);
}
TEST_F(Milestone4, Seed14) {
    PlayTwice(kSeeds[13]);
}
TEST_F(Milestone4, Seed15) {
    PlayTwice(kSeeds[14]);
}
TEST_F(Milestone4, Seed16) {
    PlayTwice(kSeeds[15]);
}
TEST_F(Milestone4, Seed17) {
    PlayTwice(kSeeds[16]);
}
TEST_F(Milestone4, Seed18) {
    PlayTwice(kSeeds[17]);
}
TEST_F(Milestone4, Seed19) {
    PlayTwice(kSeeds[18]);
}
TEST_F(Milestone4, Seed20) {
    PlayTwice(kSeeds[19]);
}

} // namespace Milestone4TestLocal
