// Market Crash online: the devil's raid played on the devil's machine and as the other machine
// plays it, with another C rand() seed there, ends with the same savings, purse, game state and
// generator on both. The suite is shared with the villain's online tests, so it is a plain test
// that drives the online fixture through a helper of its own.
#include "gamework/magic/FieldMagicOnline.h"

#include "gamework/rules/DevilRules.h"
#include "gamework/devil/DevilSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace DevilWorldOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

constexpr int kMarketCrash = 8;

// The online fixture as a helper of a plain test: the game is started by the test, each play
// leaves the board when it ends.
class DevilOnlineBoard : public FieldMagicOnline {
public:
    ~DevilOnlineBoard() override { TearDown(); }
    void TestBody() override {}

    // Player 0, the devil with two open continents, raids players 1 and 2.
    Play Raid(bool decidingHere, const std::vector<Batch>& send) {
        std::srand(decidingHere ? 1u : 977u);
        return PlayOnline(
            decidingHere, send, [] { return GameWork::DevilSteps::events[kMarketCrash](); }, {},
            [] {
                GameWork::World().turn.story = 2;
                GameWork::DevilRules::EnterDevilForm(0, 1);
                GameWork::GetPlayerParam(0).p.type = GameWork::DevilRules::kDevilType;
                GameWork::GetPlayerParam(0).p.money = 10;
                GameWork::GetPlayerParam(1).savings = 8000;
                GameWork::GetPlayerParam(2).savings = 999;
            });
    }
};

std::vector<long long> Money() {
    std::vector<long long> money;
    for (int i = 0; i < 3; ++i)
        money.insert(money.end(), {GameWork::GetPlayerParam(i).p.money, GameWork::GetPlayerParam(i).savings});
    return money;
}

TEST(VillainDevilOnline, TheDevilsMarketCrashEndsAlikeOnBothMachines) {
    ASSERT_TRUE(TestSupport::StartGame());
    {
        DevilOnlineBoard board;
        const Play here = board.Raid(true, {});
        const std::vector<long long> raided = Money();
        EXPECT_LT(raided[3], 8000) << "player 1 was raided";
        EXPECT_GT(raided[0], 10) << "into the devil's purse";
        EXPECT_EQ(here.random.counter - kStart.counter, 2) << "one draw per player raided";

        const Play there = board.Raid(false, here.batches);
        ExpectSamePlay(there, here);
        EXPECT_EQ(Money(), raided);
    }
    TestSupport::StopGame();
}

} // namespace DevilWorldOnlineTestLocal
