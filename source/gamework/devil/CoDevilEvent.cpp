/*
 * Runs the devil's event menu as a coroutine that picks up at the step in m_resume each time it is
 * called. It opens three windows, starts pad synchronisation, and loops through key wait, refusal
 * and confirmation until a pick is confirmed or the menu ends without one. Both ways out free the
 * selection slot, close the windows and stop the synchronisation; only the confirmed one charges
 * the points and runs the event. The outcome goes to the Devil singleton and to
 * Game::DevilEventResult.
 */
#include "gamework/devil/CoDevilEvent.h"

#include "gamework/devil/Devil.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/DevilRules.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace GameWork {

namespace CoDevilEventLocal {

using QXFramework::Behaviour;

// The first step takes its value from Co::kStart and the rest count on from it. The order here is
// not the order of play: m_resume names the next step.
enum Step {
    kStart = Behaviour::Co::kStart,
    kListOpen,
    kHeading,
    kSynced,
    kTopOpen,
    kInfoOpen,
    kKeyWait,
    kChosen,
    kCancelInfo,
    kCancelList,
    kCancelTop,
    kCancelSync,
    kWaiting,
    kRefused,
    kAccepted,
    kConfirmed,
    kListClosed,
    kTopClosed,
    kSyncStopped,
    kEventDone,
};

constexpr int kHeadingText = 1231;
constexpr int kProceedText = 1234;
constexpr int kSE065 = 60;
constexpr int kSE062 = 57;
constexpr int kCancelled = 1;
constexpr int kDecided = 0;
constexpr int kComeHere = 7;
// The rows the list window holds (336 high, 48 a row inside its frame); the ten events scroll in it.
constexpr int kListRows = 6;

// The outcome for GetEventResult and for the command menu.
void Leave(Devil& devil, int result) {
    devil.eventResult = result;
    Game::DevilEventResult = result;
}

} // namespace CoDevilEventLocal

// Yields, then goes to step next once kWaiting has counted frames down to 0. With 2 it yields here
// and once more at 1, and goes on at the second resume.
bool CoDevilEvent::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilEventLocal::kWaiting;
    return true;
}

