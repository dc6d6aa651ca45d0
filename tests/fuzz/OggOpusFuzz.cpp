// Ogg Opus streams (sound packs and voices): a damaged stream is refused or ends early; decoding
// never reads past it nor runs on without end.
#include "FuzzSupport.h"

#include "foundation/CPack.h"

#include "kernel/CDecodeOpus.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!Fuzz::Seeding()) return 0;
    // The streams of the smallest sound pack.
    Fuzz::UseScheduler();
    CPack pack((Fuzz::DataFolder() / "SE.pck").string());
    for (std::uint32_t i = 0; i < pack.Count() && i < 4; ++i) {
        const PackBuffer entry = pack.GetDataAt(i);
        if (entry.data && entry.size <= 64 * 1024)
            Fuzz::SeedBytes("se" + std::to_string(i) + ".opus",
                            std::vector<std::uint8_t>(entry.data.get(), entry.data.get() + entry.size));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseScheduler();
    using Kernel::Utility::CDecodeOpus;
    CDecodeOpus::Source source;
    source.data = data;
    source.size = static_cast<std::uint32_t>(size);
    CDecodeOpus::Settings settings;
    settings.loopCount = -1;
    settings.startThread = false;
    CDecodeOpus decoder(source, settings);
    if (!decoder.BeginCycle()) return 0;
    std::vector<std::int16_t> block(2 * 1024);
    // Every packet takes at least one lacing byte of the stream.
    for (std::size_t packet = 0; packet < size + 100; ++packet) {
        const bool end = decoder.DecodePacket();
        while (decoder.Buffered() >= 1024) decoder.Mix(block.data(), 1024);
        if (end) return 0;
    }
    Fuzz::Check(false, "a stream of at most its bytes' packets ends");
    return 0;
}
