/*
 * Prepares the shared turn state and then plays the scenes that are due before the turn goes on.
 * Prepare runs first, in one pass, and fixes the player count used by the later loops. The devil
 * deaths follow, and then the story number decides: most stories end here, one may set the
 * darkness, and one walks through the players entering hell. m_index is the position in both
 * player loops, so it is reset between them and must survive each yield.
 */
#include "game/turn/CoInitTurn.h"

#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/rules/TurnStartRules.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"

namespace Game {

namespace CoInitTurnLocal {

constexpr int kHellStory = 10;
constexpr int kDarkStory = 7;
constexpr int kHellEntranceEvent = 9;

} // namespace CoInitTurnLocal

std::shared_ptr<CoInitTurn> CoInitTurn::Create(GameWork::Param* fighter, GameWork::PlayerParam* player) {
    return GameBehaviour::MakeCo<CoInitTurn>(fighter, player);
}

// The fighter argument is accepted but not kept; a null player makes Prepare skip the acting
// player's own rules.
CoInitTurn::CoInitTurn(GameWork::Param* /*fighter*/, GameWork::PlayerParam* player) : m_player(player) {}

void CoInitTurn::Prepare(QXFramework::Behaviour& self) {
    GameWork::TURN& turn = GameWork::World().turn;
    const bool justLoaded = turn.loadfl != 0;
    const int current = GameWork::World().currentPlayer;
    m_players = GameWork::GetPlayerCount();

    // Runs before the loop below, so the normalising works on freshly computed values.
    RecalcAllPlayers();
    ForcedRouletteValues.fill(-1);
    // A called roll holds for the turn it was called in: each turn starts uncalled, so neither the
    // next player nor the next game inherits it.
    LuckyRollFlag = 0;
    ItemUsedThisTurn = 0;
    MenuWork::Get().inputState = MenuWork::kInputNone;

    for (int i = 0; i < m_players; ++i) {
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
        // True means the piece on the board no longer fits the record, so it is rebuilt from
        // w_type and its state is then set again on the new piece. The order matters, as the state
        // must reach the new object.
        if (NormalisePlayerAtTurnStart(pp, i == current, justLoaded)) {
            if (QXFramework::Main* main = self.GetMain()) main->RecreatePlayerPiece(i, int(pp.w_type));
            if (auto* game = dynamic_cast<GameBehaviour*>(&self)) Makers::setPlayerPieceState(*game, i);
        }
    }
    UpdateCpuInputFlag(current);

    if (m_player) {
        ApplyTurnStartRules(*m_player, m_players, int(GameWork::PevInstance().GetTreasureHanded()),
                            justLoaded);
    }
}

bool CoInitTurn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case kStart:
            Prepare(*self);
            m_index = 0;
            m_resume = kDevilDeath;
            continue;
        case kDevilDeath:
            // Each devil due to die plays its death scene, one player after the other.
            if (m_index < m_players) {
                // The index moves on before the scene starts, so the pass after a yield takes the
                // next player instead of repeating this one.
                const int player = m_index++;
                if (game && game->DevilDeath(player)) return true;
                continue;
            }
            m_resume = kStory;
            continue;
        case kStory: {
            GameWork::TURN& turn = GameWork::World().turn;
            if (turn.story == CoInitTurnLocal::kDarkStory) {
                // In this story the darkness is set to 100 on each turn for as long as the event
                // value is not 0.
                if (turn.event != 0) turn.dark = 100;
                m_resume = kFinished;
                return false;
            }
            if (turn.story != CoInitTurnLocal::kHellStory) {
                m_resume = kFinished;
                return false;
            }
            m_index = 0;
            m_resume = kHellIn;
            continue;
        }
        case kHellIn:
            // The players chosen for hell who are down enter it, one after the other.
            while (m_index < m_players) {
                const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(m_index);
                // Both conditions must hold: a selected player whose first status is 0 is passed
                // over and keeps the flag for a later turn. The break leaves m_index on the player
                // found, and the next two steps rely on that.
                if ((pp.flg & PlayerFlag::kHellSelected) && pp.p.status[0] != 0) break;
                ++m_index;
            }
            if (m_index >= m_players) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kHellEvent;
            if (game && game->StartCo(MenuSteps::hellIn(m_index))) return true;
            continue;
        case kHellEvent:
            // Cleared before the event starts, so the player is not picked again on a later turn.
            GameWork::GetPlayerParam(m_index).flg &= ~(PlayerFlag::kHellSelected | PlayerFlag::kHellDue);
            m_resume = kHellNext;
            if (game && game->RunEvent(CoInitTurnLocal::kHellEntranceEvent)) return true;
            continue;
        case kHellNext:
            // Set after each entry, not once at the end. Only here does m_index move past the
            // player who entered, after which the search resumes: with players 1 and 3 due, it
            // stops at 1, then at 3, then finishes.
            GameWork::World().turn.event = 1;
            ++m_index;
            m_resume = kHellIn;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
