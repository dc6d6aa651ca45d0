/*
 * Decides whether the target's Nitroglycerin goes off and, if so, plays the explosion and deals
 * its damage. The states in m_resume run from the checks through the flash, the pose and the
 * sprite to the damage, and only then to the death, prize and countdown checks, which need its
 * result. The effect set loads in the background from kBegin on and is waited for just before it
 * is shown. Game::DamageValue is read as the spell's damage at the start and holds the explosion's
 * afterwards.
 */
#include "gamework/magic/CoChkNitoro.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MagicDamage.h"

namespace GameWork {

namespace CoChkNitoroLocal {

constexpr int kHitPoseNo = 22;
constexpr int kNormalPose = 1;
constexpr int kDeadEntry = 0;
constexpr int kCountdownEntry = 30;
constexpr TextID kReaperGone = 2373;
constexpr std::uint32_t kLoopBit = 0x10;

} // namespace CoChkNitoroLocal

// Removes the effect set also when the run is cut off before kNormal. The weak owner gives nothing
// if the behaviour is already gone or the checks in kBegin ended the run before it was set.
CoChkNitoro::~CoChkNitoro() {
    if (const auto owner = m_owner.lock()) m_load.Erase(*owner);
}

bool CoChkNitoro::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoChkNitoro::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoChkNitoroLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Both are looked up again on every call. The target has to be a player, as its items are
    // needed; the caster may be any fighter.
    PlayerParam* target = Game::GetFighterParams(m_target).first;
    Param* casterParam = Game::GetFighterParams(m_caster).second;
    if (!game || !target || !casterParam) return Finish();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            if (target->p.status[kDeadEntry] != 0) return Finish();
            if (MagicDamage::NitroSlot(*target) < 0) return Finish();
            // Rolled only for a living target who carries one, but before the damage is looked at,
            // so the roll is made even when the damage is 0. Reordering these tests changes which
            // random numbers later code gets.
            if (!MagicDamage::NitroGoesOff()) return Finish();
            if (Game::DamageValue == 0) return Finish();
            m_owner = self;
            m_load.Start("Read F_EF_05", {"EFFECT05_00.spranm"});
            Game::SuccessChance = 0;
            QXFramework::PlaySE(21);
            m_resume = kWhite;
            if (game->Flash(255, 255, 255, 0, 8, 0)) return true;
            continue;
        }
        case kWhite:
            m_resume = kHitPose;
            if (Game::PlayerObject(*game, m_target, kHitPoseNo, 1)) return true;
            continue;
        case kHitPose: {
            // While the set is still loading the state stays kHitPose, so the same test runs again
            // on the next call.
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            const int set = m_load.First();
            // The set may be missing: a negative index, one past the list or an empty place skips
            // the sprite, and the sound, flash and damage still follow.
            if (set >= 0 && std::size_t(set) < game->GetSpriteAnimes().size() && game->GetSpriteAnimes()[std::size_t(set)])
                Item::PutSprite(kExplosionSprite, set, 0, 0, 0, 0x1111, self);
            QXFramework::PlaySE(22);
            m_resume = kFaded;
            if (game->Flash(0, 0, 0, 0, 160, 0)) return true;
            continue;
        }
        case kFaded:
            m_frames = 100;
            m_resume = kExploding;
            continue;
        case kExploding:
            // Waits on exactly 100 calls: the counter goes from 100 down to 0, and the next call
            // moves on.
            if (m_frames-- > 0) return true;
            // The explosion stops looping and plays to its end.
            if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(game->GetObject(kExplosionSprite).get()))
                sprite->SetAttr(sprite->GetAttr() & ~kLoopBit);
            m_resume = kExploded;
            if (game->AnimeWait(kExplosionSprite, false)) return true;
            continue;
        case kExploded:
            m_resume = kNormal;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kNormal: {
            Game::DamageValue = MagicDamage::kNitroDamage;
            m_load.Erase(*game);
            // Searched again because kBegin kept only the fact that a slot exists. The slot is
            // emptied before the damage, so the item is gone when death is handled.
            const int slot = MagicDamage::NitroSlot(*target);
            if (slot >= 0) target->item[std::size_t(slot)] = 0;
            Goods::GetInstance().SortItems(m_target);
            // The target's battle value is 0 during the damage, death and prize steps; kDone puts
            // the old one back, so a new exit between here and there must restore it too.
            m_savedBattle = target->battle;
            target->battle = 0;
            m_result = Game::DamageFighter(m_target, m_caster, MagicDamage::kNitroDamage, true);
            m_resume = kDeathChecked;
            if (game->PlChkDeath(m_target, m_result)) return true;
            continue;
        }
        case kDeathChecked:
            m_resume = kPrized;
            // Only a player can win a prize; for any other caster the check is skipped.
            if (Game::IsPlayerFighter(m_caster) && game->PlChkPrize(m_caster, m_target, m_result)) return true;
            continue;
        case kPrized: {
            m_resume = kLifted;
            const int countdown = casterParam->status[kCountdownEntry];
            // The value holds a fighter number above its low four bits: 37 >> 4 = 2 means fighter
            // 2. The test for nonzero is needed because an empty entry shifted also gives 0, which
            // would match player 0. When that fighter has died, the caster's countdown is lifted.
            if (countdown != 0 && (countdown >> 4) == m_target && target->p.status[kDeadEntry] != 0) {
                casterParam->status[kCountdownEntry] = 0;
                if (game->MessageWait(kReaperGone, 0)) return true;
            }
            continue;
        }
        case kLifted:
            m_resume = kDone;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kDone:
        default:
            Magic::GetInstance().InstallDrawHooks(*game);
            target->battle = m_savedBattle;
            return Finish();
        }
    }
}

} // namespace GameWork
