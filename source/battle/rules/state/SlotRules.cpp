/*
 * Fills a battle slot from a fighter's records and derives who decides for it, its attack kind,
 * effect and magic, and its model size. FillBattleSlot has to run before the slot's attack and
 * size rules, which read the fighter, param, kind and playerModel it stores. The controller is not
 * part of that filling and is written by SetSlotControl. In a filled slot, kind tells whose record
 * is used and playerModel which form is shown, so a transformed enemy has kind 0 with playerModel
 * 1.
 */
#include "battle/rules/state/SlotRules.h"

#include "battle/rules/ClassTable.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/SizeClassTable.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Battle {

namespace SlotRulesLocal {

// Index into Param::status; a nonzero entry means drunk.
constexpr int kDrunkEntry = 28;
// Index into Param::status; the entry is the number of the controlling fighter, or negative when
// nobody controls this one.
constexpr int kControllerEntry = 29;
// A chain of humans controlling each other is followed this far at most.
constexpr int kMaxControlHops = 4;
// The flg bit that marks a player of class 8 fighting with its own attack.
constexpr unsigned kOwnAttackFlag = 0x10000;
constexpr unsigned kOwnAttackClass = 8;

constexpr std::array<HomePlace, kBattleSlots> kHomePlaces{{{-600, 0}, {600, 0}, {-1000, 300}, {1000, 300}}};
// The attack effect of each weapon type 0-7 for a fighter with a player-character model.
constexpr std::array<int, GameWork::kWeaponTypeCount> kWeaponAttackEffects{470, 462, 463, 467,
                                                                           464, 465, 468, 469};

// Gives null for an enemy number, so callers can pass any controller or fighter number and test
// the result.
GameWork::PlayerParam* PlayerOf(int fighter) {
    return Game::IsPlayerFighter(fighter) ? Game::GetFighterParams(fighter).first : nullptr;
}

// The attack-effect column of a monster row; 0 none (also for a type outside the table).
int MonsterAttackEffect(unsigned type) {
    return type < ENE_DATA.size() ? ENE_DATA[type].attackEffect : 0;
}

// The size classes (height, width) of the slot's fighter: its class row with a player-character
// model, else its monster row. Read at every call.
std::pair<int, int> SizeClasses(const BattleSlot& s) {
    // A missing param counts as type 0, and a type past the end of the table uses row 0, so the
    // row lookup stays in range.
    const unsigned type = s.param ? s.param->type : 0;
    if (s.playerModel == 1) {
        const ClassRow& row = ClassTable[type < ClassTable.size() ? type : 0];
        return {row.heightClass, row.widthClass};
    }
    const EneRow& row = ENE_DATA[type < ENE_DATA.size() ? type : 0];
    return {row.heightClass, row.widthClass};
}

int SizeOfClass(int sizeClass) {
    return SizeClassTable[static_cast<std::size_t>(std::clamp(sizeClass, 0, int(SizeClassTable.size()) - 1))];
}

// The union spell of magic; magic itself outside the table.
int UnionMagic(int magic) {
    if (magic < 0 || magic >= static_cast<int>(UnionMagicTable.size())) return magic;
    return UnionMagicTable[static_cast<std::size_t>(magic)];
}

int WeaponType(unsigned weapon) {
    return weapon < GameWork::WeaponTable.size() ? GameWork::WeaponTable[weapon].type : 0;
}

} // namespace SlotRulesLocal

GameWork::PlayerParam* GetSlotPlayerParam(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    return s.kind == 1 ? SlotRulesLocal::PlayerOf(s.fighter) : nullptr;
}

HomePlace GetSlotHomePlace(int slot) {
    return SlotRulesLocal::kHomePlaces[static_cast<std::size_t>(slot)];
}

SlotModelRequest FillBattleSlot(int slot, int fighter) {
    BattleSlot& s = *GetSlot(slot);
    s.inUse = 1;
    s.fighter = fighter;
    const auto [player, param] = Game::GetFighterParams(fighter);
    s.param = param;
    SlotModelRequest request;
    if (fighter < Game::kFirstEnemy) {
        s.kind = 1;
        s.playerModel = 1;
        request = {true, param ? static_cast<int>(param->type) : 0};
    } else {
        s.kind = 0;
        // The enemy keeps kind 0 and its own param; only the requested model changes, to the
        // player class in bt_stat.target.
        if (param && param->bt_stat.transform) {
            s.playerModel = 1;
            request = {true, param->bt_stat.target};
        } else {
            s.playerModel = 0;
            request = {false, param ? static_cast<int>(param->type) : 0};
        }
    }
    return request;
}

