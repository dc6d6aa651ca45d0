// The rules of the Spite 'Em spells: the Status Storm links and the chain bits they leave (two
// chains merging), the ailment ring's ellipse in truncated double precision, and the CRandom draws
// of Mad Mirage's ghosts and Beast Tamer's sprites, worked out from the generator's next values.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/SpiteRules.h"
#include "support/RandomDraws.h"

#include <array>
#include <vector>

namespace SpiteSpellsRulesLocal {

using namespace GameWork;
using SpiteRules::Point;

class SpiteSpellsRules : public RulesTest::GameFixture {
protected:
    // The next n values Rand() gives, without moving the generator.
    std::vector<int> Next(int n) const {
        CRandom::State s{};
        state->random->GetState(s);
        std::vector<int> out;
        for (const std::uint32_t v : TestSupport::DrawsFrom(s, n))
            out.push_back(int(v));
        return out;
    }
};

TEST_F(SpiteSpellsRules, EachLinkInflictsItsStatusAndMovesTheChainBitOn) {
    struct Row {
        int link;
        int status;
        unsigned before, after;
    };
    // 0x1 and 0x10000 stand for the other bits of flg, which no link touches.
    const Row rows[] = {
        {0, 2, 0x10001, 0x10401},      {1, 7, 0x10401, 0x10801},  {2, 3, 0x10801, 0x11001},
        {3, 6, 0x11001, 0x12001},      {4, 5, 0x12001, 0x14001},  {5, 8, 0x14001, 0x18001},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        const auto link = SpiteRules::StormLinkOf(row.link);
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->status, row.status);
        EXPECT_EQ(SpiteRules::AfterStormLink(row.before, row.link), row.after);
    }
    for (const int outside : {-1, 6}) {
        EXPECT_FALSE(SpiteRules::StormLinkOf(outside).has_value());
        EXPECT_EQ(SpiteRules::AfterStormLink(0xFC01u, outside), 0xFC01u) << "no bit changes";
    }
    EXPECT_EQ(Draws(), 0);
}

TEST_F(SpiteSpellsRules, TwoChainsAdvanceOneBitAtATimeAndMergeOnASharedBit) {
    // A second Storm on a player whose chain waits at the possession: both bits are set.
    unsigned flg = SpiteRules::AfterStormLink(PlayerParam::FLG_STORM_POSSESS, 0);
    EXPECT_EQ(flg, PlayerParam::FLG_STORM_POSSESS | PlayerParam::FLG_STORM_FEAR);
    // The fear runs out: only the fear bit moves on.
    flg = SpiteRules::AfterStormLink(flg, 1);
    EXPECT_EQ(flg, PlayerParam::FLG_STORM_POSSESS | PlayerParam::FLG_STORM_SEAL);
    // A chain at the seal and one at the fear: the fear's link sets the seal bit already set, and
    // from then on the two are one chain.
    flg = SpiteRules::AfterStormLink(PlayerParam::FLG_STORM_SEAL | PlayerParam::FLG_STORM_FEAR, 1);
    EXPECT_EQ(flg, PlayerParam::FLG_STORM_SEAL);
}

TEST_F(SpiteSpellsRules, TheRingPointIsTruncatedTowardZeroInDoublePrecision) {
    struct Row {
        int theta;
        Point at;
    };
    const Row rows[] = {
        {180, {0, -2}},     // the start: just below the centre
        {179, {0, -3}},     // 16 cos is -15.998: truncated to -15
        {90, {32, -18}},    {-90, {-32, -18}},
        {150, {15, -5}},    // 32 sin 150 is 15.999999999999998 in double: 15, not 16
        {30, {15, -31}},    {0, {0, -34}},
        {-1000, {31, -20}}, // far below zero after a long spin
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.theta);
        EXPECT_EQ(SpiteRules::RingPoint(row.theta), row.at);
    }
}

TEST_F(SpiteSpellsRules, AMirageGhostDrawsOnlyOnOneInSixteenAndOnlyWithAFreePlace) {
    std::array<bool, 6> shown{};
    // r % 16 != 0: one draw, no ghost.
    NextRandIs(17);
    EXPECT_FALSE(SpiteRules::DrawMirageGhost(shown).has_value());
    EXPECT_EQ(Draws(), 1);

    // r % 16 == 0 with places 0 and 1 shown: the ghost goes to place 2; y is drawn before x.
    shown[0] = shown[1] = true;
    NextRandIs(32);
    const std::vector<int> r = Next(3);
    const auto ghost = SpiteRules::DrawMirageGhost(shown);
    ASSERT_TRUE(ghost.has_value());
    EXPECT_EQ(ghost->place, 2);
    EXPECT_EQ(ghost->at, (Point{r[2] % 48 - 24, r[1] % 48 - 32}));
    EXPECT_EQ(Draws(), 3);

    // All six shown: the hit places nothing and draws no position.
    shown.fill(true);
    NextRandIs(48);
    EXPECT_FALSE(SpiteRules::DrawMirageGhost(shown).has_value());
    EXPECT_EQ(Draws(), 1);
}

TEST_F(SpiteSpellsRules, BeastTamerDrawsNineForTheFallAndTwentyForTheFlight) {
    NextRandIs(1000);
    const std::vector<int> r = Next(29);
    std::size_t k = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SpiteRules::Falling f = SpiteRules::DrawTamerFalling();
        EXPECT_EQ(f.x, r[k] % 64 - 32);
        EXPECT_EQ(f.angle, r[k + 1] % 360);
        EXPECT_EQ(f.y, r[k + 2] % 48 - 170);
        k += 3;
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const Point to = SpiteRules::DrawTamerFlight(i);
        if (i < 5) {
            EXPECT_EQ(to.x, r[k] % 2 != 0 ? -180 : 180);
            EXPECT_EQ(to.y, r[k + 1] % 256 - 128);
        } else {
            EXPECT_EQ(to.x, r[k] % 320 - 160);
            EXPECT_EQ(to.y, r[k + 1] % 2 != 0 ? -128 : 128);
        }
        k += 2;
    }
    EXPECT_EQ(Draws(), 29);
}

} // namespace SpiteSpellsRulesLocal
