/*
 * Switches between top-level modes behind a fade. Request stores a factory and the fade settings,
 * and repeated Update calls start the fade-out, wait for Fade to finish, swap the modes and start
 * the fade-in. Fade must be advanced separately between those calls, or the swap never comes.
 */
#include "screen/ModeManager.h"

#include "foundation/input/Gamepad.h"
#include "screen/Fade.h"

const std::type_info* ModeManager::s_gameMainType = nullptr;
ModeManager::Factory ModeFactories::logo, ModeFactories::demo, ModeFactories::title, ModeFactories::reset;
std::function<std::unique_ptr<Utility::Task<>>(std::int32_t)> ModeFactories::gameMain;

void ModeManager::Request(Factory factory) {
    // A request made before the swap replaces the pending one and starts the fade-out again.
    m_pending = std::make_unique<TCreate>(std::move(factory));
    m_fadeOutFrames = 16;
    m_fadeInFrames = 16;
    m_fadeColor = 0xFF000000;
}

void ModeManager::Update() {
    if (!m_pending) return;
    Fade& fade = Fade::GetInstance();
    if (m_fadeOutFrames != 0) {
        fade.Start(static_cast<std::uint32_t>(m_fadeOutFrames), m_fadeColor & 0x00FFFFFF, m_fadeColor);
        m_fadeOutFrames = 0;
        return;
    }
    if (!fade.IsFinished()) return;
    // The old mode goes before the new one is made: the two never exist at once.
    m_current.reset();
    // Emptying m_pending before Create_ runs lets a request made during creation stay pending.
    std::unique_ptr<Utility::Task<>::Manager::Create> creator = std::move(m_pending);
    m_current = creator->Create_();
    creator.reset();
    GamepadInstance().SetBoardGameRunning(IsGameMain());
    if (m_fadeInFrames != 0) {
        fade.Start(static_cast<std::uint32_t>(m_fadeInFrames), m_fadeColor, m_fadeColor & 0x00FFFFFF);
        m_fadeInFrames = 0;
    }
}

bool ModeManager::IsGameMain() const {
    Utility::Task<>* current = m_current.get();
    // Only the exact type matches; a class derived from it does not.
    return current && s_gameMainType && typeid(*current) == *s_gameMainType;
}

namespace ModeManagerLocal {

void RequestMode(const ModeManager::Factory& factory) {
    if (factory) ModeManager::GetInstance().Request(factory);
}

} // namespace ModeManagerLocal

void ChangeModeToLogo() { ModeManagerLocal::RequestMode(ModeFactories::logo); }
void ChangeModeToDemo() { ModeManagerLocal::RequestMode(ModeFactories::demo); }
void ChangeModeToTitle() { ModeManagerLocal::RequestMode(ModeFactories::title); }

void ChangeModeToGameMain(std::int32_t gameMode) {
    if (!ModeFactories::gameMain) return;
    auto factory = ModeFactories::gameMain;
    // The lambda holds its own copies because it runs frames later, after this call has returned.
    ModeManager::GetInstance().Request([factory, gameMode] { return factory(gameMode); });
}
