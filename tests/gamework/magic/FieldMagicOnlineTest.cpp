// A person's damage spells online (the Magma pick, Volt DX's bolts), played on both machines.
#include "gamework/magic/FieldMagicOnline.h"

#include <gtest/gtest.h>

namespace FieldMagicOnlineTestLocal {

using namespace FieldMagicOnlineSupport;
using FieldItemSupport::kDecide;
using FieldItemSupport::kDown;

// Volt DX: the cursor alone picks the square, and its four bolts are CRandom draws.
constexpr int kVoltDx = 2;

TEST_F(FieldMagicOnline, APersonsTargetPickLandsOnTheSameRowOnBothMachines) {
    const Play here = Cast(true, {});
    EXPECT_EQ(here.cursorResult, 1) << "the second row: player 2";
    EXPECT_EQ(here.result, 1) << "cast";
    // The other machine sees the cursor's decide, then the list's Down and decide.
    EXPECT_EQ(PressLists(here.batches), (std::vector<std::vector<std::uint32_t>>{{kDecide}, {kDown, kDecide}}));

    const Play there = Cast(false, here.batches);
    EXPECT_TRUE(Presses(there.batches).empty()) << "the other machine sends no pad";
    ExpectSamePlay(there, here);
}

// Volt DX lists every fighter on the square and asks before it strikes; its four bolts are CRandom
// draws (a repeated bolt drawn again), so both machines drawing the same numbers draw the same bolts.
// The person's yes reaches the other machine through the message's decision sync.
TEST_F(FieldMagicOnline, VoltDxDrawsTheSameBoltsOnBothMachines) {
    const Play here = Cast(true, {}, kVoltDx, {});
    EXPECT_EQ(here.result, 1) << "cast";
    EXPECT_EQ(PressLists(here.batches), (std::vector<std::vector<std::uint32_t>>{{kDecide}}))
        << "the cursor's decide alone";
    EXPECT_GE(here.random.counter - kStart.counter, 4) << "four bolts at least";

    const Play there = Cast(false, here.batches, kVoltDx, {});
    ExpectSamePlay(there, here);
}

} // namespace FieldMagicOnlineTestLocal
