// The death and revival effects on the OpenGL renderer (Mesa's llvmpipe under the offscreen video
// driver): a frame with the beam, the disaster's picture or the revival's light against the next
// frame with only that hidden must differ where it stands. And the same sequences with no graphics
// device at all leave the same records as on the null device.
#include "gamework/death/DeathSceneFixture.h"

#include "support/FramePixels.h"
#include "support/GameRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace DeathSceneRenderTestLocal {

using namespace DeathSceneSupport;

// Captures a frame as drawn and the next frame with one effect hidden, once the effect is ready.
struct HiddenPair {
    std::vector<std::uint8_t> shown, hidden;
    Kernel::Graphics::Size size{};
    int step = 0;
};

// Pixels that differ between the two frames inside the box (window pixels).
int Changed(const HiddenPair& pair, int left, int top, int right, int bottom) {
    return TestSupport::ChangedPixels(pair.shown, pair.hidden, pair.size, left, top, right, bottom);
}

// Steps a pair: ready() picks the frame to capture as drawn, hide/show take the effect out for the
// next frame and put it back after it.
void StepPair(HiddenPair& pair, bool ready, const std::function<void()>& hide, const std::function<void()>& show) {
    switch (pair.step) {
    case 0:
        if (!ready) return;
        Kernel::Graphics::CaptureNextPresent(&pair.shown, &pair.size);
        pair.step = 1;
        return;
    case 1:
        hide();
        Kernel::Graphics::CaptureNextPresent(&pair.hidden, &pair.size);
        pair.step = 2;
        return;
    case 2:
        show();
        pair.step = 3;
        return;
    default:
        return;
    }
}

class DeathSceneRender : public Fixture {
protected:
    // Every test starts and stops the game on its own devices.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
};

