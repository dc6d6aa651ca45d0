// The Primo Pudding: a coin toss drawn from CRandom. The odd side runs the trap ailment
// (CoTrapStatus); the even side draws one of five stats and raises it by 1 (to 999 at most), with
// the pudding rising over the piece and the stat's message.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoPrin : public CoItemScene, public Game::ClearsFlag20 {
public:
    // The stat of kind 0-4 that the even side raises (AT, MG, SP, DF, stamina): its field of the
    // fighter's records (none for an enemy's stamina), and its message.
    static int* StatOf(int fighter, int kind);
    static TextID StatText(int kind);

    bool operator()(Ptr self) override;

private:
    int m_kind = 0;
};

} // namespace GameWork
