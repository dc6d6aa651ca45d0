// A sprite-parts set: one texture and a table of parts cut from it, with animation tables kept
// beside them. The window frame draws every frame piece from the set of "/Window.tex".
#pragma once

#include "graphics_core/2d/CSprite.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Utility {

class CSpriteParts {
public:
    struct Parts_s {
        float x, y, width, height, uLeft, vTop, uRight, vBottom;
    };
    static_assert(sizeof(Parts_s) == 32);
    struct AnimeTable_s {
        std::uint32_t a, b;
    };
    struct InternalAnime_s {
        std::int32_t value = 0;
        std::vector<AnimeTable_s> entries;
    };

    CSpriteParts() = default;
    virtual ~CSpriteParts();
    CSpriteParts(const CSpriteParts&) = delete;
    CSpriteParts& operator=(const CSpriteParts&) = delete;

    // Reads a parts file from the data folder; null, with the reason reported, for a damaged file.
    static std::shared_ptr<CSpriteParts> Create(std::string_view path);
    // The same over the bytes of a whole file; name appears in the error report.
    static std::shared_ptr<CSpriteParts> CreateFromFile(const void* bytes, std::size_t size,
                                                        std::string_view name, std::string* error = nullptr);

    virtual std::uint32_t Count() const { return static_cast<std::uint32_t>(parts.size()); }
    // Draws part i at (x, y) with one colour on all four corners. The caller sets the draw state.
    virtual void Draw(std::uint32_t part, std::uint32_t flags, float x, float y, float scaleX, float scaleY,
                      std::uint32_t colour, float angle = 0, float pivotX = 0, float pivotY = 0);
    virtual float GetWidth(std::uint32_t part) const {
        return part < parts.size() ? parts[part].width : 0.0f;
    }
    virtual float GetHeight(std::uint32_t part) const {
        return part < parts.size() ? parts[part].height : 0.0f;
    }
    virtual bool Load(const void* bytes, std::size_t size, std::string* error);

    // The set the window frames draw from, made by the start-up loader.
    static std::shared_ptr<CSpriteParts>& Window();

    Kernel::TextureHandle* texture = nullptr;
    std::vector<Parts_s> parts;
    std::vector<std::shared_ptr<InternalAnime_s>> anime;
    std::shared_ptr<CSprite> sprite;
};

} // namespace Utility
