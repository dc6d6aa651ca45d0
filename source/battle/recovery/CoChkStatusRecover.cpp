/*
 * Carries out the status check as a resumable state machine. Each call continues from m_resume and
 * loops through the steps that need no waiting; when a step starts a child coroutine or a message,
 * it returns true and the next step runs on a later call. Whatever must outlast such a pause lives
 * in members, while the slot's records are fetched again on entry. The shield step may set
 * m_cureFlag, which the counter steps later use up, so equipment has to come before the counters.
 * Wounds and counters share m_index, which is set back to 0 between the two.
 */
#include "battle/recovery/CoChkStatusRecover.h"

#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/EquipSpark.h"
#include "battle/present/SlotPresentation.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/BST.h"
#include "battle/state/CoBsPlStatWd.h"
#include "battle/state/CoBsSetStatus.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ShieldTable.h"
#include "graphics/3d/S3DObject.h"

#include <array>

namespace Battle {

namespace CoChkStatusRecoverLocal {

using Ptr = QXFramework::Behaviour::Ptr;
using QXFramework::String_Arg;

// Equipment with a per-battle effect.
constexpr unsigned int kWeaponLevelDrain = 37;
constexpr unsigned int kWeaponEighthDrain = 46;
constexpr unsigned int kShieldLevelRestore = 17;
constexpr unsigned int kShieldCureHalf = 19;
constexpr unsigned int kShieldDefenceTwice = 20;
constexpr unsigned int kShieldCureQuarter = 21;
constexpr unsigned int kShieldDefenceOnce = 22;
constexpr unsigned int kShieldDoubleLevelDrain = 26;
constexpr unsigned int kArmourLevelRestore = 27;
constexpr unsigned int kArmourMagicAndDrain = 29;

constexpr TextID kAbsorbedText = 548;
constexpr TextID kRecoveredText = 562;
constexpr TextID kDefenceBoostText = 563;
constexpr TextID kShieldLightText = 566;
constexpr TextID kSolidifiedText = 318;
constexpr TextID kPlayingDumbText = 319;

// One armour that sets a status: its id, the colour of the flash, the status and the message.
// Armour 27 has no row because it restores HP and is handled before this table is searched; armour
// 29 has a row and drains HP afterwards as well.
struct ArmourEffect {
    unsigned int armour;
    int r, g, b;
    BST status;
    TextID text;
};
constexpr std::array<ArmourEffect, 5> ArmourEffects{{
    {25, 248, 192, 248, BST_CONCENT, 560},
    {26, 248, 248, 144, BST_FOOTWORK, 561},
    {28, 248, 208, 0, BST_ACCUM, 543},
    {29, 248, 192, 248, BST_CONCENT, 560},
    {30, 208, 200, 192, BST_STOOD, 563},
}};
constexpr int kArmourFlashFrames = 20;

// One wound: the flag that turns it on, the number the current HP is divided by, and its message.
// The check reads the flag but does not clear it.
struct Wound {
    bool GameWork::BT_STAT::*flag;
    int divisor;
    TextID text;
};
// Row order affects the amounts, because each share is worked out from the HP the row before has
// left. From 100 HP with all three set, the shares are 50, then 50 / 4 = 12, then 38 / 2 = 19.
constexpr std::array<Wound, 3> Wounds{{
    {&GameWork::BT_STAT::maki, 2, 512},
    {&GameWork::BT_STAT::bite, 4, 492},
    {&GameWork::BT_STAT::seize, 2, 492},
}};

// One counted status: the counter in BT_STAT, whether a shield's cure may end it, and the text
// shown when it ends.
struct Counter {
    int GameWork::BT_STAT::*member;
    bool curable;
    TextID endText;
};
// These are indexes into Counters for the rows with extra handling in kCounterAfter. They must be
// changed together with the table whenever a row is added, removed or moved.
constexpr int kStoneRow = 4;
constexpr int kWarcryRow = 7;
constexpr int kHardRow = 8;
constexpr int kPlaydumbRow = 9;
// The order decides which status a cure ends: the first curable row with a nonzero counter.
// Curable rows stand before the others, and warcry is the last of them, which is where an unused
// cure is dropped.
constexpr std::array<Counter, 11> Counters{{
    {&GameWork::BT_STAT::weakness, true, 602},
    {&GameWork::BT_STAT::confusion, true, 597},
    {&GameWork::BT_STAT::panic, true, 599},
    {&GameWork::BT_STAT::stop, true, 600},
    {&GameWork::BT_STAT::stone, true, 600},
    {&GameWork::BT_STAT::charm, true, 595},
    {&GameWork::BT_STAT::confident, true, 596},
    {&GameWork::BT_STAT::warcry, true, 601},
    {&GameWork::BT_STAT::hard, false, 442},
    {&GameWork::BT_STAT::playdumb, false, 454},
    {&GameWork::BT_STAT::disapear, false, 598},
}};

// Gives null when the behaviour is not a GameBehaviour, so callers test the result before showing
// messages.
Game::GameBehaviour* AsGame(const Ptr& self) { return dynamic_cast<Game::GameBehaviour*>(self.get()); }

// A missing name becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string GoodsName(int category, unsigned int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, int(id));
    return name ? name : "";
}

// An id beyond the table gives an empty name instead of reading past its end.
std::string ShieldName(unsigned int shield) {
    return shield < GameWork::ShieldTable.size() ? GetText(GameWork::ShieldTable[shield].name) : std::string();
}

// The status window counts from 1 and slots from 0, hence slot + 1.
void ShowHp(const Ptr& self, int slot) { SetStatusWindowHp(self, slot + 1, GetSlot(slot)->param); }

} // namespace CoChkStatusRecoverLocal

