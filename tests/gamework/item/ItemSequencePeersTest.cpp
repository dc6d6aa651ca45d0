// The item pictures on two machines (the running game and a peer of the online harness): player 0
// uses a Magic Meds, a Block Bone and a Primo Pudding on its machine, once at the game's pace and
// once holding fast-forward (three passes a frame, the state sent to the peer), and the other
// machine plays the same use from the first play's syncs. The three plays end with one game state
// and one generator: the pictures' draws follow the passes, not the frames. The Heaven Horn's
// sparkles use the C library's generator only: another seed of it leaves the same game.
#include "gamework/item/ItemSequencePeers.h"

#include "gamework/item/ItemSequences.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ItemSequencePeersTestLocal {

using namespace FieldMagicOnlineSupport;

using ItemScenesA::ItemSequencePeers;

TEST_F(ItemSequencePeers, TheAuraTheBlockBoneAndThePuddingEndAlikeOnBothMachinesAndInFastForward) {
    for (const int item : {38, 35, 65}) {
        SCOPED_TRACE("item " + std::to_string(item));
        int paced = 0, skipped = 0, other = 0;
        const Play here = Use(item, true, {}, false, &paced);
        const Play fast = Use(item, true, {}, true, &skipped);
        const Play there = Use(item, false, here.batches, false, &other);
        EXPECT_LT(skipped, paced) << "fast-forward ran more passes a frame";
        EXPECT_GT(here.random.counter, kStart.counter) << "the use drew numbers";
        ExpectSamePlay(fast, here);
        ExpectSamePlay(there, here);
        EXPECT_EQ(GameWork::GetPlayerParam(0).n_item, 1u);
        if (HasFatalFailure()) return;
    }
}

TEST_F(ItemSequencePeers, AnotherSeedOfTheCLibraryGeneratorLeavesTheHeavenHornsRevivalAlike) {
    std::vector<Play> plays;
    for (const unsigned seed : {1u, 987654321u}) {
        std::srand(seed);
        plays.push_back(PlayOnline(
            true, {},
            [] { return GameWork::ItemSequences::make(GameWork::ItemSequences::Sequence::kEngel, 0, 0); }, {},
            [] {
                GameWork::PlayerParam& dead = GameWork::GetPlayerParam(0);
                dead.p.hp = 0;
                dead.p.status[0] = 2;
                dead.prize = 300;
            },
            {}, 6000));
    }
    ExpectSamePlay(plays[1], plays[0]);
    EXPECT_EQ(plays[0].random.counter, kStart.counter) << "no CRandom draw";
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.status[0], 0);
}

} // namespace ItemSequencePeersTestLocal
