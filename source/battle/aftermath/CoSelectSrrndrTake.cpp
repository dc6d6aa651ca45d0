#include "battle/aftermath/CoSelectSrrndrTake.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CpuSrrndrTakeChoice.h"
#include "battle/aftermath/GoodsHelpFrameCallback.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsScenes.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Battle {

namespace CoSelectSrrndrTakeLocal {

enum Step : int {
    kStart = 0,
    kPrompted,
    kRows,
    kSync,
    kOpened,
    kMenu,
    kKeyDone,
    kQuitAnswer,
    kBelongDone,
    kReopened,
    kMoneyAnswer,
    kMoneyAdded,
    kStatusAnswer,
    kStatusShown,
    kStatusKey,
    kFoistPicked,
    kFoistGiven,
    kFoistClosed,
    kStop,
    kEnd,
};

enum Option : int { kItems = 0, kMagic, kMoney, kStatus, kFoist };

constexpr int kEnglish = 1;
constexpr QXFramework::WinType kSide0Window = 5;
constexpr QXFramework::WinType kSide1Window = 6;
constexpr QXFramework::WinType kMenuWindow = 7;
constexpr int kListWindowBase = 8;
constexpr unsigned kYesNo = 0x43;
constexpr unsigned kClearTypeKeep = 3;
constexpr int kCancelButton = 0x20;
constexpr std::uint32_t kAnyButton = 0xF0;
constexpr float kEnglishTextScale = 0.7f;

} // namespace CoSelectSrrndrTakeLocal

CoSelectSrrndrTake::CoSelectSrrndrTake(int winner, int loser) : m_winner(winner), m_loser(loser) {}

void CoSelectSrrndrTake::CloseMenuWindows(QXFramework::Behaviour& b) {
    b.WindowDisable(CoSelectSrrndrTakeLocal::kSide0Window, 0x8003);
    b.WindowDisable(CoSelectSrrndrTakeLocal::kSide1Window, 0x8004);
    b.WindowDisable(CoSelectSrrndrTakeLocal::kMenuWindow, 0x8001);
}

bool CoSelectSrrndrTake::ReopenMenuWindows(QXFramework::Behaviour& b) {
    b.WindowEnable(CoSelectSrrndrTakeLocal::kSide0Window, 0x8003);
    b.WindowEnable(CoSelectSrrndrTakeLocal::kSide1Window, 0x8004);
    return b.WindowEnable(CoSelectSrrndrTakeLocal::kMenuWindow, 1);
}

bool CoSelectSrrndrTake::Finish(const QXFramework::Behaviour::Ptr& self, int next) {
    m_finished = true;
    m_resume = next;
    return CoBedMain::TakeCmdWdClr_(self);
}

