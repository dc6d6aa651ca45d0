// Where a playing movie sends its pictures and its sound, and the clock it is timed by.
//
// A movie decoder writes each decoded picture as three 8-bit planes (Y, Cb, Cr) into the planes of
// one of its eight frame slots and asks the frame sink to convert that slot into a colour picture at
// the end of the next rendered frame; the sink counts every conversion it has run, and a frame is
// shown only once its conversion is done. Its sound goes as 16-bit stereo frames into an audio sink,
// a sample queue that the mixer drains. The graphics device and the sound mixer provide the real
// sinks; without them a movie still plays, times and ends, but shows and sounds nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Kernel {

struct TextureHandle;

namespace Utility {

// One corner of the quad a movie frame is drawn on (the 36-byte vertex of buffer kind 0).
struct MovieVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    std::uint32_t colour = 0;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(MovieVertex) == 36);

// The CPU-writable planes of one frame slot. Rows are packed: the Y plane is width x height bytes,
// each chroma plane chromaWidth x height bytes (chroma rows of a 4:2:0 picture are written twice).
struct MoviePlanes {
    std::uint8_t* y = nullptr;
    std::uint8_t* cb = nullptr;
    std::uint8_t* cr = nullptr;
};

class CMovieFrameSink {
public:
    static constexpr int kSlots = 8;

    virtual ~CMovieFrameSink() = default;
    // Makes the resources of a frame slot (called once per slot, from the decode thread): a colour
    // target of width x height, a Y plane of width x height and two chroma planes of
    // chromaWidth x height.
    virtual void CreateSlot(int slot, std::uint32_t width, std::uint32_t height,
                            std::uint32_t chromaWidth) = 0;
    // Opens the planes of a slot for writing (no read-back) and closes them again.
    virtual MoviePlanes LockPlanes(int slot) = 0;
    virtual void UnlockPlanes(int slot) = 0;
    // Queues the conversion of the slot's planes into its colour target over width x height; once it
    // has run (at the end of a rendered frame) the sink adds one to *done.
    virtual void QueueConversion(int slot, std::uint32_t width, std::uint32_t height,
                                 std::uint32_t* done) = 0;
    // Removes a queued, not yet run conversion of the slot.
    virtual void CancelConversion(int slot) = 0;
    // The texture that shows the slot's converted picture (null when the sink has no device).
    virtual TextureHandle* GetTexture(int slot) = 0;
    // Draws a triangle strip of two triangles over the four vertices with whatever texture, shader
    // and states the caller has bound.
    virtual void DrawQuad(const MovieVertex (&vertices)[4]) = 0;
};

class CMovieAudioSink {
public:
    virtual ~CMovieAudioSink() = default; // stops the sound at once (no fade)
    // Room and fill of the queue, in stereo frames.
    virtual std::uint32_t Capacity() = 0;
    virtual std::uint32_t Buffered() = 0;
    // Appends interleaved stereo frames; the caller has checked that they fit.
    virtual void Push(const std::int16_t* samples, std::uint32_t frames) = 0;
};

struct MovieOutputs {
    // A frame sink per movie.
    std::function<std::unique_ptr<CMovieFrameSink>()> frames;
    // An audio sink per pass of a movie with sound: a voice in the music group playing a queue of
    // the given capacity (in stereo frames) at the given volume.
    std::function<std::unique_ptr<CMovieAudioSink>(std::uint32_t capacity, float volume)> audio;
    // Microseconds of a monotonic clock (the run time of the frame pacing).
    std::function<std::int64_t()> clock;
};

// Replaces the outputs that movies opened from now on use; members left empty, and factories that
// return no sink, take the defaults (a sink that converts at once and draws nothing, a sink that
// drops the sound, the run-time clock).
void SetMovieOutputs(MovieOutputs outputs);
MovieOutputs GetMovieOutputs();

} // namespace Utility
} // namespace Kernel
