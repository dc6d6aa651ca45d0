// The key configuration's resident part: the key-icon dictionary that keyboard glyphs and the key
// icons of message text draw from, and the table of the keyboard's key caps. Made once by the
// start-up loader (or on first use) and kept until shutdown.
#pragma once

#include "foundation/core/Singleton.h"
#include "game/rules/KeyCapTable.h"

#include <cstdint>
#include <memory>

namespace QX2D {
class TXD;
}

namespace Game {

class KeyConfig : public Utility::Singleton<KeyConfig> {
public:
    static constexpr const std::array<KeyCapRow, 101>& KeyCapTable = Game::KeyCapTable;

    // Loads "/Keyboard/icon_keyboard.txd".
    KeyConfig();
    ~KeyConfig() override;

    const std::shared_ptr<QX2D::TXD>& GetKeyIcons() const { return m_keyIcons; }

private:
    std::shared_ptr<QX2D::TXD> m_keyIcons;
};

} // namespace Game
