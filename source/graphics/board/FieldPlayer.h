// A player's piece on the board: one animation of the character's two sprite sets, coloured by the
// player's palette and normally placed in board coordinates so that it scrolls with the board map.
// The sets are loaded once into a cache; pieces made later cost no file access.
#pragma once

#include "framework/object/ObjectPosition.h"
#include "framework/display/Object2D.h"

#include <array>
#include <memory>

namespace QX2D {

class FieldPlayer : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    // Mode 0 loads the character's sets into the cache and makes a piece, 1 only loads, 2 makes a
    // piece from the cache. Empty for mode 1, for a character outside 0-8, or when the sets cannot
    // be had.
    static std::shared_ptr<FieldPlayer> Create(std::int32_t character, std::int32_t mode,
                                               std::int32_t paletteIndex);
    // Drops the cached sets (tests, shutdown).
    static void ClearCache();

    void Play(std::int32_t animation, bool loop);
    void SetDrawParam(bool boardRelative) { m_boardRelative = boardRelative; }
    void SetAnimePause(bool pause);
    void SetKind2Scale(bool on);

    bool Draw() override;

    std::int32_t Character() const { return m_character; }
    const std::shared_ptr<SpriteAnimePlayer>& Player() const { return m_player; }
    bool translucent = false;

protected:
    FieldPlayer(std::int32_t character, std::shared_ptr<SpriteAnime> a, std::shared_ptr<SpriteAnime> b,
                std::int32_t paletteIndex);

private:
    std::int32_t m_character;
    std::array<std::shared_ptr<SpriteAnime>, 2> m_sets;
    std::shared_ptr<SpriteAnimePlayer> m_player;
    bool m_boardRelative = true;
    std::int32_t m_paletteIndex;
};

} // namespace QX2D