// Each step stores the next one in m_resume before a call that may have to wait: if the call
// returns true the coroutine yields and resumes at the stored step, otherwise the loop goes
// straight on. Returning false ends it. An owner that is no GameBehaviour, or a player outside 0
// to 3, ends it at once with outcome 0.
bool CoDevilEvent::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilEventLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    Devil& devil = Devil::GetInstance();
    if (!game || player < 0 || player >= 4) {
        L::Leave(devil, 0);
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    PlayerParam& pp = GetPlayerParam(player);
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            result = 0;
            secondWord = 0;
            // The windows stack without a gap: 48 + 96 = 144 is the top of the list, and 144 + 336
            // = 480 the top of the info window made in the next step.
            self.WindowCreate(kTopSlot, 256, 48, 768, 96, 0);
            self.WindowCreateSelect(kListSlot, 256, 144, 768, 336, true);
            devil.SetEventMenu(self, pp.biri_cnt);
            m_resume = L::kListOpen;
            if (self.WindowEnable(kListSlot, 4, L::kListRows)) return true;
            continue;

        case L::kListOpen:
            self.WindowCreate(kInfoSlot, 256, 480, 768, 192, 0);
            m_resume = L::kHeading;
            if (self.WindowTextOutIdLayout(kTopSlot, L::kHeadingText, {},
                                           QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;

        case L::kHeading:
            devil.auraGauge.hp = pp.biri_cnt;
            devil.auraGauge.max_hp = DevilRules::kAuraGauge;
            self.WindowAddHpMeter(kTopSlot, 216, 6, devil.auraGauge, 0);
            self.WindowAddNumber(kTopSlot, 264, 24, pp.biri_cnt, 3);
            self.WindowAddNumber(kTopSlot, 360, 24, DevilRules::kAuraGauge, 3);
            selected = 0;
            m_resume = L::kSynced;
            // Started before the list is made selectable, and stopped once on each way out, in
            // kCancelTop or kTopClosed.
            if (pad.Start(net::AsOnline(owner), Game::ActingPlayerOf(player), false)) return true;
            continue;

        case L::kSynced:
            m_slot = game->SelWinSetValue(kListSlot, 0, 0, 0, 0, 0, 0);
            // The list's help: the board's frame update types the event under the cursor into window 9
            // while the key wait runs; the list has shown none yet.
            Game::MenuWork::Get().helpRow = -1;
            m_resume = L::kTopOpen;
            continue;

        // The loop comes back here after a refusal, a No or any other key code, because a No finds
        // the info window closed and it has to be enabled again.
        case L::kTopOpen:
            m_resume = L::kInfoOpen;
            if (self.WindowEnable(kTopSlot, 1)) return true;
            continue;

        case L::kInfoOpen:
            m_resume = L::kKeyWait;
            if (self.WindowEnable(kInfoSlot, 2)) return true;
            continue;

        case L::kKeyWait:
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                Game::GameBehaviour::SetCpuChoice(CpuWorkBlock.useItemIndex);
            }
            {
                Game::MenuWork& work = Game::MenuWork::Get();
                work.helpMode = GoodsHelp::kDevilEvents;
                work.window[2] = m_slot;
                work.inputState = Game::MenuWork::kInputOtherList;
            }
            // The wait gets pointers to members, not to locals, because this call yields right
            // after and its locals are gone by then.
            game->CommandKeyWaitRefs(m_slot, &selected, &secondWord);
            m_resume = L::kChosen;
            return true;

        case L::kChosen: {
            Game::MenuWork::Get().inputState = Game::MenuWork::kInputNone;
            const Game::KeyWaitRecord chosen = Game::GetKeyWaitResult();
            selected = chosen.cursor;
            if (chosen.code == L::kCancelled) {
                Game::GameBehaviour::SelWinFree(m_slot);
                m_resume = L::kCancelInfo;
                if (self.WindowDisable(kInfoSlot, 0x4002)) return true;
                continue;
            }
            if (chosen.code != L::kDecided) {
                m_resume = L::kTopOpen;
                continue;
            }
            // The refusal is both the test and the text: 0 lets the event through, any other value
            // is the id of the message shown in the info window.
            const int refusal = DevilRules::EventRefusal(selected, pp.biri_cnt, World().turn.story);
            if (refusal != 0) {
                QXFramework::PlaySE(L::kSE065);
                if (Game::AutoInputFlag != 0) {
                    // A computer devil's refused pick would be pressed again for ever.
                    Game::GameBehaviour::SelWinFree(m_slot);
                    m_resume = L::kCancelInfo;
                    if (self.WindowDisable(kInfoSlot, 0x4002)) return true;
                    continue;
                }
                self.WindowClear(kInfoSlot);
                m_resume = L::kRefused;
                if (self.WindowTextOutIdLayout(kInfoSlot, refusal, {},
                                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                    return true;
                continue;
            }
            QXFramework::PlaySE(L::kSE062);
            m_resume = L::kAccepted;
            if (self.WindowDisable(kInfoSlot, 0x4002)) return true;
            continue;
        }

        case L::kRefused:
            selected = Game::GameBehaviour::GetSelCursor(m_slot);
            m_resume = L::kTopOpen;
            continue;

        case L::kCancelInfo:
            m_resume = L::kCancelList;
            if (self.WindowDisable(kListSlot, 0x4004)) return true;
            continue;
        case L::kCancelList:
            m_resume = L::kCancelTop;
            if (self.WindowDisable(kTopSlot, 0x4001)) return true;
            continue;
        case L::kCancelTop:
            m_resume = L::kCancelSync;
            if (pad.Stop(net::AsOnline(owner))) return true;
            continue;
        case L::kCancelSync:
            L::Leave(devil, 0);
            return Wait(2, kFinished);

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            // Without this test the loop would go on into the default branch, and a cancel with
            // the cursor on row 7 would have its 0 replaced by summonsResult.
            if (m_resume == kFinished) return false;
            continue;

        case L::kAccepted:
            m_resume = L::kConfirmed;
            if (game->MessageWait(L::kProceedText, 0x40)) return true;
            continue;

        case L::kConfirmed:
            // 0 is yes. After a No the last shown row is forgotten in both places, so that the
            // help for the unchanged cursor can be written again into the cleared window.
            if (Game::YesNoResult != 0) {
                devil.lastShownCursor = -1;
                Game::MenuWork::Get().helpRow = -1;
                self.WindowClear(kInfoSlot);
                m_resume = L::kTopOpen;
                continue;
            }
            Game::GameBehaviour::SelWinFree(m_slot);
            m_resume = L::kListClosed;
            if (self.WindowDisable(kListSlot, 0x4004)) return true;
            continue;

        case L::kListClosed:
            m_resume = L::kTopClosed;
            if (self.WindowDisable(kTopSlot, 0x4001)) return true;
            continue;

        case L::kTopClosed:
            QXFramework::Main::ClearWindow(static_cast<QXFramework::WinType>(kInfoSlot));
            // The charge comes after the last step that can lead back to the menu and before the
            // event runs, so an event that gives points back adds them to the reduced count: with
            // 30 held, a cancelled Land Warp goes to 20 and back to 30.
            pp.biri_cnt -= DevilRules::EventCost(selected);
            m_resume = L::kSyncStopped;
            if (pad.Stop(net::AsOnline(owner))) return true;
            continue;

        case L::kSyncStopped:
            m_resume = L::kEventDone;
            // The menu's synchronisation must have ended by now, since Land Warp starts its own
            // for its list.
            if (devil.RunEvent(self, selected)) return true;
            continue;

        case L::kEventDone:
        default:
            result = selected == L::kComeHere ? devil.summonsResult : 0;
            L::Leave(devil, result);
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
