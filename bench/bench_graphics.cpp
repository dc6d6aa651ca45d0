// The draw layer under load: a frame of 2,000 textured sprites (each written into the shared sprite
// buffer, bound and drawn as its own draw call, as the sprite primitives do), and one draw call.
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchDevice.h"

#include <cstdlib>
#include <vector>

namespace {

struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t color;
    float u, v;
};

class Device {
public:
    Device() {
        Bench::Device::Get();
        Kernel::Graphics::SetRenderTarget(0, nullptr);
        Draw::ResetViewport();
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
        std::vector<std::uint32_t> texels(64 * 64);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
        m_texture = Kernel::Graphics::CreateTexture(64, 64, texels.data(), Kernel::FormatFlag::Rgba8);
        m_sprite = Kernel::Graphics::CreateBuffer(0, 4);
    }
    ~Device() {
        Kernel::Graphics::ReleaseBufferLater(m_sprite);
        Kernel::Graphics::ReleaseTextureLater(m_texture);
    }

    // One sprite as the sprite primitives draw it: write the quad, bind the texture, draw the strip.
    void DrawSprite(int n) {
        const float x = static_cast<float>((n * 37) % 1216), y = static_cast<float>((n * 53) % 656);
        auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(m_sprite));
        v[0] = {x, y, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0};
        v[1] = {x, y + 64, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 1};
        v[2] = {x + 64, y, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 0};
        v[3] = {x + 64, y + 64, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 1};
        Kernel::Graphics::UnlockBufferAddress(m_sprite);
        Kernel::Graphics::SetTexture(0, m_texture, 2, 1, 4, 2);
        Draw::DrawPrimitives(3, m_sprite, 4, nullptr, 0, 0);
    }

    void BeginSprites() {
        Draw::SetShader(1);
        Draw::SetBlendMode(-1);
    }

private:
    Kernel::TextureHandle* m_texture = nullptr;
    Kernel::BufferHandle* m_sprite = nullptr;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// A whole frame: 2,000 sprites, the frame end (present) and the wait until the device has drawn it.
void BM_FrameOf2000Sprites(benchmark::State& state) {
    Device& device = TheDevice();
    for (auto _ : state) {
        device.BeginSprites();
        for (int n = 0; n < 2000; ++n)
            device.DrawSprite(n);
        Draw::ResetFrameState();
        Kernel::Graphics::EndFrame();
        Kernel::Graphics::WaitFence(Kernel::Graphics::InsertFence());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf2000Sprites)->Unit(benchmark::kMillisecond);

// The same frame as the game thread sees it: submitting the draws, without waiting for the device.
void BM_SubmitFrameOf2000Sprites(benchmark::State& state) {
    Device& device = TheDevice();
    for (auto _ : state) {
        device.BeginSprites();
        for (int n = 0; n < 2000; ++n)
            device.DrawSprite(n);
        state.PauseTiming();
        Draw::ResetFrameState();
        Kernel::Graphics::EndFrame();
        Kernel::Graphics::WaitFence(Kernel::Graphics::InsertFence());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SubmitFrameOf2000Sprites)->Unit(benchmark::kMillisecond);

// One draw call of the draw layer: the per-draw upload and the device's draw, nothing else.
void BM_OneDrawCall(benchmark::State& state) {
    Device& device = TheDevice();
    device.BeginSprites();
    device.DrawSprite(0);
    Kernel::BufferHandle* quad = Kernel::Graphics::CreateBuffer(0, 4);
    int draws = 0;
    for (auto _ : state) {
        Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
        if (++draws == 3000) {
            state.PauseTiming();
            Draw::ResetFrameState();
            Kernel::Graphics::EndFrame();
            Kernel::Graphics::WaitFence(Kernel::Graphics::InsertFence());
            device.BeginSprites();
            draws = 0;
            state.ResumeTiming();
        }
    }
    Kernel::Graphics::ReleaseBufferLater(quad);
}
BENCHMARK(BM_OneDrawCall)->Unit(benchmark::kMicrosecond);

// Rewriting and uploading a 4-vertex buffer, as every sprite does before its draw.
void BM_SpriteBufferUpload(benchmark::State& state) {
    TheDevice();
    Kernel::BufferHandle* quad = Kernel::Graphics::CreateBuffer(0, 4);
    for (auto _ : state) {
        auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(quad));
        v[0].x += 1.0f;
        Kernel::Graphics::UnlockBufferAddress(quad);
    }
    Kernel::Graphics::ReleaseBufferLater(quad);
}
BENCHMARK(BM_SpriteBufferUpload)->Unit(benchmark::kMicrosecond);

} // namespace
