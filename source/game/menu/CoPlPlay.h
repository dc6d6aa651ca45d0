// The acting player's turn between the turn-start checks and the square dispatch: the checks that
// open the menu, the command window, and the chosen command: Move (roulette, treasure bonuses and
// the walk), Examine, Use (the item and magic lists with the points of the character), the devil's
// Events, Data, Target and Settings; a player in battle goes straight into the battle entry. It
// leaves Game::TurnOutcome for the turn cycle: 0 the square under the piece is dispatched, -1 the
// turn ends without it, the largest int the game is left for the title.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/TurnMenuRules.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoPlPlay : public QXFramework::Behaviour::Co {
public:
    static std::shared_ptr<CoPlPlay> Create(GameWork::Param* fighter, GameWork::PlayerParam* player);
    CoPlPlay(GameWork::Param* fighter, GameWork::PlayerParam* player);
    ~CoPlPlay() override;
    CoPlPlay(const CoPlPlay&) = delete;
    CoPlPlay& operator=(const CoPlPlay&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The command window's text: text a in the current language while nobody controls the fighter
    // (status 29 is -1); otherwise row goes into Game::DisabledRows and text b (Settings locked) is
    // returned. An empty text or a lone page mark falls back to the Japanese table.
    std::string MenuText(TextID a, TextID b, int row) const;

    // The use points left this turn.
    UsePoints Points() const { return m_points; }
    int Wheels() const { return m_wheels; }
    int Roll() const { return m_roll; }

    // The item and magic list windows: build, fill and open them with list (0 items, 1 magic)
    // shown; write the switch hint; close them. Each pushes its coroutine on behaviour's stack
    // (true: the caller waits).
    bool WinUseAlloc(QXFramework::Behaviour& behaviour, int list);
    bool WinLrAlloc(QXFramework::Behaviour& behaviour, int list);
    bool WinUseFree(QXFramework::Behaviour& behaviour);
    // True when the two lists and the hint have finished moving.
    static bool IsListSlideDone();

private:
    class CoWinUseAlloc;
    class CoWinLrAlloc;
    class CoWinUseFree;

    bool Finish();
    // Offline, the game runs one update a frame while a use list waits (the no-skip bit).
    void HoldNoSkip(bool hold);
    bool Computer() const;
    bool InBattle() const;
    // Writes the roll into window 8 (true: the caller waits for the text).
    bool ShowSpacesLeft(GameBehaviour& game);
    // Starts the slide of the lists to the magic list (toMagic) or back.
    void StartListSlide(GameBehaviour& game, bool toMagic);
    // Points of the list not shown are above 0.
    bool OtherListHasPoints() const;
    // The menu top for a player in battle, else the menu step.
    int AfterCommand() const;

    int m_frames = 0;
    GameWork::Param* m_fighter;
    GameWork::PlayerParam* m_player;
    int m_playerIndex = 0;
    int m_wheels = 1;
    int m_cpuCommand = 0;
    bool m_menuLoop = true;
    bool m_turnEnded = false;
    int m_roll = 0;
    int m_noUse = 0;
    int m_listCount = 0;
    int m_goods = 0;
    int m_page = 0;
    int m_useResult = -1;
    UsePoints m_points;
    std::array<UsePage, 4> m_pages{};
    std::vector<QXFramework::String_Arg> m_args;
    bool m_notConfirmed = false;

    CommandMenu m_menu;
    // 0 the item list is shown, 1 the magic list.
    int m_list = 0;
    bool m_noSkipPushed = false;
};

} // namespace Game
