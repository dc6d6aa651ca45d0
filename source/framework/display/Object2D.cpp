/*
 * Advances a sprite's animation and draws the resulting frame for objects built on Object2DBase.
 * The step comes first, so a sprite outside the screen keeps animating although nothing is drawn.
 * A false result means only that the sequence has ended and is not kept; a culled sprite or a
 * missing texture still returns true.
 */
#include "framework/display/Object2D.h"

#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>

namespace QXFramework {

bool DrawSpriteFrame(Object2DBase& object, QX2D::SpriteAnimePlayer& player, float x, float y,
                     bool keepWhenFinished, bool followMap, bool singleBlend,
                     const QX2D::SpriteAnime::Bounds* bounds, bool halfAlpha) {
    // Visible 3 marks a finished sprite that is kept: it is set once Step fails, and it stops
    // further steps.
    if (object.GetVisible() != 3 && !player.Step()) {
        if (!keepWhenFinished) return false;
        object.SetVisible(3);
    }
    if (followMap) {
        if (Main* main = object.GetMain()) {
            if (std::shared_ptr<FieldMapBase> map = main->GetFieldMap()) {
                // The 160 belongs to the amount subtracted: with the map's X converting to 100, an
                // x of 300 becomes 40.
                x -= ConvertBGPosition::X(map->GetX()) + 160.0f;
                y -= ConvertBGPosition::Y(map->GetY());
            }
        }
    }
    if (bounds) {
        const float sx = std::fabs(object.GetScaleX()), sy = std::fabs(object.GetScaleY());
        const float width = static_cast<float>(Kernel::Graphics::ScreenWidth);
        const float height = static_cast<float>(Kernel::Graphics::ScreenHeight);
        if (bounds->maxX * sx + x < 0 || bounds->minX * sx + x >= width || bounds->maxY * sy + y < 0 ||
            bounds->minY * sy + y >= height)
            return true;
    }
    std::uint32_t colour = object.GetColor();
    // Only a fully opaque colour is halved: 0xFFFFFFFF becomes 0x80FFFFFF, while 0xC0FFFFFF stays
    // as it is.
    if (halfAlpha && (colour >> 24) == 0xFF) colour = (colour & 0x00FFFFFFu) | 0x80000000u;

    QX2D::SpriteAnime* anime = player.anime.get();
    if (anime == nullptr || !anime->texture) return true;
    QX2D::Texture& texture = *anime->texture;
    const auto draw = [&] {
        anime->DrawSequenceFrame(player.sequence, player.frame, {x, y},
                                 {object.GetScaleX(), object.GetScaleY()}, object.GetRotation(), colour,
                                 singleBlend ? 1u : 0u, 0);
    };
    if (texture.palettes.empty()) {
        if (object.GetShaderKind() == 1) {
            const std::int32_t group = texture.GetShaderGroup();
            texture.SetShaderByType(1);
            draw();
            texture.SetShaderByType(group);
        } else {
            draw();
        }
    } else {
        // Other sprites can share this texture and animation, so the shader, palette and row
        // chosen for this object apply only around the draw.
        const std::int32_t group = texture.GetShaderGroup();
        const std::int32_t rowBase = anime->paletteRowBase;
        const std::int32_t paletteBase = anime->paletteBase;
        texture.SetShaderByType(object.GetShaderKind());
        anime->paletteBase = object.GetTextureOffset();
        anime->paletteRowBase = object.GetPaletteBank() * 16;
        draw();
        texture.SetShaderByType(group);
        anime->paletteBase = paletteBase;
        anime->paletteRowBase = rowBase / 16 * 16;
    }
    return true;
}

} // namespace QXFramework
