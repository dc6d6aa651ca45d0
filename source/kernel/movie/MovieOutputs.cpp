#include "kernel/movie/MovieOutputs.h"

#include "kernel/thread/FramePacing.h"
#include "kernel/platform/OsClock.h"

#include <mutex>

namespace Kernel::Utility {
namespace MovieOutputsLocal {

// Without a graphics device: every conversion counts as done at once, so frames are timed and
// presented as usual, but there is no texture to show.
class NullFrameSink final : public CMovieFrameSink {
public:
    void CreateSlot(int, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    MoviePlanes LockPlanes(int) override { return {}; }
    void UnlockPlanes(int) override {}
    void QueueConversion(int, std::uint32_t, std::uint32_t, std::uint32_t* done) override {
        std::atomic_ref<std::uint32_t>(*done).fetch_add(1);
    }
    void CancelConversion(int) override {}
    TextureHandle* GetTexture(int) override { return nullptr; }
    void DrawQuad(const MovieVertex (&)[4]) override {}
};

// Without a sound mixer: the sound is dropped as it comes.
class NullAudioSink final : public CMovieAudioSink {
public:
    explicit NullAudioSink(std::uint32_t capacity) : m_capacity(capacity) {}
    std::uint32_t Capacity() override { return m_capacity; }
    std::uint32_t Buffered() override { return 0; }
    void Push(const std::int16_t*, std::uint32_t) override {}

private:
    std::uint32_t m_capacity;
};

std::int64_t RunTimeMicroseconds() {
    const std::int64_t frequency = Platform::CounterFrequency();
    const std::int64_t ticks = Platform::QueryCounter() - GetPacingClock().runTimeBase;
    // Split to keep the product in range for long run times.
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

std::mutex s_mutex;
MovieOutputs s_outputs;

} // namespace MovieOutputsLocal

void SetMovieOutputs(MovieOutputs outputs) {
    std::lock_guard lock(MovieOutputsLocal::s_mutex);
    MovieOutputsLocal::s_outputs = std::move(outputs);
}

MovieOutputs GetMovieOutputs() {
    MovieOutputs result;
    {
        std::lock_guard lock(MovieOutputsLocal::s_mutex);
        result = MovieOutputsLocal::s_outputs;
    }
    // A factory that cannot make its sink (no device, no mixer) falls back to the silent one.
    result.frames = [make = std::move(result.frames)]() -> std::unique_ptr<CMovieFrameSink> {
        std::unique_ptr<CMovieFrameSink> sink = make ? make() : nullptr;
        if (!sink) sink = std::make_unique<MovieOutputsLocal::NullFrameSink>();
        return sink;
    };
    result.audio = [make = std::move(result.audio)](std::uint32_t capacity,
                                                    float volume) -> std::unique_ptr<CMovieAudioSink> {
        std::unique_ptr<CMovieAudioSink> sink = make ? make(capacity, volume) : nullptr;
        if (!sink) sink = std::make_unique<MovieOutputsLocal::NullAudioSink>(capacity);
        return sink;
    };
    if (!result.clock) result.clock = MovieOutputsLocal::RunTimeMicroseconds;
    return result;
}

} // namespace Kernel::Utility