// ---- Equipment HP ----

bool CoChkStatusRecover::CoBlotHp::operator()(Ptr self) {
    // All the work is done on the first call; a later call comes after the message and only ends
    // the coroutine.
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = kFinished;
    GameWork::Param& p = *GetSlot(m_slot)->param;
    // The floor of 1 keeps equipment from defeating its wearer: 10 HP with a drain of 30 gives
    // max(-20, 1) = 1.
    p.hp = std::max(p.hp - m_amount, 1);
    StatusFlash(self, 255, 0, 0, 5);
    CoChkStatusRecoverLocal::ShowHp(self, m_slot);
    Game::GameBehaviour* game = CoChkStatusRecoverLocal::AsGame(self);
    m_resume = 1;
    return game && game->MessageWait(CoChkStatusRecoverLocal::kAbsorbedText, 0, {CoChkStatusRecoverLocal::String_Arg(m_name), CoChkStatusRecoverLocal::String_Arg::FromNumber(m_amount)});
}

bool CoChkStatusRecover::CoRcvrHp::operator()(Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    // AddHp takes the fighter's number, not the slot, so it is looked up through the slot first.
    // The status window is redrawn afterwards to show the new HP.
    Game::AddHp(GetSlot(m_slot)->fighter, m_amount);
    StatusFlash(self, 0, 255, 0, 15);
    CoChkStatusRecoverLocal::ShowHp(self, m_slot);
    Game::GameBehaviour* game = CoChkStatusRecoverLocal::AsGame(self);
    m_resume = 1;
    return game && game->MessageWait(CoChkStatusRecoverLocal::kRecoveredText, 0, {CoChkStatusRecoverLocal::String_Arg(m_name), CoChkStatusRecoverLocal::String_Arg::FromNumber(m_amount)});
}

// ---- The end of a status ----

