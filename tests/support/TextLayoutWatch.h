// Watches the text layout report frame by frame for as long as it lives: every text that some frame
// drew out of its place is kept once, with the number of frames it was found in. The frames of
// FrameWatchdog::RunUntil are read after each one; a test that runs frames itself calls AfterFrame
// after each GameHarness::Frame.
//
// CleanTextOnTheRenderer<Fixture> runs a board-mode fixture's tests on the real devices and fails a
// test whose frames drew any text out of place.
#pragma once

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

class TextLayoutWatch {
public:
    TextLayoutWatch();
    ~TextLayoutWatch();
    TextLayoutWatch(const TextLayoutWatch&) = delete;
    TextLayoutWatch& operator=(const TextLayoutWatch&) = delete;

    // Reads the report of the frame just run into the watch bound last (if any).
    static void AfterFrame();
    // One line a text found out of place: the report's line of the first frame it was found in,
    // that frame's number and in how many frames it was found. Empty when every frame was clean.
    std::string Faults() const;
    // The frames read.
    int Frames() const { return m_frames; }

private:
    struct Seen {
        std::string key, line;
        int first = 0, frames = 0;
    };
    void Read();

    std::vector<Seen> m_seen;
    int m_frames = 0;
    TextLayoutWatch* m_saved;
};

template <class Fixture> class CleanTextOnTheRenderer : public Fixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGame(Device::Real)); }
    void TearDown() override {
        EXPECT_GT(layout.Frames(), 0) << "no frame was watched";
        EXPECT_EQ(layout.Faults(), "") << "texts out of place";
        Fixture::TearDown();
    }

    TextLayoutWatch layout;
};

} // namespace TestSupport
