/*
 * Loads the key-icon dictionary once, when the singleton is constructed, and shares it from there.
 */
#include "game/keyconfig/KeyConfig.h"

#include "graphics_core/resource/TXD.h"

namespace Game {

KeyConfig::KeyConfig() : m_keyIcons(QX2D::TXD::Load("/Keyboard/icon_keyboard.txd", true, true)) {}

KeyConfig::~KeyConfig() = default;

} // namespace Game
