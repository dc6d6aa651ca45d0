// Chunk lists: a list that validates has every chunk inside its bytes, and a search finds only
// chunks inside the list.
#include "FuzzSupport.h"

#include "graphics_core/resource/CChunk.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".txd", 16 * 1024, 4);
    Fuzz::SeedFiles(".mpd", 8 * 1024, 4);
    Fuzz::SeedFiles(".spranm", 8 * 1024, 4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const bool valid = CChunk::Validate(data, size, &error);
    Fuzz::Check(valid || !error.empty(), "a refused list says why");
    for (const char* name : {"TextureParts", "Texture", "Parts", "Palette", "Sprite", "Sequence", "Pack"}) {
        const CChunk::Result r = CChunk::Find(data, size, name);
        if (!r.found) continue;
        Fuzz::Check(r.data >= data && r.size <= size && static_cast<std::size_t>(r.data - data) <= size - r.size,
                    "a found chunk lies inside the list");
    }
    return 0;
}
