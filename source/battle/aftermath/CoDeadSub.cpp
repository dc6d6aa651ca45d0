/*
 * Settles a defeat step by step: experience and levels first, then the consequences, which split
 * by who won and who lost. A beaten monster leads through the hit man check, a winning monster
 * robs the player, and a fight between players goes on to bounty, menu and grudge. All three paths
 * meet at kClose. Steps share their results through m_expGain and the battle slots, and each sets
 * m_resume before it starts anything that may yield.
 */
#include "battle/aftermath/CoDeadSub.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/MonsterLosses.h"
#include "battle/aftermath/PushedAbove.h"
#include "battle/rules/aftermath/ExpTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Battle {

namespace CoDeadSubLocal {

enum Step : int {
    kBegin = 0,
    kLevels,
    kLevelsShown,
    kConsequences,
    kHitManBeaten,
    kBounty,
    kMenu,
    kGrudge,
    kClose,
    kDone,
};

constexpr unsigned kTopLevel = 99;
constexpr unsigned kFirstDevilType = 8;
// A monster of this enemy rank gives no experience.
constexpr int kNoExperienceRank = 6;
// The hit man: status entry 31 holds the player he hunts.
constexpr unsigned kHitManRow = 176;
constexpr int kHuntedStatus = 31;
// The winner's status entry 30: a target player in the bits above the low four, active while any
// of the low four is set.
constexpr int kTargetStatus = 30;
constexpr unsigned kDefeatGrudge = 15;

constexpr TextID kTextExperience = 469;
constexpr TextID kTextHitComplete = 443;

// A slot without a record gives an empty name.
std::string SlotName(int slot) {
    const GameWork::Param* param = GetSlot(slot)->param;
    return param ? param->name : std::string();
}

} // namespace CoDeadSubLocal

// Returns 0 when nothing is to be gained: the winner is not of kind 1, a record is missing, or
// level 99 is already reached. The caller then skips the message and the level steps.
int CoDeadSub::ExperienceGain(int winner, int loser) {
    const BattleSlot& w = *GetSlot(winner);
    const BattleSlot& l = *GetSlot(loser);
    if (w.kind != 1 || !w.param || !l.param || w.param->lv >= CoDeadSubLocal::kTopLevel) return 0;
    if (l.kind == 0) {
        const int enemy = l.fighter - Game::kFirstEnemy;
        // The range check comes first, so GetEnemy is never asked for an index outside the enemy
        // table.
        if (enemy >= 0 && enemy < GameWork::WorldRecord::kEnemyCount &&
            GameWork::GetEnemy(enemy).rank == CoDeadSubLocal::kNoExperienceRank)
            return 0;
        const int worth = int(l.param->exp);
        // A value that turns negative as an int counts as no gain.
        if (worth != 0) return std::max(worth, 0);
        // A monster worth nothing gives exactly what the winner still needs for the next level.
        const GameWork::PlayerParam* player = GetSlotPlayerParam(winner);
        // With 120 still needed the gain is 120; without a player record, or with nothing needed,
        // it is 1.
        const int next = player ? int(player->next) : 0;
        return next > 0 ? next : 1;
    }
    // Between two players only the devil gains: the difference of the two, at least 1.
    if (w.param->type < CoDeadSubLocal::kFirstDevilType) return 0;
    // Subtracted in 64 bits so that a smaller loser gives a negative number instead of wrapping:
    // 500 against the winner's 800 is -300 and becomes 1, while 800 against 500 gives 300.
    const std::int64_t gain = std::int64_t(l.param->exp) - std::int64_t(w.param->exp);
    return int(std::clamp<std::int64_t>(gain, 1, INT_MAX));
}

