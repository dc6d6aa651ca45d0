/*
 * Builds the target list and takes the answer in a state machine driven by m_resume. The header is
 * typed first, then kRow and kRowTyped alternate until m_row reaches m_count, and only then do the
 * windows open. From kAsked mode 0 goes through pad, cursor and closing states, while the other
 * modes take a yes or no and close the same two windows. Both ways meet in kAnswerHeaderClosed,
 * where Finish stores m_result for the caller.
 */
#include "gamework/magic/CoSelAttack.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MagicTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <string>

namespace GameWork {

namespace CoSelAttackLocal {

constexpr TextID kHeaderText = 2390;
constexpr TextID kRowText = 2389;
constexpr TextID kChooseText = 2331;
constexpr TextID kAttackQuestion = 2332;
constexpr TextID kCallQuestion = 2455;
constexpr TextID kRockName = 3170;
constexpr int kRowHeight = 48;
constexpr int kPuppetEntry = 29;
constexpr int kCancelCode = 1;

// The player whose pad decides: the current player, or the one who controls a puppet.
int DecidingPlayer() {
    const int current = World().currentPlayer;
    const Param* param = Game::GetFighterParams(current).second;
    return param && param->status[kPuppetEntry] != -1 ? param->status[kPuppetEntry] : current;
}

} // namespace CoSelAttackLocal

// Returns false, the value that ends the coroutine, so callers can store the result and stop in
// one statement.
bool CoSelAttack::Finish(int result) {
    Magic::GetInstance().selectResult = result;
    m_resume = kFinished;
    return false;
}

bool CoSelAttack::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(-1);
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // Limited to the size of the fighters array, since the count bounds the index in kRow.
            m_count = std::clamp(int(Game::TargetList.count), 0, int(Game::TargetList.fighters.size()));
            game->WindowCreate(kHeaderSlot, 184, 48, 888, 96, 0);
            m_resume = kHeaderTyped;
            if (game->WindowTextOutStringId(kHeaderSlot, CoSelAttackLocal::kHeaderText,
                                            QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        case kHeaderTyped:
            // One row higher than the list needs: three targets give 4 * 48 = 192.
            game->WindowCreate(kListSlot, 184, 144, 888, unsigned((m_count + 1) * CoSelAttackLocal::kRowHeight), 0);
            m_row = 0;
            m_defaultRow = 0;
            m_resume = kRow;
            continue;
        case kRow: {
            // An empty list goes straight on to opening the windows.
            if (m_row >= m_count) {
                m_resume = kHeaderOpen;
                continue;
            }
            const int fighter = Game::TargetList.fighters[std::size_t(m_row)];
            const int y = m_row * CoSelAttackLocal::kRowHeight;
            // The numbers are worked out for the current player even when another player controls
            // it and decides.
            const int caster = World().currentPlayer;
            const int magic = Magic::GetInstance().castMagic;
            const int icon = MagicTable[std::size_t(std::clamp(magic, 0, kMagicCount - 1))].icon;
            // Later matches overwrite earlier ones. If no row matches, the default stays at row 0.
            if (fighter == Game::CpuChosenTarget) m_defaultRow = m_row;
            std::string name;
            // These values stay for a rock, and for a fighter without a record, whose name is left
            // empty as well.
            int chance = 100;
            int damage = 0;
            if (fighter >= Magic::kFirstRock) {
                name = GetText(CoSelAttackLocal::kRockName);
            } else if (const Param* param = Game::GetFighterParams(fighter).second) {
                name = param->name;
                // The chance first, then the damage (which draws for the damage spells).
                chance = Game::CalcSuccessChance(caster, fighter, magic);
                damage = Game::CalcFieldMagicDamage(caster, fighter, magic);
                game->WindowAddHpMeter(kListSlot, 264, y, *param, 0);
                game->WindowAddNumber(kListSlot, 264, y + 24, param->hp, 4);
                game->WindowAddNumber(kListSlot, 384, y + 24, param->max_hp, 4);
                if (fighter >= Game::kFirstEnemy) {
                    const int job = Goods::GetInstance().GetEnemyJob(fighter - Game::kFirstEnemy);
                    if (job >= 0) game->WindowAddMark(kListSlot, 0, y, job, nullptr);
                }
            }
            game->WindowAddMark(kListSlot, 768, y, icon, nullptr);
            // Set before the text call: if typing has to wait, the next call must not enter kRow
            // again, or the row's marks would be added twice and its damage drawn a second time.
            m_resume = kRowTyped;
            if (game->WindowTextOutIdLayout(kListSlot, CoSelAttackLocal::kRowText,
                                            {QXFramework::String_Arg(name), QXFramework::String_Arg(std::to_string(chance)),
                                             QXFramework::String_Arg(std::to_string(damage))},
                                            0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kRowTyped:
            ++m_row;
            m_resume = kRow;
            continue;
        case kHeaderOpen:
            m_resume = kListOpen;
            if (game->WindowEnable(kHeaderSlot, 3)) return true;
            continue;
        case kListOpen:
            m_resume = kAsked;
            if (game->WindowEnable(kListSlot, 4)) return true;
            continue;
        case kAsked:
            // Modes other than 0 never start the pad synchronisation, so their path also has no
            // Stop. Mode 1 asks the attack question, any other value the call question.
            if (m_mode != 0) {
                m_defaultRow = 0;
                m_resume = kAnswered;
                if (game->MessageWait(m_mode == 1 ? CoSelAttackLocal::kAttackQuestion : CoSelAttackLocal::kCallQuestion, 0x40))
                    return true;
                continue;
            }
            m_resume = kPadSynced;
            if (game->MessageWait(CoSelAttackLocal::kChooseText, 1)) return true;
            continue;
        case kPadSynced:
            m_resume = kChosen;
            // Paired with Stop in kPadReleased, which both a choice and a cancel pass through.
            if (pad.Start(net::AsOnline(self), CoSelAttackLocal::DecidingPlayer(), false)) return true;
            continue;
        case kChosen: {
            const int slot = game->SelWinAlloc(kListSlot, 1, 1, 35, m_count, 0, 1);
            // The default row is handed over before the key wait starts, and only under automatic
            // input.
            if (Game::AutoInputFlag != 0) Game::GameBehaviour::SetCpuChoice(m_defaultRow);
            m_resume = kListClosed;
            if (game->CommandKeyWait(slot, 0)) return true;
            continue;
        }
        case kListClosed: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            // The cursor is the row, which is also the index into Game::TargetList.fighters; a
            // cancel becomes -1 so that it can't be taken for row 0.
            m_result = result.code == CoSelAttackLocal::kCancelCode ? -1 : result.cursor;
            Game::GameBehaviour::SelWinFree(kListSlot);
            m_resume = kHeaderClosed;
            if (game->WindowDisable(kListSlot, 0x4004)) return true;
            continue;
        }
        case kHeaderClosed:
            m_resume = kMessageClosed;
            if (game->WindowDisable(kHeaderSlot, 0x4003)) return true;
            continue;
        case kMessageClosed:
            m_resume = kPadReleased;
            if (game->MessageWindowClose(false)) return true;
            continue;
        case kPadReleased:
            m_resume = kAnswerHeaderClosed;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case kAnswered:
            // YesNoResult 0 is yes, so 0 here means consent and not a chosen row.
            m_result = Game::YesNoResult == 0 ? 0 : -1;
            m_resume = kAnswerListClosed;
            if (game->WindowDisable(kListSlot, 0x4004)) return true;
            continue;
        case kAnswerListClosed:
            m_resume = kAnswerHeaderClosed;
            if (game->WindowDisable(kHeaderSlot, 0x4003)) return true;
            continue;
        case kAnswerHeaderClosed:
        default:
            return Finish(m_result);
        }
    }
}

} // namespace GameWork
