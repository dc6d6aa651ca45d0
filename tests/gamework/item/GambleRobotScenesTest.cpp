// The Gold Bug's and the Grab Robots' scenes in the running game. The Gold Bug draws two numbers
// per glitter, at a period that slows after its flash, and then the one draw of its gamble, which
// doubles the user's money or takes it; the Grab Robots fly in over 32 frames from either side and
// come back down in 70, or are lost; the launch draws nothing and leaves its set to the return,
// which erases it.
#include "gamework/item/ItemScenesWatch.h"

#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "gamework/rules/GoldBugGamble.h"
#include "graphics/board/FieldPlayer.h"

#include <algorithm>
#include <vector>

namespace GambleRobotScenesTestLocal {

using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Shown;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kGoldBug = 14, kGrabRobot = 32, kGrabRobotG = 33;

// The frames in which a glitter (sprites 351-361) was put: a new object under one of their ids
// (the last ones are held, so that a new one never takes an old one's place in memory).
struct GlitterWatch {
    std::vector<std::shared_ptr<QXFramework::Object>> last =
        std::vector<std::shared_ptr<QXFramework::Object>>(11);
    std::vector<int> puts;
    void operator()(const BoardScene& s, int k) {
        for (int i = 0; i < 11; ++i) {
            const auto now = s.GetObject(351 + i);
            if (now && now != last[std::size_t(i)]) puts.push_back(k - 1);
            last[std::size_t(i)] = now;
        }
    }
};

// The animation the user's piece plays.
int PieceSequence(const BoardScene& s) {
    const auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(s.GetMain()->GetObject(0));
    return piece && piece->Player() ? int(piece->Player()->sequence) : -1;
}

TEST_F(ItemSequenceTest, TheGoldBugDrawsTwoPerGlitterThenItsGambleAndShowsTheFunds) {
    // One use with the generator at state.
    const auto gamble = [this](const CRandom::State& state, GlitterWatch& glitter) {
        return UseItem({kGoldBug, [state](BoardScene&) { CRandom::GetInstance()->SetState(state); },
                        [&glitter](BoardScene& s, int k) { glitter(s, k); }});
    };
    GlitterWatch glitter;
    const CRandom::State start{1234, 8};
    const Watched w = gamble(start, glitter);
    ASSERT_TRUE(w.ended);
    ASSERT_GT(glitter.puts.size(), 10u);
    for (const int k : glitter.puts)
        EXPECT_EQ(w.DrawsIn(k), 2) << "frame " << k;
    EXPECT_EQ(w.Draws(), 2 * int(glitter.puts.size()) + 1) << "the glitter's draws and the gamble's";
    // The gamble's draw is the last of all, after the last glitter.
    int gambleFrame = -1;
    for (int k = 0; k < w.Frames(); ++k)
        if (w.DrawsIn(k) > 0) gambleFrame = k;
    ASSERT_GT(gambleFrame, glitter.puts.back());
    EXPECT_EQ(w.DrawsIn(gambleFrame), 1);
    const std::uint32_t draw = TestSupport::DrawsFrom(w.before[std::size_t(gambleFrame)].random, 1)[0];
    const GameWork::GoldBugOutcome outcome = GameWork::GoldBugGamble(1000, draw);
    EXPECT_EQ(Player(0).p.money, outcome.money);
    EXPECT_EQ(PieceSequence(*lastScene), outcome.motion % 16) << "the pose before the money changes";
    EXPECT_EQ(w.TextIds(), (std::vector<int>{2462, 2452, -1}));
    ASSERT_EQ(w.messages.size(), 3u);
    ASSERT_EQ(w.messages[1].args.size(), 1u);
    EXPECT_EQ(w.messages[1].args[0].value, std::to_string(outcome.money)) << "the funds after the gamble";

    // The glitter comes every 4 frames until the insect has gone in its flash (the frame count c
    // then a multiple of 4); after it, in each pass of phase p = 2 .. 30 the count is c + p - 1, and
    // a glitter comes when it is a multiple of the period p / 4 + 4.
    const int flash = w.FrameOf(4);
    std::vector<int> before, after;
    for (const int k : glitter.puts)
        (k <= flash ? before : after).push_back(k);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), flash) << "the insect goes in a glitter frame";
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(before[i] - before[i - 1], 4);
    const int c = 4 * int(before.size() - 1);
    std::vector<int> phases;
    for (int p = 2; p <= 30; ++p)
        if ((c + p - 1) % (p / 4 + 4) == 0) phases.push_back(p);
    ASSERT_EQ(after.size(), phases.size());
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i] - after[i - 1], phases[i] - phases[i - 1]) << "one pass a frame";
    EXPECT_EQ(w.setsAfter, w.setsBefore) << "both sets go";
    EXPECT_TRUE(w.flagAfter == w.flagBefore);

    // The same use from a state whose gamble draw has the other parity: the other outcome. The
    // glitter does not depend on the draws, so the gamble's draw has the same place.
    const int place = w.Draws() - 1;
    const CRandom::State other = [&] {
        for (std::int32_t v = 1; v < 100000; ++v) {
            const CRandom::State s{2 * v, 8};
            if (((TestSupport::DrawsFrom(s, place + 1).back() ^ draw) & 1u) != 0) return s;
        }
        return start;
    }();
    LeaveBoard();
    GlitterWatch again;
    gamble(other, again);
    EXPECT_EQ(again.puts, glitter.puts);
    EXPECT_EQ(Player(0).p.money, GameWork::GoldBugGamble(1000, draw ^ 1u).money);
    EXPECT_EQ(PieceSequence(*lastScene), GameWork::GoldBugGamble(1000, draw ^ 1u).motion % 16);
}