TEST_F(DeathSceneRender, TheBeamTheDisasterAndTheRevivalLightAreDrawn) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    // Once its pair is captured a sequence runs its course with no device: the renderer's frames
    // are slow and tell nothing more.
    std::optional<TestSupport::NoGraphicsDevice> rest;
    const auto Rest = [&rest](const HiddenPair& pair) {
        if (pair.step == 3 && !rest) rest.emplace();
    };

    // The beam, once fully lit, hidden by giving its lines the draw-nothing flag for one frame.
    HiddenPair beam;
    {
        UsePlayers();
        std::vector<std::int32_t> flags;
        auto& lines = GameWork::Death::GetInstance().beamLines;
        RunDeath(1, 0, 0, [](BoardScene&) { NextRollIs(false); },
                 [&](BoardScene&, int) {
                     Rest(beam);
                     StepPair(
                         beam, lines[22].blue0 == 176,
                         [&] {
                             flags.clear();
                             for (auto& line : lines)
                                 flags.push_back(std::exchange(line.attr, -1));
                         },
                         [&] {
                             for (std::size_t i = 0; i < lines.size() && i < flags.size(); ++i)
                                 lines[i].attr = flags[i];
                         });
                 });
        rest.reset();
        record.reset();
    }
    // The disaster's picture and the revival's light: sprite 350 hidden for one frame.
    const auto hide350 = [](BoardScene& s, bool visible) {
        if (auto sprite = s.GetObject(350)) sprite->SetVisible(visible ? 1 : 0);
    };
    // Shown at least at the scale, at or above the height.
    const auto shows350 = [](BoardScene& s, float scale, int top) {
        auto sprite = std::dynamic_pointer_cast<QXFramework::Object2DBase>(s.GetObject(350));
        auto* position = dynamic_cast<QXFramework::Position*>(sprite.get());
        return sprite && position && sprite->GetVisible() != 0 && sprite->GetScaleX() >= scale &&
               position->GetY() <= top;
    };
    HiddenPair disaster;
    {
        UsePlayers();
        RunDeath(1, 0, 0, [](BoardScene&) { NextRollIs(true); },
                 [&](BoardScene& s, int) {
                     Rest(disaster);
                     StepPair(
                         disaster, shows350(s, 1.0f, -50), [&] { hide350(s, false); }, [&] { hide350(s, true); });
                 });
        rest.reset();
        record.reset();
    }
    HiddenPair revival;
    {
        UsePlayers();
        RunRevive(1, {}, [&](BoardScene& s, int) {
            Rest(revival);
            StepPair(
                revival, shows350(s, 1.0f, -8), [&] { hide350(s, false); }, [&] { hide350(s, true); });
        });
        rest.reset();
        record.reset();
    }
    TestSupport::StopGame();

    // Layout units are three window pixels from the centre (640, 360).
    struct Case {
        const char* what;
        const HiddenPair& pair;
        int left, top, right, bottom, least;
    };
    for (const Case& c : {Case{"the beam", beam, 640 - 75, 0, 640 + 75, 360 + 30, 3000},
                          Case{"the disaster", disaster, 640 - 240, 240 - 240, 640 + 240, 240 + 240, 3000},
                          Case{"the revival light", revival, 640 - 90, 336 - 90, 640 + 90, 336 + 90, 1000}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.pair.step, 3) << "the pair was not captured";
        ASSERT_EQ(c.pair.size.width, 1280u);
        EXPECT_GE(TestSupport::SampledColours(c.pair.shown), 4u)
            << "the picture is not the clear colour alone";
        if (const char* dump = std::getenv("MASU_DUMP_PICTURE")) {
            for (int k = 0; k < 2; ++k) {
                const std::string name = std::string(dump) + c.what[4] + char('0' + k) + ".ppm";
                if (FILE* f = std::fopen(name.c_str(), "wb")) {
                    const auto& px = k == 0 ? c.pair.shown : c.pair.hidden;
                    std::fprintf(f, "P6 1280 720 255\n");
                    for (std::size_t i = 0; i + 3 < px.size(); i += 4) std::fwrite(&px[i], 1, 3, f);
                    std::fclose(f);
                }
            }
        }
        const int changed = Changed(c.pair, c.left, c.top, c.right, c.bottom);
        RecordProperty(std::string("changed_pixels_") + c.what[4], changed);
        EXPECT_GE(changed, c.least);
    }
}

// What a run leaves in the game record, the generator and the messages, as one text.
std::string Records(const SceneRun& run, int player) {
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    std::ostringstream out;
    out << "battle " << pp.battle << " at " << pp.p.cx << "," << pp.p.cy << " ct " << pp.ct << " map " << pp.p.map
        << " items";
    for (unsigned id : pp.item)
        out << ' ' << id;
    out << " random " << run.after.state << "/" << run.after.counter << " messages";
    for (const auto& m : run.messages)
        out << ' ' << m.textId;
    out << " reads " << run.reads.size() << " list " << run.listBefore.size() << "-" << run.largestList << "-"
        << run.listAfter.size();
    if (run.death) out << " roll " << run.death->roll;
    return out.str();
}

TEST_F(DeathSceneRender, TheSequencesLeaveTheSameRecordsWithNoGraphicsDeviceAtAll) {
    std::vector<std::string> seen[2];
    for (int noDevice = 0; noDevice < 2; ++noDevice) {
        ASSERT_TRUE(TestSupport::StartGame());
        withoutDevice = noDevice == 1;
        for (const bool disaster : {false, true}) {
            UsePlayers();
            const SceneRun run = RunDeath(1, 0, 0, [disaster](BoardScene&) { NextRollIs(disaster); });
            seen[noDevice].push_back(Records(run, 1));
            record.reset();
        }
        UsePlayers();
        seen[noDevice].push_back(Records(RunRevive(2), 2));
        record.reset();
        withoutDevice = false;
        TestSupport::StopGame();
    }
    EXPECT_EQ(seen[1], seen[0]);
}

} // namespace DeathSceneRenderTestLocal
