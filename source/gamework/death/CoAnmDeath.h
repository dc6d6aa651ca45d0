// The death of a player on the board (mode 0): the roll between an ordinary death and a disaster,
// the beam with the two figures or the disaster's shadow, the piece rising out of the board, the
// move to the revival point with the piece hidden, the announcement and the losses. Mode 1 is the
// Reaper's arrival: the disaster picture only, with the board left darkened and sprite 350 left on
// screen for the caller; it draws nothing from CRandom and leaves the player and the music alone.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <array>
#include <string>

namespace GameWork {

class CoAnmDeath : public QXFramework::Behaviour::Co {
public:
    using GLINE = QXFramework::Behaviour::GLINE;
    static constexpr int kLineCount = 46;

    CoAnmDeath(int player, int mode);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Draw hook 0 while the effect plays: the beam lines and, while sparksOn is 1, the falling
    // sparks (placed with the C library's generator: a local look that is no part of the game).
    static void BeamHook(const QXFramework::Behaviour::Ptr& owner);
    // The 46 beam lines, dark: side by side from x = -23 to 22, from an arc just below the centre of
    // the screen up to its top edge.
    static void PrepareBeam(std::array<GLINE, kLineCount>& lines);

    int player;
    int mode;
    // 0 the disaster (and everything movable is lost), any other value an ordinary death.
    int roll = 0;
    int savedBgm;
    int savedBgmLoop;
    std::string effectName;

private:
    // Yields frames times, then goes on at next.
    bool Wait(int frames, int next);
    void MakeSprite(QXFramework::Behaviour& self, int id, int sequence, int x, int y);
    void MoveSprites(QXFramework::Behaviour& self, int dy);
    void AddRisingImage(QXFramework::Behaviour& self);
    void BrightenBeam();
    void DarkenBeam();
    void MoveToRevivalPoint();
    bool Finish(QXFramework::Behaviour& self);

    EffectSetLoad m_load{EffectSetLoad::Missing::kSkip};
    // The list index of the effect set, -1 when its file could not be loaded.
    int m_set = -1;
    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
};

} // namespace GameWork
