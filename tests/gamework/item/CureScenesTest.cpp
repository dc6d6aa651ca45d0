// The cures' pictures in the running game, each item used through GameWork::Item::EffectItem on the
// generated main board and watched frame by frame: the Panacea's sparkles are a pair of draws every
// fourth frame, on the eleventh sprite when all ten show, and its three bursts play in turn; the
// Soul Mop draws once a frame and once more for a drop, while the piece darkens and comes back;
// the Antidote's twenty sparks are six draws each in one frame, and its sparkles three (and one
// more while the spark of their slot is there), none while all ten show.
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace CureScenesTestLocal {

using ItemPicturesSupport::Appearances;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kPanacea = 21, kSoulMop = 22, kAntidote = 47;

TEST_F(ItemSequenceTest, ThePanaceasSparklesArePairsOfDrawsEveryFourthFrameAlsoWhenAllTenShow) {
    Appearances sparkles(351, 11), bursts(370, 1);
    const Watched w = UseItem({kPanacea,
                               [](BoardScene&) {
                                   for (const int s : {3, 24, 8})
                                       Player(0).p.status[std::size_t(s)] = 2;
                               },
                               [&](BoardScene& s, int k) {
                                   sparkles.Look(s, k);
                                   bursts.Look(s, k);
                               }});
    ASSERT_TRUE(w.ended);
    ASSERT_GE(sparkles.puts.size(), 16u);
    EXPECT_EQ(w.Draws(), 2 * int(sparkles.puts.size())) << "two draws a sparkle, nothing else";
    for (std::size_t i = 1; i < sparkles.puts.size(); ++i)
        EXPECT_EQ(sparkles.puts[i].frame - sparkles.puts[i - 1].frame, 4) << i;
    const bool eleventh =
        std::any_of(sparkles.puts.begin(), sparkles.puts.end(), [](const auto& p) { return p.id == 361; });
    EXPECT_TRUE(eleventh) << "with all ten shown the next goes to sprite 361";
    // The first sparkle: y, then x.
    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(w.randomBefore, 2);
    EXPECT_EQ(sparkles.puts[0].y, int(draws[0] % 64) - 28 - 8);
    EXPECT_EQ(sparkles.puts[0].x, int(draws[1] % 64) - 32);
    std::vector<int> sequences;
    for (const auto& b : bursts.puts)
        sequences.push_back(b.sequence);
    EXPECT_EQ(sequences, (std::vector<int>{0, 1, 1, 2}));
    for (const int s : {3, 24, 8})
        EXPECT_EQ(Player(0).p.status[std::size_t(s)], 0) << s;
    EXPECT_EQ(w.TextIds(), std::vector<int>{2343});
    EXPECT_EQ(w.setsAfter, w.setsBefore) << "all five sets go";
}

TEST_F(ItemSequenceTest, TheSoulMopDrawsOnceAFrameAndOnceMoreForADropWhileThePieceDarkens) {
    Appearances drops(352, 8);
    int darkest = 255;
    bool sinking = false;
    const Watched w =
        UseItem({kSoulMop,
                 [](BoardScene& s) {
                     ItemPicturesSupport::BoardAsInPlay(s);
                     Player(0).p.status[5] = 1;
                 },
                 [&](BoardScene& s, int k) {
                     drops.Look(s, k);
                     sinking = sinking || GameWork::Item::GetInstance().effectMode == 3;
                     if (s.GetMain())
                         if (const auto piece = std::dynamic_pointer_cast<QXFramework::Object2DBase>(
                                 s.GetMain()->GetObject(0)))
                             darkest = std::min(darkest, int(piece->GetColor() & 0xFF));
                 }});
    ASSERT_TRUE(w.ended);
    // The chance each frame, and a drop's x (its height follows from x).
    EXPECT_EQ(w.Draws(), 120 + int(drops.puts.size()));
    for (const auto& drop : drops.puts)
        EXPECT_EQ(drop.y, -(std::abs(drop.x) / 2) - 12 - 8 + 1) << "8 higher as put, 1 lower a frame after";
    EXPECT_TRUE(sinking);
    EXPECT_LE(darkest, 255 - 120) << "red falls by 1 or 2 a frame for 120 frames";
    EXPECT_GE(darkest, 255 - 240);
    const auto piece =
        std::dynamic_pointer_cast<QXFramework::Object2DBase>(lastScene->GetMain()->GetObject(0));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetColor(), 0xFFFFFFFFu) << "the piece is rebuilt in its own colour";
    EXPECT_EQ(Player(0).p.status[5], 0);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2377});
    EXPECT_EQ(GameWork::Item::GetInstance().effectMode, 0);
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

TEST_F(ItemSequenceTest, TheAntidotesSparksAreSixDrawsEachAndItsSparklesSkipWhileAllTenShow) {
    Appearances sparkles(390, 10);
    int flying = 0;
    const Watched w = UseItem({kAntidote, {}, [&](BoardScene& s, int k) {
                                   sparkles.Look(s, k);
                                   if (GameWork::Item::GetInstance().effectMode == 7) ++flying;
                               }});
    ASSERT_TRUE(w.ended);
    // The twenty sparks in one frame.
    int sparkFrame = -1;
    for (int k = 0; k < w.Frames(); ++k)
        if (w.DrawsIn(k) >= 120) sparkFrame = k;
    ASSERT_GE(sparkFrame, 0);
    EXPECT_EQ(w.DrawsIn(sparkFrame), 120);
    EXPECT_EQ(w.DrawsBetween(0, sparkFrame), 0);
    // Every fourth of 80 frames a try: a sparkle on a free sprite, or none while all ten show.
    const int placed = int(sparkles.puts.size());
    EXPECT_GE(placed, 10);
    EXPECT_LT(placed, 20) << "some tries found all ten shown";
    const int sparkleDraws = w.Draws() - 120;
    EXPECT_GE(sparkleDraws, 3 * placed);
    EXPECT_LE(sparkleDraws, 4 * placed);
    EXPECT_GT(flying, 0);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2425});
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

} // namespace CureScenesTestLocal
