// The computer player's attack choice: the field magic or item it turns against another player or
// the final boss, and at whom. Each evaluator leaves its choice in chosenGoods and an aimed spell's
// target in the one CPU target word (Game::CpuChosenTarget), which the board cursor and the target
// list read when the spell is cast. Every draw is a CRandom draw, in the order the rules ask.
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/SquareChecks.h"
#include "gamework/rules/CpuAttackRules.h"
#include "gamework/rules/CpuShopping.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/MagicEffectTable.h"
#include "random/CRandom.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace GameWork {

namespace CpuAttackChoiceLocal {

// Counted as a fighter number, so FighterParam reads enemy record 58 - 4 = 54.
constexpr int kFinalBoss = 58;
constexpr int kMaxPlayers = 4;
// Target numbers from here up stand for rocks on the board, not for fighters.
constexpr int kFirstRock = 63;
// Length of the item pocket and of the magic pocket, which are walked together by one index.
constexpr int kSlots = 16;

// Items.
constexpr int kMagicMirror = 20, kMegaMirror = 58, kNitroglycerin = 52;
constexpr int kMightyMochi = 29, kFirmNoodles = 30, kHurryHash = 31, kMagicBanana = 39;
constexpr int kTrap = 18, kBlockRock = 34, kBlockBone = 35, kGrabRobot = 32, kGrabRobotG = 33;
// Field magic.
constexpr int kVolt = 1, kSquall = 12, kTransfer = 13, kAtrophy = 16, kTenderize = 17, kSlow = 18, kDaze = 20;
constexpr int kLocalAssault = 26, kArmyAttack = 27, kVacuum = 31, kMixUp = 33, kMystery = 35;
constexpr int kMeanMissile = 44, kSoulShuffle = 45, kStatusStorm = 46, kGoofyGhost = 47, kMadMirage = 48;
// Statuses.
constexpr int kAtDown = 11, kDfDown = 12, kSpDown = 13, kWanted = 14, kAtUp = 15, kDfUp = 16, kSpUp = 17;
constexpr int kMgDown = 19, kMgUp = 20, kDown = 22, kVanished = 27;
// Effect kinds.
constexpr int kSingleKind = 0, kIceKind = 1, kQuakeKind = 2, kStatusKind = 3, kVoltKind = 6, kBombKind = 7;
// Village owners 0-3 are players; 4 and above nobody's or monsters'.
constexpr unsigned kFirstNonPlayerOwner = 4;
// Compared for equality with a village's lv, both for Local Assault and for the trap and rock
// roll.
constexpr unsigned kTopVillageLevel = 2;
// A square kind in this range gives a village index by subtraction: kind 125 is village 5.
constexpr int kFirstVillageKind = 120, kLastVillageKind = 179;
// The price above which another player's goods are worth the Grab Robot.
constexpr int kGrabPrice = 5000;
// The flg bits that Status Storm's target must not carry.
constexpr unsigned kStormBlockingFlags = 0xfc00u;

// The clamp keeps each loop over players within the four player records, whatever count the game
// reports.
int Players() {
    return std::clamp(GetPlayerCount(), 0, kMaxPlayers);
}

bool HoldsMirror(const PlayerParam& player) {
    return CpuBoard::Holds(player, kMagicMirror) || CpuBoard::Holds(player, kMegaMirror);
}

// The result is unsigned, so the remainders taken from it below cannot be negative.
std::uint32_t Draw() {
    return CRandom::Rand();
}

void PointCursorAt(const Param& fighter) {
    Game::BoardCursor = {std::int32_t(fighter.cx), std::int32_t(fighter.cy)};
}

// Values are gathered in player order, so a player's number is also its index in the list that
// RankAmong receives.
std::vector<int> PlayerValues(const std::function<int(int player)>& value) {
    std::vector<int> values;
    for (int o = 0; o < Players(); ++o)
        values.push_back(value(o));
    return values;
}

} // namespace CpuAttackChoiceLocal

int Cpu::RankByMoney(int player) {
    return RankAmong(CpuAttackChoiceLocal::PlayerValues([](int o) { return GetPlayerParam(o).p.money; }),
                     player);
}

