// An event of no place (background 0) through the real event manager on the renderer: both layers
// of its background are found, and the scene stands on a plain backdrop, not on black.
#include "event/EventFixture.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"
#include "support/GraphicsDevice.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace EventRunRenderTestLocal {

// A square kind of no place of its own: the background then goes by the fighter's map and home.
constexpr int kOpenSquare = 1;
// A home off every continent: table B gives background 0 for it.
constexpr int kNoContinent = 9;
constexpr int kZoridEvent = 13;

class EventRunRender : public EventFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

// The backdrop's colours at three places of the screen that no window, figure or plate covers:
// the wash high up, lower down, and the floor.
struct Probe {
    std::uint32_t x, y;
};
constexpr Probe kProbes[] = {{1100, 40}, {1100, 300}, {1100, 560}};

bool ShowsTheBackdrop(const std::vector<std::uint8_t>& frame, std::uint32_t width) {
    for (const Probe& p : kProbes) {
        const std::uint32_t c = TestSupport::PixelAt(frame, width, p.x, p.y);
        const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
        // A grey-blue: blue above red, green between, neither dark nor bright.
        if (!(r >= 50 && r <= 140 && b > r && g >= r && g <= b)) return false;
    }
    return true;
}

// Zorid the bodyguard meets a computer player whose home is off every continent: the manager
// gives the event background 0; no layer is reported missing, and once the scene has faded in its
// frames show the backdrop where the landscape of a place would stand.
TEST_F(EventRunRender, AnEventOfNoPlaceFindsBothLayersAndShowsItsBackdrop) {
    std::vector<std::uint8_t> seen;
    Kernel::Graphics::Size size{};
    int frames = 0, shown = 0;
    GameHarness::beforeFrame = [&] {
        if (++frames % 10 != 0) return;
        if (!seen.empty()) {
            if (size.width == 1280u && ShowsTheBackdrop(seen, size.width)) {
                if (shown++ == 0)
                    TestSupport::WritePng("event-background-none.png", seen, size.width, size.height);
            }
            seen.clear();
        }
        Kernel::Graphics::CaptureNextPresent(&seen, &size);
    };
    testing::internal::CaptureStderr();
    Run(
        kZoridEvent,
        [] {
            Game::CurrentSquareKind = kOpenSquare;
            const int acting = GameWork::World().currentPlayer;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(acting);
            player.ct = kNoContinent;
            player.p.map = 0;
            // The acting computer player's pad, as its turn points it.
            Game::UpdateCpuInputFlag(acting);
            Game::SelectActingPad();
        },
        6000);
    GameHarness::beforeFrame = nullptr;
    Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("NONE_0"), std::string::npos) << log;
    EXPECT_GE(shown, 5) << "frames showing the plain backdrop; frames " << frames << "\n" << log;
}

} // namespace EventRunRenderTestLocal
