// One pass of the card casino's cards: eight cards that move and turn, each advanced by the card
// step, ordered for drawing by depth and turned into their screen corners (the arithmetic of the
// casino's end-of-pass hook and its card objects); and the same pass with the draws on the renderer
// (llvmpipe under the offscreen video driver): each card's four corners written in place into its
// own four-vertex dynamic buffer and drawn as one strip; and that drawn pass on the null device.
#include "event/casino/CasinoRules.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"

#include <benchmark/benchmark.h>

#include "BenchChild.h"
#include "BenchDevice.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace Event::CasinoRules;

// Eight cards dealt from above the table onto their places, turning from their backs.
void Deal(std::array<Event::CardInfo, kCardSlots>& cards) {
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
}

void BM_CasinoCardPass(benchmark::State& state) {
    std::array<Event::CardInfo, kCardSlots> cards{};
    std::array<bool, kCardSlots> objects{};
    objects.fill(true);
    Deal(cards);
    int passes = 0;
    for (auto _ : state) {
        if (++passes % 32 == 0) Deal(cards);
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

// The cards' passes with their draws on the current graphics device: each card's four corners
// written in place into its own four-vertex dynamic buffer and drawn as one strip.
class DrawnPasses {
public:
    DrawnPasses() {
        std::vector<std::uint32_t> pixels(144 * 168, 0xFF3060C0u);
        m_texture = Kernel::Graphics::CreateTexture(144, 168, pixels.data(), Kernel::FormatFlag::Rgba8);
        for (auto& buffer : m_buffers)
            buffer = Kernel::Graphics::CreateBuffer(0, 4);
        m_objects.fill(true);
        Deal(m_cards);
        Kernel::Graphics::SetRenderTarget(0, nullptr);
        Utility::CSprite::SetDrawState(14, true);
        m_sprite.texture = m_texture;
    }
    ~DrawnPasses() {
        for (auto* buffer : m_buffers)
            Kernel::Graphics::ReleaseBufferLater(buffer);
        Kernel::Graphics::ReleaseTextureLater(m_texture);
    }
    DrawnPasses(const DrawnPasses&) = delete;
    DrawnPasses& operator=(const DrawnPasses&) = delete;

    void Pass() {
        if (++m_passes % 32 == 0) Deal(m_cards);
        for (Event::CardInfo& card : m_cards)
            StepCard(card);
        const std::vector<int> order = RegistrationOrder(m_cards, m_objects, true);
        for (int slot : order) {
            const Event::CardInfo& card = m_cards[std::size_t(slot)];
            const auto quad = CardQuad(144.0f, 168.0f, card.angleX, card.angleY, card.angleZ, card.backShown != 0,
                                       card.x, card.y);
            Kernel::BufferHandle* buffer = m_buffers[std::size_t(slot)];
            auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
            if (v != nullptr)
                Utility::CSprite::MakeQuadFromPoints(v, m_sprite, {Utility::CSprite::Point{quad[0].x, quad[0].y},
                                                                   Utility::CSprite::Point{quad[2].x, quad[2].y},
                                                                   Utility::CSprite::Point{quad[1].x, quad[1].y},
                                                                   Utility::CSprite::Point{quad[3].x, quad[3].y}});
            Kernel::Graphics::UnlockBufferAddress(buffer);
            Kernel::Graphics::SetTexture(0, m_texture, 2, 1, 4, 2);
            ::Draw::DrawPrimitives(3, buffer, 4, nullptr, 0, 0);
        }
        ::Draw::ResetFrameState();
    }

private:
    Kernel::TextureHandle* m_texture = nullptr;
    std::array<Kernel::BufferHandle*, kCardSlots> m_buffers{};
    std::array<Event::CardInfo, kCardSlots> m_cards{};
    std::array<bool, kCardSlots> m_objects{};
    Utility::CSprite::Sprite_s m_sprite;
    int m_passes = 0;
};

void BM_CasinoCardPassDrawn(benchmark::State& state) {
    Bench::Device::Get();
    {
        DrawnPasses passes;
        for (auto _ : state)
            passes.Pass();
        Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    }
    state.SetLabel("renderer, eight cards");
    state.SetItemsProcessed(state.iterations() * kCardSlots);
}
BENCHMARK(BM_CasinoCardPassDrawn);

// The same drawn passes on the null graphics device. This process's device is the renderer once a
// benchmark has made it, so the passes run in a child with the null device of its own; the child
// reports the mean time of a pass in seconds (-1 when its device could not be made).
constexpr int kNullPasses = 20000;

double RunNullPasses() {
    if (!Kernel::Graphics::InitializeNull()) return -1;
    ::Draw::Initialize();
    double seconds = -1;
    {
        DrawnPasses passes;
        for (int i = 0; i < 100; ++i)
            passes.Pass();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kNullPasses; ++i)
            passes.Pass();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kNullPasses;
    }
    QX2D::ReleaseSharedBuffers();
    ::Draw::Finalize();
    Kernel::Graphics::Finalize();
    return seconds;
}

const bool s_nullChild = [] {
    if (!std::getenv("MASU_BENCH_CASINO_NULL")) return false;
    benchmark::RegisterBenchmark("CasinoCardNullChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_CASINO_NULL", RunNullPasses());
    })->Iterations(1);
    return true;
}();

void BM_CasinoCardPassNullDevice(benchmark::State& state) {
    for (auto _ : state) {
        double t = -1;
        if (!Bench::MeasureInChild("MASU_BENCH_CASINO_NULL", "CasinoCardNullChild", t) || t < 0) {
            state.SkipWithError("the null device's passes did not run");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetLabel("null device, eight cards");
}
BENCHMARK(BM_CasinoCardPassNullDevice)->UseManualTime()->Iterations(3)->Unit(benchmark::kNanosecond);

} // namespace
