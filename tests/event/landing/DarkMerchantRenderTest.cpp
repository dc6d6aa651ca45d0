// The dark merchant on the renderer: the torn copy of the scene's background is what the player sees
// while it darkens and tears open, so the frame holds more than the clear colour, and taking the
// copy away changes it.
#include "event/character/TravellerFixture.h"

#include "event/base/EventWork.h"
#include "event/landing/Event_37.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace DarkMerchantRenderTestLocal {

class DarkMerchantRender : public EventFrameTest {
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

// Pixels that are not the colour of the frame's first pixel (the clear colour at the top edge).
std::size_t NotClear(const std::vector<std::uint8_t>& frame) {
    if (frame.size() < 4) return 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        n += (frame[i] != frame[0] || frame[i + 1] != frame[1] || frame[i + 2] != frame[2]) ? 1 : 0;
    return n;
}

TEST_F(DarkMerchantRender, TheTornBackgroundIsSeen) {
    const auto made = Event::Event_37::Create(29, 23, 0);
    auto* merchant = dynamic_cast<Event::Event_37*>(made.get());
    ASSERT_NE(merchant, nullptr);
    std::size_t shownNotClear = 0, changed = 0, noise = 0;
    bool captured = false;
    RunEvent(
        TestSupport::BoardRecord().Computer().Computer(), made,
        [] {
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).union_p = -1;
            Event::Work.notRequest29 = 1;
        },
        [&] {
            const auto& torn = merchant->GetTornBackground();
            // Once it has torn open: the halves have slid away and the merchant has not yet come.
            if (captured || !torn || merchant->GetObject(Event::Event_37::kMerchant)) return;
            if (torn->GetFan()[1].x > torn->GetFan()[10].x - 200) return;
            captured = true;
            const std::vector<std::uint8_t> shown = Capture();
            const std::vector<std::uint8_t> again = Capture();
            torn->SetVisible(0);
            const std::vector<std::uint8_t> hidden = Capture();
            torn->SetVisible(1);
            shownNotClear = NotClear(shown);
            changed = Differing(shown, hidden);
            noise = Differing(shown, again);
        },
        20000);
    ASSERT_TRUE(captured) << "the background tore open";
    EXPECT_GT(shownNotClear, 10000u);
    EXPECT_GT(changed, 2 * noise + 2000) << "hiding the torn background changed " << changed
                                         << " pixels, a still frame " << noise;
}

} // namespace DarkMerchantRenderTestLocal
