// The travelling characters on the renderer: the character stands between the scene's far
// landscape and its near layer, so that the player sees him.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/CharacterEvent.h"
#include "framework/object/Object.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace TravellerRenderTestLocal {

class TravellerRender : public EventFrameTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

std::vector<std::uint8_t> Capture() {
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    return frame;
}

std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

// The doctor, once he talks: hiding his sprites changes the picture by far more than a frame of the
// still scene changes it by itself.
TEST_F(TravellerRender, TheCharacterIsSeenInFrontOfTheScene) {
    const auto made = Event::CreateEvent(12, 23, 0);
    ASSERT_TRUE(made);
    int frames = 0;
    std::size_t changed = 0, noise = 0;
    RunEvent(
        TestSupport::BoardRecord().Computer().Computer(), made, {},
        [&] {
            if (++frames != 300) return;
            const std::vector<std::uint8_t> shown = Capture();
            const std::vector<std::uint8_t> again = Capture();
            std::vector<std::pair<std::shared_ptr<QXFramework::Object>, int>> figure;
            for (int id = Event::CharacterEvent::kCharacterSprite; id < Event::CharacterEvent::kCharacterSprite + 4; ++id)
                if (auto object = made->GetObject(id); object && object->GetVisible()) {
                    figure.emplace_back(object, object->GetVisible());
                    object->SetVisible(0);
                }
            const std::vector<std::uint8_t> hidden = Capture();
            for (const auto& [object, visible] : figure)
                object->SetVisible(visible);
            ASSERT_FALSE(figure.empty()) << "the doctor stands on the scene";
            changed = Differing(shown, hidden);
            noise = Differing(shown, again);
        },
        20000);
    EXPECT_GT(changed, 2 * noise + 2000) << "hiding the doctor changed " << changed << " pixels, a still frame "
                                         << noise;
}

} // namespace TravellerRenderTestLocal
