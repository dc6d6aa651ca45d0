/*
 * Answers the glyph layer from the key cap table and KeyConfig's loaded icon dictionary.
 */
#include "game/options/KeyGlyphs.h"

#include "game/options/KeyConfig.h"

namespace Game {

std::int32_t KeyGlyphs::GetKeyIcon(std::int32_t key) {
    return KeyCapPartOf(key);
}

std::shared_ptr<QX2D::TXD> KeyGlyphs::GetKeyIconDictionary() {
    return KeyConfig::GetInstance().GetKeyIcons();
}

} // namespace Game
