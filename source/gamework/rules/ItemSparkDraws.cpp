/*
 * Turns raw CRandom draws into the positions, sequences and steps of the item effects. Each value
 * is taken in a statement of its own, which fixes the order that decides which number feeds which
 * field. Both branches of a spark use equally many draws, so later draws stay aligned whichever
 * edge comes up.
 */
#include "gamework/rules/ItemSparkDraws.h"

#include "random/CRandom.h"

namespace GameWork::ItemSparkDraws {

namespace ItemSparkDrawsLocal {

int Draw() {
    return int(CRandom::Rand());
}

bool Even() {
    return (Draw() & 1) == 0;
}

} // namespace ItemSparkDrawsLocal

ElixirSpark DrawElixirSpark() {
    using namespace ItemSparkDrawsLocal;
    ElixirSpark spark;
    // The low bit picks between two sequences: 0 gives 3, 1 gives 6.
    spark.sequence = 3 * (Draw() & 1) + 3;
    spark.palette = Draw() & 3;
    if (Even()) {
        spark.x = Draw() % 320 - 160;
        spark.y = Even() ? 128 : -128;
    } else {
        spark.x = Even() ? 180 : -180;
        spark.y = (Draw() & 255) - 128;
    }
    spark.step = Draw() % 3 + 3;
    return spark;
}

Twinkle DrawElixirTwinkle() {
    using ItemSparkDrawsLocal::Draw;
    const int y0 = Draw() & 63;
    const int x0 = Draw() & 63;
    const int c = Draw() & 1;
    return {3 * c + 5, x0 - 32, y0 - 36};
}

Point DrawGoldBugGlitter() {
    using ItemSparkDrawsLocal::Draw;
    // The first draw becomes the height, the second the sideways offset: k = 50 and l = 30 give
    // (6, -2).
    const int k = Draw();
    const int l = Draw();
    return {l % 48 - 24, -(k % 48)};
}

bool DrawWarpSparkleChance() {
    return ItemSparkDrawsLocal::Draw() % 10 == 0;
}

Twinkle DrawWarpSparkle() {
    using ItemSparkDrawsLocal::Draw;
    const int y = Draw() % 48 - 48;
    const int x = Draw() % 48 - 24;
    const int sequence = (Draw() % 2) * 2;
    return {sequence, x, y};
}

BurstSpark DrawWarpBurstSpark() {
    using namespace ItemSparkDrawsLocal;
    BurstSpark spark;
    spark.step = Draw() % 3 + 3;
    if (!Even()) {
        spark.x = Even() ? 180 : -180;
        spark.y = Draw() % 280 - 140;
    } else {
        spark.x = Draw() % 360 - 180;
        spark.y = Even() ? 140 : -140;
    }
    spark.sequence = 10 + Draw() % 2;
    return spark;
}

} // namespace GameWork::ItemSparkDraws
