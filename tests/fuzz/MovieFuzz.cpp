// Movies (.ogv: Theora pictures and Vorbis sound in Ogg), opened through the file layer and played
// on a virtual clock as the game plays them: a damaged movie is refused or ends early, its pictures
// never written past their planes, and it always reaches its end.
#include "FuzzSupport.h"

#include "kernel/CMovie.h"
#include "kernel/MovieOutputs.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<std::int64_t> s_clock{5000000};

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
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    Fuzz::Check(player->IsEnd(movie), "a movie reaches its end");
    player->Close(movie);
    return 0;
}
