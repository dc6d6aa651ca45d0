/*
 * Runs the five-row surrender menu as a resumable step machine: m_resume names the step to run
 * next, and a true return suspends the coroutine until what it started has ended. The steps here
 * build and open the window, and values without a case of their own go to SharedStep of the base
 * class. StartOption launches the chosen row and points m_resume either at a shared step or back
 * at one of these. TakeWork() carries the slots, the offered money and the picked count between
 * this menu and the list scenes.
 */
#include "battle/aftermath/CoSelectSrrndrTake.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CpuSrrndrTakeChoice.h"
#include "battle/aftermath/GoodsHelpFrameCallback.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/TextLayoutLanguage.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsScenes.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

namespace Battle {

namespace CoSelectSrrndrTakeLocal {

// The menu's own steps, after the shared ones.
enum Step : int {
    // Numbering starts where the base class's steps end, so one m_resume can hold either kind
    // without a clash.
    kPrompted = CoTakeMenuBase::kOwnSteps,
    kRows,
    kSync,
    kOpened,
    kStatusAnswer,
    kStatusShown,
    kStatusKey,
    kFoistPicked,
    kFoistGiven,
    kFoistClosed,
};

// These values are row numbers: they index m_disabled and are compared with m_cursor, so their
// order must match SrrndrTakeMenuTexts.
enum Option : int { kItems = 0, kMagic, kMoney, kStatus, kFoist };

constexpr int kListWindowBase = 8;
constexpr unsigned kYesNo = 0x43;
constexpr std::uint32_t kAnyButton = 0xF0;
constexpr float kEnglishTextScale = 0.7f;

} // namespace CoSelectSrrndrTakeLocal

static_assert(CoSelectSrrndrTake::kOptions <= CoTakeMenuBase::kMostOptions);

CoSelectSrrndrTake::CoSelectSrrndrTake(int winner, int loser)
    : CoTakeMenuBase(winner, loser, kOptions, &CoBedMain::SrrndrTakeHelpFunc) {}

// A greyed foist row means that the winner's own pocket is empty, while the other rows are greyed
// for what the loser lacks, hence the two texts.
TextID CoSelectSrrndrTake::GreyedText() const {
    return m_cursor == CoSelectSrrndrTakeLocal::kFoist ? TakeText::kNothingToFoist
                                                       : TakeText::kNothingToSteal;
}

// Each branch sets m_resume before its call, so the same step follows whether the call suspends or
// returns at once.
bool CoSelectSrrndrTake::StartOption(const QXFramework::Behaviour::Ptr& self) {
    auto& game = static_cast<Game::GameBehaviour&>(*self);
    switch (m_cursor) {
    case CoSelectSrrndrTakeLocal::kItems:
    case CoSelectSrrndrTakeLocal::kMagic:
        // The belongings lists get the menu windows closed first; money and status only ask a
        // question and leave them open at this point.
        CloseMenuWindows(game);
        m_resume = kBelongDone;
        return CoBedMain::TakeBelong(self, m_winner, m_loser, 1, CoSelectSrrndrTakeLocal::kListWindowBase,
                                     m_cursor == CoSelectSrrndrTakeLocal::kMagic);
    case CoSelectSrrndrTakeLocal::kMoney:
        m_resume = kMoneyAnswer;
        return game.MessageWait(TakeText::kStealAmount, CoSelectSrrndrTakeLocal::kYesNo,
                                {QXFramework::String_Arg::FromNumber(TakeWork().loserMoney)});
    case CoSelectSrrndrTakeLocal::kStatus:
        m_resume = CoSelectSrrndrTakeLocal::kStatusAnswer;
        return game.MessageWait(TakeText::kInflictStatus, CoSelectSrrndrTakeLocal::kYesNo);
    case CoSelectSrrndrTakeLocal::kFoist:
    default:
        CloseMenuWindows(game);
        m_foistItem = 0;
        m_resume = CoSelectSrrndrTakeLocal::kFoistPicked;
        // The winner stands in both slots because the list is of its own items. The pick comes
        // back through m_foistItem, a member since a local would be gone once the scene suspends.
        return CoBedMain::SelectBelong(self, m_winner, m_winner, 1, CoSelectSrrndrTakeLocal::kListWindowBase,
                                       false, &m_foistItem);
    }
}

bool CoSelectSrrndrTake::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    GameWork::PlayerParam* w = GetSlotPlayerParam(m_winner);
    GameWork::PlayerParam* l = GetSlotPlayerParam(m_loser);
    // Only a player can take from a player.
    if (!game || !w || !l) {
        m_resume = kFinished;
        return false;
    }
    BedTakeWork& work = TakeWork();
    // The menu takes the layout of the language its rows are shown in.
    const bool english = TextLayoutLanguage(SrrndrTakeMenuTexts) == kLayoutEnglish;

