// Maps: the background and cell-animation files of the boards and fields. A damaged file is
// refused by name, never read past its bytes.
#include "FuzzSupport.h"

#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/BG_CellAnime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".mpd", 16 * 1024, 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    {
        auto bg = QX2D::BG::CreateFromFile(data, size, false, 0, "fuzz.bg");
        auto cells = QX2D::BG_CellAnime::CreateFromFile(data, size, false, 0, "fuzz.bgc");
        if (bg) Fuzz::Check(bg->CellCount() < (1u << 24), "an accepted map has cells of its size");
        (void)cells;
    }
    Fuzz::EndFrames();
    return 0;
}
