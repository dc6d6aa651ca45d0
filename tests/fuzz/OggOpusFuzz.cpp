// Ogg Opus streams (sound packs and voices): a damaged stream is refused or ends early; decoding
// never reads past it nor runs on without end.
#include "FuzzSupport.h"

#include "foundation/sound/CPack.h"

#include "kernel/sound/CDecodeOpus.h"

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
    settings.loopCount = 0;
    settings.startThread = false;
    CDecodeOpus decoder(source, settings);
    if (!decoder.BeginCycle()) return 0;
    std::vector<std::int16_t> block(2 * 1024);
    // Every packet takes at least one lacing byte of the stream, so each pass through it (a stream
    // with a loop goes round until stopped; two rounds are enough) ends within that many packets.
    std::uint32_t lastPosition = 0;
    std::size_t packets = 0;
    for (int rounds = 0; rounds < 2;) {
        const bool end = decoder.DecodePacket();
        while (decoder.Buffered() >= 1024) decoder.Mix(block.data(), 1024);
        if (end) return 0;
        const std::uint32_t position = decoder.DecodePosition();
        if (position < lastPosition) {
            ++rounds;
            packets = 0;
        }
        lastPosition = position;
        Fuzz::Check(++packets <= size + 100, "each pass through a stream ends within its packets");
    }
    return 0;
}
