/*
 * Runs a church visit as a resumable state machine: operator() switches on m_resume, and a step
 * stores its successor there, then returns true to wait or continues the loop at once. Curses on
 * worn pieces are offered first, then comes the devil test, then the panel menu, which TempleStep
 * in the base class runs and which calls back into StartService for the chosen panel. The answer
 * to a question arrives in result, where 0 is yes. Locals are lost at each return, so whatever
 * must outlive a wait, such as index, price and m_cureRow, is a member.
 */
#include "shop/castle/ShopChurch.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/TempleRules.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Shop {

namespace ShopChurchLocal {

// Values of m_resume. operator() tries these cases before it hands the rest to TempleStep, so
// their numbers must differ from those of kMenu, kMenuChosen, kEntryDone, kGoing and kGone, or the
// base step would not be reached.
enum Step {
    kOpen,
    kWelcome,
    kWelcomed,
    kMoneyShown,
    kCurse,
    kCurseOpened,
    kCurseNamed,
    kCurseAsked,
    kCursePaid,
    kCurseNext,
    kCursesDone,
    kDevil,
    kRepentAsked,
    kRepentEffect,
    kRepentSaid,
    kCureOpened,
    kCureSynced,
    kCureCount,
    kCureMoved,
    kCureList,
    kCureKey,
    kCureChosen,
    kCureAsked,
    kCurePaid,
    kCureMovedIn,
    kCureHealing,
    kCureHealed,
    kCureEnd,
    kCureStopped,
    kCureClosed,
    kCureMovedBack
};

constexpr int kSign = 1;
constexpr int kChurchMusic = 18;
constexpr int kChurches = 8;
constexpr int kCancelled = 1;
constexpr int kCancelButton = 32;
constexpr int kCpuKeyFrames = 30;
constexpr int kCureHalvingTreasure = 18;
constexpr TextID kCureRowFormat = 1161;

// The panels: (base id, icon id, icon sequence, x, base attribute, icon attribute); the bases come
// from sprite set 2, the icons from set 3.
constexpr ShopTemple::Panels kPanels{{{12, 2, 0, -90, 277, 277},
                                      {13, 3, 1, -30, 278, 278},
                                      {14, 4, 3, 30, 279, 279},
                                      {15, 5, 2, 90, 280, 280}}};

} // namespace ShopChurchLocal

ShopChurch::ShopChurch(int shop) : ShopTemple(ShopKind::Church, shop, ShopChurchLocal::kPanels) {}

