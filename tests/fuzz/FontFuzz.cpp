// Font files (.fnt), read through the file layer as the game reads them: a damaged font is an empty
// font with the reason in LoadError, never a read past its bytes.
#include "FuzzSupport.h"

#include "screen/CFont.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".fnt", 64 * 1024, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    Fuzz::UseFileLayer();
    Fuzz::WriteScratchFile("fuzz.fnt", data, size);
    {
        CFont font(std::kstring(std::string_view("/fuzz.fnt")), 0, "AあX", CFont::VerticalOffsets{}, 0);
        Fuzz::Check(font.LoadError().empty() || font.LoadError().find("fuzz.fnt") != std::string::npos,
                    "a refused font is named");
    }
    Fuzz::EndFrames();
    return 0;
}
