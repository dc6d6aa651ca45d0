/*
 * Paint turns a cursor row into a continent through ListedContinent, builds the matching colour
 * table with PaletteWords and copies it into the overlay's texture with WriteWords. The class
 * keeps no state: the caller holds the last row in shownRow, which keeps the texture from being
 * rewritten each frame.
 */
#include "game/board/WarpOverlay.h"

#include "framework/display/BGObject.h"
#include "framework/script/Behaviour.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstdio>
#include <cstring>

namespace Game {

// With count 5, excluded 2 and row 2, continents 0 and 1 take rows 0 and 1, continent 2 is skipped
// and 3 is returned.
int WarpOverlay::ListedContinent(int count, int excluded, int row) {
    if (row < 0) return -1;
    int listed = 0;
    // Stops at nine continents, since word 0 of the ten is the sea.
    for (int continent = 0; continent < count && continent < int(kWords) - 1; ++continent) {
        if (continent == excluded) continue;
        if (listed == row) return continent;
        ++listed;
    }
    return -1;
}

WarpOverlay::Words WarpOverlay::PaletteWords(int continent) {
    Words words;
    words.fill(kShaded);
    words[0] = 0;
    if (continent >= 0 && continent < int(kWords) - 1) words[std::size_t(continent) + 1] = kLit;
    return words;
}

bool WarpOverlay::WriteWords(Kernel::TextureHandle* texture, const Words& words, std::string* error) {
    const auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return false;
    };
    if (texture == nullptr) return fail("the overlay has no texture");
    if (texture->sizeCode != 8) return fail("the overlay's texture is not 32-bit");
    // Widened to 64 bits before multiplying, so a large texture cannot overflow the product.
    if (std::uint64_t(texture->width) * texture->height < kWords) return fail("the overlay's texture is too small");
    // Read back first: the lock's copy is written back whole, and the rest of the texture stays.
    auto* texels = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, true));
    if (texels == nullptr) return fail("the overlay's texture cannot be locked");
    std::memcpy(texels, words.data(), sizeof(words));
    Kernel::Graphics::UnlockTextureAddress(texture);
    return true;
}

bool WarpOverlay::Paint(const QXFramework::Behaviour& scene, int bgObject, int count, int excluded, int row,
                        int& shownRow) {
    if (row == shownRow) return false;
    const auto object = std::dynamic_pointer_cast<QXFramework::BGObject>(scene.GetBGObject(bgObject));
    Kernel::TextureHandle* texture = nullptr;
    if (object && object->GetBG() && object->GetBG()->GetTexture()) texture = object->GetBG()->GetTexture()->texture;
    // The row counts as shown even when the paint fails, so that a broken overlay is reported once
    // per cursor move rather than every frame.
    shownRow = row;
    // Preset for a missing object; WriteWords replaces it when it runs and fails.
    std::string error = "BG object " + std::to_string(bgObject) + " is not shown";
    if (!object || !object->GetBG() || !WriteWords(texture, PaletteWords(ListedContinent(count, excluded, row)), &error)) {
        std::fprintf(stderr, "warp map overlay: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace Game
