// The casino's cards on the real devices (Mesa's llvmpipe under SDL's offscreen driver): while a
// computer player's pairs or shuffle game deals and turns its cards, each card object draws one
// four-vertex strip a pass, and the frame under a card is not the clear colour. No pixel goldens.
#include "event/casino/CasinoFixture.h"

#include "event/casino/CardSprite.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "screen/QXDraw.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>

namespace CasinoRenderTestLocal {

using namespace CasinoTest;

class CasinoRender : public CasinoFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(CasinoRender, DealtAndTurningCardsDrawOneStripEachOverTheTable) {
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        Plan plan;
        plan.menu = [entry](int at, Event_70&) { return at == entry ? 0x10u : 0x8u; };
        // Two different cards (the pairs game then ends after its second miss), or a shuffle pick.
        plan.card = [](Event_70& e) {
            for (int i = 0; i < 8; ++i)
                if (e.m_card[std::size_t(i)].targetAngleY != 0) return i;
            return 0;
        };
        int checkedFrames = 0;
        bool oneStripEach = true, coloured = true;
        std::array<int, 8> lastDraws{};
        ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
            bool turning = false;
            for (const Event::CardInfo& card : e.m_card)
                turning = turning || (card.active && card.angleY != card.targetAngleY);
            for (int slot = 0; slot < 8; ++slot) {
                const auto& object = e.m_cardObject[std::size_t(slot)];
                const int draws = object ? object->Draws() : 0;
                if (turning && object && object->GetMain() && lastDraws[std::size_t(slot)] > 0) {
                    // This function runs every second frame: two passes, two strips.
                    oneStripEach = oneStripEach && draws - lastDraws[std::size_t(slot)] == 2;
                    EXPECT_NE(e.Sprite(slot)->Buffer(), nullptr);
                }
                lastDraws[std::size_t(slot)] = draws;
            }
            // The frame's own target is looked at: from the first turning card on, every frame is
            // drawn (the renderer draws on demand), and the one read first, before that, is not used.
            if (!turning || checkedFrames >= 4) return;
            Kernel::Graphics::SetDrawOnDemand(false);
            const Draw::ScreenCapture::Picture frame = Draw::ScreenCapture::Read(QXDraw::GetInstance().DrawTarget());
            if (frame.pixels.empty() || frame.incomplete) return;
            for (const Event::CardInfo& card : e.m_card) {
                if (!card.active) continue;
                const auto x = std::uint32_t(std::clamp(card.x * float(frame.width) / 1280.0f, 0.0f, float(frame.width - 1)));
                const auto y = std::uint32_t(std::clamp(card.y * float(frame.height) / 720.0f, 0.0f, float(frame.height - 1)));
                coloured = coloured && (frame.At(x, y) & 0xFFFFFFu) != 0;
            }
            ++checkedFrames;
        }));
        Kernel::Graphics::SetDrawOnDemand(true);
        EXPECT_GT(checkedFrames, 0);
        EXPECT_TRUE(oneStripEach);
        EXPECT_TRUE(coloured);
        LeaveBoard();
    }
}

} // namespace CasinoRenderTestLocal
