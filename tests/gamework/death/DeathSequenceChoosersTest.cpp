// The disaster roll and the two choosers of what a dead player loses, with their exact draws.
#include "gamework/death/DeathSequenceFixture.h"

namespace DeathSequenceChoosersTestLocal {

using DeathTest::DrawCheck;
using GameWork::Death;

DrawCheck Below(std::uint32_t range, std::uint32_t below) {
    return [=](std::uint32_t r) { return r % range < below; };
}
DrawCheck NotBelow(std::uint32_t range, std::uint32_t below) {
    return [=](std::uint32_t r) { return r % range >= below; };
}
DrawCheck Any() {
    return [](std::uint32_t) { return true; };
}
// The draws of one lose_arms on a player who wears nothing: three offers and the fourth draw.
std::vector<DrawCheck> EmptyArms() {
    return {Any(), Any(), Any(), Any()};
}
std::vector<DrawCheck> Join(std::vector<std::vector<DrawCheck>> parts) {
    std::vector<DrawCheck> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}


// One draw modulo rank x 4 plus 3, 5 or 8 by the death-rate rule (8 for any other value).
TEST_F(DeathSequence, RollDisasterDrawsOnceModuloRankAndDeathRate) {
    struct Case {
        unsigned rank;
        int rate;
        std::uint32_t range;
    } cases[] = {{1, 2, 12}, {4, 0, 19}, {2, 1, 13}, {3, 2, 20}, {1, 0, 7}, {1, 5, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " rate " + std::to_string(c.rate));
        Ready();
        Player(2).rank = c.rank;
        GameWork::PevInstance().m_DeathRate = GameWork::Pev::DeathRate(c.rate);
        // A disaster on a draw of 0 out of the range; any other draw is an ordinary death.
        NextDraws({[&c](std::uint32_t r) { return r % c.range == 0; }});
        EXPECT_EQ(Death().RollDisaster(2), 0);
        EXPECT_EQ(Draws(), 1);
        const std::uint32_t next = Peek(1)[0];
        EXPECT_EQ(std::uint32_t(Death().RollDisaster(2)), next % c.range);
    }
}

// With nothing to lose every step of the three passes draws, each pass ending with the equipment
// offers (four draws), and nothing is taken or shown.
TEST_F(DeathSequence, LoseGoods0OnAPlayerWithNothingMakesAllThreePassesOfDraws) {
    for (std::int32_t seed : {0, 7}) {
        Ready();
        NextDraws({[seed](std::uint32_t r) { return r % 8 == std::uint32_t(seed); }});
        Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_goods0(b, 0); });
        EXPECT_EQ(Draws(), 3 * (6 + 4));
        EXPECT_TRUE(Shown({}));
        EXPECT_EQ(Death().lossResult, 0);
    }
}

// The chain stops at the first loss that takes something; a step's draw is made only when the
// chain gets to it, and a step whose draw succeeds on an empty kind goes on to the next.
TEST_F(DeathSequence, LoseGoods0EndsAtTheFirstLossThatTakesSomething) {
    struct Case {
        const char* what;
        bool village, treasure, money;
        std::vector<DrawCheck> draws;
        int drawn;
        int shown;
    } cases[] = {
        {"a village on the first step", true, true, true, {Below(100, 10), Any()}, 2, 2400},
        {"the treasure after the village's draw fails", true, true, true, {NotBelow(100, 10), Below(90, 20), Any()},
         3, 2396},
        {"the treasure after a village draw with no village", false, true, true, {Below(100, 10), Below(90, 20), Any()},
         3, 2396},
        {"money on the second pass", false, false, true,
         Join({{Any(), Any(), Any(), Any(), NotBelow(30, 20), Any()}, EmptyArms(),
               {Any(), Any(), Any(), Any(), Below(30, 20)}}),
         15, 2399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready();
        if (c.village) GameWork::World().villages[12].owner = 0;
        if (c.treasure) Player().trs[30] = 2;
        if (c.money) Player().p.money = 750;
        NextDraws(c.draws);
        Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_goods0(b, 0); });
        EXPECT_EQ(Draws(), c.drawn);
        EXPECT_TRUE(Shown({c.shown}));
        EXPECT_EQ(Death().lossResult, -1);
    }
}

// A disaster empties both pocket lists and the purse, each with its message, and then offers a
// village, a whole treasure stack and equipment in up to three passes.
TEST_F(DeathSequence, LoseGoods1TakesPocketsAndMoneyThenOneMorePossession) {
    Ready();
    Player().item[0] = 1;
    Player().item[1] = 5;
    Player().n_item = 2;
    Player().magic[0] = 3;
    Player().n_magic = 1;
    Player().p.money = 500;
    Player().trs[30] = 0x80 | 6;
    NextDraws({NotBelow(30, 10), Below(20, 10), Any()});
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_goods1(b, 0); });
    ASSERT_TRUE(Shown({2401, 2399, 2402}));
    EXPECT_EQ(Args(0), "Hero");
    EXPECT_EQ(Args(1), "Hero|500");
    EXPECT_EQ(Player().item, (std::array<unsigned, 16>{}));
    EXPECT_EQ(Player().magic, (std::array<unsigned, 16>{}));
    EXPECT_EQ(Player().n_item, 0u);
    EXPECT_EQ(Player().n_magic, 0u);
    EXPECT_EQ(log.atMessage[0].nItem, 0u) << "the pockets go before their message";
    EXPECT_EQ(log.atMessage[1].money, 500) << "the money goes once its message has been read";
    EXPECT_EQ(Player().p.money, 0);
    EXPECT_EQ(Player().trs[30], 0x80u) << "the whole stack";
    EXPECT_EQ(Draws(), 3);
    EXPECT_EQ(Death().lossResult, -1);

    // No money: only the pocket message; with nothing else, three passes of village, treasure and
    // equipment draws (four each for the equipment).
    Ready();
    Run([](Game::GameBehaviour& b) { return Death::GetInstance().lose_goods1(b, 0); });
    EXPECT_TRUE(Shown({2401}));
    EXPECT_EQ(Draws(), 3 * (3 + 4));
    EXPECT_EQ(Death().lossResult, 0);
}

} // namespace DeathSequenceChoosersTestLocal
