// Leaving an online group from the options screen: the acting player leaves alone (the other
// machines hand the leaver's seats to the computer and play on while two or more machines stay,
// else they end the game too) or ends the game for everybody. Every machine runs it on the acting
// player's replayed input.
#include "game/options/CoSetting.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <set>

namespace Game {

namespace CoSettingLeaveLocal {

constexpr TextID kLeaveListText = 3906, kEndAll = 3909, kLeaveOne = 3913, kOnlyOneLeft = 3908;
constexpr int kDecideSE = 57, kCancelSE = 58;
// Index into a seat's status array. The value there is -1 when no other seat is linked, otherwise
// it is used below as a seat number.
constexpr int kLinkedCharacter = 29;

GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

} // namespace CoSettingLeaveLocal

// Runs one step per call. Then() stores the next step and yields if a window, message or network
// call was pushed, so whatever must outlive a step (chosen row, seat being waited for, noted com
// values) is kept in members and not in locals.
CoSetting::Flow CoSetting::Leave(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingLeaveLocal;
    MenuWork& work = MenuWork::Get();
    net::QXMatching& matching = net::QXMatchingInstance();
    // The cap matches m_notedCom, which has room for four seats.
    const int count = std::min(m_playerCount, 4);
    switch (m_resume) {
    case kLeave:
        RemoveGuideSprites(game);
        return Then(kLeaveClose0, game.WindowDisable(kGuide, 0x4000));
    case kLeaveClose0:
        // The result is dropped on purpose: the tag closes while the steps go on, and only the
        // message window's closing is waited for.
        game.WindowDisable(kTag, 0x8000);
        return Then(kLeaveOpen, game.WindowDisable(kMessage, 0x4002));
    case kLeaveOpen:
        game.WindowCreate(kMessage, 184, 480, 912, 192, 11);
        game.WindowClear(kMessage);
        return Then(kLeaveSync, game.WindowEnable(kMessage, 2));
    case kLeaveSync:
        // Synchronisation starts before the list takes input and is stopped on both ways out of
        // it, cancel and "Yes". Answering "No" returns to the list with it still running.
        return Then(kLeaveList, StartSync(self));
    case kLeaveList:
        game.WindowCreate(kList, 328, 48, 480, 144, 0);
        game.WindowClear(kList);
        game.WindowTextOutStringId(kList, kLeaveListText, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                   0.0f);
        m_leaveRow = 0;
        m_resume = kLeaveKey;
        return Flow::Next;
    case kLeaveKey:
        work.helpMode = GameWork::GoodsHelp::kLeaveCommands;
        work.helpRow = -1;
        work.inputState = MenuWork::kInputOtherList;
        // This step is entered again after a "No", so the cursor starts from m_leaveRow and the
        // player finds the row chosen before. The list itself is drawn once, in the step before.
        return Then(kLeaveKeyDone, KeyWait(game, 2, kList, 18, 2, 1, 1, m_leaveRow));
    case kLeaveKeyDone: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        m_leaveRow = answer.cursor;
        // Every code other than kDecided counts as a cancel.
        if (answer.code != KeyWaitCode::kDecided) {
            QXFramework::PlaySE(kCancelSE);
            GameBehaviour::SelWinFree(kList);
            return Then(kLeaveCancelStop, StopSync(self));
        }
        QXFramework::PlaySE(kDecideSE);
        game.WindowClear(kMessage);
        work.inputState = MenuWork::kInputNone;
        // Row 1 ends the game for everybody, row 0 lets the acting player leave alone. The later
        // steps branch on the same m_leaveRow.
        return Then(kLeaveAnswered, game.MessageWait(m_leaveRow == 1 ? kEndAll : kLeaveOne, 0x40));
    }
    case kLeaveCancelStop:
        work.inputState = MenuWork::kInputNone;
        return Then(kLeaveCancelClose5, game.WindowDisable(kList, 0x4001));
    case kLeaveCancelClose5:
        game.WindowRelease(kYesNo);
        return Then(kLeaveCancelClose0, game.WindowDisable(kMessage, 0x4000));
    case kLeaveCancelClose0:
        OpenSecretInfoTag(game);
        WinGuidebookAlloc(game);
        // The menu comes back with its cursor on the entry that led here: row 7 while Save is
        // shown, row 6 without it.
        work.cursor[1] = TitleRow();
        // This step also follows a departure that was played on from, where the acting seat may
        // just have gone to the computer. In that case the turn is taken over instead of the menu
        // reopening.
        m_resume = TakeoverWanted() ? kTakeover : kMainSync;
        return Flow::Yield;
    case kLeaveAnswered:
        // YesNoResult is 1 for "No".
        if (YesNoResult == 1) {
            QXFramework::PlaySE(kCancelSE);
            game.WindowClear(kMessage);
            return Then(kLeaveKey, game.WindowEnable(kMessage, 2));
        }
        QXFramework::PlaySE(kDecideSE);
        GameBehaviour::SelWinFree(kList);
        return Then(kLeaveStop, StopSync(self));
    case kLeaveStop:
        if (m_leaveRow == 1) {
            for (int i = 0; i < count; ++i)
                Player(i).memberState = 1;
        } else if (m_playerParam) {
            // The machine that leaves expects every departure from here on: another machine may
            // leave as soon as it has passed the barrier, before this one has seen it pass.
            const unsigned long long leaver = m_playerParam->netPlayerId;
            const bool leaving = ActingTerminalHere();
            // One machine can hold several seats, so they are matched by id. With ids 5, 7, 7, 9
            // and 7 leaving, machines 5 and 9 mark the two middle seats, while machine 7 marks all
            // four.
            for (int i = 0; i < count; ++i)
                if (leaving || Player(i).netPlayerId == leaver) Player(i).memberState = 1;
        }
        return Then(kLeaveBarrier, net::SyncWait(net::AsOnline(self)));
    case kLeaveBarrier:
        if (m_leaveRow == 1) return Then(kLeaveEnd5, matching.LeaveGroupAll(net::AsOnline(self)));
        if (ActingTerminalHere()) {
            // This machine holds the leaving player: it leaves, and its game ends.
            for (int i = 0; i < count; ++i)
                Player(i).memberState = 1;
            QX2D::NetIcon::Current().ShowConnecting();
            return Then(kLeaveGroupMatching, matching.LeaveGroup(net::AsOnline(self)));
        } else {
            // Counts the machines that stay, not the seats: the set folds seats with the same id
            // together, and id 0 is left out. Ids 5, 7, 7, 9 with 7 leaving give {5, 9} and play
            // goes on; ids 5, 7, 7, 0 give {5} and the game ends here too.
            const unsigned long long leaver = m_playerParam ? m_playerParam->netPlayerId : 0;
            std::set<unsigned long long> staying;
            for (int i = 0; i < count; ++i) {
                const GameWork::PlayerParam& player = Player(i);
                const bool linked = player.p.status[kLinkedCharacter] != -1;
                // Noted before the wait, which can span many frames. The handover below reads the
                // value back for linked seats only.
                m_notedCom[std::size_t(i)] = linked ? player.p_com : player.com;
                if (player.netPlayerId != leaver && player.netPlayerId != 0)
                    staying.insert(player.netPlayerId);
            }
            if (staying.size() >= 2) {
                // The seat index is a member because the wait yields in the middle of the loop; it
                // resumes at the same seat and does not look again at those already reset to 0.
                m_counterPlayer = 0;
                m_resume = kLeaveWaitCounters;
                return Flow::Next;
            }
            for (int i = 0; i < count; ++i) {
                Player(i).memberState = 1;
                Player(i).com = 0;
            }
            QX2D::NetIcon::Current().ShowConnecting();
            return Then(kLeaveLastMessage, matching.LeaveGroup(net::AsOnline(self)));
        }
    case kLeaveWaitCounters:
        // Each seat's counter drops to -1 once its member has left (the game mode's member check).
        while (m_counterPlayer < count) {
            GameWork::PlayerParam& player = Player(m_counterPlayer);
            // Only a positive state holds the loop. Seats never marked pass at once, and a seat at
            // -1 is put back to 0 for the next departure.
            if (player.memberState > 0) {
                // A lost connection ends the wait; the online layer's return to the title runs.
                if (matching.CheckConnectionLost()) {
                    m_resume = kEndClose0;
                    return Flow::Next;
                }
                return Flow::Yield;
            }
            player.memberState = 0;
            ++m_counterPlayer;
        }
        if (m_playerParam) {
            // The id is copied before the loop because the loop zeroes netPlayerId in the leaver's
            // seats. Compared through m_playerParam, the test would stop matching after the acting
            // seat itself was cleared.
            const unsigned long long leaver = m_playerParam->netPlayerId;
            for (int i = 0; i < count; ++i) {
                GameWork::PlayerParam& player = Player(i);
                if (player.netPlayerId != leaver) continue;
                player.com = 2;
                player.pad_slot = -1;
                // With id 0 the seat no longer counts as a machine when a later departure works
                // out who stays.
                player.netPlayerId = 0;
                const int linked = player.p.status[kLinkedCharacter];
                if (linked != -1) {
                    player.p_com = m_notedCom[std::size_t(i)];
                    // A linked seat follows the com value of the seat it is linked to; the range
                    // test keeps a stray index from reading past the seats in play.
                    if (linked >= 0 && linked < count) player.com = Player(linked).com;
                }
            }
        }
        GameBehaviour::SelWinFree(kList);
        // Joins the cancel path, which closes the list and message and goes back to the menu or to
        // the takeover. Synchronisation was already stopped after the "Yes".
        m_resume = kLeaveCancelStop;
        return Flow::Next;
    case kLeaveGroupMatching:
        QX2D::NetIcon::Current().CloseConnecting();
        m_resume = kLeaveEnd5;
        return Flow::Next;
    case kLeaveLastMessage:
        QX2D::NetIcon::Current().CloseConnecting();
        SettingResult = -1;
        game.WindowClear(kMessage);
        return Then(kLeaveLastShown, game.WindowEnable(kMessage, 2));
    case kLeaveLastShown:
        // Input mode 2 lasts just for this message; the next step sets 0 again before the screen
        // ends.
        GamepadInstance().SetInputMode(2);
        return Then(kLeaveLastDone, game.MessageWait(kOnlyOneLeft, 0));
    case kLeaveLastDone:
        GamepadInstance().SetInputMode(0);
        m_resume = kLeaveEnd5;
        return Flow::Next;
    // The endings meet here: the game ended for all, this machine having left, and this machine
    // being the last one. From here the common closing steps run.
    case kLeaveEnd5:
    default:
        return Then(kEndClose0, game.WindowDisable(kList, 0x4001));
    }
}

} // namespace Game
