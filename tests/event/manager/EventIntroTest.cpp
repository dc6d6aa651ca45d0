// The event intro on the board through the real game loop: the pulse of the frozen picture, the
// idle zoom step and its acceleration, game-flag bit 0x20 around the intro and the event built
// meanwhile, and, on the real devices, the snapshot quad showing the captured picture.
#include "game/BoardModeFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/manager/CoEventIn.h"
#include "screen/QXDraw.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"
#include "support/GraphicsDevice.h"

#include <tuple>

#include <algorithm>

namespace EventIntroTestLocal {

using Intro = Event::EventManager::CoEventIn;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

struct FrameSeen {
    int scale;
    int speed;
    bool flag20;
    bool introRuns;
};

bool Flag20() {
    return (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
}

class EventIntro : public BoardModeTest {
protected:
    void SetUp() override { UseRecord(BoardRecord().Computer().Computer()); }

    // Runs the intro as the manager does, on the board behaviour's stack; each runs before every
    // frame with the intro (null before it is made and after it has ended).
    std::vector<FrameSeen> RunIntro(const std::function<void(Intro*)>& each = {},
                                    const std::function<void(BoardScene&)>& after = {},
                                    const std::function<void()>& before = {}) {
        std::shared_ptr<Intro> intro;
        std::vector<FrameSeen> seen;
        bool ended = false;
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
                                            if (before) before();
                                            s.StartCo(intro = Game::GameBehaviour::MakeCo<Intro>());
                                        },
                                        [&](BoardScene& s) {
                                            ended = true;
                                            intro.reset();
                                            if (after) after(s);
                                        }});
        GameHarness::beforeFrame = [&] {
            if (!intro) return;
            if (each) each(intro.get());
            if (intro) seen.push_back({intro->Scale(), intro->Speed(), Flag20(), !ended});
        };
        if (!Enter(scene)) return {};
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 400, "the intro");
        GameHarness::beforeFrame = nullptr;
        return seen;
    }
};

// The picture pulses twice from 4096 up to 5216 and back, 16 frames a pulse, holds 10 frames at
// exactly 4096 with the zoom idle, then zooms faster each frame (20, 40, 60, ... a frame) for 44
// frames; the zoom is idle again during the fade.
TEST_F(EventIntro, PulsesTwiceThenHoldsAndZoomsFasterEachFrame) {
    const std::vector<FrameSeen> seen = RunIntro();
    std::vector<int> scales;
    for (const FrameSeen& f : seen)
        scales.push_back(f.scale);
    const auto top = std::find(scales.begin(), scales.end(), 5216);
    ASSERT_NE(top, scales.end());
    const std::size_t i = std::size_t(top - scales.begin());
    ASSERT_GE(i, 7u);
    ASSERT_GT(scales.size(), i + 86);
    const std::vector<int> pulse{4096, 4136, 4216, 4336, 4496, 4696, 4936, 5216,
                                 4936, 4696, 4496, 4336, 4216, 4136, 4096, 4096};
    std::vector<int> twice = pulse;
    twice.insert(twice.end(), pulse.begin(), pulse.end());
    EXPECT_EQ(std::vector<int>(scales.begin() + long(i) - 7, scales.begin() + long(i) + 25), twice);
    const std::size_t hold = i + 25; // the first frame of the hold
    for (std::size_t k = i - 7; k < hold + 10; ++k)
        EXPECT_EQ(seen[k].speed, 0) << "the zoom step is idle during the pulses and the hold";
    for (std::size_t k = hold; k < hold + 10; ++k)
        EXPECT_EQ(scales[k], 4096);
    const std::size_t zoom = hold + 10;
    std::vector<int> growth;
    for (std::size_t k = zoom; k < zoom + 6; ++k)
        growth.push_back(scales[k] - scales[k - 1]);
    EXPECT_EQ(growth, (std::vector<int>{20, 40, 60, 80, 100, 120}));
    // 44 zoom frames; from then on nothing changes the scale.
    EXPECT_NE(seen[zoom + 43].speed, 0);
    for (std::size_t k = zoom + 44; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].speed, 0);
        EXPECT_EQ(scales[k], scales[zoom + 43]);
    }
}

