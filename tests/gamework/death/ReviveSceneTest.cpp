// The revival of a player on the board by a carried revival item, run through the board mode: the
// five effect files, the light, the sparkles, the four bursts and the piece getting up in order,
// the list entries and draw hooks left behind, and a first file that cannot be loaded.
#include "gamework/death/DeathSceneFixture.h"

#include <string>
#include <vector>

namespace ReviveSceneTestLocal {

using namespace DeathSceneSupport;

class ReviveScene : public Fixture {};

std::vector<std::string> EffectFiles(int from) {
    std::vector<std::string> files;
    for (int n = from; n < 5; ++n)
        files.push_back("/Field/Effect/EFFECT28_0" + std::to_string(n) + ".spranm");
    return files;
}

// The five files are read in order and all five entries are removed at the end. The light opens
// to full size and closes again; no burst starts before frame 61 of the sparkle loop, each waits
// for the one before to end, in the order 0, 1, 1, 2; with ten sparkles still playing the next one
// takes sparkle 361 again. The sequence changes `battle` and nothing else draws from the
// generator; the draw hooks installed before it are cleared, not put back.
TEST_F(ReviveScene, TheRevivalPlaysItsBurstsInOrderAndRemovesAllFiveEntries) {
    UsePlayers();
    const SceneRun run = RunRevive(1);
    ASSERT_NE(run.revive, nullptr);
    EXPECT_EQ(run.reads, EffectFiles(0));
    EXPECT_EQ(run.largestList, run.listBefore.size() + 5);
    EXPECT_EQ(run.listAfter, run.listBefore);

    EXPECT_TRUE(run.darkened) << "the field darkens while the effect plays";
    EXPECT_FLOAT_EQ(run.largestScale, 1.0f);
    EXPECT_FLOAT_EQ(run.lastScale, 0.0f);
    EXPECT_EQ(run.bursts, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_GE(run.framesToFirstBurst, 61);
    // The shortest burst of the data plays 16 frames.
    for (std::size_t i = 1; i < run.burstFrames.size(); ++i)
        EXPECT_GE(run.burstFrames[i] - run.burstFrames[i - 1], 16) << "burst " << i;
    EXPECT_GE(run.sparkle361Objects, 2) << "sparkle 361 is taken again while the ten others play";
    EXPECT_EQ(run.revive->phase, 5);

    EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.cx, 13u);
    EXPECT_EQ(run.after.state, run.before.state);
    EXPECT_EQ(run.after.counter, run.before.counter);
    EXPECT_TRUE(run.hook0EmptyAfter);
    EXPECT_EQ(run.ownHookCallsAfter, 0);
}

// Without its first file the revival reports the file, shows nothing (the sprites play that file
// only), still loads and then removes the other four, and ends.
TEST_F(ReviveScene, AMissingFirstFileIsReportedShowsNothingAndTheOthersAreStillRemoved) {
    UsePlayers();
    const auto read = reader;
    reader = [read](const std::string& path) {
        return path.find("EFFECT28_00") != std::string::npos ? QX2D::ResourceBytes{} : read(path);
    };
    testing::internal::CaptureStderr();
    const SceneRun run = RunRevive(1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("/Field/Effect/EFFECT28_00.spranm"), std::string::npos) << errors;
    EXPECT_EQ(run.reads, EffectFiles(0));
    EXPECT_EQ(run.largestList, run.listBefore.size() + 4);
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_FLOAT_EQ(run.largestScale, 0.0f);
    EXPECT_TRUE(run.bursts.empty());
    EXPECT_EQ(run.sparkle361Objects, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 0);
    EXPECT_TRUE(run.hook0EmptyAfter);
}

} // namespace ReviveSceneTestLocal
