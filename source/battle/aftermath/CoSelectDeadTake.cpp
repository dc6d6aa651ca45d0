/*
 * Offers the winner a menu of things to take from or do to the defeated player and carries the
 * choice out on the player and world records. FillDisabled works out which rows are possible,
 * StartOption opens the question or list for the row at m_cursor and names the step that handles
 * its outcome, and operator() holds those steps, passing the rest to the base's SharedStep. The
 * drawn treasure and village are kept in TakeWork, so question and transfer mean the same one. A
 * refused question leads back to kMenu.
 */
#include "battle/aftermath/CoSelectDeadTake.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/LoserPicks.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/names/CoNameIn.h"
#include "game/names/CoNameTrick.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/TreasureTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <algorithm>

namespace Battle {

namespace CoSelectDeadTakeLocal {

// The menu's own steps, after the shared ones.
enum Step : int {
    // Starting at kOwnSteps keeps these values apart from the base's steps, as both are cases of
    // the same switch on m_resume.
    kSync = CoTakeMenuBase::kOwnSteps,
    kBuild,
    kPreset,
    kDiscardAnswer,
    kTreasureAnswer,
    kVillageAnswer,
    kDevilArmsAnswer,
    kArmsDone,
    kNameMenuClosed,
    kNameInDone,
    kNameTrickDone,
};

// The order is the order of the rows: m_cursor is compared with these values, and they index
// m_disabled, which is passed along with the menu's texts.
enum Option : int {
    kItems = 0,
    kMagic,
    kMoney,
    kDiscard,
    kTreasure,
    kVillages,
    kEquipment,
    kName,
};

// Lies above the menu's own window 7; a goods list on this base uses 8 and, for its counter, 9.
constexpr int kListWindowBase = 8;
constexpr int kMostGoods = 3;
constexpr unsigned kDevilType = 8;
constexpr unsigned kYesNo = 0x43;
constexpr std::size_t kPocketSize = 16;

// Clears as many places as the pocket has, but stays inside the array: 20 places would still clear
// 16.
void EmptyPocket(std::array<unsigned int, 16>& pocket, unsigned int places, unsigned int& count) {
    std::fill_n(pocket.begin(), std::min<std::size_t>(places, kPocketSize), 0u);
    count = 0;
}

} // namespace CoSelectDeadTakeLocal

static_assert(CoSelectDeadTake::kOptions <= CoTakeMenuBase::kMostOptions);

CoSelectDeadTake::CoSelectDeadTake(int winner, int loser)
    : CoTakeMenuBase(winner, loser, kOptions, &CoBedMain::DeadTakeHelpFunc) {}

// Needs a player in both slots, which operator() checks before its first step. A row with nothing
// behind it gets a 1. The name row is never set, so one choice stays open even against a loser who
// has nothing.
void CoSelectDeadTake::FillDisabled() {
    const GameWork::PlayerParam& l = *GetSlotPlayerParam(m_loser);
    const GameWork::PlayerParam& w = *GetSlotPlayerParam(m_winner);
    BedTakeWork& work = TakeWork();
    m_disabled.fill(0);
    m_disabled[CoSelectDeadTakeLocal::kItems] = l.n_item == 0;
    m_disabled[CoSelectDeadTakeLocal::kMagic] = l.n_magic == 0;
    // Kept in the shared state, where StartOption reads the amount for its question.
    work.loserMoney = l.p.money;
    m_disabled[CoSelectDeadTakeLocal::kMoney] = work.loserMoney < 1;
    m_disabled[CoSelectDeadTakeLocal::kDiscard] = l.n_item == 0 && l.n_magic == 0;
    // The treasure is drawn before the village: online machines stay in step only in this order.
    work.treasureIndex = PickLoserTreasure(m_loser);
    m_disabled[CoSelectDeadTakeLocal::kTreasure] = work.treasureIndex < 0;
    if (w.p.type == CoSelectDeadTakeLocal::kDevilType) {
        // A winner of type 8 is barred from villages, so none is drawn; the stored index is
        // negative, as it is when a draw finds none.
        work.villageIndex = -2;
        m_disabled[CoSelectDeadTakeLocal::kVillages] = 1;
    } else {
        work.villageIndex = PickLoserVillage(m_loser);
        m_disabled[CoSelectDeadTakeLocal::kVillages] = work.villageIndex < 0;
    }
    // Greyed only when all five are zero; a single remaining piece opens the row.
    m_disabled[CoSelectDeadTakeLocal::kEquipment] =
        l.shield == 0 && l.armor == 0 && l.weapon == 0 && l.p.m_def == 0 && l.p.m_atk == 0;
    work.takerSlot = m_winner;
    work.loserSlot = m_loser;
}

// Each branch sets m_resume before its call, because the call may yield and that step then handles
// the outcome. The result is the call's own: true to wait. The cast is unchecked, since operator()
// ends the sequence for anything but a GameBehaviour.
bool CoSelectDeadTake::StartOption(const QXFramework::Behaviour::Ptr& self) {
    auto& game = static_cast<Game::GameBehaviour&>(*self);
    const BedTakeWork& work = TakeWork();
    const GameWork::PlayerParam& w = *GetSlotPlayerParam(m_winner);
    switch (m_cursor) {
    case CoSelectDeadTakeLocal::kItems:
    case CoSelectDeadTakeLocal::kMagic:
        // The menu windows go before a list opens. The questions leave them standing, which lets a
        // refusal return straight to kMenu.
        CloseMenuWindows(game);
        m_resume = kBelongDone;
        return CoBedMain::TakeBelong(self, m_winner, m_loser, CoSelectDeadTakeLocal::kMostGoods,
                                     CoSelectDeadTakeLocal::kListWindowBase,
                                     m_cursor == CoSelectDeadTakeLocal::kMagic);
    case CoSelectDeadTakeLocal::kMoney:
        m_resume = kMoneyAnswer;
        return game.MessageWait(TakeText::kStealAmount, CoSelectDeadTakeLocal::kYesNo,
                                {QXFramework::String_Arg::FromNumber(work.loserMoney)});
    case CoSelectDeadTakeLocal::kDiscard:
        m_resume = CoSelectDeadTakeLocal::kDiscardAnswer;
        return game.MessageWait(TakeText::kDiscardAll, CoSelectDeadTakeLocal::kYesNo);
    case CoSelectDeadTakeLocal::kTreasure:
        m_resume = CoSelectDeadTakeLocal::kTreasureAnswer;
        // Indexes the table directly, so this row may be started only when the draw gave an index
        // of 0 or more.
        return game.MessageWait(
            TakeText::kStealTreasure, CoSelectDeadTakeLocal::kYesNo,
            {QXFramework::String_Arg(GameWork::TreasureTable[std::size_t(work.treasureIndex)].name, {})});
    case CoSelectDeadTakeLocal::kVillages: {
        // The same condition holds here: a negative village index must have kept the row closed.
        const GameWork::VILLAGE& village = GameWork::World().villages[work.villageIndex];
        m_resume = CoSelectDeadTakeLocal::kVillageAnswer;
        return game.MessageWait(
            TakeText::kStealVillage, CoSelectDeadTakeLocal::kYesNo,
            {QXFramework::String_Arg(TextID(TakeText::kVillageNames + work.villageIndex), {}),
             QXFramework::String_Arg(TextID(TakeText::kVillageClasses + int(village.lv)), {})});
    }
    case CoSelectDeadTakeLocal::kEquipment:
        // A winner of type 8 does not choose from the equipment: one question, with the same text
        // as the discard row, decides over all of it.
        if (w.p.type == CoSelectDeadTakeLocal::kDevilType) {
            m_resume = CoSelectDeadTakeLocal::kDevilArmsAnswer;
            return game.MessageWait(TakeText::kDiscardAll, CoSelectDeadTakeLocal::kYesNo);
        }
        CloseMenuWindows(game);
        m_resume = CoSelectDeadTakeLocal::kArmsDone;
        return CoBedMain::TakeArms(self, m_winner, m_loser, CoSelectDeadTakeLocal::kListWindowBase);
    case CoSelectDeadTakeLocal::kName:
    default:
        m_resume = CoSelectDeadTakeLocal::kNameMenuClosed;
        return CoBedMain::TakeCmdWdClr_(self);
    }
}

// Returns true to yield and false at the end. The player records are looked up again on each call,
// so no pointer to them is kept across a yield.
bool CoSelectDeadTake::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    GameWork::PlayerParam* w = GetSlotPlayerParam(m_winner);
    GameWork::PlayerParam* l = GetSlotPlayerParam(m_loser);
    // Only a player can take from a player.
    if (!game || !w || !l) {
        m_resume = kFinished;
        return false;
    }
    BedTakeWork& work = TakeWork();
    const int controller = SlotControllerKind(m_winner);