bool CoSelectSrrndrTake::StartOption(const QXFramework::Behaviour::Ptr& self) {
    auto& game = static_cast<Game::GameBehaviour&>(*self);
    switch (m_cursor) {
    case CoSelectSrrndrTakeLocal::kItems:
    case CoSelectSrrndrTakeLocal::kMagic:
        CloseMenuWindows(game);
        m_resume = CoSelectSrrndrTakeLocal::kBelongDone;
        return CoBedMain::TakeBelong(self, m_winner, m_loser, 1, CoSelectSrrndrTakeLocal::kListWindowBase, m_cursor == CoSelectSrrndrTakeLocal::kMagic);
    case CoSelectSrrndrTakeLocal::kMoney:
        m_resume = CoSelectSrrndrTakeLocal::kMoneyAnswer;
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
        return CoBedMain::SelectBelong(self, m_winner, m_winner, 1, CoSelectSrrndrTakeLocal::kListWindowBase, false, &m_foistItem);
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
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const int controller = SlotControllerKind(m_winner);
    const bool english = CurrentLanguage == CoSelectSrrndrTakeLocal::kEnglish;
    const auto yes = [] { return Game::YesNoResult == 0; };

    for (;;) {
        switch (m_resume) {
        case kStart:
            work.takerSlot = m_winner;
            work.loserSlot = m_loser;
            m_resume = CoSelectSrrndrTakeLocal::kPrompted;
            if (game->MessageWait(TakeText::kChooseTarget, 1)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kPrompted:
            self->WindowCreate(CoSelectSrrndrTakeLocal::kMenuWindow, english ? 544 : 568, 48, english ? 192u : 144u, 288, 0);
            m_disabled.fill(0);
            m_disabled[CoSelectSrrndrTakeLocal::kItems] = l->n_item == 0;
            m_disabled[CoSelectSrrndrTakeLocal::kMagic] = l->n_magic == 0;
            work.loserMoney = l->p.money / 2;
            m_disabled[CoSelectSrrndrTakeLocal::kMoney] = work.loserMoney < 1;
            m_disabled[CoSelectSrrndrTakeLocal::kFoist] = w->n_item == 0;
            m_row = 0;
            m_resume = CoSelectSrrndrTakeLocal::kRows;
            continue;
        case CoSelectSrrndrTakeLocal::kRows:
            while (m_row < kOptions) {
                const int row = m_row++;
                if (self->WindowTextOutStringTimedId(CoSelectSrrndrTakeLocal::kMenuWindow, SrrndrTakeMenuTexts[std::size_t(row)],
                                                     m_disabled[std::size_t(row)]))
                    return true;
            }
            if (english)
                if (const auto menu = QXFramework::Behaviour::GetVariousWindow(CoSelectSrrndrTakeLocal::kMenuWindow))
                    for (int row = 0; row < kOptions; ++row)
                        menu->SetItemTextParam(std::size_t(row), CoSelectSrrndrTakeLocal::kEnglishTextScale);
            m_resume = CoSelectSrrndrTakeLocal::kSync;
            if (pad.Start(net::AsOnline(self), SlotOperatingPlayer(m_winner), false)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kSync:
            work.menuWindow = game->SelWinAlloc(CoSelectSrrndrTakeLocal::kMenuWindow, 1, 1, english ? 6 : 4, kOptions, 0, 0);
            m_cursor = 0;
            m_resume = CoSelectSrrndrTakeLocal::kOpened;
            if (self->WindowEnable(CoSelectSrrndrTakeLocal::kMenuWindow, 1)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kOpened:
            self->WindowSetFunc(CoSelectSrrndrTakeLocal::kMenuWindow, &CoBedMain::SrrndrTakeHelpFunc, 0);
            CpuSrrndrTakeChoice(m_winner, m_loser, m_disabled.data());
            // A computer answers its own questions in this menu with yes (its confirmations, and giving up
            // when it backs out): an answer left at no by an earlier question would refuse every take and
            // send it from the menu to the question and back for ever.
            if (controller != kControlHuman) Game::CpuAnswerNo = 0;
            m_finished = false;
            m_presetUsed = false;
            m_resume = CoSelectSrrndrTakeLocal::kMenu;
            continue;
        case CoSelectSrrndrTakeLocal::kMenu:
            if (m_finished) {
                m_resume = CoSelectSrrndrTakeLocal::kStop;
                continue;
            }
            // A computer's preset is spent by its first choice; when that take ended with nothing
            // it backs out instead of leaving the menu waiting for a press.
            if (controller != kControlHuman && m_presetUsed) Game::CpuKeyPush(CoSelectSrrndrTakeLocal::kCancelButton, CpuPressFrames60());
            m_presetUsed = true;
            m_resume = CoSelectSrrndrTakeLocal::kKeyDone;
            game->CommandKeyWait(work.menuWindow, m_cursor);
            return true;
        case CoSelectSrrndrTakeLocal::kKeyDone: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            m_cursor = answer.cursor;
            m_result = answer.code;
            if (m_result != Game::KeyWaitCode::kDecided) {
                m_resume = CoSelectSrrndrTakeLocal::kQuitAnswer;
                if (game->MessageWait(TakeText::kStealNothing, CoSelectSrrndrTakeLocal::kYesNo)) return true;
                continue;
            }
            if (m_cursor < 0 || m_cursor >= kOptions || m_disabled[std::size_t(m_cursor)]) {
                m_resume = CoSelectSrrndrTakeLocal::kMenu;
                if (game->MessageWait(m_cursor == CoSelectSrrndrTakeLocal::kFoist ? TakeText::kNothingToFoist : TakeText::kNothingToSteal,
                                      CoSelectSrrndrTakeLocal::kClearTypeKeep))
                    return true;
                continue;
            }
            if (StartOption(self)) return true;
            continue;
        }
        case CoSelectSrrndrTakeLocal::kQuitAnswer:
            if (!yes()) {
                m_resume = CoSelectSrrndrTakeLocal::kMenu;
                continue;
            }
            if (Finish(self, CoSelectSrrndrTakeLocal::kMenu)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kBelongDone:
            if (work.takenCount != 0) {
                if (Finish(self, CoSelectSrrndrTakeLocal::kMenu)) return true;
                continue;
            }
            m_resume = CoSelectSrrndrTakeLocal::kReopened;
            if (ReopenMenuWindows(*self)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kReopened:
            self->WindowSetFunc(CoSelectSrrndrTakeLocal::kMenuWindow, &CoBedMain::SrrndrTakeHelpFunc, 0);
            m_resume = CoSelectSrrndrTakeLocal::kMenu;
            continue;
        case CoSelectSrrndrTakeLocal::kMoneyAnswer:
            if (!yes()) {
                m_resume = CoSelectSrrndrTakeLocal::kMenu;
                continue;
            }
            m_resume = CoSelectSrrndrTakeLocal::kMoneyAdded;
            if (work.loserMoney > 0) {
                AddMoneyClamped(w->p, work.loserMoney);
                if (AddMoney(self, m_winner, work.loserMoney)) return true;
            }
            continue;
        case CoSelectSrrndrTakeLocal::kMoneyAdded:
            // The loser keeps the other half, the odd unit included.
            l->p.money -= work.loserMoney;
            if (Finish(self, CoSelectSrrndrTakeLocal::kMenu)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kStatusAnswer: {
            if (!yes()) {
                m_resume = CoSelectSrrndrTakeLocal::kMenu;
                continue;
            }
            ScreenFade(self, 255, 0, 0, SpeedScaledWait10());
            const unsigned r = static_cast<unsigned>(CRandom::Rand());
            m_resume = CoSelectSrrndrTakeLocal::kStatusShown;
            if (game->PlSetStatus(SlotPlayer(m_loser), SurrenderStatusTable[r & 7u], 1)) return true;
            continue;
        }
        case CoSelectSrrndrTakeLocal::kStatusShown:
            Game::CpuKeyPush(int(CoSelectSrrndrTakeLocal::kAnyButton), CpuPressFrames60());
            self->KeyWait(CoSelectSrrndrTakeLocal::kAnyButton, -1, 0);
            m_resume = CoSelectSrrndrTakeLocal::kStatusKey;
            return true;
        case CoSelectSrrndrTakeLocal::kStatusKey:
            if (Finish(self, CoSelectSrrndrTakeLocal::kMenu)) return true;
            continue;
        case CoSelectSrrndrTakeLocal::kFoistPicked: {
            if (work.pickedCount == 0) {
                m_resume = CoSelectSrrndrTakeLocal::kReopened;
                if (ReopenMenuWindows(*self)) return true;
                continue;
            }
            // The loser receives the item and, with a full pocket, chooses what to drop.
            GameWork::WorldRecord& world = GameWork::World();
            m_savedPlayer = world.currentPlayer;
            world.currentPlayer = SlotPlayer(m_loser);
            if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) battle->AddFrameCallback(&GoodsHelpFrameCallback);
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
            GameWork::World().currentPlayer = m_savedPlayer;
            m_resume = CoSelectSrrndrTakeLocal::kMenu;
            continue;
        case CoSelectSrrndrTakeLocal::kStop:
            m_resume = CoSelectSrrndrTakeLocal::kEnd;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
