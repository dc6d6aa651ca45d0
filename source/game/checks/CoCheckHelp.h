// The Help Mode guide before a turn: a guide character gives two lessons on the board, each once a
// game and only on a human player's turn: the introduction (the status display, the command menu
// and the kinds of squares) while the castle map is loaded, and the tour of the board's places on a
// main board. A lesson shown, or one that Help Mode being off or a game without humans skips, sets
// its bit in every player's `flg`; the bits are saved with the players, so a loaded game does not
// repeat them.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoCheckHelp : public QXFramework::Behaviour::Co {
public:
    // The `flg` bits of the two lessons.
    static constexpr unsigned kIntroductionDone = 0x40000;
    static constexpr unsigned kTourDone = 0x80000;

    // skip non-zero ends the check at once (the turn cycle passes 0); the acting fighter's records
    // (no PlayerParam for an enemy) among that many players.
    CoCheckHelp(int skip, GameWork::Param* fighter, GameWork::PlayerParam* player, int players);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // What the two lessons share: the guide's face message, the board marker and the scroll to the
    // acting player's square.
    class Lesson : public QXFramework::Behaviour::Co {
    protected:
        // The marker over the board's reference point (script id 4).
        static constexpr int kMarker = 4;
        // The guide's face message (value a, the guide's portrait, look), pushed: true.
        static bool Say(GameBehaviour& game, TextID text, int flags = 3, int look = 0);
        static void MakeMarker(GameBehaviour& game);
        static void ShowMarker(GameBehaviour& game, bool shown);
        // Scrolls to the acting player's square, pushed: true.
        static bool ScrollHome(GameBehaviour& game);
    };

    // The introduction.
    class CoHelp0 : public Lesson {
    public:
        bool operator()(QXFramework::Behaviour::Ptr self) override;

    private:
        std::size_t m_row = 0;
        std::size_t m_pointerEntry = 0;
    };

    // The tour of the board.
    class CoHelp1 : public Lesson {
    public:
        bool operator()(QXFramework::Behaviour::Ptr self) override;

    private:
        std::size_t m_row = 0;
    };

private:
    bool Finish();
    static void MarkAll(unsigned bit);

    int m_skip;
    GameWork::Param* m_param;
    GameWork::PlayerParam* m_player;
    int m_players;
};

} // namespace Game
