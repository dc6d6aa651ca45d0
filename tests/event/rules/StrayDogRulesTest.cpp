// The stray dog's rules by hand: the dig's outcome loop with its redraws, the found-good coin that
// is skipped while someone holds the unwanted item, the losses of a fall, the spray days and the
// spray lines with their draws.
#include "event/rules/StrayDogRules.h"
#include "game/rules/RulesFixture.h"
#include "support/RandomDraws.h"

#include <functional>
#include <vector>

namespace StrayDogRulesTestLocal {

using namespace Event::StrayDogRules;

class StrayDogEvent : public RulesTest::GameFixture {
protected:
    // Sets the generator to the first state whose next draws satisfy wanted; returns the draws.
    std::vector<std::uint32_t> Next(int n, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
        for (std::int32_t k = 0; k < 400000; ++k) {
            const CRandom::State s{1 + (k / 32) * 7919, 8 + k % 32};
            const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(s, n);
            if (!wanted(draws)) continue;
            state->random->SetState(s);
            m_start = s.counter;
            return draws;
        }
        ADD_FAILURE() << "no such state";
        return {};
    }
    int Drawn() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - m_start;
    }

private:
    std::int32_t m_start = 0;
};

// Draws mod 9 as the dig sees them.
std::function<bool(const std::vector<std::uint32_t>&)> Mod9(std::vector<std::uint32_t> wanted) {
    return [wanted](const std::vector<std::uint32_t>& d) {
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (d[i] % 9 != wanted[i]) return false;
        return true;
    };
}

TEST_F(StrayDogEvent, DigRedrawsAFallThePlayerCannotTakeUntilAnOutcomeComes) {
    struct Case {
        std::vector<std::uint32_t> mod9;
        int hp, money;
        Dig dig;
        int draws;
    };
    const Case cases[] = {
        {{0}, 50, 100, Dig::Treasure, 1},
        {{1}, 1, 0, Dig::Treasure, 1},
        {{2}, 50, 100, Dig::Bone, 1},
        {{4}, 1, 0, Dig::Bone, 1},
        {{5}, 2, 0, Dig::HurtFall, 1},
        {{7}, 50, 0, Dig::HurtFall, 1},
        {{8}, 1, 1, Dig::MoneyFall, 1},
        // At 1 hit point and no money (or debt) every 5-8 is drawn again.
        {{5, 8, 6, 3}, 1, 0, Dig::Bone, 4},
        {{8, 7, 0}, 1, -500, Dig::Treasure, 3},
        {{6, 8}, 1, 10, Dig::MoneyFall, 2},
        {{8, 6}, 30, 0, Dig::HurtFall, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.mod9));
        Next(int(c.mod9.size()), Mod9(c.mod9));
        EXPECT_EQ(DrawDig(c.hp, c.money), c.dig);
        EXPECT_EQ(Drawn(), c.draws);
    }
}

TEST_F(StrayDogEvent, FoundGoodNeedsNoCoinWhileTheUnwantedItemIsHeldAnywhere) {
    EXPECT_FALSE(AnyPlayerHolds(kUnwantedItem));
    // Beyond the slots in use an old id counts for nothing.
    Player(2).item[3] = kUnwantedItem;
    Player(2).n_item = 3;
    EXPECT_FALSE(AnyPlayerHolds(kUnwantedItem));
    Player(2).n_item = 4;
    EXPECT_TRUE(AnyPlayerHolds(kUnwantedItem));

    Next(1, [](const auto& d) { return d[0] % 2 == 0; });
    EXPECT_TRUE(DrawFoundGood(true));
    EXPECT_EQ(Drawn(), 0);
    EXPECT_FALSE(DrawFoundGood(false));
    EXPECT_EQ(Drawn(), 1);
    Next(1, [](const auto& d) { return d[0] % 2 == 1; });
    EXPECT_TRUE(DrawFoundGood(false));
    EXPECT_EQ(Drawn(), 1);
}

