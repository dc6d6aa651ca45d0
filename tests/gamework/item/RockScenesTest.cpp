// The Block Rock's, the Mattock's and the Block Bone's pictures in the running game, each item used
// through GameWork::Item::EffectItem on the generated main board and watched frame by frame: the
// Block Rock takes the first free of the four Block Rock records (its lifetime one draw), falls 8 a
// frame for 20 frames onto the piece's height and shakes the board, or says why it cannot and stays
// in the pocket; the Mattock breaks every breakable Block Rock on whatever map it lies and leaves
// the Rugged Rocks, and the board comes back on the user's map; the Block Bone's sparkles are 16
// pairs of draws, y before x.
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/sprites/CoInitSprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace RockScenesTestLocal {

using ItemPicturesSupport::Appearances;
using ItemPicturesSupport::BoardAsInPlay;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kBlockRock = 34, kBlockBone = 35, kMattock = 40;

GameWork::ROCK Rock(unsigned x, unsigned y, unsigned map, unsigned turn = 6) {
    GameWork::ROCK rock;
    rock.cx = x;
    rock.cy = y;
    rock.map = map;
    rock.turn = turn;
    return rock;
}

bool SameRock(const GameWork::ROCK& a, const GameWork::ROCK& b) {
    return a.cx == b.cx && a.cy == b.cy && a.map == b.map && a.turn == b.turn;
}

// Bit 0x20 set before the use, clear while the picture runs, set again after it.
void SetFlag20(BoardScene&) {
    Game::GameFlags |= 0x20u;
}

TEST_F(ItemSequenceTest, TheBlockRockTakesTheFirstFreeRecordFallsOntoThePieceAndShakesTheBoard) {
    const int rockSprite = Game::CoInitSprite::kFirstRock + 1;
    std::vector<int> heights;
    bool shook = false;
    const Watched w = UseItem({kBlockRock,
                               [](BoardScene& s) {
                                   BoardAsInPlay(s);
                                   SetFlag20(s);
                                   // Record 1 was freed between two in use.
                                   GameWork::World().rocks[0] = Rock(5, 5, 0);
                                   GameWork::World().rocks[2] = Rock(7, 7, 0);
                               },
                               [&](BoardScene& s, int) {
                                   if (const auto* rock = ItemScenesSupport::At(s, rockSprite))
                                       heights.push_back(rock->GetY());
                                   shook = shook || GameWork::Item::GetInstance().effectMode == 5;
                               }});
    ASSERT_TRUE(w.ended);
    const GameWork::Param& user = Player(0).p;
    const GameWork::ROCK& rock = GameWork::World().rocks[1];
    EXPECT_EQ(rock.cx, user.cx);
    EXPECT_EQ(rock.cy, user.cy);
    EXPECT_EQ(rock.map, unsigned(user.map));
    // Its one draw: three players, 4 or 5 turns each by the draw's parity.
    ASSERT_EQ(w.Draws(), 1);
    EXPECT_EQ(rock.turn, 3u * (4 + (TestSupport::DrawsFrom(w.randomBefore, 1)[0] & 1)));
    EXPECT_EQ(GameWork::World().rocks[3].cx, 0u) << "the later free record stays free";
    EXPECT_EQ(w.resultWord, 1);
    EXPECT_EQ(Player(0).n_item, 1u) << "the rock is used up";
    EXPECT_EQ(w.TextIds(), std::vector<int>{2513});
    // The drop's sound as it loads, the landing's after the 20 frames of its fall (and of the load,
    // which on the null devices takes no frame of its own).
    ASSERT_GE(w.FrameOf(7), 0);
    EXPECT_GE(w.FrameOf(8) - w.FrameOf(7), 20);
    // From 8 above its fall, 8 a frame for 20 frames, onto the piece's height.
    const int landed = int(user.cy) * 24 - 116;
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.front(), landed - 20 * 8);
    EXPECT_EQ(heights.back(), landed);
    int falls = 0;
    for (std::size_t k = 1; k < heights.size(); ++k) {
        EXPECT_TRUE(heights[k] == heights[k - 1] || heights[k] == heights[k - 1] + 8) << k;
        falls += heights[k] != heights[k - 1] ? 1 : 0;
    }
    EXPECT_EQ(falls, 20);
    EXPECT_TRUE(shook);
    EXPECT_EQ(w.setsAfter, w.setsBefore);
    EXPECT_TRUE(w.flagBefore && w.flagAfter);
}

