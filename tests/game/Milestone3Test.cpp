// A whole game from the title: a person at the keyboard sets up a new game of one human and three
// computer players with a two-week limit, the human's seat is handed to the computer before the turn
// loop starts, and the game plays by itself through the opening, the first area, two weeks, the
// closing question, the ending and the final ranking, back to the logo. Headless and unpaced,
// every turn under a frame budget, the same game for every run of one seed.
#include "game/Milestone3Game.h"

#include "battle/flow/BattleScene.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Milestone3TestLocal {

using namespace Milestone3;

constexpr std::int32_t kSeed = 20261216;

class Milestone3 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }

    bool PlayFromTitle(unsigned cSeed, GameRun& run) { return m_player.PlayFromTitle(kSeed, cSeed, run); }

    // The game's battles leave their outcome behind; the next test starts without it.
    TestSupport::ScopedValue<std::int32_t> m_bossDefeat{Battle::BossDefeatFlag, Battle::BossDefeatFlag};
    GamePlayer m_player;
};

// One process plays the seed three times: the first game is checked against its plan; the second,
// after a whole game in the same process, and the third, with the C library's rand() seeded apart
// (what draws from it, the board effects' jitter and the battles' decoration, must leave the game
// alone), must be the same game with the same totals.
TEST_F(Milestone3, AGameSetUpFromTheTitlePlaysItsTwoWeeksToTheEndingAndTheLogoTheSameGameEveryRunWhateverRandDraws) {
    GameRun first;
    ASSERT_TRUE(PlayFromTitle(1, first));
    PrintRun("seed " + std::to_string(kSeed) + ", rand 1", first);
    ExpectThePlannedGame(first);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(first.record.turns.empty());

    GameRun again;
    ASSERT_TRUE(PlayFromTitle(1, again));
    EXPECT_EQ(Differences(first, again), "") << "a second run of seed " << kSeed << ", rand 1";

    GameRun otherRand;
    ASSERT_TRUE(PlayFromTitle(4242, otherRand));
    PrintRun("seed " + std::to_string(kSeed) + ", rand 4242", otherRand);
    EXPECT_EQ(Differences(first, otherRand), "") << "a run of seed " << kSeed << ", rand 4242";
}

} // namespace Milestone3TestLocal
