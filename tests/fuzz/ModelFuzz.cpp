// Models (.mdl, and the animated models): a damaged file is refused, an accepted one is drawn
// from without reading outside what it declared.
#include "FuzzSupport.h"

#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".mdl", 16 * 1024, 8);
    Fuzz::SeedFiles(".bin", 16 * 1024, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    {
        auto model = QX3D::ModelData::MakeShared(1, data, size, true, "fuzz.mdl");
        auto anime = QX3D::AnimeModelData::MakeShared(1, data, size, true, "fuzz.anm");
        (void)model;
        (void)anime;
    }
    Fuzz::EndFrames();
    return 0;
}
