// A movie test bench: a scheduler and file layer over a temporary folder, a virtual playback clock,
// a frame sink that keeps the planes in memory and converts them on the CPU when the test ends a
// frame, and an audio sink that records what reaches it.
#pragma once

#include "SchedulerFixture.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/movie/CMovie.h"
#include "kernel/movie/MovieColour.h"
#include "kernel/movie/MovieOutputs.h"
#include "support/TempDir.h"

#include "datagen/MovieClipWriter.h"
#include "support/HangGuard.h"

#include <deque>
#include <fstream>
#include <mutex>

namespace MovieBench {

using Kernel::Utility::CMovieAudioSink;
using Kernel::Utility::CMovieFrameSink;
using Kernel::Utility::MoviePlanes;
using Kernel::Utility::MovieVertex;

constexpr std::uint8_t kUnwritten = 0xEE; // planes start with this, to show rows left alone

// State shared by the sinks and the test through shared_ptr, so it can still be read after the
// player has destroyed its sinks. The sinks and RunConversions take the mutex for slots, queue,
// quads and samples. The atomics can be read without it.
struct SinkState {
    std::mutex mutex;
    struct Slot {
        std::uint32_t width = 0, height = 0, chromaWidth = 0;
        // The chroma planes are chromaWidth wide but have the full picture height, whatever the
        // chroma layout of the clip.
        std::vector<std::uint8_t> y, cb, cr;
        std::vector<std::uint32_t> colours; // the last conversion
    };
    Slot slots[CMovieFrameSink::kSlots];
    struct Request {
        int slot;
        // Belongs to the caller and must stay valid until the conversion has run or been
        // cancelled.
        std::uint32_t* done;
    };
    std::deque<Request> queue;
    std::vector<std::array<MovieVertex, 4>> quads;
    std::atomic<int> conversions{0};

    // Audio.
    std::atomic<int> audioSinksMade{0};
    std::atomic<int> audioSinksAlive{0};
    std::atomic<std::uint32_t> audioCapacity{0};
    // Interleaved stereo, two values per frame.
    std::vector<std::int16_t> samples;
    std::atomic<bool> audioFull{false}; // the queue reports no room

