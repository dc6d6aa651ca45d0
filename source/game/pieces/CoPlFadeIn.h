// Brings the board into view for the acting fighter at the start of each turn and after scenes that
// changed it: the map centred on the acting piece, the board sprites, the battle marks, every
// player's piece, status marks, goods order and parameters, the board's per-frame update as draw
// hook 1, the map's music (mode 0) and a 32-frame fade in.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Game {

class CoPlFadeIn : public QXFramework::Behaviour::Co {
public:
    // Mode 0 also restarts the music.
    static constexpr int kWithMusic = 0;
    static constexpr int kFadeFrames = 32;
    // The devil's music, and the music by board map 0-33.
    static constexpr int kDevilMusic = 24;
    static constexpr std::array<int, 34> kMapMusic{2,  2,  2,  2,  3,  6,  1,  4,  5,  5,  5,  6,
                                                   6,  7,  7,  7,  8,  8,  8,  9,  10, 11, 12, 12,
                                                   13, 13, 14, 14, 14, 14, 15, 16, 16, 16};

    explicit CoPlFadeIn(int mode) : mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The music of a board map for a fighter of that Param type (8 the devil); -1 outside 0-33.
    static int MusicFor(int map, unsigned type);

    int mode;
    int music = -1;

private:
    enum Resume : int { kBegin = 0, kSprites, kPlayers, kPlayerMarks, kFade, kFaded, kEnd };
    int m_player = 0;
};

} // namespace Game
