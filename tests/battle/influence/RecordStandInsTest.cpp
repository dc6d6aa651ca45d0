// The loss of a treasure as the attack magic's effect calls it: the record change, its draw and
// its message.
#include "battle/influence/InfluenceFixture.h"

#include "gamework/death/Death.h"

namespace RecordStandInsTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class RecordStandInsTest : public InfluenceTest::Fixture {
protected:
    void Do(std::function<bool(Game::GameBehaviour&)> service) {
        Run([&](Game::GameBehaviour& b, const Ptr&) { EXPECT_TRUE(service(b)) << "the loss is waited for"; });
    }
};

// One treasure kind among those held, by one draw; one of it, or the whole stack.
TEST_F(RecordStandInsTest, LoseTreasureTakesOneKindByOneDraw) {
    struct Case {
        int all;
        std::uint32_t draw; // modulo the two kinds held
        unsigned entry4, entry9;
        int result, draws;
    } cases[] = {{0, 0, 0x80 | 4, 0x80 | 1, -1, 1}, {0, 1, 0x80 | 5, 0x80, -1, 1}, {1, 0, 0x80, 0x80 | 1, -1, 1}};
    for (const Case& c : cases) {
        Ready(1);
        Player(1).trs[4] = 0x80 | 5;
        Player(1).trs[9] = 0x80 | 1;
        Player(1).trs[11] = 0x80; // flag only: not held
        NextDraws({[&c](std::uint32_t r) { return r % 2 == c.draw; }});
        Do([&c](Game::GameBehaviour& b) { return GameWork::Death::GetInstance().lose_treasure(b, 1, 0, c.all); });
        EXPECT_EQ(Player(1).trs[4], c.entry4);
        EXPECT_EQ(Player(1).trs[9], c.entry9);
        EXPECT_EQ(Player(1).trs[93], c.all == 0 ? 0x80u : 0u);
        EXPECT_EQ(GameWork::Death::GetInstance().lossResult, c.result);
        EXPECT_EQ(Draws(), c.draws);
        EXPECT_TRUE(Shown({c.all == 0 ? 2396 : 2402}));
    }
    Ready(1);
    Do([](Game::GameBehaviour& b) { return GameWork::Death::GetInstance().lose_treasure(b, 1, 0, 0); });
    EXPECT_EQ(GameWork::Death::GetInstance().lossResult, 0);
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(Shown({}));
}

} // namespace RecordStandInsTestLocal