bool CoDeadSub::operator()(QXFramework::Behaviour::Ptr self) {
    // Null when the behaviour is of another type; the messages and the bounty check are then left
    // out and the steps still run.
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // A step that has nothing to wait for continues the loop, so several steps can run within one
    // call.
    for (;;) {
        switch (m_resume) {
        case CoDeadSubLocal::kBegin: {
            m_expGain = ExperienceGain(m_winner, m_loser);
            if (m_expGain <= 0) {
                m_resume = CoDeadSubLocal::kConsequences;
                continue;
            }
            m_resume = CoDeadSubLocal::kLevels;
            const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(CoDeadSubLocal::SlotName(m_winner)),
                                                     QXFramework::String_Arg::FromNumber(m_expGain)};
            if (game && game->MessageWaitString(GetText(CoDeadSubLocal::kTextExperience), 1, args)) return true;
            continue;
        }
        case CoDeadSubLocal::kLevels: {
            // The record exists here, since ExperienceGain returns a positive gain only when the
            // winner has one.
            GameWork::Param& w = *GetSlot(m_winner)->param;
            w.exp += unsigned(m_expGain);
            int levels = 0;
            // One gain can cross several levels. If the table held 100, 180 and 300 for levels 5,
            // 6 and 7, a level 5 winner with 200 would reach level 7, with levels at 2 and next at
            // 100.
            while (w.lv < CoDeadSubLocal::kTopLevel && ExpTable(w.lv) <= w.exp) {
                ++w.lv;
                ++levels;
            }
            if (GameWork::PlayerParam* player = GetSlotPlayerParam(m_winner))
                player->next = ExpTable(w.lv) - w.exp;
            m_resume = CoDeadSubLocal::kLevelsShown;
            // Called even when no level was gained; the step yields only if both conditions hold.
            if (CoBedMain::LevelupDrctn(self, m_winner, levels) && PushedAbove(*self, this)) return true;
            continue;
        }
        case CoDeadSubLocal::kLevelsShown:
            m_resume = CoDeadSubLocal::kConsequences;
            if (self->MessageWindowClose(false)) return true;
            continue;
        case CoDeadSubLocal::kConsequences: {
            const BattleSlot& winner = *GetSlot(m_winner);
            const BattleSlot& loser = *GetSlot(m_loser);
            if (loser.kind == 0) {
                m_resume = CoDeadSubLocal::kHitManBeaten;
                if (GetMonsterLost(self, m_winner, m_loser, 1)) return true;
                continue;
            }
            if (winner.kind == 0) {
                // The robbery is started first; the hit man's words, started after it, come first.
                m_resume = CoDeadSubLocal::kClose;
                MonsterRobDeadPlayer(self, m_loser);
                GameWork::PlayerParam* target = GetSlotPlayerParam(m_loser);
                if (target && winner.param && winner.param->type == CoDeadSubLocal::kHitManRow &&
                    winner.param->status[CoDeadSubLocal::kHuntedStatus] == loser.fighter) {
                    target->mdr = 0;
                    if (game) game->MessageWait(CoDeadSubLocal::kTextHitComplete, 0);
                }
                if (PushedAbove(*self, this)) return true;
                continue;
            }
            // Neither fighter is of kind 0 from here on.
            m_resume = CoDeadSubLocal::kBounty;
            if (GetVillageDaughters(self, m_winner, m_loser)) return true;
            continue;
        }
        case CoDeadSubLocal::kHitManBeaten: {
            // The hit man beaten: the player he hunted is free.
            const GameWork::Param* hitMan = GetSlot(m_loser)->param;
            if (hitMan && hitMan->type == CoDeadSubLocal::kHitManRow) {
                const int hunted = hitMan->status[CoDeadSubLocal::kHuntedStatus];
                if (Game::IsPlayerFighter(hunted)) GameWork::GetPlayerParam(hunted).mdr = 0;
            }
            // The bounty, menu and grudge steps are passed over after a monster's defeat.
            m_resume = CoDeadSubLocal::kClose;
            continue;
        }
        case CoDeadSubLocal::kBounty:
            m_resume = CoDeadSubLocal::kMenu;
            if (game && game->PlChkPrize(GetSlot(m_winner)->fighter, GetSlot(m_loser)->fighter, 1) &&
                PushedAbove(*self, this))
                return true;
            continue;
        case CoDeadSubLocal::kMenu:
            m_resume = CoDeadSubLocal::kGrudge;
            if (CoBedMain::SelectDeadTake(self, m_winner, m_loser) && PushedAbove(*self, this)) return true;
            continue;
        case CoDeadSubLocal::kGrudge: {
            if (GameWork::PlayerParam* loser = GetSlotPlayerParam(m_loser)) loser->grudge += CoDeadSubLocal::kDefeatGrudge;
            // The winner's hunt for the loser is over.
            int& target = GetSlot(m_winner)->param->status[CoDeadSubLocal::kTargetStatus];
            // For example 0x23 has its low bits set and names player 2, so it is cleared when the
            // loser is fighter 2; 0x20 is inactive and stays.
            if ((target & 0xF) != 0 && (target >> 4) == GetSlot(m_loser)->fighter) target = 0;
            m_resume = CoDeadSubLocal::kClose;
            continue;
        }
        case CoDeadSubLocal::kClose:
            m_resume = CoDeadSubLocal::kDone;
            // The message window is shared by the steps before, so it is closed once here for
            // every path.
            if (self->MessageWindowClose(false)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