TEST_F(EventIntro, TheZoomStepDoesNothingAtSpeedZero) {
    Intro::Zoom zoom;
    for (int k = 0; k < 5; ++k)
        zoom.Step();
    EXPECT_EQ(zoom.scale, 4096);
    EXPECT_EQ(zoom.speed, 0);
    zoom.speed = 8;
    zoom.Step();
    EXPECT_EQ(zoom.scale, 4096 + 160);
    EXPECT_EQ(zoom.speed, 10);
}

// Bit 0x20 is clear while the intro lives, also after an event has been built meanwhile; the event
// sets it when it joins Main, and its end puts the bit back as it was before.
TEST_F(EventIntro, TheInputBitIsClearDuringTheIntroAndSetWhileTheEventLives) {
    std::shared_ptr<Event::EventBehaviour> event;
    bool afterIntro = false, whileEventInMain = false, afterEvent = true;
    const std::vector<FrameSeen> seen = RunIntro(
        [&](Intro* intro) {
            if (!event && intro->Scale() > 4096) event = Event::CreateEvent(12, 0, 0);
        },
        [&](BoardScene& s) {
            ASSERT_NE(event, nullptr);
            afterIntro = Flag20();
            Game::SetFlag20(true);
            s.GetMain()->AddBehaviourNow(event);
            event->HoldInputFlag();
            whileEventInMain = Flag20();
            s.GetMain()->RemoveBehaviourNow(event);
            event.reset();
            afterEvent = Flag20();
        },
        [] { Game::SetFlag20(false); });
    ASSERT_FALSE(seen.empty());
    for (const FrameSeen& f : seen)
        EXPECT_FALSE(f.introRuns && f.flag20);
    EXPECT_TRUE(afterIntro) << "the intro puts the bit back as it found it";
    EXPECT_TRUE(whileEventInMain);
    EXPECT_FALSE(afterEvent);
}

// On the real devices: the board picture of the frame before the intro is what the intro shows, at
// full size during the hold.
class EventIntroRender : public EventIntro {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(EventIntroRender, TheSnapshotQuadShowsTheCapturedBoard) {
    using Draw::ScreenCapture;
    constexpr std::uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u;
    const std::uint32_t w = Kernel::Graphics::ScreenWidth, h = Kernel::Graphics::ScreenHeight;
    // A known board picture: red on the left half, blue on the right, the last frame's picture
    // until the intro has taken its snapshot.
    ScreenCapture::Picture pattern{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            pattern.pixels[std::size_t(y) * w + x] = x < w / 2 ? kRed : kBlue;
    std::vector<std::uint8_t> shown;
    Kernel::Graphics::Size size{};
    int holdFrames = 0;
    ScreenCapture::Picture snapshot;
    RunIntro([&](Intro* intro) {
        if (!intro->Snapshot()) {
            ScreenCapture::Write(QXDraw::GetInstance().DrawTarget(), pattern, 0, w);
            return;
        }
        if (snapshot.pixels.empty()) snapshot = ScreenCapture::Read(intro->Snapshot());
        // The hold: the snapshot alone at 4096.
        if (intro->Speed() == 0 && intro->Scale() == 4096 && ++holdFrames == 8)
            Kernel::Graphics::CaptureNextPresent(&shown, &size);
    });
    ASSERT_EQ(snapshot.width, w);
    EXPECT_EQ(snapshot.At(w / 4, h / 2), kRed);
    EXPECT_EQ(snapshot.At(w * 3 / 4, h / 2), kBlue);
    ASSERT_EQ(size.width, 1280u);
    for (const auto& [x, y, colour] : {std::tuple{160u, 360u, kRed}, std::tuple{320u, 90u, kRed},
                                       std::tuple{960u, 360u, kBlue}, std::tuple{1120u, 630u, kBlue}})
        EXPECT_EQ(TestSupport::PixelAt(shown, size.width, x, y) & 0xFFFFFFu, colour & 0xFFFFFFu) << x << "," << y;
}

} // namespace EventIntroTestLocal
