/*
 * Decides by chance and by the target's belongings whether a spell gets through. ChooseStopper
 * returns at the first obstacle it finds, so its draw is spent only when neither mirror nor
 * guardian applies.
 */
#include "gamework/rules/MagicRolls.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

namespace GameWork::MagicRolls {

namespace MagicRollsLocal {

constexpr int kBonusChance = 20;
constexpr int kBonusPerLevel = 5;
constexpr unsigned kProtectorFlag = 0x40u;

bool IsPlayer(int fighter) {
    return fighter >= 0 && fighter < 4 && fighter < GetPlayerCount();
}

} // namespace MagicRollsLocal

int SuccessBonus(int caster, int chance, unsigned currentCom) {
    if (caster < 0 || caster > 3 || chance < MagicRollsLocal::kBonusChance) return 0;
    return MagicRollsLocal::kBonusPerLevel * int(currentCom);
}

bool RollHits(int bonus, int chance) {
    // Bonus 15 and chance 80 hit on 0 to 94. A sum of 100 or more cannot miss, yet the draw is
    // still spent.
    return int(CRandom::Rand() % 100u) < bonus + chance;
}

Stopper ChooseStopper(int target) {
    if (!MagicRollsLocal::IsPlayer(target)) return Stopper::kNone;
    Goods& goods = Goods::GetInstance();
    if (goods.FindGoods(target, 0, kMagicMirrorItem, 0)) return Stopper::kMagicMirror;
    if (goods.FindGoods(target, 0, kMegaMirrorItem, 0)) return Stopper::kMegaMirror;
    const PlayerParam& player = GetPlayerParam(target);
    if (player.ss != 0) return Stopper::kGuardian;
    // Drawn before the flag is looked at; testing the flag first would skip the draw for players
    // without it and shift later ones.
    const bool protectorSteps = CRandom::Rand() % 4u == 0;
    return protectorSteps && (player.flg & MagicRollsLocal::kProtectorFlag) ? Stopper::kProtector : Stopper::kNone;
}

bool MegaMirrorBreaks() {
    return CRandom::GetInstance()->Next(0x7fffffffu) % 8u == 0;
}

} // namespace GameWork::MagicRolls
