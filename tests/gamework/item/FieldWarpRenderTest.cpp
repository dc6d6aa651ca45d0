// The Field Warp's strip on the OpenGL renderer (Mesa's llvmpipe under the offscreen video driver):
// a frame of the rippling strip, drawn from the board's shared off-screen target, against the next
// frame with the strip hidden must differ inside the strip's band, and the frame is not the clear
// colour alone. Once the pair is captured the scene runs its course with no device.
#include "gamework/item/ItemSequenceRender.h"

#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "gamework/item/CoDassyutuPlayerObj.h"
#include "support/GameRun.h"
#include "support/NoGraphicsDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace FieldWarpRenderTestLocal {

using ItemScenesA::ItemSequenceRender;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kFieldWarp = 45;

struct Frames {
    std::vector<std::uint8_t> shown, hidden, after;
    Kernel::Graphics::Size size{};
    int step = 0;
    int ripples = 0;
    std::vector<float> last;
};

// Pixels that differ between the two frames inside the box.
int Changed(const Frames& f, int left, int top, int right, int bottom) {
    if (f.shown.size() != f.hidden.size() || f.size.width == 0) return -1;
    const int width = int(f.size.width), height = int(f.size.height);
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            n += f.shown[at] != f.hidden[at] || f.shown[at + 1] != f.hidden[at + 1] ||
                 f.shown[at + 2] != f.hidden[at + 2];
        }
    return n;
}

// Pixels of the frame that differ from its first.
std::size_t NotCleared(const std::vector<std::uint8_t>& rgba) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
    return n;
}

std::shared_ptr<QXFramework::Object> StripOf(const BoardScene& s) {
    for (const auto& order : s.GetMain()->GetObjects2D())
        if (dynamic_cast<const GameWork::CoDassyutu::PlayerObj*>(order->object.get())) return order->object;
    return nullptr;
}

TEST_F(ItemSequenceRender, TheFieldWarpsStripIsDrawnThroughTheBoardsScreenTarget) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    Frames frames;
    std::optional<TestSupport::NoGraphicsDevice> rest;
    std::shared_ptr<QXFramework::Object> strip;
    const Watched w = UseItem({kFieldWarp,
                               [](BoardScene&) {
                                   Game::LoadedMapId = 13;
                                   Player(0).p.map = 13;
                               },
                               [&](BoardScene& s, int) {
                                   switch (frames.step) {
                                   case 0: {
                                       // Twenty ripple steps in: the strip is bent.
                                       strip = StripOf(s);
                                       const auto* picture =
                                           dynamic_cast<const GameWork::CoDassyutu::PlayerObj*>(strip.get());
                                       if (!picture) return;
                                       std::vector<float> x;
                                       for (const auto& v : picture->Strip())
                                           x.push_back(v.x);
                                       if (!frames.last.empty() && x != frames.last) ++frames.ripples;
                                       frames.last = x;
                                       if (frames.ripples < 20) return;
                                       Kernel::Graphics::CaptureNextPresent(&frames.shown, &frames.size);
                                       frames.step = 1;
                                       return;
                                   }
                                   case 1:
                                       strip->SetVisible(0);
                                       Kernel::Graphics::CaptureNextPresent(&frames.hidden, &frames.size);
                                       frames.step = 2;
                                       return;
                                   case 2:
                                       strip->SetVisible(1);
                                       frames.step = 3;
                                       return;
                                   case 3:
                                       // The field as it is once the scene is over: brightened again.
                                       if (s.GetMain()->GetFlashObject()->GetSubFade().GetCurrent() != 0 ||
                                           s.GetMain()->GetFlashObject()->GetAddFade().GetCurrent() != 0 ||
                                           GameWork::Item::GetInstance().effectMode != 0 || StripOf(s) ||
                                           ItemScenesSupport::Shown(s, 370))
                                           return;
                                       Kernel::Graphics::CaptureNextPresent(&frames.after, &frames.size);
                                       frames.step = 4;
                                       return;
                                   default:
                                       if (!rest) rest.emplace();
                                       return;
                                   }
                               },
                               6000},
                              // Alone on the square, so that no other piece stands in the band.
                              TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard));
    Game::LoadedMapId = 0;
    rest.reset();
    strip.reset();
    record.reset();
    LeaveBoard();
    TestSupport::StopGame();
    ASSERT_TRUE(w.ended);
    ASSERT_EQ(frames.step, 4) << "the frames were not captured";
    ASSERT_EQ(frames.size.width, 1280u);
    EXPECT_GT(NotCleared(frames.shown), std::size_t(100 * 100)) << "the frame is not the clear colour alone";
    // The band: x 0.44375-0.55625 of the width, rows 246-411 of 720.
    const int changed = Changed(frames, 568, 246, 712, 411);
    RecordProperty("changed_pixels", changed);
    EXPECT_GE(changed, 800) << "the strip shows the character (some 1,700 pixels)";
    // MASU_DUMP_PICTURE=<prefix> writes the three frames as PPM files to look at.
    if (const char* dump = std::getenv("MASU_DUMP_PICTURE")) {
        for (const auto* px : {&frames.shown, &frames.hidden, &frames.after})
            if (FILE* f = std::fopen((std::string(dump) +
                                      std::to_string(px == &frames.shown    ? 0
                                                     : px == &frames.hidden ? 1
                                                                            : 2) +
                                      ".ppm")
                                         .c_str(),
                                     "wb")) {
                std::fprintf(f, "P6 %u %u 255\n", frames.size.width, frames.size.height);
                for (std::size_t i = 0; i + 3 < px->size(); i += 4)
                    std::fwrite(&(*px)[i], 1, 3, f);
                std::fclose(f);
            }
    }
    // The board beyond the band is darkened under the strip, and bright again after the scene.
    ASSERT_EQ(frames.after.size(), frames.shown.size());
    const std::size_t field = (std::size_t(100) * frames.size.width + 100) * 4;
    EXPECT_LT(int(frames.shown[field + 1]) + 60, int(frames.after[field + 1]))
        << "the field is dark while the strip shows";
}

} // namespace FieldWarpRenderTestLocal