// Strength is the plain sum of the powers of the worn weapon, armor and shield, with no part
// weighted over another.
int Cpu::RankByEquipment(int player) {
    return RankAmong(CpuAttackChoiceLocal::PlayerValues([](int o) {
                         const PlayerParam& pp = GetPlayerParam(o);
                         const Goods& goods = Goods::GetInstance();
                         return goods.GetGoodsPower(kGoodsWeapon, int(pp.weapon)) +
                                goods.GetGoodsPower(kGoodsArmor, int(pp.armor)) +
                                goods.GetGoodsPower(kGoodsShield, int(pp.shield));
                     }),
                     player);
}

// Both pockets are summed in full over their 16 slots; a slot holding 0 is empty and adds nothing.
int Cpu::RankByGoods(int player) {
    return RankAmong(CpuAttackChoiceLocal::PlayerValues([](int o) {
                         const PlayerParam& pp = GetPlayerParam(o);
                         const Goods& goods = Goods::GetInstance();
                         int sum = 0;
                         for (int i = 0; i < CpuAttackChoiceLocal::kSlots; ++i) {
                             if (pp.item[std::size_t(i)] != 0)
                                 sum += goods.GetGoodsPrice(kGoodsItem, int(pp.item[std::size_t(i)]), 0);
                             if (pp.magic[std::size_t(i)] != 0)
                                 sum += goods.GetGoodsPrice(kGoodsMagic, int(pp.magic[std::size_t(i)]), 0);
                         }
                         return sum;
                     }),
                     player);
}

// Counts over the whole village table, not just the open villages, so the count is the same on
// every map.
int Cpu::RankByVillages(int player) {
    return RankAmong(CpuAttackChoiceLocal::PlayerValues([](int o) {
                         int owned = 0;
                         for (const VILLAGE& v : World().villages)
                             owned += int(v.owner) == o ? 1 : 0;
                         return owned;
                     }),
                     player);
}

// The range test comes before GetPlayerParam, so a village code, an enemy number or a negative
// target is turned down without a record being read. The ally test is skipped when the current
// fighter is an enemy, which has no PlayerParam.
bool Cpu::IsAttackTarget(int target) {
    const int me = CurrentFighter();
    if (target == me || target < 0 || target >= CpuAttackChoiceLocal::Players()) return false;
    const PlayerParam& t = GetPlayerParam(target);
    if (t.p.map != FighterParam(me).map || t.ufo != 0) return false;
    if (playerParam && playerParam->union_p == target) return false;
    return t.p.status[0] == 0 && t.p.status[23] == 0 && t.p.status[CpuAttackChoiceLocal::kVanished] == 0;
}

bool Cpu::CanCast(int magic) {
    return Goods::GetInstance().FindGoods(CurrentFighter(), kGoodsMagic, magic, 2) == 1;
}

// The caller must fill Game::TargetList first. On success both the target word and chosenGoods are
// written; on failure both keep their old values, so an earlier choice survives a later failed
// test. candidateParam is left on the last fighter examined either way.
bool Cpu::CpTestMagicTarget(int magic, int mode) {
    using namespace CpuAttackChoiceLocal;
    const int me = CurrentFighter();
    const int myRank = playerParam ? int(playerParam->rank) : 0;
    const bool aggressive = playerParam && int(playerParam->comType) == 1;
    // Bounded by the size of the array as well as by 0, so a wrong count cannot lead the walk
    // outside the list.
    const int count = std::clamp(int(Game::TargetList.count), 0, int(Game::TargetList.fighters.size()));
    for (int i = 0; i < count; ++i) {
        const int t = Game::TargetList.fighters[std::size_t(i)];
        // Rocks have no record to estimate on.
        if (t < 0 || t >= kFirstRock) continue;
        candidateParam = &FighterParam(t);
        CpuTargetFacts facts;
        facts.damage = Game::CalcFieldMagicDamage(me, t, magic);
        facts.chance = Game::CalcSuccessChance(me, t, magic);
        facts.hp = candidateParam->hp;
        facts.maxHp = candidateParam->max_hp;
        // Only numbers 0-3 have a PlayerParam; for an enemy the player facts keep the defaults of
        // CpuTargetFacts.
        const PlayerParam* player = t < kMaxPlayers ? &GetPlayerParam(t) : nullptr;
        if (player) {
            facts.player = true;
            facts.wanted = player->p.status[kWanted] != 0;
            facts.holdsNitroglycerin = CpuBoard::Holds(*player, kNitroglycerin);
            facts.ranksAhead = int(player->rank) < myRank;
        }
        if (!CpuAcceptsTarget(facts, mode, aggressive)) continue;
        // Tested only after the fighter was accepted: a mirror holder the mode turns down is
        // passed over like any other, while an accepted one stops the walk even if good targets
        // follow.
        if (player && HoldsMirror(*player)) return false;
        Game::CpuChosenTarget = t;
        chosenGoods = magic;
        return true;
    }
    return false;
}