TEST_F(StrayDogEvent, OneDrawEachForTheAnswerTheRefusalTheTreasureAndTheSprayDays) {
    for (std::uint32_t r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        Next(1, [r](const auto& d) { return d[0] % 8 == r; });
        EXPECT_EQ(DrawTreasure(), kRewardTreasures[r & 3]);
        Next(1, [r](const auto& d) { return d[0] % 8 == r; });
        EXPECT_EQ(DrawWandersOff(), r % 4 == 0);
        Next(1, [r](const auto& d) { return d[0] % 8 == r; });
        EXPECT_EQ(DrawCpuAnswerNo(), int(r % 2));
        EXPECT_EQ(Drawn(), 1);
    }
    for (std::uint32_t r = 0; r < 3; ++r) {
        Next(1, [r](const auto& d) { return d[0] % 3 == r; });
        EXPECT_EQ(DrawSprayDays(), int(r) + 4);
        EXPECT_EQ(Drawn(), 1);
    }
}

TEST_F(StrayDogEvent, AFallTakesHalfTheMoneyOrTwiceTheLevelButNeverTheLastHitPoint) {
    EXPECT_EQ(MoneyFallLoss(999), 499);
    EXPECT_EQ(MoneyFallLoss(1), 0);
    EXPECT_EQ(MoneyFallLoss(999'999'999), 499'999'999);
    struct Case {
        unsigned lv;
        int hp, loss;
    };
    for (const Case& c : {Case{10, 15, 14}, Case{3, 100, 6}, Case{10, 21, 20}, Case{10, 20, 19}, Case{5, 1, 0},
                          Case{4'000'000'000u, 50, 49}, Case{7, 0, 0}}) {
        EXPECT_EQ(HurtFallLoss(c.lv, c.hp), c.loss) << c.lv << " " << c.hp;
    }
}

// A line starts on a draw of 0 mod 64 and then draws far, floor, angle and the two colours; it
// shrinks by a fifth a frame down to its floor and frees itself the frame after.
TEST_F(StrayDogEvent, SprayLinesStartOnOneDrawIn64AndShrinkToTheirFloor) {
    // The first record starts; the next 199 stay free.
    const std::vector<std::uint32_t> d = Next(205, [](const auto& v) {
        if (v[0] % 64 != 0) return false;
        for (int i = 6; i < 205; ++i)
            if (v[std::size_t(i)] % 64 == 0) return false;
        return true;
    });
    Spray spray{};
    StepSpray(spray);
    EXPECT_EQ(Drawn(), 205);
    const SprayLine& s = spray[0];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.nearDepth, 2500);
    EXPECT_EQ(s.farDepth, 2400 - int(d[1] % 2000));
    EXPECT_EQ(s.floor, int(d[2] % 128) + 32);
    EXPECT_EQ(s.angle, int(d[3] % 179) + 91);
    EXPECT_EQ(s.c1, int(d[4] % 48) + 192);
    EXPECT_EQ(s.c2, int(d[5] % 64) + 128);
    for (std::size_t i = 1; i < spray.size(); ++i)
        EXPECT_EQ(spray[i].active, 0) << i;
    // Close to the origin at first: 4096 / 2500 is under two pixels.
    EXPECT_NEAR(s.x0, 16, 2);
    EXPECT_NEAR(s.y0, 48, 2);

    // Frame by frame, with no other record starting: one draw per free record.
    int nearDepth = 2500, farDepth = s.farDepth;
    const int floor = s.floor;
    for (int frame = 0; frame < 40 && spray[0].active != 0; ++frame) {
        Next(199, [](const auto& v) {
            for (std::uint32_t x : v)
                if (x % 64 == 0) return false;
            return true;
        });
        const bool ends = floor >= nearDepth;
        StepSpray(spray);
        EXPECT_EQ(Drawn(), 199);
        if (ends) {
            EXPECT_EQ(spray[0].active, 0);
            break;
        }
        nearDepth = std::max(nearDepth * 4 / 5, floor);
        farDepth = std::max(farDepth * 4 / 5, floor - 1);
        EXPECT_EQ(spray[0].nearDepth, nearDepth);
        EXPECT_EQ(spray[0].farDepth, farDepth);
    }
    EXPECT_EQ(spray[0].active, 0) << "the line ends within 40 frames";
    EXPECT_EQ(nearDepth, floor);
}

} // namespace StrayDogRulesTestLocal
