/*
 * Draws for a treasure and then, found or not, tries to start a monster fight for the player who
 * was current when the object was made. A find shows a pose and a message and pauses before Fight
 * is called; without one, Fight is called at once. Fight either ends with result 0 or fills
 * BattleEntry and begins the transition, after which the monster's record is set up and CoBattle
 * takes over.
 */
#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/fight/EncounterMonster.h"
#include "game/menu/MenuWords.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/ShadowMonster.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/TreasureFind.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/TreasureTable.h"

#include <string>

namespace Game {

namespace CoGetTrsLocal {

constexpr int kDeadStatus = 0;
constexpr int kUntouchableStatus = 27;
constexpr int kFoundPose = 15;
constexpr int kPauseFrames = 2;
constexpr unsigned kMessageFlags = 0x20;

} // namespace CoGetTrsLocal

std::shared_ptr<CoDisMasu::CoGetTrs> CoDisMasu::CoGetTrs::Create() {
    return GameBehaviour::MakeCo<CoGetTrs>();
}

// m_player is declared before m_playerParam, so it is ready when that initialiser uses it. m_param
// is declared ahead of m_playerParam and gets its value in the body, once the pointer it is taken
// from is set.
CoDisMasu::CoGetTrs::CoGetTrs()
    : m_player(GameWork::World().currentPlayer), m_playerParam(&GameWork::GetPlayerParam(m_player)) {
    m_param = &m_playerParam->p;
}

// Returns false so that a step can end the coroutine with a single return statement.
bool CoDisMasu::CoGetTrs::Finish(int result) {
    MasuResult = result;
    m_resume = kFinished;
    return false;
}

bool CoDisMasu::CoGetTrs::Fight(GameBehaviour& game) {
    if (m_param->status[CoGetTrsLocal::kUntouchableStatus] != 0 || m_param->status[CoGetTrsLocal::kDeadStatus] != 0) return Finish(0);
    if (!FightDespiteHibernation(GameWork::World().turn.w_event)) {
        // If the message has to be waited for, kAfterHibernation gives the same result 0 once it
        // has ended.
        m_resume = kAfterHibernation;
        if (game.MessageWait(kHibernatingText, CoGetTrsLocal::kMessageFlags)) return true;
        return Finish(0);
    }
    m_monster = ChooseEncounterMonster(*m_param, *m_playerParam);
    // A square without a row in the encounter tables holds no fight.
    if (m_monster < 0) return Finish(0);
    // CoBattle takes its fighters from BattleEntry, so the pair is stored before it starts: the
    // player, and the monster at the player's number plus kOwnMonsterFighter. TargetList is
    // emptied so that no earlier targets remain.
    TargetList = TargetRecord{};
    BattleEntry = {m_player, m_player + kOwnMonsterFighter};
    m_resume = kAfterTransition;
    if (game.BattleIn(0)) return true;
    // With no transition to wait for, kAfterTransition runs in this same pass.
    return (*this)(game.shared_from_this());
}

bool CoDisMasu::CoGetTrs::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    switch (m_resume) {
    case kBegin: {
        const TreasureFind find = DrawTreasureFind();
        m_treasure = find.treasure;
        m_chance = find.chance;
        if (!find.found) return Fight(*game);
        PlayerObject(*game, m_player, CoGetTrsLocal::kFoundPose, 0);
        // Added before the message, so the player already owns the treasure while the text names
        // it.
        AddTreasure(m_player, m_treasure, 1);
        const GameBehaviour::TextArgs args = {
            QXFramework::String_Arg(GameWork::TreasureTable[std::size_t(m_treasure)].name, std::string())};
        m_resume = kAfterMessage;
        if (game->MessageWait(kFoundText, CoGetTrsLocal::kMessageFlags, args)) return true;
        [[fallthrough]];
    }
    case kAfterMessage:
        PlayerObject(*game, m_player, CoPlayerObject::kOrdinaryPose, 0);
        m_frames = CoGetTrsLocal::kPauseFrames;
        m_resume = kPause;
        return true;
    case kPause:
        if (--m_frames > 0) return true;
        return Fight(*game);
    case kAfterHibernation:
        return Finish(0);
    case kAfterTransition: {
        // m_monster was drawn before the transition and kept in a member across the yield. The
        // record must be filled before CoBattle starts, and it places the monster on the player's
        // own map and position.
        GameWork::EnemyParam& slot = GameWork::GetEnemy(m_player + kOwnMonsterRecord);
        const int position[2] = {int(m_param->cx), int(m_param->cy)};
        GameWork::EnemyParam::InitFromMonster(m_monster, &slot, m_param->map, position);
        SetupShadowMonster(m_player);
        StartCoBattle(*game);
        m_resume = kDone;
        return true;
    }
    // kDone arrives here after the battle has ended. MasuResult is not written, so the value left
    // by CoBattle stands.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
