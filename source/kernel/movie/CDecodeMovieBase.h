// Kernel::Utility::CDecodeMovieBase: one open movie as the movie player sees it. A decoder plays
// its file on its own threads; the game thread asks it for the frame to show, its picture size and
// whether it has ended, and draws the frame on a quad.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/movie/MovieOutputs.h"
#include "kernel/memory/kstring.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Kernel::Utility {

class CDecodeMovieBase : public CSemaphoreSuper {
public:
    enum State : std::int32_t { Starting = 0, Playing = 1, Stopping = 2, Ended = 3 };

    struct Size {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    CDecodeMovieBase(std::string_view path, float volume, std::int32_t loop);
    ~CDecodeMovieBase() override;
    CDecodeMovieBase(const CDecodeMovieBase&) = delete;
    CDecodeMovieBase& operator=(const CDecodeMovieBase&) = delete;

    virtual bool IsPlaying();
    // The texture of the frame to show now, or null; every call moves on by at most one frame.
    virtual TextureHandle* GetFrameTexture();
    virtual Size GetSize();
    // Draws the current frame on a quad at (x, y); width or height 0 take the picture's. The caller
    // binds the frame texture, the shaders and the states first. Nothing is drawn before the first
    // frame has been presented.
    virtual void Draw(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height,
                      std::uint32_t colour, float uMax, float vMax);
    virtual bool IsEnd();
    // The body of the "Movie Decode Thread".
    virtual void DecodeMain() = 0;

    // Counters of the frame ring and the playback clock, for tests and diagnostics.
    struct Counters {
        std::int32_t displayIndex = 0;
        std::int32_t presented = 0;
        std::int32_t decoded = 0;
        std::uint64_t clock = 0;
        std::int64_t clockReference = 0;
        std::int64_t nextFrameTime = -1; // of the next decoded frame to present; -1 for none
    };
    virtual Counters GetCounters();
    State GetState() const { return static_cast<State>(m_state.load()); }

protected:
    struct FrameEntry {
        std::int64_t time = -1; // microseconds; -1 when empty
        TextureHandle* texture = nullptr;
        TextureHandle* renderTarget = nullptr;
    };

    // The frame rule shared by the decoders, under the decoder lock: the count of the frame to show
    // now, or -1 for none. The display index moves at most one step per call, and the last
    // presented frame is shown again until a newer one is presented.
    std::int32_t QueryFrame();

    std::kstring m_path;
    float m_volume;
    std::int32_t m_loop;
    std::atomic<std::int32_t> m_state{Starting};
    std::uint64_t m_decodeThreadId = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::array<FrameEntry, 16> m_frames{};
    std::int32_t m_displayIndex = 0;
    std::int32_t m_presented = 0;
    std::int32_t m_decoded = 0;
    bool m_held = false;
    std::unique_ptr<CMovieAudioSink> m_audio;
    bool m_frameReady = false;
    bool m_audioStarted = false;
    bool m_firstFrame = true;
    std::unique_ptr<CMovieFrameSink> m_frameSink;
    std::uint64_t m_clock = 0;
    std::int64_t m_clockReference = 0;
    std::atomic<bool> m_stopRequest{false};
    MovieOutputs m_outputs;
};

} // namespace Kernel::Utility