// The number later indexes ChurchTable, so anything outside 0 to 7 yields nullptr before an object
// exists.
std::shared_ptr<ShopChurch> ShopChurch::Create(int shop) {
    if (shop < 0 || shop >= ShopChurchLocal::kChurches) {
        std::fprintf(stderr, "Shop: church %d has no church square; the visit ends at once\n", shop);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<ShopChurch>(shop);
}

int ShopChurch::Treasure18() const {
    return Game::GetTreasureCount(GameWork::World().currentPlayer, ShopChurchLocal::kCureHalvingTreasure);
}

// Shop::CurePrice is qualified because the bare name inside the class finds this member, which
// hides the free function. The treasure count is read anew at each call.
int ShopChurch::CurePrice(int row) const {
    return Shop::CurePrice(row, Treasure18());
}

// Uses the same treasure count as CurePrice, so the choice rests on the terms the list shows.
// Without a customer the result is -1, the same as for no row.
int ShopChurch::CpuCureChoice() const {
    if (!customerParam) return -1;
    return Shop::CpuCureChoice(customerParam->status, customerParam->money, Treasure18());
}

// TempleStep gets here through PlanCpuPanel just before it opens the menu, so CpuAnswerNo already
// holds the panel number when the menu asks. Without a customer the previous answer stays.
void ShopChurch::CpuPanelPlan() {
    RefreshCustomer();
    if (!customerParam) return;
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    const CpuPanel panel =
        ChurchCpuPanelPlan(customerParam->status, ChurchTable[std::size_t(shopNo)].continent,
                           GameWork::World().turn.story, customerPlayerParam->rev_ct, CpuCureChoice(),
                           work.tripFunds, work.tripContinent, customerPlayerParam->ct, leaveIndex);
    Game::CpuAnswerNo = panel.choice;
    // The next plan reads tripFunds again, so the zero keeps a dropped wish from coming back.
    if (panel.clearsTripWish) work.tripFunds = 0;
}

// Marks the rows that match an ailment and counts them. The kCureAll row is derived and not
// counted: with two matching rows, count is 2 but three entries of curable are true. With no match
// it is false as well. Needs a customer.
void ShopChurch::CountCures() {
    count = 0;
    for (int row = 0; row < kCureAll; ++row) {
        curable[std::size_t(row)] = CureRowCounts(customerParam->status, row);
        if (curable[std::size_t(row)]) ++count;
    }
    curable[kCureAll] = count > 0;
}

// Rebuilt from scratch at each showing, since a cure changes both the ailments and the money that
// decide the colours. Setting cureListShown makes later passes through kCureCount skip the spoken
// introduction.
void ShopChurch::BuildCureList() {
    cureListShown = 1;
    listRows.clear();
    listItems.clear();
    for (int row = 0; row < kCureRows; ++row) {
        const CureRow& cure = CureTable[std::size_t(row)];
        const int rowPrice = CurePrice(row);
        listRows.emplace_back(std::array<int, 2>{0, 0}, unsigned(cure.mark));
        // Lack of money is tested first and wins: with 150 in hand, a row priced 200 gets colour 1
        // whether or not the customer has that ailment. An affordable row gets 0 if it would cure
        // something, else 3.
        const int colour = customerParam->money < rowPrice ? 1 : curable[std::size_t(row)] ? 0 : 3;
        listItems.push_back({GetText(ShopChurchLocal::kCureRowFormat),
                             std::vector<QXFramework::String_Arg>{
                                 QXFramework::String_Arg(std::string(GetText(cure.nameText))),
                                 QXFramework::String_Arg::FromNumber(rowPrice)},
                             colour});
    }
    if (auto window = GetSelectWindow(kListSlot)) {
        window->SetRows(listRows);
        window->SetItems(listItems);
    }
}

void ShopChurch::PlanCpuPanel() {
    CpuPanelPlan();
}

// Called with menuCursor on the chosen panel while m_resume still stands at kMenuChosen, so each
// path must set the next step. True waits for what was started; false lets the loop enter the new
// step at once.
bool ShopChurch::StartService(const Ptr& self) {
    using namespace ShopChurchLocal;
    if (menuCursor == kRepent) {
        Game::CpuAnswerNo = 0;
        ShowCoNpcMsg(self, 800, 65);
        m_resume = kRepentAsked;
        return true;
    }
    if (menuCursor == kCure) {
        m_resume = kCureOpened;
        // A coroutine count that has grown across the call shows that opening the window started
        // something to wait for.
        const std::size_t depth = GetCoroutines().Size();
        if (!IsWindowOpen(kMessageSlot)) MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
        if (GetCoroutines().Size() > depth) return true;
        return false;
    }
    // The warp is what remains here, because TempleStep sends the leave panel to kGoing without
    // calling this method.
    StartWarp({798, 799, 797, 790});
    m_resume = kEntryDone;
    return true;
}

bool ShopChurch::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopChurchLocal;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        // Done before each step, so the cases below can use customerParam without testing it. If
        // the customer is gone, m_resume becomes kGoing and the switch falls through to
        // TempleStep.
        RefreshOrLeave();
        switch (m_resume) {
        case kOpen: {
            // Blacks the screen first, so that the scenery and sprites are placed unseen until
            // FadeIn.
            BeginVisit();
            CreateBGObjectAt(2, 2, 0, 88, 31);
            PlaceNpc();
            PlaceFrameAndKeeper(self);
            CreateSpriteObjectAt(kSign, 1, 4, 0, -94, 17);
            SetDrawHooks(nullptr, &ShopChurch::DrawHook, self);
            Game::MenuWork::Get().shopList = shopNo;
            QXFramework::PlayBGM(kChurchMusic, 0);
            FadeIn(kScreenFade);
            m_resume = kWelcome;
            return true;
        }
        case kWelcome:
            QXFramework::PlayVoiceByKey(984, 170, 17);
            msgStrings[0] = customerParam->name;
            ShowCoNpcMsg(self, 796, 32);
            m_resume = kWelcomed;
            return true;
        case kWelcomed:
            if (auto sign = GetObject(kSign)) sign->SetVisible(0);
            WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
            DispMoney();
            // Stored before the call: if WindowEnable asks for a wait, this function returns and
            // is later entered from the top, where m_resume alone tells it how to go on.
            m_resume = kMoneyShown;
            if (WindowEnable(kMoneySlot, 3)) return true;
            continue;
        case kMoneyShown:
            // Three parallel arrays with one entry per slot: category, id and a pointer to the
            // worn field. The id is a copy, so kCursePaid can still name the piece after its field
            // has been zeroed.
            slotCategory = {GameWork::kGoodsWeapon, GameWork::kGoodsArmor, GameWork::kGoodsShield};
            slotId = {int(customerPlayerParam->weapon), int(customerPlayerParam->armor),
                      int(customerPlayerParam->shield)};
            slotRef = {&customerPlayerParam->weapon, &customerPlayerParam->armor,
                       &customerPlayerParam->shield};
            curseWindowOpen = 0;
            index = 0;
            m_resume = kCurse;
            continue;

        // ---- Curses: one offer per cursed piece worn ----
        case kCurse:
            // index stays on one piece through the whole offer, and kCurseNext moves it on. If the
            // shield alone is cursed, the loop passes 0 and 1 without a wait and makes its offer
            // at 2.
            if (index >= 3) {
                m_resume = kCursesDone;
                continue;
            }
            if (!IsCursedPiece(slotCategory[std::size_t(index)], unsigned(slotId[std::size_t(index)]))) {
                ++index;
                continue;
            }
            m_resume = kCurseOpened;
            // The window is opened for the first cursed piece and stays for the next ones. The
            // flag also tells kCursesDone whether there is a window to close.
            if (curseWindowOpen == 0) {
                curseWindowOpen = 1;
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (GetCoroutines().Size() > depth) return true;
            }
            continue;
        case kCurseOpened: {
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(slotCategory[std::size_t(index)],
                                                                           slotId[std::size_t(index)]);
            // A null name must become an empty string, since a std::string cannot be built from a
            // null pointer.
            msgStrings[0] = msgStrings[1] = name ? name : "";
            ShowCoNpcMsg(self, 792, 35);
            m_resume = kCurseNamed;
            return true;
        }
        case kCurseNamed:
            // Held in price until the answer arrives, so the sum charged is the sum that was
            // named.
            price = GameWork::Goods::GetInstance().GetGoodsPrice(slotCategory[std::size_t(index)],
                                                                 slotId[std::size_t(index)], 0);
            msgStrings[0] = std::to_string(price);
            ShowCoNpcMsg(self, 793, 67);
            m_resume = kCurseAsked;
            return true;
        case kCurseAsked:
            if (result != 0) {
                m_resume = kCurseNext;
                continue;
            }
            // Tested after the yes, not before the question. Having exactly the price is enough:
            // 500 against 500 goes through, 499 keeps the curse.
            if (customerParam->money < price) {
                ShowCoNpcMsg(self, 797, 35);
                m_resume = kCurseNext;
                return true;
            }
            // The piece is destroyed, not given back.
            *slotRef[std::size_t(index)] = 0;
            PayCustomer(-std::int64_t(price));
            // Has to follow the zeroed slot, so that the fighter's values are worked out without
            // the destroyed piece.
            Game::CalcFighterParam(acting);
            ShowCoNpcMsg(self, 790, 35);
            m_resume = kCursePaid;
            return true;
        case kCursePaid: {
            // m_resume still names this step, so each resume comes back here until Blessing
            // returns false; the message then appears once.
            if (Blessing()) return true;
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(slotCategory[std::size_t(index)],
                                                                           slotId[std::size_t(index)]);
            MessageWaitString(GetText(794), 3, {QXFramework::String_Arg(std::string(name ? name : ""))});
            m_resume = kCurseNext;
            return true;
        }
        case kCurseNext:
            ++index;
            m_resume = kCurse;
            continue;
        case kCursesDone:
            m_resume = kDevil;
            if (curseWindowOpen == 1 && MessageWindowClose(false)) return true;
            continue;

        // ---- A devil is asked to turn back (the visit ends either way), else the panel menu ----
        case kDevil:
            // On true the devil's prompt is running and m_resume is kGone, so the menu is skipped;
            // on false it is kMenu.
            if (DevilOrPanels({795, 801, true}, 2, 3)) return true;
            continue;

        // ---- Repent: this church becomes the revival point ----
        case kRepentAsked:
            if (result != 0) {
                m_resume = kRepentSaid;
                continue;
            }
            ShowCoNpcMsg(self, 801, 35);
            m_resume = kRepentEffect;
            return true;
        case kRepentEffect: {
            // Revival silences the music and restarts the track passed in. The new revival point
            // is written after the effect has run out.
            if (Revival(kChurchMusic)) return true;
            const ChurchSquare& church = ChurchTable[std::size_t(shopNo)];
            customerPlayerParam->rev_x = unsigned(church.x);
            customerPlayerParam->rev_y = unsigned(church.y);
            customerPlayerParam->ct = church.continent;
            customerPlayerParam->rev_ct = static_cast<signed char>(church.continent);
            ShowCoNpcMsg(self, 802, 35);
            m_resume = kRepentSaid;
            return true;
        }
        case kRepentSaid:
            m_resume = kEntryDone;
            if (MessageWindowClose(false)) return true;
            continue;

        // ---- Cure ----
        case kCureOpened:
            WindowCreateSelect(kListSlot, 712, 48, 384, 384, true);
            m_resume = kCureSynced;
            // Stays started through the list and its questions; kCureEnd stops it.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), Game::ActingPlayerOf(acting), false))
                return true;
            continue;
        case kCureSynced:
            listCursor = 0;
            listHandle = SelWinAlloc(kListSlot, 1, 1, 14, 7, 1, 4);
            cureListShown = 0;
            m_resume = kCureCount;
            continue;
        case kCureCount:
            // Reached again after a refused row, a declined price or a cure, so the ailments are
            // counted afresh. The first pass announces the number and moves the keeper; later ones
            // go straight to the list, or to the end when nothing is left.
            CountCures();
            if (cureListShown != 0) {
                m_resume = count > 0 ? kCureList : kCureEnd;
                continue;
            }
            if (count == 0) {
                ShowCoNpcMsg(self, 788, 35);
                m_resume = kCureEnd;
                return true;
            }
            msgStrings[0] = std::to_string(count);
            ShowCoNpcMsg(self, 787, 35);
            m_resume = kCureMoved;
            return true;
        case kCureMoved:
            ShowCoNpcMove(self, 0, -80, -8);
            m_resume = kCureList;
            return true;
        case kCureList:
            BuildCureList();
            m_resume = kCureKey;
            if (WindowEnable(kListSlot, 4)) return true;
            continue;
        case kCureKey:
            if (Game::AutoInputFlag != 0) {
                // CpuAnswerNo still holds the panel number, 1 for the cure, whereas kCureAsked
                // takes 0 for yes. The row travels separately through SetCpuChoice; when there is
                // none, the cancel button is pushed, so a computer customer goes on curing until
                // CpuCureChoice gives -1.
                Game::CpuAnswerNo = 0;
                const int row = CpuCureChoice();
                if (row != -1)
                    Game::GameBehaviour::SetCpuChoice(row);
                else
                    Game::CpuKeyPush(kCancelButton, kCpuKeyFrames);
            }
            CommandKeyWait(listHandle, listCursor);
            m_resume = kCureChosen;
            return true;
        case kCureChosen: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            if (key.code == kCancelled) {
                m_resume = kCureEnd;
                continue;
            }
            // Remembered so that the list opens again on the same row.
            listCursor = key.cursor;
            m_cureRow = key.cursor;
            price = CurePrice(m_cureRow);
            // A row that would cure nothing is turned down before money is looked at, which
            // includes the kCureAll row when no ailment is left.
            if (m_cureRow < 0 || m_cureRow >= kCureRows || !curable[std::size_t(m_cureRow)]) {
                ShowCoNpcMsg(self, 788, 3);
                m_resume = kCureCount;
                return true;
            }
            if (customerParam->money < price) {
                ShowCoNpcMsg(self, 797, 35);
                m_resume = kCureCount;
                return true;
            }
            ShowCoNpcMsg(self, 789, 67);
            m_resume = kCureAsked;
            return true;
        }
        case kCureAsked:
            if (result != 0) {
                m_resume = kCureCount;
                continue;
            }
            m_resume = kCurePaid;
            if (WindowDisable(kListSlot, 4)) return true;
            continue;
        case kCurePaid:
            // Nothing has been charged yet; the keeper moves back first and kCureMovedIn takes the
            // money.
            ShowCoNpcMove(self, 0, 0, 8);
            m_resume = kCureMovedIn;
            return true;
        case kCureMovedIn:
            PayCustomer(-std::int64_t(price));
            ShowCoNpcMsg(self, 790, 35);
            m_resume = kCureHealing;
            return true;
        case kCureHealing:
            if (Healing()) return true;
            // The ailments go once the effect has finished, and before kCureHealed counts what
            // remains.
            CureRowClear(customerParam->status, m_cureRow);
            ShowCoNpcMsg(self, 791, 35);
            m_resume = kCureHealed;
            return true;
        case kCureHealed:
            // With one of two ailments cured, the keeper moves aside again and kCureCount brings
            // the list back; with none left the entry closes.
            if (AilmentCount(customerParam->status) == 0) {
                m_resume = kCureEnd;
                continue;
            }
            ShowCoNpcMove(self, 0, -80, -8);
            m_resume = kCureCount;
            return true;
        case kCureEnd:
            // A cancel, an empty count and the last cure meet here. The list handle from
            // kCureSynced is freed first, then the gamepad sync from kCureOpened is stopped.
            SelWinFree(listHandle);
            m_resume = kCureStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case kCureStopped:
            m_resume = kCureClosed;
            if (WindowDisable(kListSlot, 4)) return true;
            continue;
        case kCureClosed:
            ShowCoNpcMove(self, 0, 0, 8);
            m_resume = kCureMovedBack;
            return true;
        case kCureMovedBack:
            m_resume = kEntryDone;
            if (MessageWindowClose(false)) return true;
            continue;

        // ---- Leaving ----
        default: {
            // Takes the steps that have no case above. kOn means m_resume has moved on and the
            // loop continues, kWait returns true, and kDone returns false to finish the visit.
            const Went went = TempleStep(self);
            if (went == Went::kOn) continue;
            return went == Went::kWait;
        }
        }
    }
}

void ShopChurch::DrawHook(QXFramework::Behaviour::Ptr owner) {
    TempleDrawHook(owner);
}

} // namespace Shop
