/*
 * Decides at the first step whether the current player is struck, then plays the scene as a chain
 * of steps kept in m_resume. A step sets its successor before starting a wait, so true resumes
 * there on a later call and false goes on in the same frame. Every way out goes through Finish,
 * which leaves the outcome for the turn.
 */
#include "gamework/goods/CoCheckBlackmail.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "game/checks/BoardHooks.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/death/Death.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoCheckBlackmailLocal {

constexpr TextID kStruckLine = 2358;
// A remainder of 0 strikes, which is one value in eight.
constexpr int kOdds = 8;
constexpr int kPauseFrames = 5;
constexpr int kAfterPoseFrames = 32;
constexpr int kCurseSprite = 350;
constexpr int kCursedPose = 23;

// Searches only the slots in use. The count is capped at the array's size, so a count that is too
// large cannot move the end past the array.
bool HoldsBlackmail(const PlayerParam& player) {
    const auto held = player.item.begin() + std::min<std::size_t>(player.n_item, player.item.size());
    return std::find(player.item.begin(), held, unsigned(CoCheckBlackmail::kBlackmail)) != held;
}

} // namespace CoCheckBlackmailLocal

// Writes the outcome even when nothing happened, so that a value from an earlier turn does not
// remain. The false it returns is the coroutine's own end signal.
bool CoCheckBlackmail::Finish(int outcome) {
    Game::GoodsTurnOver = outcome;
    m_resume = kFinished;
    return false;
}

bool CoCheckBlackmail::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m_player = World().currentPlayer;
            if (m_player < 0 || m_player > 3 || m_player >= GetPlayerCount()) return Finish(0);
            const PlayerParam& player = GetPlayerParam(m_player);
            // The odds are drawn only for a holder who owes no battle.
            if (player.battle != 0 || !CoCheckBlackmailLocal::HoldsBlackmail(player) || CRandom::Rand() % CoCheckBlackmailLocal::kOdds != 0)
                return Finish(0);
            Goods::GetInstance().FindGoods(m_player, 0, kBlackmail, 1);
            m_resume = kDeathScene;
            if (Death::GetInstance().AnmDeath(*game, m_player, 1)) return true;
            continue;
        }
        case kDeathScene:
            Game::RestoreBoardDrawHooks(*game);
            m_resume = kLine;
            if (game->MessageWait(CoCheckBlackmailLocal::kStruckLine, 0)) return true;
            continue;
        case kLine:
            m_resume = kFlash;
            if (game->Flash(255, 255, 255, 0, 10, 10)) return true;
            continue;
        case kFlash:
            m_frames = CoCheckBlackmailLocal::kPauseFrames;
            m_resume = kPause;
            continue;
        case kPause:
            // A count of 5 yields five times and goes on at the sixth call, leaving -1 behind. The
            // counter must therefore be set again before the next wait, as is done below.
            if (m_frames-- > 0) return true;
            Item::SetMainObjectPriority3(*game);
            // The sprite may be absent, in which case there is nothing to hide.
            if (const auto sprite = game->GetObject(CoCheckBlackmailLocal::kCurseSprite)) sprite->SetVisible(0);
            m_frames = CoCheckBlackmailLocal::kAfterPoseFrames;
            m_resume = kPose;
            if (Game::PlayerObject(*game, m_player, CoCheckBlackmailLocal::kCursedPose, 0)) return true;
            continue;
        case kPose:
            // This count starts only once the pose call no longer holds the coroutine, so the
            // damage comes at least 32 frames later.
            if (m_frames-- > 0) return true;
            // The result is kept because the death check below needs it.
            m_damageResult = Game::DamageFighter(m_player, m_player, 9999, true);
            // No damage line: the death check follows the curse's own line.
            Game::DamageValue = -1;
            m_resume = kChecked;
            if (game->PlChkDeath(m_player, m_damageResult)) return true;
            continue;
        case kChecked:
        default:
            // The turn is reported as over whatever the death check led to.
            return Finish(-1);
        }
    }
}

} // namespace GameWork