// The flight: sprite 350 from x -128 (the Grab Robot) or 128 (the Grab Robot G), 4 across and 4 up
// a frame, at x 0 and full size after 32 frames; the return from y -140 to the piece in 70 frames.
struct Flight {
    int startX = 0;
    int startFrame = -1, arriveFrame = -1;
    int arriveY = 0;
    float arriveScale = 0;
    std::vector<int> descent; // sprite 350's y in the return's frames, up to the one it is hidden in
    int hiddenAt = -1;
    // After its pose it shoots up: sprite 350's y in the frames of the rise (sequence 2 at x 0).
    std::vector<int> rise;
    void operator()(const BoardScene& s, int k) {
        const auto* robot = dynamic_cast<const QXFramework::S2DObject*>(s.GetObject(350).get());
        const auto* at = ItemScenesSupport::At(s, 350);
        if (!robot || !at) return;
        if (startFrame < 0 && robot->GetSequence() == 2 && at->GetX() != 0) {
            startFrame = k;
            startX = at->GetX();
        }
        if (startFrame >= 0 && arriveFrame < 0 && at->GetX() == 0) {
            arriveFrame = k;
            arriveY = at->GetY();
            arriveScale = robot->GetScaleX();
        }
        if (arriveFrame >= 0 && robot->GetSequence() == 2 && at->GetX() == 0 && robot->GetVisible() != 0)
            rise.push_back(at->GetY());
        if (robot->GetSequence() == 1 && (descent.empty() || descent.back() != at->GetY()))
            descent.push_back(at->GetY());
        if (robot->GetSequence() == 1 && robot->GetVisible() == 0) hiddenAt = at->GetY();
    }
};

TEST_F(ItemSequenceTest, TheGrabRobotsFlyIn32FramesFromEitherSideAndComeBackOrAreLost) {
    struct Row {
        int id;
        bool success;
        int x;
    };
    for (const Row row :
         {Row{kGrabRobot, true, -128}, Row{kGrabRobotG, true, 128}, Row{kGrabRobotG, false, 128}}) {
        SCOPED_TRACE(std::to_string(row.id) + (row.success ? " returns" : " is lost"));
        Flight flight;
        const Watched w =
            UseItem({row.id,
                     [&row](BoardScene&) {
                         // Player 1 holds an item and money; the first try hits it (a
                         // computer, player 1), then the item aim (odd).
                         Pocket(Player(1), {3});
                         for (int i = 1; i < 3; ++i)
                             Player(i).p.money = row.success ? 1000 : 3;
                         CRandom::GetInstance()->SetState(TestSupport::StateWhere([&row](const auto& d) {
                             return d[0] % 3 == 1 && (row.id == kGrabRobotG || (d[1] & 1u) == 1);
                         }));
                     },
                     [&flight](BoardScene& s, int k) { flight(s, k); }});
        ASSERT_TRUE(w.ended);
        EXPECT_EQ(flight.startX, row.x);
        EXPECT_EQ(flight.arriveFrame - flight.startFrame, 32);
        EXPECT_EQ(flight.arriveY, -8);
        EXPECT_FLOAT_EQ(flight.arriveScale, 1.0f);
        ASSERT_EQ(flight.rise.size(), 48u) << "48 frames up after the pose";
        EXPECT_EQ(flight.rise.front(), -8);
        EXPECT_EQ(flight.rise.back(), -8 - 8 * 47);
        if (row.success) {
            ASSERT_EQ(flight.descent.size(), 71u) << "put at -140, then 70 steps";
            EXPECT_EQ(flight.descent.front(), -140);
            EXPECT_EQ(flight.descent.back(), 0);
            EXPECT_EQ(flight.hiddenAt, 0) << "hidden as it reaches the piece";
            for (std::size_t i = 1; i < flight.descent.size(); ++i)
                EXPECT_EQ(flight.descent[i] - flight.descent[i - 1], 2);
        } else {
            EXPECT_TRUE(flight.descent.empty()) << "nothing comes back";
        }
        // The tries' draws only: two for a successful Grab Robot, one for a Grab Robot G, three misses.
        EXPECT_EQ(w.Draws(), row.id == kGrabRobot ? 3 : row.success ? 1 : 3);
        EXPECT_EQ(w.setsAfter, w.setsBefore) << "the return erases the launch's set";
        EXPECT_EQ(w.TextIds(), std::vector<int>{row.id == kGrabRobot ? 2573 : row.success ? 2448 : 2449});
        EXPECT_FALSE(Shown(*lastScene, 350));
        LeaveBoard();
    }
}

} // namespace GambleRobotScenesTestLocal
