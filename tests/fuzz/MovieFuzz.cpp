// Movies (.ogv: Theora pictures and Vorbis sound in Ogg), opened through the file layer and played
// on a virtual clock as the game plays them: a damaged movie is refused or ends early, its pictures
// never written past their planes, and it always reaches its end.
#include "FuzzSupport.h"

#include "kernel/movie/CMovie.h"
#include "kernel/movie/MovieOutputs.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::atomic<std::int64_t> s_clock{5000000};

// Planes in memory, converted (that is, counted) at once: the decoder writes every picture.
class MemoryFrameSink final : public Kernel::Utility::CMovieFrameSink {
public:
    void CreateSlot(int slot, std::uint32_t width, std::uint32_t height, std::uint32_t chromaWidth) override {
        Planes& p = m_slots[slot];
        p.y.assign(std::size_t{width} * height, 0);
        p.cb.assign(std::size_t{chromaWidth} * height, 0);
        p.cr.assign(std::size_t{chromaWidth} * height, 0);
    }
    Kernel::Utility::MoviePlanes LockPlanes(int slot) override {
        Planes& p = m_slots[slot];
        return {p.y.data(), p.cb.data(), p.cr.data()};
    }
    void UnlockPlanes(int) override {}
    void QueueConversion(int, std::uint32_t, std::uint32_t, std::uint32_t* done) override {
        std::atomic_ref<std::uint32_t>(*done).fetch_add(1);
    }
    void CancelConversion(int) override {}
    Kernel::TextureHandle* GetTexture(int) override { return nullptr; }
    void DrawQuad(const Kernel::Utility::MovieVertex (&)[4]) override {}

private:
    struct Planes {
        std::vector<std::uint8_t> y, cb, cr;
    };
    Planes m_slots[kSlots];
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".ogv", 64 * 1024, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseFileLayer();
    static Kernel::CMovie* player = [] {
        Kernel::Utility::MovieOutputs outputs;
        outputs.clock = [] { return s_clock.load(); };
        outputs.frames = [] { return std::make_unique<MemoryFrameSink>(); };
        Kernel::Utility::SetMovieOutputs(std::move(outputs));
        return new Kernel::CMovie();
    }();
    Fuzz::WriteScratchFile("fuzz.ogv", data, size);
    Kernel::CMovie::Handle* movie = player->Open("fuzz.ogv", 1.0f, 0);
    if (movie == nullptr) return 0;
    // A movie of a few pictures plays in well under a minute of its clock; a damaged one ends sooner.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player->IsEnd(movie) && std::chrono::steady_clock::now() < end) {
        s_clock += 16667 * 2;
        player->GetFrameTexture(movie); // the game shows the current picture every frame
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    Fuzz::Check(player->IsEnd(movie), "a movie reaches its end");
    player->Close(movie);
    return 0;
}
