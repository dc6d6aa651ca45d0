/*
 * Adds forty drifting cloud puffs to the sky castle maps, on top of what the base build makes. The
 * constructor scatters them at random, and each draw moves them all one pixel left before drawing
 * those in view. If the sprite set cannot be loaded the puffs still move but nothing is drawn.
 */
#include "graphics/board/FieldMap_SkyCastle.h"

#include "kernel/graphics/Graphics.h"

#include <cstdlib>

namespace QX2D {

bool FieldMap_SkyCastle::Build() {
    if (!FieldMap::Build()) return false;
    AddObject(3, QXFramework::CreateObject<CloudObject>(this, m_kind));
    return true;
}

// The puffs use the C library's generator: nothing of them reaches the synchronised game state.
float FieldMap_SkyCastle::CloudObject::NewY() {
    // Gives 31 heights, 0 to 4500 in steps of 150.
    return static_cast<float>((std::rand() % 62) / 2 * 150);
}

FieldMap_SkyCastle::CloudObject::CloudObject(FieldMap* map, std::int32_t kind) : Object(map) {
    if (auto anime = SpriteAnime::Create("/Field/Map/" + FieldMap::MapName(kind) + "_MD_00.spranm")) {
        for (std::size_t k = 0; k < 2; ++k) {
            m_kinds[k].player = SpriteAnimePlayer::Create(anime);
            m_kinds[k].player->Start(static_cast<std::uint32_t>(k + 1), true);
            // Stepped once here and not again in Draw, so both players keep the same picture.
            m_kinds[k].player->Step();
            m_kinds[k].bounds = anime->GetSequenceBounds(static_cast<std::uint32_t>(k + 1));
        }
    }
    for (int i = 0; i < 40; ++i) {
        Puff p;
        p.x = static_cast<float>((std::rand() % 20) / 2 * 300);
        p.y = NewY();
        // Gives 0 or 1: a remainder of 300 becomes 150, then 1.
        p.kind = (std::rand() % 510) / 2 / 128;
        puffs.push_back(p);
    }
}

void FieldMap_SkyCastle::CloudObject::Move() {
    for (Puff& p : puffs) {
        p.x -= 1;
        // A puff that has left on the left re-enters at the right at a new height, keeping its
        // kind.
        if (p.x < -432) {
            p.x = 3888;
            p.y = NewY();
        }
    }
}

bool FieldMap_SkyCastle::CloudObject::Draw() {
    const float W = static_cast<float>(Kernel::Graphics::ScreenWidth),
                H = static_cast<float>(Kernel::Graphics::ScreenHeight);
    Move();
    for (const Puff& p : puffs) {
        const Kind& kind = m_kinds[static_cast<std::size_t>(p.kind & 1)];
        if (!kind.player) continue;
        const float sx = p.x - m_map->scrollX, sy = p.y - m_map->scrollY;
        const SpriteAnime::Bounds& b = kind.bounds;
        if (b.maxX + sx < 0 || b.minX + sx >= W || b.maxY + sy < 0 || b.minY + sy >= H) continue;
        kind.player->Draw(sx, sy, 0xFFFFFFFFu, 1, 0);
    }
    return true;
}

} // namespace QX2D
