/*
 * Decides whether the current area's goal is met, and if so either ends the game or plays the
 * clearing scenes and advances turn.story. An unmet goal finishes on the first call. Clearing goes
 * through the overlay, the boss's exit and the god's event, with m_resume set before each so that
 * the next call continues after it. EndCheckResult is left at 0 when nothing changes or a later
 * area is cleared, 1 when the game ends and 2 when the first area is cleared.
 */
#include "game/checks/CoCheckEndGame.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"

namespace Game {

std::uint8_t StoryCompleteFlag = 0;

namespace CoCheckEndGameLocal {

// The square where the first area's goal is reached (on any map).
constexpr unsigned kGoalX = 13;
constexpr unsigned kGoalY = 9;
// The god's event that follows an area's clearing.
constexpr int kGodEvent = 10;
constexpr int kDeadStatus = 0;

// Both values must be zero for the boss to be gone: HP 0 with the dead status still set counts as
// on the board.
bool BossOnBoard() {
    const GameWork::Param& boss = FighterParam(kBossFighter);
    return boss.hp != 0 || boss.status[kDeadStatus] != 0;
}

bool PlayerOnGoal() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        if (p.cx == kGoalX && p.cy == kGoalY) return true;
    }
    return false;
}

} // namespace CoCheckEndGameLocal

bool CoCheckEndGame::GameEnds(const GameWork::TURN& turn) {
    switch (turn.map_size) {
    case 0:
        return turn.story == 1;
    case 1:
        return turn.story == 4;
    case 2:
        return turn.story == 10 && turn.event > 10;
    default:
        return false;
    }
}

bool CoCheckEndGame::operator()(QXFramework::Behaviour::Ptr self) {
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::TURN& turn = world.turn;
    auto& board = static_cast<GameBehaviour&>(*self);
    switch (m_resume) {
    case kBegin:
        EndCheckResult = 0;
        // Area 0 also needs a player on the goal square; later areas need just a nonzero event and
        // the boss gone.
        if (turn.event == 0 || CoCheckEndGameLocal::BossOnBoard() || (turn.story == 0 && !CoCheckEndGameLocal::PlayerOnGoal())) break;
        if (GameEnds(turn)) {
            if (turn.map_size == 2) StoryCompleteFlag = 1;
            turn.story = -1;
            EndCheckResult = 1;
            break;
        }
        m_resume = kOverlayRead;
        if (board.ReadOverlay(0)) return true;
        [[fallthrough]];
    case kOverlayRead:
        m_resume = kBossGone;
        return board.StartCo(Makers::bossOut(&FighterParam(world.currentPlayer)));
    case kBossGone:
        m_resume = kEventDone;
        if (board.RunEvent(CoCheckEndGameLocal::kGodEvent)) return true;
        [[fallthrough]];
    case kEventDone:
        turn.bs_cnt = 0;
        turn.event = 0;
        turn.story += 1;
        Makers::setAreaVillageRange();
        if (turn.story == 1) {
            // Play passes on after the first area, wrapping at the end: with four players, 3 is
            // followed by 0.
            world.currentPlayer =
                world.currentPlayer + 1 >= GameWork::GetPlayerCount() ? 0 : world.currentPlayer + 1;
            EndCheckResult = 2;
        }
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game
