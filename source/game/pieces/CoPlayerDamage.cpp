/*
 * Works as a coroutine with one case per stage: m_resume is set before each call that can suspend,
 * and a call that does not suspend falls through to the next stage. The full scene shows its
 * effects and the number before the damage is applied, so the hurt animation still sees the
 * fighter's state from before the hit.
 */
#include "game/pieces/CoPlayerDamage.h"

#include "foundation/records/Param.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>

namespace Game {

namespace CoPlayerDamageLocal {

constexpr const char* kHitPath = "/Field/Effect/EFFECT02_00.spranm";
constexpr int kHitId = 350;
constexpr int kHitSequence = 5;
// Priority 2, with the parts' own blend kinds; played once (the sequence is finite).
constexpr std::uint32_t kHitFlags = 0x102 | 0x20;

} // namespace CoPlayerDamageLocal

bool CoPlayerDamage::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin:
        if (mode != kFullScene) {
            m_resume = kDamage;
            // Re-enters the switch at kDamage within the same call, so these modes load no sprite
            // list and show no flash.
            return (*this)(self);
        }
        // The count before loading is used as the index of the new list: with 6 lists present, the
        // effect is list 6. kHurt erases that same index, so the list must keep its place until
        // then.
        m_effectList = game->SpriteAnimeCount();
        game->LoadSpriteAnimes(QXFramework::Behaviour::PathList{std::kstring(CoPlayerDamageLocal::kHitPath)});
        m_resume = kHit;
        if (game->Flash(200, 200, 0, 0, 8, 8)) return true;
        [[fallthrough]];
    case kHit:
        // The hit stands on the target's square.
        if (const GameWork::Param* param = GetFighterParams(target).second)
            game->CreateSpriteObjectAt(CoPlayerDamageLocal::kHitId, int(m_effectList), CoPlayerDamageLocal::kHitSequence,
                                       CoPlayerObject::SquareX(param->cx), CoPlayerObject::SquareY(param->cy),
                                       CoPlayerDamageLocal::kHitFlags);
        m_resume = kHurt;
        if (PlayerObject(*game, target, CoPlayerObject::kDamagePose, CoPlayerObject::kPlayOnceWait))
            return true;
        [[fallthrough]];
    case kHurt:
        PlayerObject(*game, target, CoPlayerObject::kOrdinaryPose, 0);
        game->EraseSpriteAnime(m_effectList);
        m_resume = kDamage;
        // Just the shown number is capped: a DamageValue of 12000 shows 9999, and DamageFighter
        // still receives 12000.
        if (game->DispDamage(std::min(DamageValue, kShownDamageLimit))) return true;
        [[fallthrough]];
    case kDamage:
        damageResult = DamageFighter(target, attacker, DamageValue, true);
        // The reset has to wait until DamageFighter has read the value.
        if (mode == kClearDamage) DamageValue = -1;
        m_resume = kDeathCheck;
        if (game->PlChkDeath(target, damageResult)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
