// One pass of the card casino's cards: eight cards that move and turn, each advanced by the card
// step, ordered for drawing by depth and turned into their screen corners (the arithmetic of the
// casino's end-of-pass hook and its card objects); and the same pass with the draws on the renderer
// (llvmpipe under the offscreen video driver): each card's four corners written in place into its
// own four-vertex dynamic buffer and drawn as one strip.
#include "event/casino/CasinoRules.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"

#include <benchmark/benchmark.h>

#include "BenchDevice.h"

#include <array>
#include <vector>

namespace {

using namespace Event::CasinoRules;

void BM_CasinoCardPass(benchmark::State& state) {
    std::array<Event::CardInfo, kCardSlots> cards{};
    std::array<bool, kCardSlots> objects{};
    objects.fill(true);
    const auto deal = [&cards] {
        for (int i = 0; i < kCardSlots; ++i) {
            Event::CardInfo& card = cards[std::size_t(i)];
            card.value = std::int16_t(14 + i % 7);
            setCard(card);
            card.angleY = 2048;
            card.targetAngleY = 0;
            card.moveFrames = 30;
            card.moveCount = 0;
            card.startX = 640.0f;
            card.startY = -120.0f;
            card.targetX = float(186 * (i % 4) + 352);
            card.targetY = float(171 * (i / 4) + 228);
            card.depth = float(1000 + i % 3);
        }
    };
    deal();
    int passes = 0;
    for (auto _ : state) {
        if (++passes % 32 == 0) deal();
        for (Event::CardInfo& card : cards)
            StepCard(card);
        const std::vector<int> order = RegistrationOrder(cards, objects, true);
        for (int slot : order) {
            const Event::CardInfo& card = cards[std::size_t(slot)];
            benchmark::DoNotOptimize(CardQuad(144.0f, 168.0f, card.angleX, card.angleY, card.angleZ,
                                              card.backShown != 0, card.x, card.y));
        }
    }
}
BENCHMARK(BM_CasinoCardPass);

void BM_CasinoCardPassDrawn(benchmark::State& state) {
    Bench::Device::Get();
    std::vector<std::uint32_t> pixels(144 * 168, 0xFF3060C0u);
    Kernel::TextureHandle* texture = Kernel::Graphics::CreateTexture(144, 168, pixels.data(), Kernel::FormatFlag::Rgba8);
    std::array<Kernel::BufferHandle*, kCardSlots> buffers{};
    for (auto& buffer : buffers)
        buffer = Kernel::Graphics::CreateBuffer(0, 4);
    std::array<Event::CardInfo, kCardSlots> cards{};
    std::array<bool, kCardSlots> objects{};
    objects.fill(true);
    const auto deal = [&cards] {
        for (int i = 0; i < kCardSlots; ++i) {
            Event::CardInfo& card = cards[std::size_t(i)];
            card.value = std::int16_t(14 + i % 7);
            setCard(card);
            card.angleY = 2048;
            card.targetAngleY = 0;
            card.moveFrames = 30;
            card.moveCount = 0;
            card.startX = 640.0f;
            card.startY = -120.0f;
            card.targetX = float(186 * (i % 4) + 352);
            card.targetY = float(171 * (i / 4) + 228);
            card.depth = float(1000 + i % 3);
        }
    };
    deal();
    Kernel::Graphics::SetRenderTarget(0, nullptr);
    Utility::CSprite::SetDrawState(14, true);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = texture;
    int passes = 0;
    for (auto _ : state) {
        if (++passes % 32 == 0) deal();
        for (Event::CardInfo& card : cards)
            StepCard(card);
        const std::vector<int> order = RegistrationOrder(cards, objects, true);
        for (int slot : order) {
            const Event::CardInfo& card = cards[std::size_t(slot)];
            const auto quad = CardQuad(144.0f, 168.0f, card.angleX, card.angleY, card.angleZ, card.backShown != 0,
                                       card.x, card.y);
            Kernel::BufferHandle* buffer = buffers[std::size_t(slot)];
            auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
            if (v != nullptr)
                Utility::CSprite::MakeQuadFromPoints(v, sprite, {Utility::CSprite::Point{quad[0].x, quad[0].y},
                                                                 Utility::CSprite::Point{quad[2].x, quad[2].y},
                                                                 Utility::CSprite::Point{quad[1].x, quad[1].y},
                                                                 Utility::CSprite::Point{quad[3].x, quad[3].y}});
            Kernel::Graphics::UnlockBufferAddress(buffer);
            Kernel::Graphics::SetTexture(0, texture, 2, 1, 4, 2);
            Draw::DrawPrimitives(3, buffer, 4, nullptr, 0, 0);
        }
        Draw::ResetFrameState();
    }
    Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    for (auto* buffer : buffers)
        Kernel::Graphics::ReleaseBufferLater(buffer);
    Kernel::Graphics::ReleaseTextureLater(texture);
    state.SetLabel("renderer, eight cards");
    state.SetItemsProcessed(state.iterations() * kCardSlots);
}
BENCHMARK(BM_CasinoCardPassDrawn);

} // namespace
