// The Elixir, the Gold Bug and the Field Warp on two machines: player 0 uses each on its machine at
// the game's pace and holding fast-forward, and the other machine plays the same use from the first
// play's syncs. The three plays end with one game state and one generator: the scenes' draws follow
// the passes and the sprites, not the frames.
#include "gamework/item/ItemSequencePeers.h"

#include "game/rules/BoardAreas.h"

#include <string>

namespace WarpGamblePeersTestLocal {

using FieldMagicOnlineSupport::ExpectSamePlay;
using FieldMagicOnlineSupport::kStart;
using ItemScenesA::ItemSequencePeers;

TEST_F(ItemSequencePeers, TheElixirTheGoldBugAndTheFieldWarpEndAlikeOnBothMachinesAndInFastForward) {
    struct Row {
        int item;
        std::function<void()> prepare;
    };
    const std::vector<Row> rows = {
        {2, [] { GameWork::GetPlayerParam(0).p.hp = 5; }},
        {14, [] { GameWork::GetPlayerParam(0).p.money = 4321; }},
        {45,
         [] {
             Game::LoadedMapId = 13;
             GameWork::GetPlayerParam(0).p.map = 13;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("item " + std::to_string(row.item));
        int paced = 0, skipped = 0, other = 0;
        const Play here = Use(row.item, true, {}, false, &paced, row.prepare);
        const Play fast = Use(row.item, true, {}, true, &skipped, row.prepare);
        const Play there = Use(row.item, false, here.batches, false, &other, row.prepare);
        Game::LoadedMapId = 0;
        EXPECT_LT(skipped, paced) << "fast-forward ran more passes a frame";
        EXPECT_GT(here.random.counter, kStart.counter) << "the scene drew numbers";
        ExpectSamePlay(fast, here);
        ExpectSamePlay(there, here);
        EXPECT_EQ(GameWork::GetPlayerParam(0).n_item, 1u) << "used up";
        if (HasFatalFailure()) return;
    }
}

} // namespace WarpGamblePeersTestLocal