// chosenGoods must be 0 on entry, or nothing is evaluated. The first two stages return as soon as
// they have a spell. The pocket stage stops at the first slot that yields one, but the special
// spells after it run regardless and overwrite it, so among those the last that fits wins.
int Cpu::CpChooseAttackMagic() {
    using namespace CpuAttackChoiceLocal;
    SetOwnFighter();
    if (chosenGoods != 0 || !playerParam) return 0;
    const int me = CurrentFighter();
    const int players = Players();
    auto each = [&](const std::function<void(int)>& body) {
        for (int t = 0; t < players; ++t)
            if (t != me) body(t);
    };
    // The cursor has to be on the player's square before the targets are collected: the
    // CollectTargets arguments are the same for each player, so the cursor is all that tells the
    // squares apart.
    auto aimAt = [](int t) {
        PointCursorAt(GetPlayerParam(t).p);
        Game::CollectTargets(0, 0, Game::LoadedMapId);
    };

    // 1. A mirror is broken by a cheap spell first.
    for (int t = 0; t < players; ++t) {
        if (t == me || !HoldsMirror(GetPlayerParam(t))) continue;
        // The spell list is walked to its end without stopping, so the last castable one is kept:
        // with Volt and Slow both castable, Slow is chosen.
        if (IsAttackTarget(t)) {
            Game::CpuChosenTarget = t;
            for (const int m : {kVolt, kDaze, kAtrophy, kTenderize, kSlow})
                if (CanCast(m)) chosenGoods = m;
            if (chosenGoods != 0) return chosenGoods;
        }
        // Only the first other player with a mirror is considered, even when it cannot be aimed at
        // or no listed spell can be cast.
        break;
    }

    // 2. The best of the others in a stat is brought down.
    for (int t = 0; t < players; ++t) {
        // The ranks count the current player too, and ties share place 1. With speeds 9, 9 and 4
        // both nines pass as the best, but a target slower than the caster does not.
        if (!IsAttackTarget(t)) continue;
        const Param& p = GetPlayerParam(t).p;
        if (p.status[kDown] != 0) continue;
        // Set before a spell is known, because the four tests below write only chosenGoods. Each
        // may overwrite the one before, so Tenderize wins over Atrophy, Atrophy over Daze and Daze
        // over Slow.
        Game::CpuChosenTarget = t;
        if (p.status[kSpDown] == 0 && RankBySpeed(t) == 1 && p.spd > 4 && CanCast(kSlow)) chosenGoods = kSlow;
        if (p.status[kMgDown] == 0 && RankByMagic(t) == 1 && p.mgc > 4 && CanCast(kDaze)) chosenGoods = kDaze;
        if (p.status[kAtDown] == 0 && RankByAttack(t) == 1 && p.atk > 7 && CanCast(kAtrophy))
            chosenGoods = kAtrophy;
        if (p.status[kDfDown] == 0 && RankByDefence(t) == 1 && p.def > 7 && CanCast(kTenderize))
            chosenGoods = kTenderize;
        if (chosenGoods != 0) return chosenGoods;
    }

    // 3. The spells of the pocket, slot by slot, until one is chosen.
    const int held = std::min(int(playerParam->n_magic), kSlots);
    // The condition on chosenGoods ends the walk after the first slot that gave a choice, so the
    // order of the pocket decides between the ordinary spells.
    for (int slot = 0; slot < held && chosenGoods == 0; ++slot) {
        const int m = int(playerParam->magic[std::size_t(slot)]);
        // The bounds test must come before the table lookup, since the number read from the pocket
        // is used as an index.
        if (m <= 0 || m >= int(MagicEffectTable.size()) || !CanCast(m)) continue;
        const MagicEffect effect = MagicEffectTable[std::size_t(m)];
        switch (effect.kind) {
        case kStatusKind:
            // The four stat-lowering spells were weighed in stage 2 and are left out here; this
            // break leaves the switch and goes on to the next slot.
            if (effect.param == kAtDown || effect.param == kDfDown || effect.param == kSpDown ||
                effect.param == kMgDown)
                break;
            for (int t = 0; t < players; ++t) {
                // A player already under the status is passed over before the draw, so the number
                // of draws depends on how many players qualify.
                if (!IsAttackTarget(t) || GetPlayerParam(t).p.status[std::size_t(effect.param)] != 0)
                    continue;
                // The list is cut down to this one player, so the test judges nobody else. The
                // loop does not stop on success, so the last accepted player becomes the target.
                Game::TargetList = {};
                Game::TargetList.fighters[0] = t;
                Game::TargetList.count = 1;
                // Gives a mode from 3 to 5: a draw of 8 leaves 8 % 3 = 2 and so mode 5.
                const int mode = int(Draw() % 3) + 3;
                CpTestMagicTarget(m, mode);
            }
            break;
        case kSingleKind:
            for (int t = 0; t < players; ++t) {
                if (!IsAttackTarget(t)) continue;
                Game::TargetList = {};
                Game::TargetList.fighters[0] = t;
                Game::TargetList.count = 1;
                const int mode = int(Draw() % 7);
                CpTestMagicTarget(m, mode);
            }
            break;
        case kQuakeKind:
        case kBombKind:
            Game::CollectTargets(effect.kind == kQuakeKind ? 4 : 3, 0, Game::LoadedMapId);
            // Worth weighing only when the list is as long as the number of other players: 3
            // targets in a game of four. The draw is made only then.
            if (Game::TargetList.count == players - 1) {
                const int mode = int(Draw() % 7);
                CpTestMagicTarget(m, mode);
            }
            break;
        case kVoltKind:
            each([&](int t) {
                PointCursorAt(GetPlayerParam(t).p);
                Game::CollectTargets(2, 0, Game::LoadedMapId);
                // One fighter caught is not enough for this kind; the area around the player must
                // hold at least two.
                if (Game::TargetList.count >= 2) {
                    const int mode = int(Draw() % 7);
                    CpTestMagicTarget(m, mode);
                }
            });
            break;
        case kIceKind:
            each([&](int t) {
                aimAt(t);
                // A lone target draws from modes 0-2, a group from the full 0-6. Exactly one draw
                // is made for each other player, even when the list is empty.
                const int mode = Game::TargetList.count < 2 ? int(Draw() % 3) : int(Draw() % 7);
                CpTestMagicTarget(m, mode);
            });
            break;
        default:
            break;
        }
    }

    // 4-12. The special spells, each overwriting what came before.
    if (CanCast(kVacuum))
        each([&](int t) {
            aimAt(t);
            // The mode is fixed, so no draw is spent. Each player accepted replaces the one before
            // it, and the spell replaces the choice of the pocket stage.
            CpTestMagicTarget(kVacuum, 10);
        });
    const TURN& turn = World().turn;
    // Chosen on the state of the story alone; the target word is not touched and may still hold an
    // earlier aim.
    if (CanCast(kMystery) && turn.story > 2 && turn.event == 0) chosenGoods = kMystery;
    // Each spell is paired with the condition its target must meet before the damage and chance
    // are estimated. The order counts: a later row that finds a target overwrites an earlier one.
    const std::pair<int, std::function<bool(const PlayerParam&)>> spites[] = {
        {kMeanMissile, [](const PlayerParam&) { return true; }},
        {kStatusStorm, [](const PlayerParam& t) { return (t.flg & kStormBlockingFlags) == 0; }},
        {kGoofyGhost, [](const PlayerParam& t) { return t.p.status[5] != 2 && t.p.status[6] != 2; }},
        {kMadMirage, [](const PlayerParam& t) { return t.p.status[4] == 0; }},
    };
    for (const auto& [spell, fits] : spites) {
        if (!CanCast(spell)) continue;
        for (int t = 0; t < players; ++t) {
            if (t == me || !fits(GetPlayerParam(t))) continue;
            aimAt(t);
            // Unlike the pocket stage, the first accepted player is kept, so lower player numbers
            // are preferred here.
            if (CpTestMagicTarget(spell, 3)) break;
        }
    }
    // CanCast is asked first, so the cursor and the target list move only when the spell is at
    // hand. A result of 0 means that players stand on the boss's square.
    if (CanCast(kSquall) && AimAtFinalBoss() == 0) {
        // Shortens the list to its first entry, so only the first player found beside the boss is
        // judged.
        Game::TargetList.count = 1;
        CpTestMagicTarget(kSquall, 4);
    }
    // Asks in addition that the current fighter is expected to beat the boss.
    if (CanCast(kTransfer) && AimAtFinalBoss() == 0 && CpCanBeat(kFinalBoss) == 1) {
        Game::TargetList.count = 1;
        CpTestMagicTarget(kTransfer, 4);
    }
    // Points param and playerParam at the current fighter again before they are read below,
    // whatever the calls above left in them.
    SetOwnFighter();
    const int villages = CpuBoard::OpenVillageCount();
    // Walks down from the highest open village, so the last one in the table that another player
    // holds at top level is taken.
    if (CanCast(kLocalAssault))
        for (int v = villages - 1; v >= 0; --v) {
            const VILLAGE& village = World().villages[v];
            if (village.lv == kTopVillageLevel && village.owner < kFirstNonPlayerOwner &&
                int(village.owner) != me) {
                // The offset keeps villages apart from fighter numbers in the shared target word:
                // village 7 is stored as 107.
                Game::CpuChosenTarget = 100 + v;
                chosenGoods = kLocalAssault;
                break;
            }
        }
    if (CanCast(kArmyAttack)) {
        bool standing = false;
        for (int v = 0; v < villages; ++v) {
            const VILLAGE& village = World().villages[v];
            // One open village on the player's continent that is its own or held by no player
            // rules the spell out. It is chosen when other players own all the open villages
            // there, and also when none is open there.
            if (int(village.continent) == playerParam->ct &&
                (int(village.owner) == me || village.owner >= kFirstNonPlayerOwner))
                standing = true;
        }
        if (!standing) chosenGoods = kArmyAttack;
    }
    // With four players this is 3, so the caster must be third or last in each of the compared
    // holdings.
    const int low = players - 1;
    if (CanCast(kMixUp) && RankByMoney(me) >= low && RankByEquipment(me) >= low && RankByGoods(me) >= low)
        chosenGoods = kMixUp;
    // Asks for a low place in villages on top of the Mix-Up conditions and comes last, so it
    // replaces Mix-Up when both fit.
    if (CanCast(kSoulShuffle) && RankByMoney(me) >= low && RankByEquipment(me) >= low &&
        RankByGoods(me) >= low && RankByVillages(me) >= low)
        chosenGoods = kSoulShuffle;
    return chosenGoods;
}

