// Explosion pieces scatter with the C library's generator only, fall, and are gone within the
// passes their shrinking allows.
#include "battle/state/Explosion.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ExplosionTestLocal {

TEST(Explosion, AShardBurstScattersWithoutTheGameGeneratorFallsAndVanishes) {
    GameWork::GameState state;
    state.random = std::make_shared<CRandom>(7);
    // Puts this state in force for the test, so that a draw from the game generator by the
    // explosion code would show in the snapshot compared at the end.
    GameWork::GameStateScope scope{state};
    CRandom::State before{};
    state.random->GetState(before);

    // A fixed C library seed makes the scatter the same on each run.
    std::srand(1);
    auto burst = Battle::SpawnShardBurst(nullptr, {0.0f, -5000.0f, 0.0f, 1.0f}, 20, 0x80, 0x40);
    ASSERT_EQ(burst->pieces.size(), 20u);
    for (const Battle::ExplosionPiece& p : burst->pieces) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(p.velocity[std::size_t(axis)]), 31.0f);
        EXPECT_GE(p.transform.scale[0], 0.4997f);
        EXPECT_LE(p.transform.scale[0], 0.9996f);
    }
    // Read before the first pass, which changes it. Down is positive: a pass adds 2, so -10
    // becomes -8, and 31 becomes 33, still under the cap of 50.
    const float firstFall = burst->pieces[0].velocity[1];
    Battle::UpdateExplosions();
    EXPECT_EQ(burst->pieces[0].velocity[1], std::min(firstFall + 2.0f, 50.0f));
    // Counts from 1 because one pass has already run, making 205 in all.
    for (int pass = 1; pass < 205; ++pass)
        Battle::UpdateExplosions();
    EXPECT_TRUE(burst->pieces.empty());

    CRandom::State after{};
    state.random->GetState(after);
    EXPECT_EQ(after.counter, before.counter);
    EXPECT_EQ(after.state, before.state);
    // The list outlives this test, so it is emptied for later ones.
    Battle::Explosions().clear();
}

} // namespace ExplosionTestLocal
