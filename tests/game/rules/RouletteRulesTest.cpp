// The roulette's rules: the five-wheel draw with its redraws and forced values, halving, the arcs
// and the needles' schedule.
#include "game/rules/RouletteRules.h"

#include "RulesFixture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace RouletteRulesTestLocal {

using Game::RouletteNeedle;

constexpr std::array<std::int32_t, 5> kFree{-1, -1, -1, -1, -1};

class RouletteRules : public RulesTest::GameFixture {
protected:
    // A first draw value from which the first two draws are both multiples of 7 (a wheel that
    // shows 0 on an ordinary square).
    std::uint32_t TwoZeroDraws() {
        for (std::uint32_t first = 0;; first += 7) {
            CRandom shadow(0);
            shadow.SetState({std::int32_t(2 * first), 8});
            const std::uint32_t a = (shadow.Step() % 0xFFFFFFFEu) >> 1;
            const std::uint32_t b = (shadow.Step() % 0xFFFFFFFEu) >> 1;
            if (a % 7 == 0 && b % 7 == 0) return first;
        }
    }
    // The next draws after NextRandIs(first), as CRandom::Rand gives them.
    std::vector<std::uint32_t> DrawsFrom(std::uint32_t first, int count) {
        CRandom shadow(0);
        shadow.SetState({std::int32_t(2 * first), 8});
        std::vector<std::uint32_t> out;
        for (int i = 0; i < count; ++i)
            out.push_back((shadow.Step() % 0xFFFFFFFEu) >> 1);
        return out;
    }
};

TEST_F(RouletteRules, TheFirstWheelWorkedOutByHand) {
    // Draws 3, 172, ...: the wheel shows 3 (no redraw), and its crawl is 172 mod 42 = 4.
    NextRandIs(3);
    const Game::RouletteDraw draw = Game::DrawRoulette(0, 0, kFree);
    EXPECT_EQ(draw.value[0], 3);
    EXPECT_EQ(draw.extra[0], 4);

    // Decided at once: from 0 it turns 16 degrees a frame and meets its stop angle 336 at the start
    // of the 22nd frame, turns 16 more, slows through 15.75 ... 1.25 (59 frames, 501.5 degrees),
    // crawls 3 frames at 1 degree and stops in the 85th frame: 336 + 16 + 501.5 + 3 = 856.5, which
    // is 136.5, inside the arc of 3 (126, 180].
    RouletteNeedle needle;
    needle.extra = draw.extra[0];
    int frames = 0;
    while (needle.speed != 0 && frames < 400) {
        Game::StepRouletteNeedle(needle, draw.value[0], true);
        ++frames;
        if (frames == 21) {
            EXPECT_FALSE(needle.slowing);
        }
        if (frames == 22) {
            EXPECT_TRUE(needle.slowing);
        }
    }
    EXPECT_EQ(frames, 85);
    EXPECT_FLOAT_EQ(needle.angle, 136.5f);
    EXPECT_EQ(needle.index, 3);
}

TEST_F(RouletteRules, EveryWheelIsDrawnAndForcedValuesReplaceOnlyTheValues) {
    const std::uint32_t first = 12345;
    NextRandIs(first);
    const Game::RouletteDraw free = Game::DrawRoulette(0, 0, kFree);
    const int freeDraws = Draws();
    EXPECT_GE(freeDraws, 10) << "a value and a crawl for each of the five wheels";

    NextRandIs(first);
    // Values outside 0-6 fix nothing.
    const Game::RouletteDraw forced = Game::DrawRoulette(0, 0, {6, -1, 0, 7, -1});
    EXPECT_EQ(Draws(), freeDraws) << "the forced wheels draw as the free ones do";
    EXPECT_EQ(forced.value[0], 6);
    EXPECT_EQ(forced.value[1], free.value[1]);
    EXPECT_EQ(forced.value[2], 0);
    EXPECT_EQ(forced.value[3], free.value[3]);
    EXPECT_EQ(forced.value[4], free.value[4]);
    for (int k = 0; k < 5; ++k)
        EXPECT_LT(forced.extra[std::size_t(k)],
                  Game::RouletteTable[std::size_t(forced.value[std::size_t(k)])].spinModulus);
    EXPECT_EQ(forced.extra[1], free.extra[1]);
    EXPECT_EQ(forced.extra[4], free.extra[4]);
}