    for (;;) {
        switch (m_resume) {
        case kStart:
            FillDisabled();
            m_resume = CoSelectDeadTakeLocal::kSync;
            continue;
        case CoSelectDeadTakeLocal::kSync:
            m_resume = CoSelectDeadTakeLocal::kBuild;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), SlotOperatingPlayer(m_winner), false))
                return true;
            continue;
        case CoSelectDeadTakeLocal::kBuild:
            m_resume = CoSelectDeadTakeLocal::kPreset;
            // The disabled flags double as the row colours: 1 greys a row and 0 leaves it plain.
            if (CoBedMain::SdtWdInit(self, m_winner, m_loser, m_disabled.data(), DeadTakeMenuTexts.data(),
                                     kOptions))
                return true;
            continue;
        case CoSelectDeadTakeLocal::kPreset:
            // Has to follow FillDisabled, since the choice is given the same table of closed rows.
            CoBedMain::CpuDeadTakeChoice(m_winner, m_loser, m_disabled.data());
            m_cursor = 0;
            MenuReady();
            continue;
        case CoSelectDeadTakeLocal::kArmsDone:
            if (TakeListClosed(self, work.armsTaken == 1)) return true;
            continue;
        case kMoneyAdded:
            // The amount offered was all the loser had, so the money is set to 0 instead of being
            // reduced.
            l->p.money = 0;
            if (Finish(self)) return true;
            continue;
        case CoSelectDeadTakeLocal::kDiscardAnswer:
            if (!AnsweredYes()) {
                m_resume = kMenu;
                continue;
            }
            // The counts are zeroed along with the places, because the menu and the goods lists go
            // by the counts.
            CoSelectDeadTakeLocal::EmptyPocket(l->item, l->m_item, l->n_item);
            CoSelectDeadTakeLocal::EmptyPocket(l->magic, l->m_magic, l->n_magic);
            if (Finish(self)) return true;
            continue;
        case CoSelectDeadTakeLocal::kTreasureAnswer:
            if (!AnsweredYes()) {
                m_resume = kMenu;
                continue;
            }
            // Moves one piece under the index that the question named: one less for the loser, one
            // more for the winner.
            Game::AddTreasure(SlotPlayer(m_loser), work.treasureIndex, -1);
            Game::AddTreasure(SlotPlayer(m_winner), work.treasureIndex, 1);
            if (Finish(self)) return true;
            continue;
        case CoSelectDeadTakeLocal::kVillageAnswer:
            if (!AnsweredYes()) {
                m_resume = kMenu;
                continue;
            }
            // A village has a single owner field, so writing the winner also takes it from the
            // loser.
            GameWork::World().villages[work.villageIndex].owner = unsigned(SlotPlayer(m_winner));
            if (Finish(self)) return true;
            continue;
        case CoSelectDeadTakeLocal::kDevilArmsAnswer:
            if (!AnsweredYes()) {
                m_resume = kMenu;
                continue;
            }
            l->p.m_def = 0;
            l->p.m_atk_n = 0;
            l->p.m_atk = 0;
            l->armor = 0;
            l->shield = 0;
            l->weapon = 0;
            // Comes after all the fields are cleared, as a recalculation before that would still
            // find the equipment.
            Game::CalcFighterParam(SlotPlayer(m_loser));
            if (Finish(self)) return true;
            continue;
        case CoSelectDeadTakeLocal::kNameMenuClosed:
            // Set for a winner who is not human, and cleared in the done step whatever the
            // outcome.
            if (controller != kControlHuman) Game::AutoInputFlag = 1;
            // NameIn is used only for a human winner outside a group; a computer winner, or any
            // winner in a group, goes through NameTrick.
            if (!net::QXMatchingInstance().IsInGroup() && controller == kControlHuman) {
                m_nameIn = game->NameIn(l->p.name);
                m_resume = CoSelectDeadTakeLocal::kNameInDone;
            } else {
                m_nameTrick = game->NameTrick(true);
                m_resume = CoSelectDeadTakeLocal::kNameTrickDone;
            }
            return true;
        case CoSelectDeadTakeLocal::kNameInDone:
        // Both kinds of entry end here. A name counts only if its entry exists and reports a
        // result, and the trick flag is set only for a name from NameTrick.
        case CoSelectDeadTakeLocal::kNameTrickDone: {
            bool named = false;
            if (m_resume == CoSelectDeadTakeLocal::kNameInDone && m_nameIn && Game::CoNameIn::Result != 0) {
                l->p.name = Game::CoNameIn::ResultName;
                named = true;
            } else if (m_resume == CoSelectDeadTakeLocal::kNameTrickDone && m_nameTrick &&
                       Game::NameTrickChosen) {
                l->p.name = Game::NameTrickName;
                l->p.trick = true;
                named = true;
            }
            // The entries are released and automatic input is switched off before the paths part,
            // so a cancelled entry leaves neither behind.
            m_nameIn.reset();
            m_nameTrick.reset();
            Game::AutoInputFlag = 0;
            if (named) {
                // A chosen name goes on through the shared kMenu step with m_finished set, where
                // the other options call Finish themselves.
                m_finished = true;
                m_resume = kMenu;
                continue;
            }
            // A cancelled entry brings the menu back.
            m_resume = kMenu;
            // The menu was cleared before the entry, so it is built again from the unchanged
            // flags, and no treasure or village is drawn anew.
            if (CoBedMain::SdtWdInit(self, m_winner, m_loser, m_disabled.data(), DeadTakeMenuTexts.data(),
                                     kOptions))
                return true;
            continue;
        }
        default: {
            // Steps not handled above belong to the base. Its answer means go on, wait, or, for
            // any other value, end the sequence.
            const Went went = SharedStep(self, *game);
            if (went == Went::kOn) continue;
            return went == Went::kWait;
        }
        }
    }
}

} // namespace Battle
