// A stat food's aura: streaks of light converge on the acting player's piece while the piece takes
// on the stat's colour and fades back. The code's low four bits pick the colour (0 AT, 1 DF, 2 SP,
// 3 MG); bit 0x80 darkens the field first, bit 0x40 closes with the cheer and the brightening, so
// that the Magic Meds' four auras darken and close once. Each streak's start is a pair of CRandom
// draws; a freed streak record is refilled in the next frame of the first 90.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

#include <array>
#include <cstdint>

namespace GameWork {

class CoConcent : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kOpens = 0x80;
    static constexpr int kCloses = 0x40;
    static constexpr int kSpawnFrames = 90;
    static constexpr int kStreaks = 30;

    explicit CoConcent(int code) : m_code(code), m_colour(code & 0xf) {
        if (m_colour > 3) m_colour = 3;
    }

    // 128 + f x ((c - 128) x 100 / 127) / 100, truncating towards zero: colour c at factor f of 127.
    static int Tint(int c, int f);
    // Draws a streak into a record: the start (dx, dy) and the end 30 further out on the same ray,
    // drawn again while a coordinate is 0 or the end meets the start on an axis. Returns the
    // number of draws.
    static int DrawStreak(std::array<int, 17>& record, const std::array<int, 12>& colours);

    bool operator()(Ptr self) override;

private:
    int m_code;
    int m_colour;
    // The piece's own look, put back after its fade.
    std::uint32_t m_pieceColour = 0xFFFFFFFFu;
    int m_pieceMode = 0;
};

} // namespace GameWork