bool CoChkStatusRecover::CoStatusChk::operator()(Ptr self) {
    Game::GameBehaviour* game = CoChkStatusRecoverLocal::AsGame(self);
    const GameWork::Param& p = *GetSlot(m_slot)->param;
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Kind 1 needs a single message. Kind 0 runs through three steps: the shield's light and its
    // message, the end text in the window left open, then the closing. A step that starts no wait
    // falls through to the next one in the same call.
    switch (m_resume) {
    case kStart:
        if (m_kind == 1) {
            m_resume = kFinished;
            return game->MessageWait(m_text, 0, {CoChkStatusRecoverLocal::String_Arg(p.name)});
        }
        {
            // A fighter without player parameters is treated as having shield 0, which also tells
            // the spark that no shield is worn.
            const GameWork::PlayerParam* player = GetSlotPlayerParam(m_slot);
            const unsigned int shield = player ? player->shield : 0;
            PlaySparkAtEquip(self, m_slot, shield != 0);
            m_resume = 1;
            if (game->MessageWait(CoChkStatusRecoverLocal::kShieldLightText, 1, {CoChkStatusRecoverLocal::String_Arg(CoChkStatusRecoverLocal::ShieldName(shield))})) return true;
        }
        [[fallthrough]];
    case 1:
        m_resume = 2;
        if (game->WindowTextOut(0, GetText(m_text), {CoChkStatusRecoverLocal::String_Arg(p.name)}, QXFramework::Behaviour::GetMessageSpeed(),
                                0, 0, 0.0f, 0.0f))
            return true;
        [[fallthrough]];
    case 2:
        // Marked finished before closing, so if the closing has to be waited for, the next call
        // goes to default and ends.
        m_resume = kFinished;
        return game->MessageWindowClose(true);
    default:
        m_resume = kFinished;
        return false;
    }
}

// ---- The check ----

CoChkStatusRecover::CoChkStatusRecover(int slot)
    : m_slot(slot), m_param(GetSlot(slot)->param), m_btStat(m_param ? &m_param->bt_stat : nullptr) {}

// Without a cure, 3 becomes 2 and nothing is shown, while 1 becomes 0 and the end is announced.
// With the cure flag set, 3 goes straight to 0. Values must not be negative: -1 would move on to
// -2 and never reach the end.
bool CoChkStatusRecover::StatusChk(const Ptr& behaviour, int value, TextID text, int* cureFlag, int slot) {
    m_value = value;
    if (value == 0) return false;
    int kind = 1;
    // A counter at 0 has already returned, so an inactive status does not use up the cure. The
    // flag is tested before the countdown, so a counter at 1 that meets a cure ends as cured, not
    // as run out.
    if (cureFlag && *cureFlag != 0) {
        *cureFlag = 0;
        m_value = 0;
        kind = 0;
    } else if (--m_value != 0) {
        return false;
    }
    // The coroutine only shows the end; storing m_value back into the counter is left to the
    // caller.
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoStatusChk>(kind, text, slot));
    return true;
}

// Notes the step to continue with and starts co. The result is always true so that a step can
// return it directly and yield.
bool CoChkStatusRecover::Push(const Ptr& self, const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next) {
    m_resume = next;
    self->GetCoroutines().Start(co);
    return true;
}

// The message or status call has already been made when this runs, as its result is the argument.
// The next step is recorded either way: on true the caller yields, on false it goes round the loop
// and enters that step at once.
bool CoChkStatusRecover::Wait(bool started, int next) {
    m_resume = next;
    return started;
}

