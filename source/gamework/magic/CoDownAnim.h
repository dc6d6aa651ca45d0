// One label of a stat-lowering spell (GameWork::Magic::down_anim): over the bracing target a glow
// (sprite 350) grows, the board flashes, the stat's label (sprite 352, with its backing 351) opens
// while the glow shrinks away, then the label closes. Kinds: 0 AT, 1 MG, 2 SP, 3 DF; the label opens
// with sequence 2 x kind + 3 and closes with 2 x kind + 4 of the spell's set.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {

class CoDownAnim : public QXFramework::Behaviour::Co, public Game::ClearsFlag20 {
public:
    CoDownAnim(int set, int target, int kind);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kBraced, kGrow, kFlashed, kHit, kOpen, kClosed, kLinger };

    int m_set;
    int m_target;
    int m_kind;
    int m_count = 0;
};

} // namespace GameWork
