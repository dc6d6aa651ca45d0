// A player's piece flung out of a gate, as hell's door and the heavens throw the players out: the
// piece is shown at nothing, drawn on the screen's own layout (at the door when asked), and for 32
// frames moves by its velocity, grows by 640/4096 and turns 45 degrees a frame; then it is hidden
// again and its look refreshed. The velocity is two draws of r mod 10 - 5 (x first): from the game's
// generator for hell, whose players' draws every machine shares, from the C library's for the
// heavens, where it is decoration.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoFlingPiece : public QXFramework::Behaviour::Co {
public:
    enum class Draws { kGame, kDecoration };
    static constexpr int kFrames = 32;
    static constexpr int kGrowth = 640;
    static constexpr int kTurn = 184320;

    // atDoor puts the piece at (0, -30), where hell's door stands.
    CoFlingPiece(int player, bool atDoor, Draws draws, int sound)
        : m_player(player), m_atDoor(atDoor), m_draws(draws), m_sound(sound) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Dx() const { return m_dx; }
    int Dy() const { return m_dy; }

private:
    int m_player;
    bool m_atDoor;
    Draws m_draws;
    int m_sound;
    int m_dx = 0;
    int m_dy = 0;
    int m_frame = 0;
};

} // namespace Game
