// The item pictures on the OpenGL renderer (Mesa's llvmpipe under the offscreen video driver): a
// frame of Vanish's melt, with the piece's picture taken through the board's shared off-screen
// target, against the next frame with only the picture hidden must differ inside the strip's band,
// and the frame is not the clear colour alone. Once the pair is captured the picture runs its
// course with no device.
#include "gamework/item/ItemPicturesSupport.h"
#include "gamework/item/ItemSequenceRender.h"

#include "gamework/item/CoKierundes.h"
#include "support/FramePixels.h"
#include "support/GameRun.h"
#include "support/NoGraphicsDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace VanishRenderTestLocal {

using ItemScenesA::ItemSequenceRender;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

constexpr int kVanish = 37;

struct Frames {
    std::vector<std::uint8_t> shown, hidden;
    Kernel::Graphics::Size size{};
    int step = 0;
};

// MASU_DUMP_PICTURE=<prefix> writes both frames as PPM files to look at.
void Dump(const Frames& f, const std::string& what) {
    const char* prefix = std::getenv("MASU_DUMP_PICTURE");
    if (!prefix) return;
    for (int k = 0; k < 2; ++k) {
        const auto& px = k == 0 ? f.shown : f.hidden;
        if (FILE* file = std::fopen((std::string(prefix) + what + char('0' + k) + ".ppm").c_str(), "wb")) {
            std::fprintf(file, "P6 %u %u 255\n", f.size.width, f.size.height);
            for (std::size_t i = 0; i + 3 < px.size(); i += 4)
                std::fwrite(&px[i], 1, 3, file);
            std::fclose(file);
        }
    }
}

TEST_F(ItemSequenceRender, VanishsMeltIsDrawnThroughTheBoardsScreenTarget) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    Frames frames;
    std::optional<TestSupport::NoGraphicsDevice> rest;
    std::shared_ptr<QXFramework::Object> picture;
    const Watched w = UseItem({kVanish, ItemPicturesSupport::BoardAsInPlay,
                               [&](BoardScene& s, int) {
                                   const auto melt = std::dynamic_pointer_cast<GameWork::CoKierundes>(
                                       s.GetCoroutines().Top());
                                   const auto* sinker = ItemScenesSupport::At(s, 350);
                                   switch (frames.step) {
                                   case 0:
                                       // Ten steps into the melt: the picture is partly pressed down.
                                       if (!melt || !melt->Picture() || !sinker || sinker->GetY() != -26 + 10)
                                           return;
                                       picture = melt->Picture();
                                       Kernel::Graphics::CaptureNextPresent(&frames.shown, &frames.size);
                                       frames.step = 1;
                                       return;
                                   case 1:
                                       picture->SetVisible(0);
                                       Kernel::Graphics::CaptureNextPresent(&frames.hidden, &frames.size);
                                       frames.step = 2;
                                       return;
                                   case 2:
                                       picture->SetVisible(1);
                                       frames.step = 3;
                                       return;
                                   default:
                                       if (!rest) rest.emplace();
                                       return;
                                   }
                               },
                               6000},
                              // Alone on the square, so that no other piece stands in the band.
                              TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard));
    rest.reset();
    record.reset();
    LeaveBoard();
    TestSupport::StopGame();
    ASSERT_TRUE(w.ended);
    ASSERT_EQ(frames.step, 3) << "the pair was not captured";
    ASSERT_EQ(frames.size.width, 1280u);
    Dump(frames, "vanish");
    EXPECT_GE(TestSupport::SampledColours(frames.shown), 4u) << "the picture is not the clear colour alone";
    // The strip: x 46.25%-53.75% of the width, lines 263-383 of the height.
    const int changed =
        TestSupport::ChangedPixels(frames.shown, frames.hidden, frames.size, 592, 263, 688, 384);
    RecordProperty("changed_pixels", changed);
    EXPECT_GE(changed, 200);
}

} // namespace VanishRenderTestLocal
