/*
 * Steps CValue and WindowMove update by update and compares values, offsets and states with exact
 * timelines. WindowMove writes its slide into an offsets pair that the caller owns, and its state
 * changes only some frames after the offset has arrived. The expected hidden offsets follow from
 * the window's position and size on a screen 720 high.
 */
#include "framework/window/WindowMove.h"
#include "framework/text/CValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace WindowMoveTestLocal {

using Window::WindowMove;

// WindowMove is given the addresses of both members, so a Frame has to outlive the movement built
// on it.
struct Frame {
    std::array<CValue, 2> offsets;
    std::array<float, 2> size{912, 192};
};

TEST(CValue, Modes) {
    CValue bounce;
    bounce.mode = 1;
    bounce.min = 0x60;
    bounce.max = 0xC0;
    bounce.value = 0x60;
    bounce.step = 2;
    // Crossing from 0x60 to 0xC0 takes 48 updates at step 2, so 500 updates meet both ends several
    // times.
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(bounce.Update());
        ASSERT_GE(bounce.value, 0x60);
        ASSERT_LE(bounce.value, 0xC0);
    }
    CValue table;
    table.mode = 3;
    table.step = -3;
    table.min = -7;
    table.table = std::make_shared<std::vector<float>>(std::vector<float>{1, 2, 3});
    EXPECT_TRUE(table.Update());
    EXPECT_EQ(table.value, 1);
    EXPECT_TRUE(table.Update());
    EXPECT_EQ(table.value, 3);
    EXPECT_FALSE(table.Update());
    EXPECT_EQ(table.value, -7);
    CValue still;
    EXPECT_FALSE(still.Update()) << "a zero step has arrived";
    CValue wrap;
    wrap.mode = 2;
    wrap.min = 1;
    wrap.max = 10;
    wrap.value = 9;
    wrap.step = 3;
    // 9 + 3 is 12, which is 2 past the maximum; the excess is carried on from the minimum, 1 + 2 =
    // 3.
    EXPECT_TRUE(wrap.Update());
    EXPECT_EQ(wrap.value, 3);
}

// Frames until the movement reports a state, with the offset seen after each update.
int RunUntil(WindowMove& m, int state, std::vector<float>* trace, int axis) {
    for (int frame = 1; frame <= 100; ++frame) {
        m.Update();
        // Recorded before the state check, so the trace includes the frame that reaches the state.
        if (trace) trace->push_back(m.GetOffsets()[static_cast<std::size_t>(axis)]);
        if (m.GetState() == state) return frame;
    }
    // No expected frame count is negative, so a state that is not reached fails the comparison
    // instead of looping forever.
    return -1;
}

TEST(WindowMove, OpeningAndClosingTimelines) {
    Frame f;
    WindowMove bottom(&f.offsets, &f.size, WindowMove::Bottom, {184, 480}, false);
    // 720 - 480 = 240 moves the top edge to the screen's bottom; six frames then take off 40 each.
    EXPECT_EQ(bottom.GetOffsets()[1], 240.0f) << "placed hidden below the screen";
    bottom.Open();
    std::vector<float> trace;
    EXPECT_EQ(RunUntil(bottom, WindowMove::StateOpen, &trace, 1), 8) << "six moving frames, two settling";
    EXPECT_EQ(trace, (std::vector<float>{200, 160, 120, 80, 40, 0, 0, 0}));
    bottom.Close();
    EXPECT_EQ(RunUntil(bottom, WindowMove::StateClosed, nullptr, 1), 8);
    EXPECT_EQ(bottom.GetOffsets()[1], 240.0f);

    Frame g;
    WindowMove fade(&g.offsets, &g.size, WindowMove::FadeKind, {0, 0}, true);
    std::vector<float> alpha;
    // Eight updates of 0.125 and two settling ones use up the limit of 10 exactly, so one frame
    // more would fail the state check below.
    for (int i = 0; i < 10 && fade.GetState() != WindowMove::StateOpen; ++i) {
        fade.Update();
        alpha.push_back(fade.GetAlpha());
    }
    EXPECT_EQ(alpha, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1, 1}));
    EXPECT_EQ(fade.GetState(), WindowMove::StateOpen);

    Frame h;
    WindowMove instant(&h.offsets, &h.size, WindowMove::Instant, {0, 600}, true);
    EXPECT_EQ(RunUntil(instant, WindowMove::StateOpen, nullptr, 1), 3);
    instant.Close();
    EXPECT_EQ(instant.GetOffsets()[1], 120.0f) << "jumps below the screen at once";
    EXPECT_EQ(RunUntil(instant, WindowMove::StateClosed, nullptr, 1), 3);

    Frame l;
    WindowMove left(&l.offsets, &l.size, WindowMove::Left, {100, 0}, true);
    // -(100 + 912): the right edge ends up at the screen's left border.
    EXPECT_EQ(left.GetOffsets()[0], -1012.0f);
    EXPECT_EQ(RunUntil(left, WindowMove::StateOpen, nullptr, 0), 8);
}

TEST(WindowMove, OpeningWaitsForTheScreenFade) {
    Frame f;
    bool fading = true;
    static bool* s_fading = nullptr;
    // The lambda captures nothing, so it reaches the local flag through a static pointer.
    s_fading = &fading;
    const auto saved = WindowMove::IsScreenFading;
    WindowMove::IsScreenFading = [] { return *s_fading; };
    WindowMove m(&f.offsets, &f.size, WindowMove::Bottom, {184, 480}, true);
    for (int i = 0; i < 5; ++i)
        m.Update();
    EXPECT_EQ(m.GetOffsets()[1], 240.0f);
    fading = false;
    // The full eight frames are still needed, so the five updates during the fade did not count
    // towards the opening.
    EXPECT_EQ(RunUntil(m, WindowMove::StateOpen, nullptr, 1), 8);
    // The hook must be put back, because it reads a local that is gone once the test returns.
    WindowMove::IsScreenFading = saved;
}

TEST(WindowMove, TimedMoveLandsOnItsTarget) {
    Frame f;
    WindowMove m(&f.offsets, &f.size, WindowMove::Instant, {100, 50}, false);
    m.MoveTo(10, {200, 50});
    std::vector<int> xs;
    // The 100 pixels are spread over 10 frames, 10 each, and the last update lands on 200 exactly.
    for (int i = 0; i < 10; ++i) {
        m.Update();
        xs.push_back(m.Position()[0]);
    }
    EXPECT_EQ(xs, (std::vector<int>{110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
    EXPECT_EQ(m.MoveFrames(), 0);
}

} // namespace WindowMoveTestLocal
