// Texture dictionaries (.txd): a damaged file is refused by name; an accepted one has a texture of
// its image, or (read without one) the pixel bytes its size says.
#include "FuzzSupport.h"

#include "graphics_core/resource/TXD.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".txd", 32 * 1024, 6);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    {
        auto txd = QX2D::TXD::CreateFromFile(data, size, true, true, "fuzz.txd");
        auto plain = QX2D::TXD::CreateFromFile(data, size, false, false, "fuzz.txd");
        Fuzz::Check(!txd || txd->texture != nullptr, "a dictionary read with its texture has it");
        if (plain)
            Fuzz::Check(plain->pixels.size() == static_cast<std::size_t>(plain->width) * plain->height *
                                                    (plain->paletteFormat == 2 ? 4 : 1),
                        "a dictionary read without its texture keeps the pixels its size says");
    }
    Fuzz::EndFrames();
    return 0;
}
