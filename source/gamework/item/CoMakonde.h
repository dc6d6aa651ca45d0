// The Cursed Idol's rampage, started by the player status check when the idol's countdown has run
// out: the idol grows out of the board and sinks again, the holder gets every bad status it does
// not have yet (each with the hit pose and the status's own message), and one Cursed Idol leaves
// the pocket. It draws nothing from CRandom and reads no pad.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoMakonde : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kCursedIdol = 54;
    // The statuses the rampage gives, in order.
    static constexpr int kFirstStatus = 2;
    static constexpr int kLastStatus = 8;

    bool operator()(Ptr self) override;

private:
    int m_status = kFirstStatus;
};

} // namespace GameWork
