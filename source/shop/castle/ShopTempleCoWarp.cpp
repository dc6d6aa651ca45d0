/*
 * Carries a customer to another continent: it swaps the room for a map, offers a list, asks for
 * the fee, takes the money and rewrites the customer's square and continent. Cursor, price, list
 * handle and continents live in the shop, where its draw hook can read them, while the coroutine
 * keeps only its step, a frame count and whether the warp was made. Once the list is up, each way
 * out passes through kEnd, which frees the handle and stops the gamepad sync. After that m_warped
 * decides between ending at once and rebuilding the room.
 */
#include "shop/castle/ShopTempleCoWarp.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/CpuWork.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/TempleRules.h"

#include <climits>
#include <string>

namespace Shop {

namespace ShopTempleCoWarpLocal {

enum Step {
    kLoad, kOpened, kAsked, kFlashedIn, kMapShown, kMoneyClosed, kList, kSynced, kChoose, kChosen, kMoneyOpened,
    kFeeAsked, kRefusedClosed, kRefusedSaid, kPaid, kBegun, kEnd, kStopped, kListClosed, kMessageClosed, kRoomFlash,
    kRoomShown, kDone
};

constexpr int kMoneySlot = 2;
constexpr int kListSlot = 3;
constexpr int kMessageSlot = 0;
constexpr int kMapObject = 4;
constexpr int kOverlayObject = 5;
constexpr int kRowHeight = 48;
constexpr int kListWidth = 336;
constexpr int kCancelled = 1;
constexpr int kChosenCode = 0;
constexpr int kListInput = Game::MenuWork::kInputOtherList;
constexpr int kPaySE = 49;
constexpr int kWarpSE = 137;
constexpr int kWarpWait = 180;
constexpr int kFlashFrames = 32;
constexpr TextID kContinentRow = 1159;
constexpr TextID kFirstContinentName = 817;
constexpr int kTreasureHalvingFee = 19;

// Builds the path of one map layer: number 2 with layer 1 gives /Field/Warp/WARP02_01.mpd. Each
// warp loads layers 0 and 1 as a pair.
std::kstring MapPath(int number, int layer) {
    return std::kstring("/Field/Warp/WARP0%d_0%d.mpd", number, layer);
}

} // namespace ShopTempleCoWarpLocal

// Returns true to be called again and false when finished. m_resume is set before a call that may
// wait, so the next pass starts after that call instead of repeating it; when the call reports
// nothing to wait for, the loop goes on within the same pass.
bool ShopTemple::CoWarp::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopTempleCoWarpLocal;
    ShopTemple& s = m_shop;
    Game::MenuWork& work = Game::MenuWork::Get();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kLoad: {
            // Each warp appends the two maps; the first warp of a visit made them BGs 4 and 5, which
            // every warp shows.
            const int number = WarpMapNumber(Game::AreaIndex);
            s.LoadBGs({MapPath(number, 0), MapPath(number, 1)});
            m_resume = kOpened;
            if (!IsWindowOpen(kMessageSlot)) {
                // The stack is measured before and after because only a started coroutine makes it
                // grow, and only then is there an opening to wait for.
                const std::size_t depth = s.GetCoroutines().Size();
                s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (s.GetCoroutines().Size() > depth) return true;
            }
            continue;
        }
        case kOpened:
            s.ShowCoNpcMsg(owner, m_texts.which, 0x03);
            m_resume = kAsked;
            return true;
        case kAsked:
            m_resume = kFlashedIn;
            if (s.Flash(255, 255, 255, 9, kFlashFrames, 0)) return true;
            continue;
        case kFlashedIn:
            // The keeper goes before the map objects come. The room's two backgrounds stay until
            // the next step, after the money window has closed.
            if (auto keeper = s.GetObject(0)) keeper->SetVisible(0);
            s.CreateBGObjectAt(kMapObject, kMapObject, 0, 16, 29);
            s.CreateBGObjectAt(kOverlayObject, kOverlayObject, -8, 0, 284);
            m_resume = kMoneyClosed;
            if (s.WindowDisable(kMoneySlot, 0)) return true;
            continue;
        case kMoneyClosed:
            for (const int id : {2, 3})
                if (auto room = s.GetBGObject(id)) room->SetVisible(0);
            m_resume = kList;
            if (s.Flash(0, 0, 0, 9, kFlashFrames, 0)) return true;
            continue;
        case kList: {
            const int open = Game::AreaIndex;
            // Without a player record there is no current continent to leave out, which -1 stands
            // for.
            const int current = s.customerPlayerParam ? s.customerPlayerParam->ct : -1;
            s.warpContinents = WarpContinents(open, current);
            // The height follows the number of open continents, not of rows: with three open it is
            // 144.
            s.WindowCreateSelect(kListSlot, 760, 48, kListWidth, unsigned(kRowHeight * open), true);
            std::vector<QXFramework::SelectItem> items;
            // Rows are built in the order of warpContinents, because the chosen row is later used
            // as an index into that same vector.
            for (const int continent : s.warpContinents)
                items.push_back({GetText(kContinentRow),
                                 std::vector<QXFramework::String_Arg>{
                                     QXFramework::String_Arg(std::string(GetText(kFirstContinentName + continent)))},
                                 0});
            if (auto window = s.GetSelectWindow(kListSlot)) window->SetItems(items);
            s.listCursor = 0;
            s.listValue = 0;
            // The fee is worked out once, here, and kept in price, so the question, the check
            // against the purse and the payment all use the same sum.
            s.price = WarpFee(GameWork::World().turn.week, Game::GetTreasureCount(acting, kTreasureHalvingFee));
            m_resume = kSynced;
            // Stop in kEnd is the counterpart of this call, so a new way out of the list has to go
            // through kEnd.
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        }
        case kSynced: {
            // One row fewer than the open continents, since the customer's own is not offered:
            // three open give two rows.
            const int rows = Game::AreaIndex - 1;
            s.listHandle = s.SelWinSetValue(kListSlot, 1, 1, 12, rows, rows, 0);
            m_resume = kChoose;
            if (s.WindowEnable(kListSlot, 4)) return true;
            continue;
        }
        case kChoose:
            // This runs each time the list is asked, also after a refusal. The answer number 0 is
            // the yes that kFeeAsked looks for.
            if (Game::AutoInputFlag != 0) {
                // The computer picks its target continent (the first row when it is not listed) and
                // pays the fee.
                Game::GameBehaviour::SetCpuChoice(WarpRowOf(s.warpContinents, GameWork::CpuWorkBlock.tripContinent));
                Game::CpuAnswerNo = 0;
            }
            work.inputState = kListInput;
            work.helpRow = -1;
            // The shop's own fields are handed over by address, so the cursor can be followed from
            // outside this coroutine while the list waits.
            s.CommandKeyWaitRefs(s.listHandle, &s.listCursor, &s.listValue);
            m_resume = kChosen;
            return true;
        case kChosen: {
            work.inputState = Game::MenuWork::kInputNone;
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            if (key.code == kCancelled) {
                m_resume = kEnd;
                continue;
            }
            // Neither a cancel nor a choice: the list is asked again and nothing else changes.
            if (key.code != kChosenCode) {
                m_resume = kChoose;
                continue;
            }
            s.listCursor = key.cursor;
            // The list stays on screen during the fee question but is no longer active;
            // kRefusedSaid makes it active again.
            if (auto window = s.GetSelectWindow(kListSlot)) window->SetChoiceActive(false);
            m_resume = kMoneyOpened;
            if (s.WindowEnable(kMoneySlot, 3)) return true;
            continue;
        }
        case kMoneyOpened:
            s.msgStrings[0] = std::to_string(s.price);
            s.ShowCoNpcMsg(owner, m_texts.fee, 0x43);
            m_resume = kFeeAsked;
            return true;
        case kFeeAsked:
            // A no to the fee does not end the warp. The money window closes, the question for the
            // continent is shown again and the list takes over, with nothing paid.
            if (s.result != 0) {
                m_resume = kRefusedClosed;
                if (s.WindowDisable(kMoneySlot, 3)) return true;
                continue;
            }
            // Money equal to the fee is enough: 600 pays a fee of 600, while 599 gets the refusal
            // and ends the warp through kEnd. A missing customer record is treated as too little
            // money.
            if (!s.customerParam || s.customerParam->money < s.price) {
                s.ShowCoNpcMsg(owner, m_texts.shortOfMoney, 0x23);
                m_resume = kEnd;
                return true;
            }
            m_resume = kPaid;
            if (s.WindowDisable(kMoneySlot, 3)) return true;
            continue;
        case kRefusedClosed:
            s.WindowClear(kMessageSlot);
            s.ShowCoNpcMsg(owner, m_texts.which, 0x03);
            m_resume = kRefusedSaid;
            return true;
        case kRefusedSaid:
            if (auto window = s.GetSelectWindow(kListSlot)) window->SetChoiceActive(true);
            m_resume = kChoose;
            continue;
        case kPaid:
            // The price is widened to 64 bits before the sign is turned, and the sum cannot fall
            // below zero here because kFeeAsked has already compared it with the purse.
            Game::AddCapped(s.customerParam->money, -std::int64_t(s.price), 9, 1);
            QXFramework::PlaySE(kPaySE);
            s.ShowCoNpcMsg(owner, m_texts.begin, 0x20);
            m_frames = 0;
            m_resume = kBegun;
            return true;
        case kBegun: {
            if (m_frames == 0) QXFramework::PlaySE(kWarpSE);
            // The sound plays on the first pass only; 180 passes wait, and the next one moves the
            // customer.
            if (m_frames++ < kWarpWait) return true;
            const int row = s.listCursor;
            // The row is checked against the list before it is used as an index; one outside it
            // falls back to continent 0.
            const int continent =
                row >= 0 && std::size_t(row) < s.warpContinents.size() ? s.warpContinents[std::size_t(row)] : 0;
            const ChurchSquare square = WarpDestination(continent);
            // Position and continent sit in two different records and are changed together, so
            // that the square always belongs to the continent stored with it.
            s.customerParam->cx = unsigned(square.x);
            s.customerParam->cy = unsigned(square.y);
            s.customerPlayerParam->ct = square.continent;
            s.menuCursor = s.leaveIndex;
            m_warped = true;
            m_resume = kEnd;
            continue;
        }
        // Cancelled, unaffordable and completed warps meet here. The handle is freed before the
        // sync stops, and m_warped still tells them apart in the next step.
        case kEnd:
            Game::GameBehaviour::SelWinFree(s.listHandle);
            m_resume = kStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kStopped:
            // A completed warp ends with the list, the message window and the map still up, so the
            // steps below run only for a warp that was not made.
            if (m_warped) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kListClosed;
            if (s.WindowDisable(kListSlot, 4)) return true;
            continue;
        case kListClosed:
            m_resume = kMessageClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kMessageClosed:
            m_resume = kRoomFlash;
            if (s.Flash(255, 255, 255, 11, kFlashFrames, 0)) return true;
            continue;
        case kRoomFlash:
            if (auto keeper = s.GetObject(0)) keeper->SetVisible(1);
            // The reverse of kFlashedIn and kMoneyClosed: the map objects are removed rather than
            // hidden, as the next warp creates them anew, while the keeper and the room were only
            // hidden and are shown again.
            s.RemoveBGObject(kMapObject);
            s.RemoveBGObject(kOverlayObject);
            for (const int id : {2, 3})
                if (auto room = s.GetBGObject(id)) room->SetVisible(1);
            m_resume = kRoomShown;
            if (s.WindowEnable(kMoneySlot, 0)) return true;
            continue;
        case kRoomShown:
            m_resume = kDone;
            if (s.Flash(0, 0, 0, 11, kFlashFrames, 0)) return true;
            continue;
        case kDone:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop
