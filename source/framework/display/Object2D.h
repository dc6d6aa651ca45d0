// A 2D display object with a script position converted by a policy. Its DrawSprite is the draw that
// every sprite object shares: step the player, follow the board map, cull, tint, palette and shader
// choice, and the frame draw.
#pragma once

#include "framework/object/Object2DBase.h"
#include "framework/object/ObjectPosition.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"

#include <memory>

namespace QXFramework {

// Everything of DrawSprite that does not depend on the position policy.
bool DrawSpriteFrame(Object2DBase& object, QX2D::SpriteAnimePlayer& player, float x, float y,
                     bool keepWhenFinished, bool followMap, bool singleBlend,
                     const QX2D::SpriteAnime::Bounds* bounds, bool halfAlpha);

template <class Convert> class Object2D : public Object2DBase, public ObjectPosition<Convert> {
public:
    // Returns false when the sequence has ended and the object is not kept (Main erases it).
    bool DrawSprite(QX2D::SpriteAnimePlayer& player, float x, float y, bool keepWhenFinished, bool followMap,
                    bool singleBlend, const QX2D::SpriteAnime::Bounds* bounds, bool halfAlpha) {
        return DrawSpriteFrame(*this, player, x, y, keepWhenFinished, followMap, singleBlend, bounds,
                               halfAlpha);
    }

protected:
    Object2D() = default;
};

} // namespace QXFramework
