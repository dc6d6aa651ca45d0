#include "graphics/board/FieldPlayer.h"

#include "graphics/3d/CharacterPaletteColors.h"
#include "kernel/graphics/Graphics.h"

#include <cstdio>
#include <cstring>

namespace QX2D {
namespace FieldPlayerLocal {

using SetCache = std::array<std::array<std::shared_ptr<SpriteAnime>, 2>, 9>;

// Never destroyed at exit: its textures belong to the texture registry and the device, which go
// first; the program empties it with ClearCache before the device closes.
SetCache& Sets() {
    static SetCache* sets = new SetCache();
    return *sets;
}

} // namespace FieldPlayerLocal

void FieldPlayer::ClearCache() {
    for (auto& s : FieldPlayerLocal::Sets())
        s = {};
}

std::shared_ptr<FieldPlayer> FieldPlayer::Create(std::int32_t character, std::int32_t mode,
                                                 std::int32_t paletteIndex) {
    if (character < 0 || character > 8) return nullptr;
    auto& sets = FieldPlayerLocal::Sets()[static_cast<std::size_t>(character)];
    if (mode <= 1) {
        for (int s = 0; s < 2; ++s) {
            char path[48];
            std::snprintf(path, sizeof path, "/Field/Player/F_C_%02d%c.spranm", character,
                          s == 0 ? 'A' : 'B');
            sets[static_cast<std::size_t>(s)] = SpriteAnime::Create(path);
        }
        // The last three palettes of set A are the colour rows of the character's variants.
        const auto& a = sets[0];
        if (character != 8 && a && a->texture && a->texture->palettes.size() >= 3) {
            const auto& palettes = a->texture->palettes;
            for (std::size_t k = 0; k < 3; ++k) {
                Kernel::TextureHandle* palette = palettes[palettes.size() - 3 + k];
                const auto* colours = static_cast<const std::uint32_t*>(
                    Kernel::Graphics::LockTextureAddress(palette, true, true));
                if (colours == nullptr) continue;
                std::memcpy(CharacterPaletteColors[static_cast<std::size_t>(character)][k].data(), colours,
                            16 * 4);
                Kernel::Graphics::UnlockTextureAddress(palette);
            }
        }
        if (mode == 1) return nullptr;
    }
    // A piece of a character whose sets were never loaded cannot be drawn: there is none.
    if (!sets[0] || !sets[1]) return nullptr;
    return QXFramework::CreateObject<FieldPlayer>(character, sets[0], sets[1], paletteIndex);
}

FieldPlayer::FieldPlayer(std::int32_t character, std::shared_ptr<SpriteAnime> a,
                         std::shared_ptr<SpriteAnime> b, std::int32_t paletteIndex)
    : m_character(character), m_sets{std::move(a), std::move(b)}, m_paletteIndex(paletteIndex) {
    SetTextureOffset(paletteIndex);
}

void FieldPlayer::Play(std::int32_t animation, bool loop) {
    if (animation < 0) return;
    const std::size_t set = static_cast<std::size_t>(animation / 16);
    const std::uint32_t sequence = static_cast<std::uint32_t>(animation % 16);
    if (set > 1 || !m_sets[set]) return;
    // Only the doll is asked for sequences it may lack; nobody plays what a set does not have.
    if (!m_sets[set]->HasSequence(sequence)) return;
    m_player = SpriteAnimePlayer::Create(m_sets[set]);
    m_player->Start(sequence, loop);
    if (GetVisible() == 3) SetVisible(1);
}

void FieldPlayer::SetAnimePause(bool pause) {
    if (m_player) m_player->hold = pause;
}

void FieldPlayer::SetKind2Scale(bool on) {
    if (!m_player || !m_player->anime) return;
    SpriteAnime& anime = *m_player->anime;
    for (const SpriteAnime::Sequence& frame : anime.FindSequence(m_player->sequence)) {
        if (frame.group >= anime.groups.size()) continue;
        for (std::uint32_t s : anime.groups[frame.group]) {
            if (s >= anime.sprites.size() || anime.sprites[s].blend != 2) continue;
            anime.sprites[s].scaleX = on ? 1.0f : 0.0f;
            anime.sprites[s].scaleY = on ? 1.0f : 0.0f;
        }
    }
}

bool FieldPlayer::Draw() {
    if (!m_player) return true;
    SetTextureOffset(m_character == 8 ? 0 : m_paletteIndex);
    DrawSprite(*m_player, GetScreenX(), GetScreenY(), true, m_boardRelative, false, nullptr, translucent);
    SetTextureOffset(m_paletteIndex);
    return true;
}

} // namespace QX2D
