/*
 * Supplies the sinks that show a movie's pictures and play its sound through Graphics and g_Sound.
 * ConnectMovieDevices installs two factories, and each looks for its device when it is called, not
 * when it is installed. A picture goes into a slot's locked planes, then a queued conversion draws
 * it into the slot's render target, which GetTexture hands out. Sound goes into a buffer given to
 * the mixer as a voice.
 */
#include "kernel/movie/MovieDevices.h"

#include "kernel/app/Application.h"
#include "kernel/sound/CPCMBuffer.h"
#include "kernel/sound/CSound.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/MovieOutputs.h"

#include <cstring>

namespace Kernel::Utility {
namespace MovieDevicesLocal {

constexpr std::uint64_t kFrameFormat = 0x0810000000004000ull; // 32-bit RGBA render target
constexpr std::uint64_t kPlaneFormat = 0x0210000000000080ull; // 8-bit single channel

// Each slot: a colour render target and three plane textures, all released (deferred) with the sink.
class GraphicsFrameSink final : public CMovieFrameSink {
public:
    GraphicsFrameSink() { m_quad = Graphics::CreateBuffer(0, 4); }
    ~GraphicsFrameSink() override {
        // A slot that was never created still holds null pointers, so each one is tested before
        // release.
        for (Slot& s : m_slots) {
            if (s.target) Graphics::ReleaseRenderTargetLater(s.target);
            for (TextureHandle* p : s.planes)
                if (p) Graphics::ReleaseTextureLater(p);
        }
        if (m_quad) Graphics::ReleaseBufferLater(m_quad);
    }
    void CreateSlot(int slot, std::uint32_t w, std::uint32_t h, std::uint32_t cw) override {
        // Expects an empty slot: the four pointers are overwritten, and the destructor releases
        // only what they hold last.
        Slot& s = m_slots[slot];
        s.target = Graphics::CreateRenderTarget(w, h, kFrameFormat);
        s.planes[0] = Graphics::CreateTexture(w, h, nullptr, kPlaneFormat);
        s.planes[1] = Graphics::CreateTexture(cw, h, nullptr, kPlaneFormat);
        s.planes[2] = Graphics::CreateTexture(cw, h, nullptr, kPlaneFormat);
    }
    MoviePlanes LockPlanes(int slot) override {
        Slot& s = m_slots[slot];
        // Braces evaluate left to right, so the planes are locked in index order. The pointers are
        // for use until UnlockPlanes.
        return {static_cast<std::uint8_t*>(Graphics::LockTextureAddress(s.planes[0], false, false)),
                static_cast<std::uint8_t*>(Graphics::LockTextureAddress(s.planes[1], false, false)),
                static_cast<std::uint8_t*>(Graphics::LockTextureAddress(s.planes[2], false, false))};
    }
    void UnlockPlanes(int slot) override {
        for (TextureHandle* p : m_slots[slot].planes)
            Graphics::UnlockTextureAddress(p);
    }
    void QueueConversion(int slot, std::uint32_t w, std::uint32_t h, std::uint32_t* done) override {
        Graphics::QueueConversion(m_slots[slot].target, m_slots[slot].planes, w, h, done);
    }
    void CancelConversion(int slot) override {
        Graphics::CancelConversion(m_slots[slot].target, m_slots[slot].planes);
    }
    TextureHandle* GetTexture(int slot) override { return m_slots[slot].target; }
    void DrawQuad(const MovieVertex (&v)[4]) override {
        // One buffer is rewritten for every draw. v is a reference to an array, so sizeof covers
        // all four vertices.
        std::memcpy(Graphics::LockBufferAddress(m_quad), v, sizeof v);
        Graphics::UnlockBufferAddress(m_quad);
        Graphics::SetVertexBuffer(m_quad);
        Graphics::DrawPrimitive(3, 2);
    }

private:
    struct Slot {
        TextureHandle* target = nullptr;
        TextureHandle* planes[3] = {};
    };
    Slot m_slots[kSlots];
    BufferHandle* m_quad = nullptr;
};

// A sample queue added as a voice of the music group; released without fade with the sink.
class SoundAudioSink final : public CMovieAudioSink {
public:
    SoundAudioSink(std::uint32_t capacity, float volume) {
        auto buffer = std::make_unique<CPCMBuffer>(capacity, volume, 0.0f);
        // Taken before the move below, which leaves the local pointer null.
        m_buffer = buffer.get();
        g_Sound->Lock();
        m_voice = g_Sound->AddVoice(0, std::move(buffer));
        g_Sound->Unlock();
    }
    // The buffer is not deleted here, because its ownership went to AddVoice.
    ~SoundAudioSink() override { g_Sound->Release(m_voice, 0); }
    std::uint32_t Capacity() override { return m_buffer->Capacity(); }
    std::uint32_t Buffered() override { return m_buffer->Buffered(); }
    void Push(const std::int16_t* samples, std::uint32_t frames) override { m_buffer->Push(samples, frames); }

private:
    CPCMBuffer* m_buffer;
    CSound::Voice* m_voice;
};

} // namespace MovieDevicesLocal

void ConnectMovieDevices() {
    // Starting from the current outputs keeps their clock while both factories are replaced.
    // GetMovieOutputs turns a null result from either into a silent sink, so its callers need no
    // null check.
    MovieOutputs o = GetMovieOutputs();
    o.frames = []() -> std::unique_ptr<CMovieFrameSink> {
        if (!Graphics::GetObject()) return nullptr; // the silent sink
        return std::make_unique<MovieDevicesLocal::GraphicsFrameSink>();
    };
    o.audio = [](std::uint32_t capacity, float volume) -> std::unique_ptr<CMovieAudioSink> {
        if (!g_Sound) return nullptr; // the silent sink
        return std::make_unique<MovieDevicesLocal::SoundAudioSink>(capacity, volume);
    };
    SetMovieOutputs(std::move(o));
}

} // namespace Kernel::Utility
