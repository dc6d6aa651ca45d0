/*
 * Gives the flagged players their battles one after another, starting from the player whose turn
 * it is, and then closes the event. Each battle is followed by a clean-up step and a short pause
 * before the loop moves on to the next player. Once the rounds run out, the current player, the
 * pad and the fight flags go back to the saved player, the closing board event runs, and the event
 * flags are cleared last.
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
#include "game/turn/TurnSteps.h"
#include "graphics/scene/NetIcon.h"

#include <algorithm>

namespace Game {

namespace CoEvbattleLocal {

constexpr int kEventBattleSquare = 51;
constexpr int kPauseFrames = 2;

int Players() {
    return std::min(GameWork::GetPlayerCount(), kPlayerSlots);
}

} // namespace CoEvbattleLocal

std::shared_ptr<CoDisMasu::CoEvbattle> CoDisMasu::CoEvbattle::Create() {
    return GameBehaviour::MakeCo<CoEvbattle>();
}

bool CoDisMasu::CoEvbattle::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::WorldRecord& world = GameWork::World();
    // Tested on every step, since m_p advances with a remainder by Players(), which must not be
    // zero.
    if (CoEvbattleLocal::Players() == 0) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin:
        AutoInputFlag = 0;
        CurrentSquareKind = CoEvbattleLocal::kEventBattleSquare;
        m_saved = world.currentPlayer;
        m_p = m_saved;
        m_resume = kLoop;
        [[fallthrough]];
    case kLoop:
        for (;;) {
            const RoundEntry round = EventBattleRound(m_p);
            if (round.count < 2) break;
            // Players outside the event are passed over without yielding: with three players, m_p
            // 2 becomes 0 in the same pass. world.currentPlayer is moved with it.
            if (!InEventBattle(m_p)) {
                m_p = (m_p + 1) % CoEvbattleLocal::Players();
                world.currentPlayer = m_p;
                continue;
            }
            // Comes after the count and membership tests, so a false here ends the rounds although
            // two or more fighters remain.
            if (!m_guard.Next(round.count, CoEvbattleLocal::Players())) break;
            PointPadAt(m_p);
            SetFightFlags(m_p);
            QX2D::NetIcon::ClearTurnMarks();
            MarkTurnPlayer(m_p);
            Battle::PreloadBattleScene(round.count, round.fighters.data());
            // Has to be set before the battle starts. If m_resume stayed at kLoop, the pass after
            // the battle would start another one for the same player.
            m_resume = kAfterBattle;
            return Battle::BtStartBattle(*game, round.count, round.fighters.data());
        }
        QX2D::NetIcon::ClearTurnMarks();
        // Restored before the closing event, which therefore runs with the player whose turn it
        // was as the current one.
        world.currentPlayer = m_saved;
        UpdateCpuInputFlag(m_saved);
        PointPadAt(m_saved);
        SetFightFlags(m_saved);
        m_resume = kAfterEvent;
        if (RunBoardEvent(*game, kClosingEvent)) return true;
        [[fallthrough]];
    case kAfterEvent:
        // Reached whether or not the closing event had something to wait for. The loop covers
        // flagged and unflagged players alike; the mask clears bit 0x80 and keeps the other bits
        // of flg, so nobody is still marked for this event when a later one starts.
        for (int p = 0; p < CoEvbattleLocal::Players(); ++p) {
            Makers::setPlayerPieceState(*game, p);
            GameWork::GetPlayerParam(p).flg &= ~kEventBattleFlag;
        }
        m_resume = kFinished;
        return false;
    case kAfterBattle:
        if (QXFramework::Main* main = game->GetMain()) main->HideObjects();
        Battle::ResetBattleEffects(self);
        m_frames = CoEvbattleLocal::kPauseFrames;
        m_resume = kPause;
        return true;
    case kPause:
        if (--m_frames > 0) return true;
        // Set only after a battle, so the first round runs with the speed and presentation mode
        // already in force.
        Battle::SetBattleSpeed(Battle::kEventBattleSpeed);
        Battle::BattlePresentationMode = 1;
        m_p = (m_p + 1) % CoEvbattleLocal::Players();
        world.currentPlayer = m_p;
        m_resume = kLoop;
        return (*this)(self);
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