    for (;;) {
        switch (m_resume) {
        case kStart:
            work.takerSlot = m_winner;
            work.loserSlot = m_loser;
            m_resume = CoSelectSrrndrTakeLocal::kPrompted;
            if (game->MessageWait(TakeText::kChooseTarget, 1)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kPrompted:
            // Both layouts are centred on x 640: 544 + 192 / 2 and 568 + 144 / 2.
            self->WindowCreate(kMenuWindow, english ? 544 : 568, 48, english ? 192u : 144u, 288, 0);
            // Status keeps this 0, as inflicting an ailment uses up nothing that either side could
            // lack.
            m_disabled.fill(0);
            m_disabled[CoSelectSrrndrTakeLocal::kItems] = l->n_item == 0;
            m_disabled[CoSelectSrrndrTakeLocal::kMagic] = l->n_magic == 0;
            // Integer halving: a loser with 7 offers 3, and one with 1 offers 0, which greys the
            // row.
            work.loserMoney = l->p.money / 2;
            m_disabled[CoSelectSrrndrTakeLocal::kMoney] = work.loserMoney < 1;
            m_disabled[CoSelectSrrndrTakeLocal::kFoist] = w->n_item == 0;
            m_row = 0;
            m_resume = CoSelectSrrndrTakeLocal::kRows;
            continue;
        case CoSelectSrrndrTakeLocal::kRows:
            // m_row is a member and moves on before the text call, so a row that suspends is not
            // written twice: after a wait on row 2 the loop goes on with row 3.
            while (m_row < kOptions) {
                const int row = m_row++;
                if (self->WindowTextOutStringTimedId(kMenuWindow, SrrndrTakeMenuTexts[std::size_t(row)],
                                                     m_disabled[std::size_t(row)]))
                    return true;
            }
            // Placed after the loop so that all rows have been written before their scale is set.
            if (english)
                if (const auto menu = QXFramework::Behaviour::GetVariousWindow(kMenuWindow))
                    for (int row = 0; row < kOptions; ++row)
                        menu->SetItemTextParam(std::size_t(row), CoSelectSrrndrTakeLocal::kEnglishTextScale);
            m_resume = CoSelectSrrndrTakeLocal::kSync;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), SlotOperatingPlayer(m_winner), false))
                return true;
            continue;
        case CoSelectSrrndrTakeLocal::kSync:
            work.menuWindow = game->SelWinAlloc(kMenuWindow, 1, 1, english ? 6 : 4, kOptions, 0, 0);
            m_cursor = 0;
            m_resume = CoSelectSrrndrTakeLocal::kOpened;
            if (self->WindowEnable(kMenuWindow, 1)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kOpened:
            self->WindowSetFunc(kMenuWindow, m_help, 0);
            CpuSrrndrTakeChoice(m_winner, m_loser, m_disabled.data());
            // No next step is named here, so MenuReady must move m_resume on or this case would
            // run again.
            MenuReady();
            continue;
        // Reached through the shared steps, since the money row resumes at kMoneyAnswer. The
        // amount is the one fixed when the menu was built: 101 offers 50 and leaves 51.
        case kMoneyAdded:
            // The loser keeps the other half, the odd unit included.
            l->p.money -= work.loserMoney;
            if (Finish(self)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kStatusAnswer: {
            // A "no" returns to the menu before anything has been done to the loser.
            if (!AnsweredYes()) {
                m_resume = kMenu;
                continue;
            }
            ScreenFade(self, 255, 0, 0, SpeedScaledWait10());
            // The low three bits choose the ailment, so a draw of 13 gives entry 5 and the table
            // needs eight entries.
            const unsigned r = static_cast<unsigned>(CRandom::Rand());
            m_resume = CoSelectSrrndrTakeLocal::kStatusShown;
            if (game->PlSetStatus(SlotPlayer(m_loser), SurrenderStatusTable[r & 7u], 1)) return true;
            continue;
        }
        case CoSelectSrrndrTakeLocal::kStatusShown:
            // The virtual press uses the same button mask as the wait below, so it is one that the
            // wait accepts.
            Game::CpuKeyPush(int(CoSelectSrrndrTakeLocal::kAnyButton), CpuPressFrames60());
            self->KeyWait(CoSelectSrrndrTakeLocal::kAnyButton, -1, 0);
            m_resume = CoSelectSrrndrTakeLocal::kStatusKey;
            return true;
        case CoSelectSrrndrTakeLocal::kStatusKey:
            if (Finish(self)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kFoistPicked: {
            // Nothing picked means that the winner left the list, so the giving steps are skipped.
            if (work.pickedCount == 0) {
                if (TakeListClosed(self, false)) return true;
                continue;
            }
            // The loser receives the item and, with a full pocket, chooses what to drop.
            GameWork::WorldRecord& world = GameWork::World();
            // The current player is world-wide state. It is lent to the loser while the item is
            // received and must be put back, so the way out of this step has to lead to
            // kFoistClosed.
            m_savedPlayer = world.currentPlayer;
            world.currentPlayer = SlotPlayer(m_loser);
            // Paired with the removal in kFoistGiven, which runs whether or not GetItem had to
            // wait.
            if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get()))
                battle->AddFrameCallback(&GoodsHelpFrameCallback);
            m_resume = CoSelectSrrndrTakeLocal::kFoistGiven;
            if (GameWork::GoodsScenes::GetItem(*self, SlotPlayer(m_loser), m_foistItem, 0, 0, 1)) return true;
            continue;
        }
        case CoSelectSrrndrTakeLocal::kFoistGiven:
            if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get()))
                battle->RemoveFrameCallback(&GoodsHelpFrameCallback);
            if (Finish(self, CoSelectSrrndrTakeLocal::kFoistClosed)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kFoistClosed:
            // Restored only after Finish, so the closing still runs with the loser as current
            // player.
            GameWork::World().currentPlayer = m_savedPlayer;
            m_resume = kMenu;
            continue;
        default: {
            // kOn means that the loop should run the step now in m_resume, kWait suspends, and the
            // remaining result ends the menu.
            const Went went = SharedStep(self, *game);
            if (went == Went::kOn) continue;
            return went == Went::kWait;
        }
        }
    }
}

} // namespace Battle
