// The players' entrance on the board: at the start of a new game each player is introduced and the
// pieces walk from their start squares to the castle, where the king's court greets them; at the end
// of the game the same walk gathers them for the results. Runs on the board behaviour that starts
// it (the turn cycle), which waits until it has ended.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {
class Param;
}

namespace Event {

class CoEvPlayerIn : public QXFramework::Behaviour::Co {
public:
    // One walk segment: squares to go and the direction (0 up, 1 down, 2 left, 3 right); a count
    // of -1 ends the path.
    struct Segment {
        int count;
        int direction;
    };
    static constexpr int kSegments = 4;
    static constexpr int kPlayers = 4;
    // The start square of each player, and the paths that all end on the castle square (66, 60).
    static constexpr std::array<std::array<int, 2>, kPlayers> kStartSquares{{{77, 60}, {53, 63}, {70, 69}, {60, 69}}};
    static constexpr std::array<std::array<Segment, kSegments>, kPlayers> kPaths{{
        {{{7, 2}, {5, 1}, {4, 2}, {5, 0}}},
        {{{7, 3}, {2, 1}, {6, 3}, {5, 0}}},
        {{{4, 0}, {4, 2}, {5, 0}, {-1, 0}}},
        {{{4, 0}, {6, 3}, {5, 0}, {-1, 0}}},
    }};
    // Layout units a piece moves a frame, and frames a square takes.
    static constexpr int kWalkSpeed = 4;
    static constexpr int kFramesPerSquare = 6;

    // mode: 0 the opening of a new game, 1 the gathering for the results; finalWeek: the turn
    // cycle's end flag.
    CoEvPlayerIn(int mode, int finalWeek);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Walk(QXFramework::Behaviour& self);
    bool CastleLines(QXFramework::Behaviour& self);

    int m_mode;
    int m_finalWeek;
    GameWork::Param* m_param;
    int m_player = 0;
    int m_segment = 0;
    int m_step = 0;
    int m_frame = 0;
    int m_type = 0;
};

} // namespace Event