// Walks from the fighter to its controller for as long as that controller is a human player, then
// answers for the last fighter reached. If fighters 0 and 1 are humans controlling each other, a
// call for 0 visits 0, 1, 0, 1, 0 and the fifth hop ends the walk with kControlHuman.
int GetControllerKind(int fighter) {
    int f = fighter;
    for (int hops = 0;;) {
        const auto [player, param] = Game::GetFighterParams(f);
        if (!param) return kControlCom;
        // Tested before the controller, so a drunk fighter acts automatically even while another
        // controls it. The test is repeated for each human along the chain.
        if (param->status[SlotRulesLocal::kDrunkEntry] != 0) return kControlDrunk;
        const int c = param->status[SlotRulesLocal::kControllerEntry];
        // By now f may be a controller further along the chain, so the result describes that
        // fighter and not necessarily the one passed in.
        if (c < 0)
            return (f >= Game::kFirstEnemy || (player && player->com != 0)) ? kControlCom : kControlHuman;
        const GameWork::PlayerParam* controller = SlotRulesLocal::PlayerOf(c);
        if (controller && controller->com == 0) {
            // Two humans controlling each other would go round for ever: after four hops the
            // fighter is left to the human at that point of the chain.
            if (++hops > SlotRulesLocal::kMaxControlHops) return kControlHuman;
            f = c;
            continue;
        }
        // Reached when the controller is a computer player or an enemy. PlayerOf gives null for an
        // enemy, which therefore always yields kControlByFighter; the drunk test here applies to
        // computer players.
        return controller && controller->p.status[SlotRulesLocal::kDrunkEntry] != 0 ? kControlDrunk : kControlByFighter;
    }
}

int SetSlotControl(int slot, int fighter) {
    const int kind = GetControllerKind(fighter);
    GetSlot(slot)->controller = kind;
    return kind;
}

int GetSlotAttackKind(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    const GameWork::PlayerParam* player = s.fighter < Game::kFirstEnemy ? SlotRulesLocal::PlayerOf(s.fighter) : nullptr;
    // Stands before the weapon lookup, so the carried weapon does not matter in this case.
    // SetAttackEffectId turns the returned 1 into effect 462.
    if (player && (player->flg & SlotRulesLocal::kOwnAttackFlag) != 0 && player->p.type == SlotRulesLocal::kOwnAttackClass) return 1;
    if (s.kind == 1) return player ? SlotRulesLocal::WeaponType(player->weapon) : 0;
    // A transformed enemy has no player record and takes its weapon from bt_stat; other enemies
    // get kind 0.
    if (s.param && s.param->bt_stat.transform) return SlotRulesLocal::WeaponType(s.param->bt_stat.weapon);
    return 0;
}

void SetAttackEffectId(int slot) {
    // -1 stands for no effect and remains when a monster has no param or its row holds 0.
    AttackEffectId = -1;
    const BattleSlot& s = *GetSlot(slot);
    if (s.playerModel == 1) {
        // The attack kind is used as an index without a check, so weapon types must stay within
        // 0-7.
        AttackEffectId = SlotRulesLocal::kWeaponAttackEffects[static_cast<std::size_t>(GetSlotAttackKind(slot))];
        return;
    }
    const int effect = s.param ? SlotRulesLocal::MonsterAttackEffect(s.param->type) : 0;
    AttackEffectId = effect != 0 ? effect : -1;
}

void GetSideAttackMagic(int side, int* magic, int* uses) {
    const BattleState& state = State();
    const GameWork::Param* own = state.slots[static_cast<std::size_t>(side)].param;
    const GameWork::Param* partner = state.slots[static_cast<std::size_t>(side | 2)].param;
    const int ownMagic = own ? static_cast<int>(own->m_atk) : 0;
    const int ownUses = own ? own->m_atk_n : 0;
    // The union spell is chosen from the side's own magic alone; the partner's record only limits
    // the uses. With 5 uses of its own and 2 of the partner's, the side gets 2. When the partner
    // has none left, the side falls back to its own magic and count.
    if (state.partnerPresent[static_cast<std::size_t>(side)] && partner && partner->m_atk_n != 0) {
        *uses = std::min(ownUses, partner->m_atk_n);
        *magic = SlotRulesLocal::UnionMagic(ownMagic);
        return;
    }
    *magic = ownMagic;
    *uses = ownUses;
}

int GetSlotModelHeight(int slot) {
    return SlotRulesLocal::SizeOfClass(SlotRulesLocal::SizeClasses(*GetSlot(slot)).first);
}

int GetSlotSize(int slot) {
    return GetSlotModelHeight(slot);
}

int GetSlotModelWidth(int slot) {
    return SlotRulesLocal::SizeOfClass(SlotRulesLocal::SizeClasses(*GetSlot(slot)).second);
}

void GetSlotModelSize(int slot, float out[2]) {
    // Each in steps of 1/4096.
    constexpr float kStep = 1.0f / 4096.0f;
    // Multiplying before the integer division keeps the fraction: a width of 300 gives 6144 steps,
    // which is 1.5.
    out[0] = static_cast<float>(GetSlotModelWidth(slot) * 4096 / 200) * kStep;
    out[1] = static_cast<float>(GetSlotModelHeight(slot) * 4096 / 200) * kStep;
}

} // namespace Battle
