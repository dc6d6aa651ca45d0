// The ending of a game, once the turn cycle's end code is 1: the devil returns to normal, the
// players gather, the ending sequence plays, the final ranking runs, online machines leave their
// room together, the winner's achievements are granted and the game leaves for the logo. It runs
// on the turn cycle (Game::MainLoop) and keeps the ending-B flag and the winner row there.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class MainLoop;

class CoEnding : public QXFramework::Behaviour::Co {
public:
    explicit CoEnding(int finalWeek) : finalWeek(finalWeek) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int finalWeek;

private:
    enum Resume : int {
        kBegin = 0,
        kDevils,
        kDevilReturned,
        kGatheringOverlay,
        kGathered,
        kEndingOverlay,
        kSequenceDone,
        kSynced,
        kLeftGroup,
        kRankingDone,
    };

    // Returns the devils to normal from m_player on; true when a return must be waited for.
    bool ReturnDevils(MainLoop& loop, const QXFramework::Behaviour::Ptr& self);

    int m_player = 0;
    bool m_online = false;
};

} // namespace Game