    // The slot's address serves as an opaque handle that SlotOf turns back into an index. It must
    // not be used as a real texture.
    Kernel::TextureHandle* TextureOf(int slot) {
        return reinterpret_cast<Kernel::TextureHandle*>(&slots[slot]);
    }
    // Gives -1 for null or for a handle that is not one of the slots.
    int SlotOf(Kernel::TextureHandle* texture) {
        for (int i = 0; i < CMovieFrameSink::kSlots; ++i)
            if (texture == TextureOf(i)) return i;
        return -1;
    }
    // The frame end: runs the queued conversions in order.
    void RunConversions() {
        // The lock is held for the whole run, so CancelConversion cannot return while a conversion
        // is still going to write through its counter.
        std::lock_guard lock(mutex);
        while (!queue.empty()) {
            const Request r = queue.front();
            queue.pop_front();
            Slot& s = slots[r.slot];
            s.colours = Kernel::Utility::ConvertMoviePlanes(s.y.data(), s.cb.data(), s.cr.data(), s.width,
                                                            s.height, s.chromaWidth);
            ++conversions;
            // Raised only after the colours are stored, so whoever sees the new count finds the
            // picture ready. The counter is a plain integer, hence atomic_ref for the access
            // across threads.
            std::atomic_ref<std::uint32_t>(*r.done).fetch_add(1);
        }
    }
};

// Reads the frame number that the test pattern draws below the bars (three digits of 3 x 5 cells),
// from the converted picture of a slot; -1 when a digit is not recognised.
inline int ReadFrameNumber(const SinkState::Slot& slot) {
    const std::uint32_t width = slot.width, height = slot.height;
    // A slot that has not been converted yet has no colours and also gives -1.
    if (slot.colours.size() != std::size_t{width} * height) return -1;
    // For a 320 x 180 picture a cell is 6 pixels and the digits start at row 45 + 6 = 51.
    const std::uint32_t cell = std::max<std::uint32_t>(height / 30, 1), top = height / 4 + cell;
    int number = 0;
    for (std::uint32_t digit = 0; digit < 3; ++digit) {
        std::array<std::uint8_t, 5> rows{};
        for (std::uint32_t row = 0; row < 5; ++row)
            for (std::uint32_t column = 0; column < 3; ++column) {
                // Samples the middle of each cell, away from edges blurred by compression. A digit
                // advances by 4 cells, 3 drawn and 1 gap: at 320 x 180 the second digit's first
                // sample is at x = 6 + 24 + 3 = 33.
                const std::uint32_t x = cell + (digit * 4 + column) * cell + cell / 2,
                                    y = top + row * cell + cell / 2;
                const std::uint32_t green = slot.colours[std::size_t{y} * width + x] >> 8 & 0xFF;
                // The left column is the highest of three bits, so lit, dark, lit gives 5.
                if (green > 180) rows[row] |= static_cast<std::uint8_t>(1 << (2 - column));
            }
        const auto& shapes = DataGen::MovieClipDetail::kDigits;
        const auto found = std::find(shapes.begin(), shapes.end(), rows);
        if (found == shapes.end()) return -1;
        // The position in the shape table is the digit's value.
        number = number * 10 + static_cast<int>(found - shapes.begin());
    }
    return number;
}

// Keeps the planes in memory and only queues conversions. They run when the test calls
// RunConversions, so the test decides when a frame ends.
class TestFrameSink final : public CMovieFrameSink {
public:
    explicit TestFrameSink(std::shared_ptr<SinkState> state) : m_state(std::move(state)) {}
    void CreateSlot(int slot, std::uint32_t width, std::uint32_t height, std::uint32_t chromaWidth) override {
        std::lock_guard lock(m_state->mutex);
        auto& s = m_state->slots[slot];
        s.width = width, s.height = height, s.chromaWidth = chromaWidth;
        // Refilling the planes on creation keeps rows of an earlier clip from passing as newly
        // written ones.
        s.y.assign(std::size_t{width} * height, kUnwritten);
        s.cb.assign(std::size_t{chromaWidth} * height, kUnwritten);
        s.cr.assign(std::size_t{chromaWidth} * height, kUnwritten);
    }
    // The mutex covers fetching the pointers, not the writes made through them. The planes must
    // therefore be filled before QueueConversion, and the pointers hold only until CreateSlot
    // sizes the slot again.
    MoviePlanes LockPlanes(int slot) override {
        std::lock_guard lock(m_state->mutex);
        auto& s = m_state->slots[slot];
        return {s.y.data(), s.cb.data(), s.cr.data()};
    }
    void UnlockPlanes(int) override {}
    void QueueConversion(int slot, std::uint32_t, std::uint32_t, std::uint32_t* done) override {
        std::lock_guard lock(m_state->mutex);
        m_state->queue.push_back({slot, done});
    }
    // Removes the first request for the slot without raising its counter, and does nothing if none
    // is queued.
    void CancelConversion(int slot) override {
        std::lock_guard lock(m_state->mutex);
        auto& q = m_state->queue;
        for (auto it = q.begin(); it != q.end(); ++it)
            if (it->slot == slot) {
                q.erase(it);
                break;
            }
    }
    Kernel::TextureHandle* GetTexture(int slot) override { return m_state->TextureOf(slot); }
    void DrawQuad(const MovieVertex (&v)[4]) override {
        std::lock_guard lock(m_state->mutex);
        m_state->quads.push_back({v[0], v[1], v[2], v[3]});
    }

private:
    std::shared_ptr<SinkState> m_state;
};

// Records the samples and counts the sinks made and still alive, which lets a test see that
// closing a movie releases its sound.
class TestAudioSink final : public CMovieAudioSink {
public:
    TestAudioSink(std::shared_ptr<SinkState> state, std::uint32_t capacity) : m_state(std::move(state)) {
        std::lock_guard lock(m_state->mutex);
        ++m_state->audioSinksMade;
        ++m_state->audioSinksAlive;
        m_state->audioCapacity = capacity;
    }
    ~TestAudioSink() override {
        std::lock_guard lock(m_state->mutex);
        --m_state->audioSinksAlive;
    }
    std::uint32_t Capacity() override { return m_state->audioCapacity; }
    // Reports an empty queue, as if sound were played at once, unless audioFull makes it look
    // completely full.
    std::uint32_t Buffered() override { return m_state->audioFull ? m_state->audioCapacity.load() : 0u; }
    void Push(const std::int16_t* samples, std::uint32_t frames) override {
        std::lock_guard lock(m_state->mutex);
        m_state->samples.insert(m_state->samples.end(), samples, samples + std::size_t{frames} * 2);
    }

private:
    std::shared_ptr<SinkState> m_state;
};

class MovieTest : public SchedulerTest {
protected:
    // The outputs are installed before the player exists, so its movies get the test sinks and
    // clock. The lambdas capture shared_ptr copies rather than the fixture, which keeps the state
    // alive for as long as they are.
    void SetUp() override {
        StartScheduler();
        Kernel::SetProgramFolder(dir.Folder());
        Kernel::g_File = new Kernel::CFile();
        Kernel::Utility::MovieOutputs outputs;
        auto state = sink;
        outputs.frames = [state] { return std::make_unique<TestFrameSink>(state); };
        outputs.audio = [state](std::uint32_t capacity, float) {
            return std::make_unique<TestAudioSink>(state, capacity);
        };
        auto clock = now;
        outputs.clock = [clock] { return clock->load(); };
        Kernel::Utility::SetMovieOutputs(std::move(outputs));
        player = std::make_unique<Kernel::CMovie>();
    }
    void TearDown() override {
        // The player goes first, so its movies close while the file layer and the scheduler still
        // exist.
        player.reset();
        Kernel::Utility::SetMovieOutputs({});
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        SchedulerTest::TearDown();
    }