// Runs only when AimAtFinalBoss gives -1, that is, when the boss can be aimed at and no player
// shares its square; a result of 0 belongs to the player-directed Squall and Transfer instead.
int Cpu::CpChooseBossMagic() {
    using namespace CpuAttackChoiceLocal;
    SetOwnFighter();
    if (chosenGoods != 0 || !playerParam) return 0;
    if (AimAtFinalBoss() != -1) return 0;
    // Needed before param is bound to a reference, as the aiming call works on the same shared
    // pointers.
    SetOwnFighter();
    const Param& me = *param;
    const Param& boss = FighterParam(kFinalBoss);
    candidateParam = &FighterParam(kFinalBoss);
    // Each stat spell needs a boss stat that is high enough, not yet lowered and above the
    // caster's own. The four tests overwrite one another, so Tenderize has the last word.
    if (boss.spd > 4 && boss.status[kSpDown] == 0 && me.spd < boss.spd && CanCast(kSlow)) chosenGoods = kSlow;
    if (boss.mgc > 4 && boss.status[kMgDown] == 0 && me.mgc < boss.mgc && CanCast(kDaze)) chosenGoods = kDaze;
    if (boss.atk >= 8 && boss.status[kAtDown] == 0 && me.atk < boss.atk && CanCast(kAtrophy))
        chosenGoods = kAtrophy;
    if (boss.def >= 8 && boss.status[kDfDown] == 0 && me.def < boss.def && CanCast(kTenderize))
        chosenGoods = kTenderize;
    // The pocket is searched only when no stat spell was found. This walk does not stop at a
    // success, so the last slot accepted is the one cast.
    if (chosenGoods == 0) {
        const int held = std::min(int(playerParam->n_magic), kSlots);
        for (int slot = 0; slot < held; ++slot) {
            const int m = int(playerParam->magic[std::size_t(slot)]);
            if (m <= 0 || m >= int(MagicEffectTable.size()) || !CanCast(m)) continue;
            const MagicEffect effect = MagicEffectTable[std::size_t(m)];
            // Stays at -1 for spells that are not considered against the boss, which skips them
            // before the target list is touched.
            int mode = -1;
            if (effect.kind == kStatusKind && (effect.param == 1 || effect.param == 6 || effect.param == 8) &&
                boss.status[std::size_t(effect.param)] == 0)
                mode = 4;
            if (effect.kind == kSingleKind || effect.kind == kIceKind) mode = 8;
            if (mode < 0) continue;
            Game::TargetList = {};
            Game::TargetList.fighters[0] = kFinalBoss;
            Game::TargetList.count = 1;
            CpTestMagicTarget(m, mode);
        }
    }
    // The stat spells above set only chosenGoods, so the target word is written here for both ways
    // of choosing.
    if (chosenGoods != 0) Game::CpuChosenTarget = kFinalBoss;
    return chosenGoods;
}

