// Texture dictionaries (.txd): a damaged file is refused by name; an accepted one has its parts and
// a texture of its image.
#include "FuzzSupport.h"

#include "graphics/TXD.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".txd", 32 * 1024, 6);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    {
        auto txd = QX2D::TXD::CreateFromFile(data, size, true, true, "fuzz.txd");
        auto plain = QX2D::TXD::CreateFromFile(data, size, false, false, "fuzz.txd");
        Fuzz::Check(!txd || plain, "what is read with its texture is read without it");
    }
    Fuzz::EndFrames();
    return 0;
}
