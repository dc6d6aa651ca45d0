// The key configuration: the player chooses the keyboard key of each of twelve buttons of the
// keyboard pad slot. It belongs to no mode: the singleton owns a coroutine stack of its own that
// the frame end runs (GameFrameEnd through the board's IGameLoop), and the frame loop does not
// update the mode while it is requested or runs, so the game stands still underneath. Opened by F1
// in a board game that is not online, or by the options screen's "Keyboard Settings".
//
// The singleton also keeps what other parts draw from: the key-icon dictionary of keyboard glyphs
// and of the key icons of message text, and the controller picture. Made once, kept until shutdown.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Coroutine.h"
#include "game/rules/KeyCapTable.h"
#include "game/rules/KeyConfigRules.h"
#include "game/script/Maker.h"
#include "kernel/memory/kstring.h"

#include <cstdint>
#include <memory>

namespace QX2D {
class TXD;
}
namespace Kernel {
struct TextureHandle;
}

namespace Game {

class KeyConfig : public Utility::Singleton<KeyConfig> {
public:
    class CoKeyConfig;
    using Co = Utility::Coroutine<KeyConfig&>;

    static constexpr const std::array<KeyCapRow, 101>& KeyCapTable = Game::KeyCapTable;
    static constexpr const auto& ButtonTable = KeyConfigRules::ButtonTable;
    static constexpr const auto& DefaultKeys = KeyConfigRules::DefaultKeys;
    static constexpr const auto& FixedKeys = KeyConfigRules::FixedKeys;

    // The folder whose Setting.ini a confirmed assignment rewrites: the program folder (tests give
    // their own).
    static Maker<std::kstring()> settingsFolder;

    // Loads "/Keyboard/icon_keyboard.txd".
    KeyConfig();
    ~KeyConfig() override;

    const std::shared_ptr<QX2D::TXD>& GetKeyIcons() const { return m_keyIcons; }
    // "/Keyboard/controller_map_g.tex", made on the game thread at its first use; null when the file
    // cannot be read (the configuration then works without the picture).
    Kernel::TextureHandle* GetControllerPicture();

    // Asks for the configuration screen when none runs; otherwise nothing.
    void RequestOpen();
    bool IsRequested() const { return m_openRequest != 0; }
    bool IsRunning() const { return !m_coroutines.Empty(); }
    // Requested or running: the frame loop freezes the game.
    bool IsActive() const { return IsRequested() || IsRunning(); }
    // The frame end's step: a pending request makes the screen; then the top coroutine runs.
    void FrameEnd();
    // Empties the stack and makes co its only entry.
    void InitManager(const std::shared_ptr<Co>& co);
    Co::Manager& GetCoroutines() { return m_coroutines; }

    // Whether the last confirmed map was written to Setting.ini.
    bool LastWriteFailed() const { return m_writeFailed; }
    void SetLastWriteFailed(bool failed) { m_writeFailed = failed; }
    // False while the singleton goes (the screen then leaves the key handler alone).
    bool Alive() const { return m_alive; }

private:
    std::shared_ptr<QX2D::TXD> m_keyIcons;
    Kernel::TextureHandle* m_controller = nullptr;
    bool m_controllerTried = false;
    Co::Manager m_coroutines;
    std::uint8_t m_openRequest = 0;
    bool m_writeFailed = false;
    bool m_alive = true;
};

} // namespace Game
