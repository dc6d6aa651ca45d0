// Sprite animations under load: one group of 64 sprites drawn sprite by sprite (batch mode 0) and as
// one strip (batch mode 1), and 1,000 players stepping one frame.
#include "datagen/ChunkWriter.h"
#include "datagen/SpriteAnimeWriter.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchDevice.h"

#include <cstdlib>
#include <vector>

namespace {


// Builds the animation on the first call and hands the same one to every benchmark afterwards. The
// device is fetched first, before anything is created from the file bytes.
std::shared_ptr<QX2D::SpriteAnime> Anime() {
    Bench::Device::Get();
    static std::shared_ptr<QX2D::SpriteAnime> anime = [] {
        DataGen::SpriteAnimeFile f;
        DataGen::Bytes pixels;
        // The product wraps at 32 bits and varies from pixel to pixel; the OR then forces the top
        // byte to FF.
        for (int i = 0; i < 64 * 64; ++i)
            DataGen::Append(pixels, 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u));
        f.image = DataGen::ImageDescriptor(DataGen::kRgba8, 64, 64, pixels);
        f.parts = {{0, 0, 64, 64, 0, 0, 1, 1}};
        std::vector<std::uint32_t> group;
        for (std::int32_t i = 0; i < 64; ++i) {
            // A grid of 16 by 4 in steps of 70, wider than the 64-pixel part, so neighbours do not
            // overlap: i = 17 gives -70 and -70.
            f.sprites.push_back({0, 0, -1, -(i % 16) * 70, -(i / 16) * 70});
            group.push_back(static_cast<std::uint32_t>(i));
        }
        f.groups = {group};
        f.frames = {{0, 2, 0}, {0, 3, 0}, {0, 1, 0}};
        const DataGen::Bytes bytes = f.Write();
        return QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "bench.spranm");
    }();
    return anime;
}

// Sets target, viewport and projection once, then times only the drawing, so that the two modes
// differ in nothing but batchMode.
void DrawGroup(benchmark::State& state, std::int32_t batchMode) {
    auto anime = Anime();
    Kernel::Graphics::SetRenderTarget(0, nullptr);
    Draw::ResetViewport();
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    for (auto _ : state) {
        anime->DrawSequenceFrame(0, 0, {10, 10}, {1, 1}, 0, 0xFFFFFFFFu, 0, batchMode);
        // Each iteration stands for one frame, so the per-frame draw state is reset after every
        // draw.
        Draw::ResetFrameState();
    }
    // Reading the target back needs the draws before it to be completed. It comes after the loop
    // and so is not part of the measured time.
    Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    state.SetItemsProcessed(state.iterations() * 64);
}

void BM_SpriteGroupOneDrawPerSprite(benchmark::State& state) {
    DrawGroup(state, 0);
}
void BM_SpriteGroupOneStrip(benchmark::State& state) {
    DrawGroup(state, 1);
}

// The players share one animation and are all started before timing begins; each iteration steps
// every player once, which makes 1000 items.
void BM_Step1000Players(benchmark::State& state) {
    auto anime = Anime();
    std::vector<std::shared_ptr<QX2D::SpriteAnimePlayer>> players;
    for (int i = 0; i < 1000; ++i) {
        players.push_back(QX2D::SpriteAnimePlayer::Create(anime));
        players.back()->Start(0, true);
    }
    for (auto _ : state)
        for (auto& p : players)
            benchmark::DoNotOptimize(p->Step());
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_SpriteGroupOneDrawPerSprite);
BENCHMARK(BM_SpriteGroupOneStrip);
BENCHMARK(BM_Step1000Players);

} // namespace
