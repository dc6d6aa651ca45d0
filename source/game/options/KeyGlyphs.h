// What the pad glyphs ask of the game: the key-icon dictionary of the key configuration and the
// key cap of a keyboard key, so that keyboard glyphs show the cap of the key that gives the button.
// The controller in use and the fast-forward option are the glyph layer's own answers.
#pragma once

#include "graphics_core/2d/UIPad.h"

namespace Game {

class KeyGlyphs : public QX2D::UIPad::Host {
public:
    std::int32_t GetKeyIcon(std::int32_t key) override;
    std::shared_ptr<QX2D::TXD> GetKeyIconDictionary() override;
};

} // namespace Game
