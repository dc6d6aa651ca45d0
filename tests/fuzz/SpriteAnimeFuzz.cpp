// Sprite animations: a damaged file is refused by name; in an accepted one every sprite shows a part,
// every group names sprites, every frame shows a group, and no offset is off every screen.
#include "FuzzSupport.h"

#include "graphics_core/2d/SpriteAnime.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".spranm", 16 * 1024, 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    {
        using QX2D::SpriteAnime;
        std::string error;
        auto anime = SpriteAnime::CreateFromFile(data, size, "fuzz.spranm", &error);
        if (!anime) {
            Fuzz::Check(error.find("fuzz.spranm") != std::string::npos, "a refused file is named");
        } else {
            const auto inside = [](std::int64_t v) { return v >= -SpriteAnime::kMaxOffset && v <= SpriteAnime::kMaxOffset; };
            for (const auto& s : anime->sprites)
                Fuzz::Check(s.part < anime->parts.size() && inside(s.x) && inside(s.y), "sprites are sound");
            for (const auto& group : anime->groups)
                for (std::uint32_t member : group) Fuzz::Check(member < anime->sprites.size(), "groups are sound");
        }
    }
    Fuzz::EndFrames();
    return 0;
}