TEST_F(RouletteRules, TwoZeroesGiveZeroExceptOnMap6OrSquareKind51WhereAThirdDrawGivesOneToSix) {
    const std::uint32_t first = TwoZeroDraws();
    const std::vector<std::uint32_t> d = DrawsFrom(first, 4);
    struct Case {
        int map, kind;
        int value;
        std::uint32_t extraDraw;
    };
    const int third = 1 + int(d[2] % 6);
    for (const Case& c : {Case{0, 0, 0, d[2]}, Case{5, 50, 0, d[2]}, Case{6, 0, third, d[3]},
                          Case{0, 51, third, d[3]}, Case{6, 51, third, d[3]}}) {
        NextRandIs(first);
        const Game::RouletteDraw draw = Game::DrawRoulette(c.map, c.kind, kFree);
        const std::string name = "map " + std::to_string(c.map) + " kind " + std::to_string(c.kind);
        EXPECT_EQ(draw.value[0], c.value) << name;
        EXPECT_EQ(draw.extra[0],
                  int(c.extraDraw % std::uint32_t(Game::RouletteTable[std::size_t(c.value)].spinModulus)))
            << name;
    }
}

TEST_F(RouletteRules, HalvingInTheHeavySnowWeekOnMapsBelow4OrOnKind16UnlessTheGlovesAreHeld) {
    struct Case {
        bool gloves;
        int event, map, kind;
        bool halved;
    };
    for (const Case& c :
         {Case{false, 4, 0, 0, true}, Case{false, 4, 3, 0, true}, Case{false, 4, 4, 0, false},
          Case{false, 3, 0, 0, false}, Case{false, 0, 9, 16, true}, Case{false, 0, 0, 15, false},
          Case{true, 4, 0, 0, false}, Case{true, 0, 0, 16, false}, Case{true, 4, 2, 16, false}})
        EXPECT_EQ(Game::RouletteHalved(c.gloves, c.event, c.map, c.kind), c.halved)
            << c.gloves << " " << c.event << " " << c.map << " " << c.kind;

    const std::array<int, 5> sixes{6, 6, 6, 6, 6};
    EXPECT_EQ(Game::RouletteTotal(sixes, 5, true), 15);
    EXPECT_EQ(Game::RouletteTotal(sixes, 5, false), 30);
    EXPECT_EQ(Game::RouletteTotal({0, 3, 4, 5, 6}, 5, true), 0 + 3 + 1 + 2 + 3);
    EXPECT_EQ(Game::RouletteTotal({6, 6, 6, 6, 6}, 4, false), 24) << "only the shown wheels count";
}

TEST_F(RouletteRules, TheArcsEndAtTheirUpperAngles) {
    const float step = 1.0f / 4096.0f;
    const std::array<float, 7> upper{12, 60, 126, 180, 234, 300, 348};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(Game::RouletteArcOf(upper[std::size_t(n)]), n) << upper[std::size_t(n)];
        EXPECT_EQ(Game::RouletteArcOf(upper[std::size_t(n)] + step), (n + 1) % 7) << upper[std::size_t(n)];
    }
    EXPECT_EQ(Game::RouletteArcOf(0.0f), 0);
    EXPECT_EQ(Game::RouletteArcOf(360.0f), 0);
}

// Every value, every crawl below its spin modulus, and a decide press after every number of
// undecided frames over two laps: the needle stops inside the arc of its value, at stop angle +
// 157.5 + max(extra - 1, 0), within 155 frames of the press.
TEST_F(RouletteRules, EveryNeedleLandsInsideItsArcWithin155FramesOfTheDecidePress) {
    int worst = 0;
    for (int value = 0; value < 7; ++value) {
        const Game::RouletteNumber number = Game::RouletteTable[std::size_t(value)];
        for (int extra = 0; extra < number.spinModulus; ++extra)
            for (int early = 0; early < 48; ++early) {
                RouletteNeedle needle;
                needle.extra = extra;
                for (int i = 0; i < early; ++i)
                    Game::StepRouletteNeedle(needle, value, false);
                ASSERT_EQ(needle.speed, Game::kRouletteSpinSpeed) << "undecided needles never slow";
                int frames = 0;
                while (needle.speed != 0 && frames < 1000) {
                    Game::StepRouletteNeedle(needle, value, true);
                    ++frames;
                }
                const std::string name = "value " + std::to_string(value) + " extra " +
                                         std::to_string(extra) + " early " + std::to_string(early);
                ASSERT_LE(frames, 155) << name;
                worst = std::max(worst, frames);
                ASSERT_EQ(needle.index, value) << name;
                const double rest =
                    std::fmod(number.stopAngle / 4096.0 + 157.5 + std::max(extra - 1, 0), 360.0);
                ASSERT_DOUBLE_EQ(std::fmod(double(needle.angle), 360.0), rest) << name;
            }
    }
    EXPECT_GT(worst, 140) << "the sweep reaches the long stops";
}

} // namespace RouletteRulesTestLocal