// Picks a food for a stat in which the player is behind the opponent but has at least 5 itself,
// unless that stat is already raised. Later tests overwrite earlier ones: behind in both speed and
// attack with both foods usable, the player takes Mighty Mochi.
int Cpu::CpChooseStatFood() {
    using namespace CpuAttackChoiceLocal;
    SetOwnFighter();
    if (chosenGoods != 0 || !playerParam) return 0;
    const int me = CurrentFighter();
    const Param& p = *param;
    // The opponent is the one left by the last win estimate; without one, the final boss is
    // compared.
    const Param& opponent = opponentParam ? *opponentParam : FighterParam(kFinalBoss);
    if (p.spd >= 5 && p.status[kSpUp] == 0 && opponent.spd > p.spd && CpuBoard::HoldsUsable(me, kHurryHash))
        chosenGoods = kHurryHash;
    if (p.mgc >= 5 && p.status[kMgUp] == 0 && opponent.mgc > p.mgc && CpuBoard::HoldsUsable(me, kMagicBanana))
        chosenGoods = kMagicBanana;
    if (p.def >= 5 && p.status[kDfUp] == 0 && opponent.def > p.def && CpuBoard::HoldsUsable(me, kFirmNoodles))
        chosenGoods = kFirmNoodles;
    if (p.atk >= 5 && p.status[kAtUp] == 0 && opponent.atk > p.atk && CpuBoard::HoldsUsable(me, kMightyMochi))
        chosenGoods = kMightyMochi;
    return chosenGoods;
}

