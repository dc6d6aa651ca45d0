/*
 * Runs one looping sprite animation and draws it at several places on the scrolled background. The
 * constructor starts the player, and each DrawBackground takes the scroll from the base class,
 * steps the player once and turns the anchors into screen positions. Without a usable animation
 * there is no player and only the background is drawn.
 */
#include "battle/stage/BattleMap_BGANIME.h"

#include "battle/stage/StageFiles.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>

namespace Battle {

std::vector<BattleMap_BGANIME::Anchor> BattleMap_BGANIME::AnchorsOf(int stage) {
    switch (stage) {
    case 2:
        return {{192, 912}, {768, 912}, {1344, 912}, {1920, 912}, {2496, 912}};
    case 7:
    case 26:
    case 27:
    case 28:
        return {{1200, 1056}};
    case 44:
        return {{936, 816}};
    default:
        return {};
    }
}

BattleMap_BGANIME::BattleMap_BGANIME(int stage, const StageFiles& files)
    : BattleMap(stage, files), m_anchors(AnchorsOf(stage)) {
    std::shared_ptr<QX2D::SpriteAnime> anime = MakeStageSprite(files);
    if (!anime || anime->sequences.empty()) return;
    // The first sequence: the lowest number the file has.
    std::uint32_t first = anime->sequences.begin()->first;
    for (const auto& entry : anime->sequences)
        first = std::min(first, entry.first);
    m_player = QX2D::SpriteAnimePlayer::Create(std::move(anime));
    m_player->Start(first, true);
}

// Any missing link from sequence to group, sprite or part gives 0, and the sprite is then clipped
// by its anchor point alone. A part 101 pixels wide at scale 1 gives 50.
int BattleMap_BGANIME::HalfSpriteWidth() const {
    if (!m_player || !m_player->anime) return 0;
    const QX2D::SpriteAnime& anime = *m_player->anime;
    const QX2D::SpriteAnime::Frames& frames = anime.FindSequence(m_player->sequence);
    if (frames.empty() || frames.front().group >= anime.groups.size()) return 0;
    const std::vector<std::uint32_t>& group = anime.groups[frames.front().group];
    if (group.empty() || group.front() >= anime.sprites.size()) return 0;
    const QX2D::SpriteAnime::Sprite& sprite = anime.sprites[group.front()];
    if (sprite.part >= anime.parts.size()) return 0;
    return static_cast<int>(anime.parts[sprite.part].width * sprite.scaleX / 2.0f);
}

StageScrollPosition BattleMap_BGANIME::DrawBackground(const QX3D::Camera& camera) {
    const StageScrollPosition scroll = BattleMap::DrawBackground(camera);
    m_placed.clear();
    if (!m_player) return scroll;
    // Stepping once here, outside the loop, keeps all copies on the same frame and the animation
    // running while none is visible.
    m_player->Step();
    const int width = PanoramaWidth();
    const int screen = static_cast<int>(Kernel::Graphics::ScreenWidth);
    const int h = HalfSpriteWidth();
    for (const Anchor& a : m_anchors) {
        int px = a.x - scroll.x;
        const int py = a.y - scroll.y;
        // With a panorama of 2880, a screen of 1280, h = 100 and scroll 2000, anchor 192 gives
        // -1808, which wraps to 1072 and is drawn. At px = -50 the wrapped copy would start at
        // 2730, off the screen, so px stays and the sprite's right part shows.
        if (px < 0 && px + width - h < screen) px += width;
        if (px - h < screen && px + h >= 0) {
            m_placed.push_back({px, py});
            if (Game::MorePassesFollow == 0)
                m_player->Draw(static_cast<float>(px), static_cast<float>(py), 0xFFFFFFFFu, 0, 0);
        }
    }
    return scroll;
}

} // namespace Battle
