// The Rugged Rock (GameWork::Magic::uraminyuu): the user picks a square with the board cursor and a
// lasting rock drops onto it, into the first free entry of rock records 0-3. Leaves
// Magic::rockItemResult: 1 the rock was placed, 0 not (cancelled, a rock already there, or all four
// entries taken). No CRandom draw; the game flags' bit 0x20 is left alone.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class Param;

class CoUraminyuu : public QXFramework::Behaviour::Co {
public:
    // The rock record's turn word: bit 15 (a rock of the item) and 15 turns.
    static constexpr unsigned int kRockTurn = 0x800Fu;
    static constexpr int kRockEntries = 4;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The entry of rocks 0-3 a rock on (cx, cy, map) goes into: -1 when one of them already stands
    // there, -2 when none is free (both cx and cy 0), else the first free one.
    static int RockEntryFor(unsigned int cx, unsigned int cy, unsigned int map);

private:
    enum Resume : int { kBegin = 0, kPicked, kDrop, kImpact, kImpactDone, kSaid, kRefused };

    bool Finish(int result);

    Param* m_user = nullptr;
    int m_entry = -1;
    int m_set = -1;
    int m_frames = 0;
};

} // namespace GameWork