bool CoChkStatusRecover::operator()(Ptr self) {
    Game::GameBehaviour* game = CoChkStatusRecoverLocal::AsGame(self);
    // m_btStat is null exactly when m_param is, so this one test covers the dereference below.
    if (!m_param || !game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::BT_STAT& st = *m_btStat;
    // Null for a fighter without player parameters. The weapon, shield and armour steps use it
    // untested, because kBegin enters them only when it is set.
    const GameWork::PlayerParam* player = GetSlotPlayerParam(m_slot);
    const int level = int(m_param->lv);
    // Each continue goes back to the switch with the new m_resume, so steps without a wait follow
    // one another within one call.
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_cureFlag = 0;
            m_index = 0;
            // Equipment acts only for a human player's fighter.
            m_resume = player ? kWeapon : kWounds;
            continue;
        case kWeapon: {
            // Kept in a member because the shield and armour messages may be shown on a later
            // call.
            m_equipmentName = CoChkStatusRecoverLocal::GoodsName(GameWork::kGoodsWeapon, player->weapon);
            if (player->weapon == CoChkStatusRecoverLocal::kWeaponLevelDrain)
                return Push(self, Game::GameBehaviour::MakeCo<CoBlotHp>(m_slot, level, m_equipmentName), kShield);
            // Integer division rounds down: 100 HP loses 12, and anything under 8 HP gives an
            // amount of 0.
            if (player->weapon == CoChkStatusRecoverLocal::kWeaponEighthDrain)
                return Push(self, Game::GameBehaviour::MakeCo<CoBlotHp>(m_slot, m_param->hp / 8, m_equipmentName),
                            kShield);
            m_resume = kShield;
            continue;
        }
        case kShield: {
            m_equipmentName = CoChkStatusRecoverLocal::GoodsName(GameWork::kGoodsShield, player->shield);
            // Set ahead of the switch, so a shield without an effect, or one whose chance fails,
            // moves on to the armour by a plain continue.
            m_resume = kArmour;
            switch (player->shield) {
            case CoChkStatusRecoverLocal::kShieldLevelRestore:
                if (BtChance(25))
                    return Push(self, Game::GameBehaviour::MakeCo<CoRcvrHp>(m_slot, level, m_equipmentName), kArmour);
                continue;
            case CoChkStatusRecoverLocal::kShieldCureHalf:
                // The flag is only tested for being nonzero and goes to 0 at the first cure, so
                // the 2 here and the 1 of the other shield both end a single status.
                if (BtChance(50)) m_cureFlag = 2;
                continue;
            case CoChkStatusRecoverLocal::kShieldDefenceTwice:
                if (!BtChance(25)) continue;
                PlaySparkAtEquip(self, m_slot, player->shield != 0);
                // This shield raises the status twice, so it passes through kShieldSecondStep; the
                // one that raises it once goes directly to kShieldMessage.
                if (Wait(BsSetStatus(*game, m_slot, BST_STOOD, false), kShieldSecondStep)) return true;
                m_resume = kShieldSecondStep;
                continue;
            case CoChkStatusRecoverLocal::kShieldCureQuarter:
                if (BtChance(25)) m_cureFlag = 1;
                continue;
            case CoChkStatusRecoverLocal::kShieldDefenceOnce:
                if (!BtChance(50)) continue;
                PlaySparkAtEquip(self, m_slot, player->shield != 0);
                if (Wait(BsSetStatus(*game, m_slot, BST_STOOD, false), kShieldMessage)) return true;
                m_resume = kShieldMessage;
                continue;
            case CoChkStatusRecoverLocal::kShieldDoubleLevelDrain:
                return Push(self, Game::GameBehaviour::MakeCo<CoBlotHp>(m_slot, 2 * level, m_equipmentName), kArmour);
            default:
                continue;
            }
        }
        case kShieldSecondStep:
            if (Wait(BsSetStatus(*game, m_slot, BST_STOOD, false), kShieldMessage)) return true;
            continue;
        case kShieldMessage:
            if (Wait(game->MessageWait(CoChkStatusRecoverLocal::kDefenceBoostText, 0, {CoChkStatusRecoverLocal::String_Arg(m_equipmentName)}), kArmour)) return true;
            continue;
        case kArmour: {
            m_equipmentName = CoChkStatusRecoverLocal::GoodsName(GameWork::kGoodsArmor, player->armor);
            m_resume = kWounds;
            if (player->armor == CoChkStatusRecoverLocal::kArmourLevelRestore)
                return Push(self, Game::GameBehaviour::MakeCo<CoRcvrHp>(m_slot, level, m_equipmentName), kWounds);
            // When no row matches, m_resume stays at kWounds and the armour messages are skipped.
            for (const CoChkStatusRecoverLocal::ArmourEffect& e : CoChkStatusRecoverLocal::ArmourEffects) {
                if (e.armour != player->armor) continue;
                StatusFlash(self, e.r, e.g, e.b, CoChkStatusRecoverLocal::kArmourFlashFrames);
                if (Wait(BsSetStatus(*game, m_slot, e.status, false), kArmourMessage)) return true;
                m_resume = kArmourMessage;
                // Leaves the search loop, not the switch; the continue below then enters the
                // message step.
                break;
            }
            continue;
        }
        case kArmourMessage: {
            TextID text = 0;
            // The row is searched again because the loop variable of the previous step is gone
            // after a pause.
            for (const CoChkStatusRecoverLocal::ArmourEffect& e : CoChkStatusRecoverLocal::ArmourEffects)
                if (e.armour == player->armor) text = e.text;
            if (Wait(game->MessageWait(text, 0, {CoChkStatusRecoverLocal::String_Arg(m_equipmentName)}), kArmourDrain)) return true;
            continue;
        }
        case kArmourDrain:
            m_resume = kWounds;
            // Every armour from the table comes through here, but only this one pays for its
            // effect: a sixteenth of the current HP, so 200 HP loses 12.
            if (player->armor == CoChkStatusRecoverLocal::kArmourMagicAndDrain)
                return Push(self, Game::GameBehaviour::MakeCo<CoBlotHp>(m_slot, m_param->hp / 16, m_equipmentName),
                            kWounds);
            continue;
        case kWounds: {
            if (m_index >= int(CoChkStatusRecoverLocal::Wounds.size())) {
                m_index = 0;
                m_resume = kCounterTick;
                continue;
            }
            // The index moves on before the row is handled, so coming back to kWounds after the
            // message takes the next wound.
            const CoChkStatusRecoverLocal::Wound& w = CoChkStatusRecoverLocal::Wounds[std::size_t(m_index++)];
            if (!(st.*w.flag)) continue;
            StatusFlash(self, 255, 0, 0, 5);
            // Half or a quarter of a positive HP never takes it to 0; a fighter already at 0 takes
            // nothing (a damage of 0 would count as a defeat again).
            const int amount = m_param->hp / w.divisor;
            const int fighter = GetSlot(m_slot)->fighter;
            if (amount > 0) Game::DamageFighter(fighter, fighter, amount, false);
            CoChkStatusRecoverLocal::ShowHp(self, m_slot);
            if (Wait(game->MessageWait(w.text, 0, {CoChkStatusRecoverLocal::String_Arg(m_param->name)}), kWounds)) return true;
            continue;
        }
        case kCounterTick: {
            if (m_index >= int(CoChkStatusRecoverLocal::Counters.size())) {
                m_resume = kEnd;
                continue;
            }
            // The index is left alone here, because kCounterAfter must find the same row again,
            // possibly on a later call.
            const CoChkStatusRecoverLocal::Counter& c = CoChkStatusRecoverLocal::Counters[std::size_t(m_index)];
            // Rows that cannot be cured pass null, so a pending cure neither ends them nor is
            // spent on them.
            const bool pushed = StatusChk(self, st.*c.member, c.endText, c.curable ? &m_cureFlag : nullptr, m_slot);
            // Stored before yielding, so that the follow-up step tests the new count. For an
            // inactive status this writes 0 over 0.
            st.*c.member = m_value;
            m_resume = kCounterAfter;
            if (pushed) return true;
            continue;
        }
        // A separate step, so that what follows from the new count waits until the end of a status
        // has been shown.
        case kCounterAfter: {
            const int row = m_index++;
            const CoChkStatusRecoverLocal::Counter& c = CoChkStatusRecoverLocal::Counters[std::size_t(row)];
            m_resume = kCounterTick;
            if (row == CoChkStatusRecoverLocal::kStoneRow && st.*c.member > 0) RefreshSlotModel(m_slot);
            // A cure that found no active status is dropped after the last curable row.
            if (row == CoChkStatusRecoverLocal::kWarcryRow) m_cureFlag = 0;
            // Shown only while the status goes on: a count of 3 drops to 2 and shows this text,
            // while a count of 1 drops to 0 and has had its end text already.
            if (row == CoChkStatusRecoverLocal::kHardRow && st.*c.member > 0 &&
                Wait(game->MessageWait(CoChkStatusRecoverLocal::kSolidifiedText, 0, {CoChkStatusRecoverLocal::String_Arg(m_param->name)}), kCounterTick))
                return true;
            if (row == CoChkStatusRecoverLocal::kPlaydumbRow && st.*c.member > 0 &&
                Wait(game->MessageWait(CoChkStatusRecoverLocal::kPlayingDumbText, 0, {CoChkStatusRecoverLocal::String_Arg(m_param->name)}), kCounterTick))
                return true;
            continue;
        }
        case kEnd:
            // Comes after the last counter has been stored, so the stats are recomputed once, with
            // the final counts in place.
            Game::CalcFighterParam(GetSlot(m_slot)->fighter);
            SetSlotStance(self, m_slot);
            // A fighter no longer vanished is shown again.
            if (m_param->bt_stat.disapear == 0)
                if (auto model = SlotModelObject(m_slot); model && model->GetModel())
                    model->GetModel()->ClearStateByte();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
