// The board-game mode: it owns the Main on which every board behaviour, window and object of a game
// runs, with the turn cycle as its first behaviour. Each frame it checks the online members, decides
// how many passes of Main the frame runs (1, or 3 or 5 while fast-forward is held) and runs them.
#pragma once

#include "screen/Mode.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "game/script/Maker.h"

#include <cstdint>
#include <memory>

namespace Kernel {
struct TextureHandle;
}

namespace Game {

// A render target of the screen's size, made with the board mode and released with it; board
// windows and effects draw from it.
extern Kernel::TextureHandle* BoardScreenTarget;

class GameMain : public Mode {
public:
    enum GameMode : std::int32_t { NewGame = 0, ContinuedGame = 1 };
    // Message kind of the acting machine's fast-forward state (one byte: 1 pressed, 0 released).
    static constexpr std::int32_t kSkipStateKind = 12;

    // The factory that ChangeModeToGameMain binds: keeps the game mode in CurrentGameMode.
    static std::unique_ptr<Utility::Task<>> Create(std::int32_t gameMode);
    // Makes the mode's first behaviour: the turn cycle; tests put a board scene here.
    static Maker<QXFramework::Behaviour::Ptr()> firstBehaviour;
    // The board mode while one exists, else null.
    static GameMain* Current();

    explicit GameMain(std::int32_t gameMode);
    ~GameMain() override;
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;
    void Update() override;

    QXFramework::Main& GetMain() { return m_main; }
    const QXFramework::Behaviour::Ptr& GetFirstBehaviour() const { return m_first; }
    // Every behaviour but the first stands still from now on (an abandoned online game).
    void FreezeOtherBehaviours();

    // The passes of this frame: 1, or while fast-forward is held 3 (5 with the double-speed option).
    static int GetPassCount();
    // Whether the local hand holds a fast-forward button on a pad (0-4): button 0x200, or with
    // forComputer or outside the skip-button mode also 0x80.
    static bool IsSkipButtonHeld(int pad, bool forComputer);
    // Online: sends this machine's fast-forward state when it differs from the previous one.
    static void SendSkipState(bool previous, bool suppress);
    // Online, every frame: members that left end the game or mark their players as left.
    static void CheckMembers();

private:
    QXFramework::Main m_main;
    QXFramework::Behaviour::Ptr m_first;
    // A lost connection has started the return to the title: the mode goes with it.
    bool m_returning = false;
};

} // namespace Game
