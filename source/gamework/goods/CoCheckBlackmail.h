// The blackmail check at the start of a turn: a player who carries a Blackmail (and owes no battle)
// is struck down by it one time in eight. The Blackmail goes (one copy), the death scene and the
// line play, and the player takes 9999 damage through the death check. Leaves Game::GoodsTurnOver:
// 0 nothing happened, -1 the holder was struck (the turn is over).
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoCheckBlackmail : public QXFramework::Behaviour::Co {
public:
    static constexpr int kBlackmail = 53;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kDeathScene, kLine, kFlash, kPause, kPose, kWait, kChecked };
    bool Finish(int outcome);

    int m_player = 0;
    int m_frames = 0;
    int m_damageResult = 0;
};

} // namespace GameWork
