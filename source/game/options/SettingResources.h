// What the options screen draws from, read once a run in the background: the 34 instruction pages
// (in the language's folder) with the two page badges, and the screen's two sprite sets. The loader
// thread "CoSetting::LoadResource" only reads the files; the game thread makes the textures and the
// sprite sets from them once the thread has ended, before their first use. Shutdown stops the
// loader after the file it is reading and waits for it.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace Kernel {
struct TextureHandle;
}
namespace QX2D {
class SpriteAnime;
}
namespace Utility {
class Thread;
}

namespace Game {

class SettingResources {
public:
    static constexpr int kPages = 34;
    static constexpr int kBadge = kPages, kCurrentBadge = kPages + 1;

    // The data path of page index 0-33 ("img.tex", "img2.tex" .. "img34.tex") in language's folder.
    static std::string PagePath(int page, int language);

    // Starts the loader thread unless it has run in this program run. Without the scheduler the files
    // are read at once.
    static void StartLoader();
    // True while the loader thread still exists (polled once a frame).
    static bool Loading();
    // Whether the loader has run (or runs) in this run.
    static bool Started();
    // Once the loader has ended: makes the textures and sprite sets on the game thread (once). A file
    // that could not be read leaves its texture empty.
    static void Make();
    // Sets the stop flag and waits for the loader (shutdown).
    static void Stop();
    // Releases everything made and forgets the run (shutdown; the next run loads again).
    static void Release();

    // The page textures (0-33) and the two badges; null when not made or not readable.
    static Kernel::TextureHandle* Texture(int index);
    // The first (NEW_TITLE_00) and second (NEW_TITLE_01) sprite set.
    static const std::array<std::shared_ptr<QX2D::SpriteAnime>, 2>& Sprites();
};

} // namespace Game
