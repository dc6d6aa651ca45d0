// Watches the text layout report frame by frame for as long as it lives: every text that some frame
// drew out of its place, and every pair of texts drawn over each other or text covered by a window
// or a sprite drawn after it, is kept once, with the number of frames it was found in. The frames of
// FrameWatchdog::RunUntil are read after each one; a test that runs frames itself calls AfterFrame
// after each GameHarness::Frame.
//
// CleanTextOnTheRenderer<Fixture, Scenes...> runs a board-mode fixture's tests on the real devices
// and fails a test whose frames drew any text out of place, or, in the frames in which the board
// scene holds a behaviour of one of Scenes (a shop, the casino, a village), drew texts over each
// other or under a window or a sprite.
#pragma once

#include "framework/text/TextLayoutReport.h"
#include "game/mode/GameMain.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>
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
    // The frames whose overlaps are read as well (none while empty).
    std::function<bool()> overlapsWhen;
    // Overlaps a test knows of and does not count (their reason told where the test sets it).
    std::function<bool(const String::TextLayoutReport::Overlap&)> known;
    // One line a text found out of place (or a pair of texts over each other): the report's line of the first
    // frame it was found in, that frame's number and in how many frames it was found. Empty when every frame
    // was clean.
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

// Whether the board scene holds a behaviour of one of Scenes.
template <class... Scenes> bool BoardHolds() {
    Game::GameMain* mode = Game::GameMain::Current();
    if (!mode) return false;
    for (const auto& behaviour : mode->GetMain().GetBehaviours())
        if (((dynamic_cast<const Scenes*>(behaviour.get()) != nullptr) || ...)) return true;
    return false;
}

// Under the sanitizers these scenarios run on the null devices: the pass checks their memory, and the
// gcc pass checks their texts on the renderer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

template <class Fixture, class... Scenes> class CleanTextOnTheRenderer : public Fixture {
protected:
    CleanTextOnTheRenderer() {
        if constexpr (sizeof...(Scenes) > 0)
            if (!kSanitizedBuild) layout.overlapsWhen = [] { return BoardHolds<Scenes...>(); };
    }
    static void SetUpTestSuite() { ASSERT_TRUE(StartGame(kSanitizedBuild ? Device::Null : Device::Real)); }
    void TearDown() override {
        EXPECT_GT(layout.Frames(), 0) << "no frame was watched";
        EXPECT_EQ(layout.Faults(), "") << "texts out of place";
        Fixture::TearDown();
    }

    TextLayoutWatch layout;
};

} // namespace TestSupport