// Maps numbered 4 and above refuse at once, before a draw is made.
int Cpu::CpPlacementRoll(const BehaviourPtr& behaviour) {
    using namespace CpuAttackChoiceLocal;
    SetOwnFighter();
    const int shown = CpuBoard::ShownMap();
    if (shown >= 4) return 1;
    // Must run before CurrentSquareKind is read, so the kind belongs to the square the player is
    // on.
    CpuBoard::RefreshSquareKind(behaviour);
    const int kind = Game::CurrentSquareKind;
    bool ownTop = false;
    if (kind >= kFirstVillageKind && kind <= kLastVillageKind) {
        const int v = kind - kFirstVillageKind;
        // The kind range spans 60 values, so the index is checked against the real size of the
        // village table before use.
        if (v < WorldRecord::kVillageCount) {
            const VILLAGE& village = World().villages[v];
            ownTop = int(village.owner) == CurrentFighter() && village.lv == kTopVillageLevel;
        }
    }
    // Draw is handed over as a function, so the rule itself decides whether and how often to draw.
    return CpuPlacementRoll(shown, kind, ownTop, Draw);
}

// Foods for the player's own weak stats come first, then trap, rock, bone and the two robots; the
// first group that yields something returns. chosenGoods must be 0 on entry, as for the magic
// choice.
int Cpu::CpChooseAttackItem(const BehaviourPtr& behaviour) {
    using namespace CpuAttackChoiceLocal;
    SetOwnFighter();
    if (chosenGoods != 0 || !playerParam) return 0;
    const int me = CurrentFighter();
    const Param& p = *param;
    auto usable = [me](int item) { return CpuBoard::HoldsUsable(me, item); };
    // Place 3 or worse is needed, so with fewer than three players none of these four foods is
    // chosen.
    if (p.spd >= 5 && p.status[kSpUp] == 0 && RankBySpeed(me) >= 3 && usable(kHurryHash))
        chosenGoods = kHurryHash;
    if (p.mgc >= 5 && p.status[kMgUp] == 0 && RankByMagic(me) >= 3 && usable(kMagicBanana))
        chosenGoods = kMagicBanana;
    if (p.def >= 5 && p.status[kDfUp] == 0 && RankByDefence(me) >= 3 && usable(kFirmNoodles))
        chosenGoods = kFirmNoodles;
    if (p.atk >= 5 && p.status[kAtUp] == 0 && RankByAttack(me) >= 3 && usable(kMightyMochi))
        chosenGoods = kMightyMochi;
    if (chosenGoods != 0) return chosenGoods;

    WorldRecord& world = World();
    if (usable(kTrap)) {
        // A trap record at 0, 0 is unused. The search comes before the placement roll, so no roll
        // is made when all the records are taken.
        const bool free = std::any_of(std::begin(world.traps), std::end(world.traps),
                                      [](const TRAP& t) { return t.cx == 0 && t.cy == 0; });
        if (free && CpPlacementRoll(behaviour) == 0) return chosenGoods = kTrap;
    }
    // A separate roll from the trap's, made before the rocks are looked at; a trap refused above
    // does not rule out a rock.
    if (usable(kBlockRock) && CpPlacementRoll(behaviour) == 0) {
        bool here = false, free = false;
        for (int r = 0; r < 4; ++r) {
            const ROCK& rock = world.rocks[r];
            // The map is compared too, since equal coordinates on another map are a different
            // square.
            if (rock.cx == p.cx && rock.cy == p.cy && int(rock.map) == p.map) here = true;
            if (rock.cx == 0 && rock.cy == 0) free = true;
        }
        if (!here && free) return chosenGoods = kBlockRock;
    }
    // Collects around the player's own square and needs at least one target in the list.
    if (usable(kBlockBone)) {
        PointCursorAt(p);
        Game::CollectTargets(2, 0, Game::LoadedMapId);
        if (Game::TargetList.count > 0) return chosenGoods = kBlockBone;
    }
    const Goods& goods = Goods::GetInstance();
    if (usable(kGrabRobot)) {
        // Stops at the first other player with a single item or spell above the price bar; prices
        // are not added up, and exactly 5000 does not count.
        for (int o = 0; o < Players() && chosenGoods == 0; ++o) {
            if (o == me) continue;
            const PlayerParam& other = GetPlayerParam(o);
            for (int i = 0; i < kSlots; ++i) {
                const int item = int(other.item[std::size_t(i)]), magic = int(other.magic[std::size_t(i)]);
                if ((item != 0 && goods.GetGoodsPrice(kGoodsItem, item, 0) > kGrabPrice) ||
                    (magic != 0 && goods.GetGoodsPrice(kGoodsMagic, magic, 0) > kGrabPrice))
                    chosenGoods = kGrabRobot;
            }
        }
        if (chosenGoods != 0) return chosenGoods;
    }
    if (usable(kGrabRobotG)) {
        // The bar rises with the weeks: in week 5 it is (5 + 10) * 1000 = 15000, and another
        // player must have more than that. The sum is done in long long, so a large week count
        // cannot overflow an int.
        const long long bar = (static_cast<long long>(world.turn.week) + 10) * 1000;
        for (int o = 0; o < Players(); ++o)
            if (o != me && GetPlayerParam(o).p.money > bar) chosenGoods = kGrabRobotG;
    }
    return chosenGoods;
}

} // namespace GameWork
