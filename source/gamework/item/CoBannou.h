// The Panacea's picture (the dispatch cures the statuses after it): a ring of light grows over
// the darkened board, sparkles come up every fourth frame (their places CRandom draws, y before
// x; with all ten shown the eleventh sprite takes the next), three bursts play in turn after the
// first second, the piece gets up, and the ring shrinks away.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoBannou : public CoItemScene, public Game::ClearsFlag20 {
public:
    bool operator()(Ptr self) override;

private:
    int m_stage = 0;
    int m_tally = 0;
};

} // namespace GameWork
