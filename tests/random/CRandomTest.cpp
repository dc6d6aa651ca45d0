/*
 * Pins the generator's exact output, so a change to its arithmetic shows up as a changed number.
 * Sequences are drawn either from a local instance through Draws or through the static Rand, which
 * uses whatever SetInstance installed last; the tests that install an instance take it out again
 * at their end.
 */
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace CRandomTestLocal {

// Takes the generator by reference, so the caller's instance moves on by n draws and its state can
// be read afterwards.
std::vector<uint32_t> Draws(CRandom& r, int n, uint32_t range) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.Next(range));
    return out;
}

TEST(CRandom, SeedZeroGivesTheRecordedSequences) {
    auto global = std::make_shared<CRandom>(0);
    CRandom::SetInstance(global);
    CRandom::State s{};
    global->GetState(s);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.counter, 0);

    std::vector<uint32_t> rands;
    std::vector<std::pair<int32_t, int32_t>> states;
    for (int i = 0; i < 6; ++i) {
        // Read before the draw, so states[i] is what rands[i] comes from: 295 at odd counter 1
        // gives 295 >> 3 = 36, halved to 18, while 625 at even counter 2 gives 78 unhalved.
        global->GetState(s);
        states.push_back({s.state, s.counter});
        rands.push_back(CRandom::Rand());
    }
    EXPECT_EQ(rands, (std::vector<uint32_t>{0, 18, 78, 201, 443, 922}));
    EXPECT_EQ(states[1], (std::pair<int32_t, int32_t>{295, 1}));
    EXPECT_EQ(states[2], (std::pair<int32_t, int32_t>{625, 2}));

    CRandom six(0);
    EXPECT_EQ(Draws(six, 6, 6), (std::vector<uint32_t>{0, 0, 0, 3, 5, 4}));
    CRandom::SetInstance(nullptr);
}

// Recorded from an independent 64-bit reference of the recurrence; a start-up seed of a few
// thousand wraps the 32-bit range within the first draws and later goes negative.
TEST(CRandom, LargeSeedWrapsAndShiftsNegativeProductsArithmetically) {
    CRandom r(4321);
    EXPECT_EQ(Draws(r, 10, 0x7FFFFFFF),
              (std::vector<uint32_t>{270, 225554, 122188784, 1740824814, 949606402, 1165225718, 398178758,
                                     1024989704, 1363566961, 529738305}));
}

TEST(CRandom, RandStaysBelowTheTopOfTheRange) {
    struct Case {
        int32_t state;
        uint32_t expected;
    };
    // state -8 gives u = 0xFFFFFFFF, state -24 gives u = 0xFFFFFFFD, state -16 gives 0xFFFFFFFE.
    for (Case c : {Case{-8, 0u}, Case{-24, 0x7FFFFFFEu}, Case{-16, 0u}}) {
        auto r = std::make_shared<CRandom>(0);
        // Counter 1 is odd, so u is reduced modulo twice the range, 0xFFFFFFFE, then halved:
        // 0xFFFFFFFD stays and gives 0x7FFFFFFE, 0xFFFFFFFF leaves 1 and gives 0.
        r->SetState({c.state, 1});
        CRandom::SetInstance(r);
        EXPECT_EQ(CRandom::Rand(), c.expected) << c.state;
    }
    CRandom::SetInstance(nullptr);
}

TEST(CRandom, SmallAndEmptyRangesStillAdvanceTheGenerator) {
    CRandom a(77), b(77);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Next(1), 0u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.Next(0), 0u); // refused, no division by zero
    CRandom::State sa{}, sb{};
    a.GetState(sa);
    b.GetState(sb);
    EXPECT_EQ(sa.state, sb.state);
    // The counter starts at the seed and gains one per draw: 77 + 20.
    EXPECT_EQ(sa.counter, 97);
    EXPECT_EQ(a.Next(0x80000000u), 0u); // 2 × range would wrap
}

TEST(CRandom, TwoInstancesFromOneStateDrawTheSame) {
    CRandom sender(1234);
    Draws(sender, 5, 0x7FFFFFFF);
    CRandom::State s{};
    sender.GetState(s);
    CRandom receiver(99);
    // Replaces everything seed 99 set up.
    receiver.SetState(s);
    EXPECT_EQ(Draws(sender, 50, 6), Draws(receiver, 50, 6));
}

TEST(CRandom, SeedFromTimeUses32BitArithmetic) {
    // 2052 * 46 * 9 = 849528; the added ones keep midnight or a zero minute and second from making
    // the product 0.
    EXPECT_EQ(CRandom::SeedFromTime(2026, 12, 14, 8, 30, 15), (2026 + 12 + 14) * (30 + 1 + 15) * (8 + 1));
    EXPECT_EQ(CRandom::SeedFromTime(2026, 12, 31, 23, 59, 59),
              static_cast<int32_t>(uint32_t(2069) * 119u * 24u));
}

} // namespace CRandomTestLocal
