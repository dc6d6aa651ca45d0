/*
 * Runs the key screen as a coroutine from the frame end: RequestOpen just sets a flag, and
 * FrameEnd turns it into the stack's one coroutine and runs that.
 */
#include "game/options/KeyConfig.h"

#include "game/options/CoKeyConfig.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"

#include <cstdio>

namespace Game {

Maker<std::kstring()> KeyConfig::settingsFolder{[] { return Kernel::GetProgramFolder(); }};

KeyConfig::KeyConfig() : m_keyIcons(QX2D::TXD::Load("/Keyboard/icon_keyboard.txd", true, true)) {}

KeyConfig::~KeyConfig() {
    // A screen that goes with the singleton (the program ends while it is open) leaves the key
    // handler to the shutdown.
    m_alive = false;
    m_coroutines.Clear();
    if (m_controller && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(m_controller);
}

Kernel::TextureHandle* KeyConfig::GetControllerPicture() {
    if (!m_controllerTried) {
        // Set before the load, so a picture that cannot be read is tried and reported once, not at
        // each call.
        m_controllerTried = true;
        m_controller = Kernel::Graphics::LoadTexture("/Keyboard/controller_map_g.tex");
        if (!m_controller && Kernel::Graphics::GetObject())
            std::fprintf(stderr, "Game::KeyConfig: the controller picture is not shown\n");
    }
    return m_controller;
}

void KeyConfig::RequestOpen() {
    // A request made while the screen runs is dropped, so it cannot start the screen over.
    if (m_coroutines.Empty()) m_openRequest = 1;
}

void KeyConfig::InitManager(const std::shared_ptr<Co>& co) {
    m_coroutines.Restart(co);
}

void KeyConfig::FrameEnd() {
    if (m_openRequest) {
        // Taken back first, so one request makes one screen.
        m_openRequest = 0;
        InitManager(CoKeyConfig::MakeShared());
    }
    m_coroutines.Run(*this);
}

} // namespace Game
