/*
 * Drives a series of battles as a resumable step function: one battle transition, then a walk
 * round the table from the player who was current, with a battle for each one still taking part.
 * The coroutine yields while a battle runs, pauses briefly after it and goes back into the loop
 * for the next player. world.currentPlayer moves along with m_p during the walk and is put back to
 * the saved player at the end.
 */
#include "battle/rules/state/BattleSpeed.h"
#include "battle/present/BattleEffects.h"
#include "battle/flow/BattleScene.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BattleRounds.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "game/square/DispatchServices.h"
#include "graphics/scene/NetIcon.h"

#include <algorithm>

namespace Game {

namespace CoEvEndbattleLocal {

constexpr int kFreeForAllSquare = 51;
constexpr int kPauseFrames = 2;

// A count of zero ends the coroutine before the switch, because the walk round the table takes its
// remainder by this number.
int Players() {
    return std::min(GameWork::GetPlayerCount(), kPlayerSlots);
}

} // namespace CoEvEndbattleLocal

std::shared_ptr<CoDisMasu::CoEvEndbattle> CoDisMasu::CoEvEndbattle::Create() {
    return GameBehaviour::MakeCo<CoEvEndbattle>();
}

bool CoDisMasu::CoEvEndbattle::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::WorldRecord& world = GameWork::World();
    if (CoEvEndbattleLocal::Players() == 0) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin:
        AutoInputFlag = 0;
        CurrentSquareKind = CoEvEndbattleLocal::kFreeForAllSquare;
        // Set before BattleIn: when that returns true the next pass enters at kAfterTransition,
        // otherwise this pass falls through to it.
        m_resume = kAfterTransition;
        if (game->BattleIn(0)) return true;
        [[fallthrough]];
    case kAfterTransition:
        if (QXFramework::Main* main = game->GetMain()) main->HideObjects();
        m_saved = world.currentPlayer;
        m_p = m_saved;
        m_resume = kLoop;
        [[fallthrough]];
    case kLoop:
        for (;;) {
            // Worked out afresh for each player, so the outcome of the last battle counts. The
            // guard can end the loop too, but it is asked only on a participant's turn; skipped
            // players do not reach it.
            const RoundEntry round = FreeForAllRound(m_p);
            if (round.count < 2 || (InFreeForAll(m_p) && !m_guard.Next(round.count, CoEvEndbattleLocal::Players()))) break;
            if (!InFreeForAll(m_p)) {
                // With four players and m_saved 2 the order is 2, 3, 0, 1 and then 2 again.
                m_p = (m_p + 1) % CoEvEndbattleLocal::Players();
                world.currentPlayer = m_p;
                continue;
            }
            UpdateCpuInputFlag(m_p);
            PointPadAt(m_p);
            SetFightFlags(m_p);
            QX2D::NetIcon::ClearTurnMarks();
            MarkTurnPlayer(m_p);
            // m_fought is still false in the first round, so the preload begins with the second.
            if (m_fought) Battle::PreloadBattleScene(round.count, round.fighters.data());
            m_fought = true;
            m_resume = kAfterBattle;
            return Battle::BtStartBattle(*game, round.count, round.fighters.data());
        }
        world.currentPlayer = m_saved;
        UpdateCpuInputFlag(m_saved);
        m_resume = kFinished;
        return false;
    case kAfterBattle:
        if (QXFramework::Main* main = game->GetMain()) main->HideObjects();
        Battle::ResetBattleEffects(self);
        m_frames = CoEvEndbattleLocal::kPauseFrames;
        m_resume = kPause;
        return true;
    case kPause:
        // m_frames starts at 2: the first pass here leaves 1 and yields, the second reaches 0 and
        // goes on.
        if (--m_frames > 0) return true;
        Battle::SetBattleSpeed(Battle::kEventBattleSpeed);
        Battle::BattlePresentationMode = 1;
        m_p = (m_p + 1) % CoEvEndbattleLocal::Players();
        world.currentPlayer = m_p;
        m_resume = kLoop;
        // Enters kLoop in this same pass instead of waiting for the next one.
        return (*this)(self);
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
