// The title mode's root behaviour: runs the title screens one after another (the menu, the game
// setup, the play records) and, by their results, switches to the opening movie or the board game.
#pragma once

#include "game/script/Maker.h"
#include "title/shell/TitleBehaviour.h"

#include <cstdint>
#include <memory>

namespace Title {

class TitleLoop : public TitleBehaviour {
public:
    using ScreenPtr = std::shared_ptr<QXFramework::Behaviour>;

    static std::shared_ptr<TitleLoop> Create();
    // Runs a screen on the loop's stack (TitleBehaviour::CoTitle); the loop yields until the screen
    // has finished and has been removed from the Main.
    static void RunBehaviour(TitleLoop& loop, ScreenPtr screen);

    // The screens the loop makes: the menu (with the back-to-menu flag), the setup, the play records.
    static Game::Maker<ScreenPtr(std::uint8_t)> makeMenu;
    static Game::Maker<ScreenPtr()> makeSetup;
    static Game::Maker<ScreenPtr()> makeRecords;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // 0 on the first menu after the title mode starts, 1 when the menu is shown again.
    std::uint8_t BackToMenu() const { return m_backToMenu; }

protected:
    TitleLoop() = default;

private:
    enum Step : int { kFirst = 0, kMenu, kAfterMenu, kAfterSetup, kAfterRecords };

    // Starts the board game by the setup's results; false (back to the menu) when they name none.
    static bool StartGame();

    std::uint8_t m_backToMenu = 0;
};

} // namespace Title