    void WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) {
        // The stream closes when the function returns, so the file is complete before a movie
        // opens it.
        std::ofstream out(dir.Path() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Kernel::CMovie::Handle* OpenClip(const DataGen::MovieClipOptions& options, std::int32_t loop = 0) {
        // Each call overwrites the same file, so a second clip replaces the first.
        WriteFile("clip.ogv", DataGen::WriteMovieClip(options));
        return player->Open("clip.ogv", 1.0f, loop);
    }
    Kernel::Utility::CDecodeMovieBase::Counters CountersOf(Kernel::CMovie::Handle* movie) {
        return movie->decoder->GetCounters();
    }
    // Waits until pred holds, ending frames (running conversions) meanwhile; false only for a
    // decoder that hangs.
    template <class Pred> bool Settle(Pred pred) {
        // The condition is tested without the sink's mutex held, so it may lock it itself, as
        // SampleCount does. The deadline uses real time because the virtual clock stands still
        // while waiting.
        const auto end = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
        for (;;) {
            sink->RunConversions();
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One frame of a caller that does not wait for anything: the frame end and a short pause.
    void EndFrame() {
        sink->RunConversions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::size_t SampleCount() {
        std::lock_guard lock(sink->mutex);
        return sink->samples.size();
    }

    TestSupport::TempDir dir;
    std::shared_ptr<SinkState> sink = std::make_shared<SinkState>();
    // Virtual time in microseconds, starting at five seconds. It moves only when a test adds to
    // it, which keeps frame timing independent of the machine's speed.
    std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(5000000);
    std::unique_ptr<Kernel::CMovie> player;
};

} // namespace MovieBench