// A square that holds a Block Rock already, or four in use: the message, no record changed, no draw
// and nothing loaded; the rock stays in the pocket.
TEST_F(ItemSequenceTest, TheBlockRockThatCannotBePlacedSaysWhyAndStays) {
    struct Case {
        std::string what;
        std::vector<GameWork::ROCK> rocks;
        int text;
    };
    const GameWork::Param start = Players().Build()->players[0].m_param.p;
    for (const Case& c :
         {Case{"one on the square", {Rock(5, 5, 0), Rock(start.cx, start.cy, 0)}, 2515},
          Case{"four in use", {Rock(5, 5, 0), Rock(6, 5, 0), Rock(7, 5, 0), Rock(8, 5, 0)}, 2514}}) {
        SCOPED_TRACE(c.what);
        const Watched w = UseItem({kBlockRock, [&c](BoardScene&) {
                                       for (std::size_t i = 0; i < c.rocks.size(); ++i)
                                           GameWork::World().rocks[i] = c.rocks[i];
                                   }});
        ASSERT_TRUE(w.ended);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(
                SameRock(GameWork::World().rocks[i], i < c.rocks.size() ? c.rocks[i] : GameWork::ROCK()))
                << i;
        EXPECT_EQ(w.TextIds(), std::vector<int>{c.text});
        EXPECT_EQ(w.resultWord, 0);
        EXPECT_EQ(Player(0).n_item, 2u);
        EXPECT_EQ(w.Draws(), 0);
        const bool loaded = std::any_of(w.before.begin(), w.before.end(),
                                        [&w](const auto& b) { return b.sets != w.setsBefore; });
        EXPECT_FALSE(loaded);
        LeaveBoard();
    }
}

// Two breakable rocks, on the main board and in area 4, and a Rugged Rock between them: the mattock
// visits the main board's rock, then area 4's, breaks both and walks past the Rugged Rock; the board
// ends on the user's map, centred on the user. No draw.
TEST_F(ItemSequenceTest, TheMattockBreaksEveryBlockRockOnAnyMapAndLeavesTheRuggedRocks) {
    const GameWork::ROCK rugged = Rock(30, 30, 0, 0x100 | 6);
    // The breaking rock is the rock's own sprite put again with the effect's sequence 2.
    Appearances rockSprites(Game::CoInitSprite::kFirstRock, 4);
    std::vector<int> breakMaps;
    const Watched w = UseItem({kMattock,
                               [&](BoardScene& s) {
                                   BoardAsInPlay(s);
                                   GameWork::World().rocks[0] = Rock(20, 20, 0);
                                   GameWork::World().rocks[1] = rugged;
                                   GameWork::World().rocks[2] = Rock(10, 12, 4);
                               },
                               [&](BoardScene& s, int k) {
                                   const std::size_t seen = rockSprites.puts.size();
                                   rockSprites.Look(s, k);
                                   for (std::size_t i = seen; i < rockSprites.puts.size(); ++i)
                                       if (rockSprites.puts[i].sequence == 2)
                                           breakMaps.push_back(Game::LoadedMapId);
                               },
                               20000});
    ASSERT_TRUE(w.ended);
    EXPECT_TRUE(SameRock(GameWork::World().rocks[0], GameWork::ROCK()));
    EXPECT_TRUE(SameRock(GameWork::World().rocks[1], rugged));
    EXPECT_TRUE(SameRock(GameWork::World().rocks[2], GameWork::ROCK()));
    EXPECT_EQ(breakMaps, (std::vector<int>{0, 4}));
    EXPECT_EQ(Game::LoadedMapId, 0);
    const GameWork::Param& user = Player(0).p;
    ASSERT_TRUE(lastScene && lastScene->GetMain() && lastScene->GetMain()->GetFieldMap());
    EXPECT_EQ(lastScene->GetMain()->GetFieldMap()->GetX(), int(user.cx) * 24 - 148);
    EXPECT_EQ(lastScene->GetMain()->GetFieldMap()->GetY(), int(user.cy) * 24 - 108);
    EXPECT_EQ(w.Draws(), 0);
    EXPECT_EQ(w.resultWord, 1);
    EXPECT_EQ(Player(0).n_item, 1u);
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

// The Block Bone: the days and the rock record (two draws) before the picture, then 16 sparkles on
// sprites 352-361 (351 is the first, at the rock), each placed at (x, y) of two draws, y first.
TEST_F(ItemSequenceTest, TheBlockBonesSparklesAreSixteenPairsOfDrawsYBeforeX) {
    Appearances sparkles(352, 10);
    const Watched w = UseItem({kBlockBone, {}, [&sparkles](BoardScene& s, int k) { sparkles.Look(s, k); }});
    ASSERT_TRUE(w.ended);
    ASSERT_EQ(w.Draws(), 2 + 32);
    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(w.randomBefore, 34);
    EXPECT_EQ(Player(0).p.status[18], int(draws[0] % 3) + 5);
    ASSERT_GE(sparkles.puts.size(), 2u);
    // The placing is Item::PutSprite's: 8 higher.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sparkles.puts[i].y, int(draws[2 + 2 * i] % 64) - 28 - 8) << i;
        EXPECT_EQ(sparkles.puts[i].x, int(draws[3 + 2 * i] % 64) - 32) << i;
        EXPECT_EQ(sparkles.puts[i].sequence, 15);
    }
    // One every fourth frame.
    EXPECT_EQ(sparkles.puts[1].frame - sparkles.puts[0].frame, 4);
    EXPECT_EQ(w.TextIds(), std::vector<int>{2427});
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

} // namespace RockScenesTestLocal
