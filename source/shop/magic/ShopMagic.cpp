/*
 * Runs a visit to the magic shop as a resumable script: operator() opens the counter, welcomes the
 * customer, shows the main menu and hands buying, selling or raiding to a coroutine on the shop's
 * stack. That coroutine reports back through dealingEnd, which decides between the menu, the
 * leaving steps and an immediate end. Computer customers are steered by setting Game::CpuAnswerNo
 * before a menu is shown, and cpuPayIndex when a purchase is chosen. Beside the script, DrawHook
 * reads ShopNpcPose and the menu's inputState to animate the keeper and his prop and to refresh
 * the goods help.
 */
#include "shop/magic/ShopMagic.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "shop/base/CounterSteps.h"
#include "shop/magic/ShopMagicCoBuy.h"
#include "shop/magic/ShopMagicCoRaid.h"
#include "shop/magic/ShopMagicCoSell.h"
#include "shop/rules/CpuPurchaseChoice.h"
#include "shop/rules/MagicShopRules.h"
#include "shop/rules/ShopStockTables.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Shop {

namespace ShopMagicLocal {

// Values of m_resume: the step that the next pass of operator() runs. A step sets its successor
// before it returns or continues, otherwise it would run again.
enum Step { kOpen, kWelcome, kWelcomed, kMoneyShown, kMenu, kMenuChosen, kDealing, kDealt, kGoing, kGone };

constexpr TextID kWelcomeText = 3418;
constexpr int kProp = 11;
constexpr int kPropShownSE = 156;
constexpr std::uint32_t kPropFlags = 0x40C;
// A sprite whose sequence has ended holds its last frame in this state.
constexpr int kEnded = 3;

// The main menu's panels: (back id, front id, picture, x); slot 3 at x 60 stays empty.
struct Panel {
    int back, front, picture, x;
};
constexpr Panel kPanels[] = {{12, 2, 1, -120}, {13, 3, 2, -60}, {14, 4, 3, 0}, {16, 6, 4, 120}};
constexpr std::uint32_t kFirstPanelFlags = 0x115;

// A missing object gives -1, which equals neither the hidden state 0 nor kEnded, so callers can
// compare without a null check.
int State(const std::shared_ptr<QXFramework::Object>& object) {
    return object ? object->GetVisible() : -1;
}

} // namespace ShopMagicLocal

ShopMagic::ShopMagic(int shop) : ShopKit(ShopKind::Magic, shop) {}

std::shared_ptr<ShopMagic> ShopMagic::Create(int shop) {
    // CoBuy indexes MagicStockTable by the shop number without a check of its own, so a number
    // outside 0 to kMagicShops - 1 has to be turned away here. Callers must expect null.
    if (shop < 0 || shop >= kMagicShops) {
        std::fprintf(stderr, "Shop: magic shop %d has no stock; the visit ends at once\n", shop);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<ShopMagic>(shop);
}

void ShopMagic::ShowPanels(bool shown, bool subRow) {
    // The main row ends in front 6 and a three-panel row in front 5. A back has the id of its
    // front plus ten, so front 6 goes with back 16, as in kPanels.
    for (const int id : {2, 3, 4, subRow ? 5 : 6}) {
        if (auto front = GetObject(id)) front->SetVisible(shown ? 1 : 0);
        if (auto back = GetObject(id + 10)) back->SetVisible(shown ? 1 : 0);
    }
}

// Returning true suspends the script until the work it started is over, and false ends the visit.
// A continue runs the next step within the same call, for when there is nothing to wait for.
bool ShopMagic::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopMagicLocal;
    for (;;) {
        // Repeated on each pass, also after a continue, so that no step uses customer pointers
        // taken before a wait.
        RefreshCustomer();
        switch (m_resume) {
        case kOpen: {
            BeginCounterOpening(*this);
            auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
            if (frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) frame->SetPosition(0, 0);
            ShopNpcPose = 2;
            CreateSpriteObjectAt(0, 0, 3, 0, 21, 0x50E);
            lastNpcAnime = -1;
            SetNpcAnime(self, 0);
            CreateSpriteObjectAt(kCounterSign, 1, 10, 0, -94, 0x11);
            EndCounterOpening(*this, self, &ShopMagic::DrawHook);
            m_resume = kWelcome;
            return true;
        }
        case kWelcome:
            ShowCoNpcMsg(self, kWelcomeText, 0x20, 0);
            m_resume = kWelcomed;
            return true;
        case kWelcomed:
            RestAfterWelcome(*this, self);
            for (std::size_t p = 0; p < std::size(kPanels); ++p) {
                // The offset follows the panel's slot, not its index. Slot 3 is empty in this row,
                // so the four panels get 0x115, 0x116, 0x117 and 0x119.
                const std::uint32_t flags = kFirstPanelFlags + (p == 3 ? 4u : std::uint32_t(p));
                CreateSpriteObjectAt(kPanels[p].back, 2, kPanels[p].picture, kPanels[p].x, kPanelY, flags);
                CreateSpriteObjectAt(kPanels[p].front, 3, kPanels[p].picture, kPanels[p].x, kPanelY, flags);
            }
            menuCursor = 0;
            m_resume = kMoneyShown;
            if (OpenMoneyWindow(*this, self)) return true;
            continue;
        case kMoneyShown:
        case kMenu:
            if (Game::AutoInputFlag != 0) {
                // Each choice runs (each may set the payment row); any purchase picks the buy panel.
                const bool field = CpuSelectMagic() != -1;
                // Stored one by one because a joined || would stop at the first hit. A later hit
                // overwrites the payment row of an earlier one: if field magic sets cpuPayIndex to
                // 1 and defence magic then sets 0, 0 remains.
                const bool attack = CpuSelectAttackMagic() != -1;
                const bool defence = CpuSelectDefenceMagic() != -1;
                if (field || attack || defence)
                    Game::CpuAnswerNo = kBuy;
                else
                    CpuSelectMenu();
            }
            // The menu starts again from payer 0 after each dealing, and this must come before
            // DispPayMoney, which shows the money of the current payer.
            payer = 0;
            DispPayMoney(self);
            ShowPanels(true, false);
            SelCoPanel(self, menuCursor, 4, -120, -60, 0, 120, 0);
            m_resume = kMenuChosen;
            return true;
        case kMenuChosen:
            menuCursor = result;
            if (menuCursor == -1) {
                // The cancel button only moves the cursor to the leave panel.
                menuCursor = kLeave;
                // Going back to kMenu means that cancelling never leaves the shop by itself: the
                // row is shown again with the cursor on the leave panel, which still has to be
                // confirmed.
                m_resume = kMenu;
                continue;
            }
            if (menuCursor == kLeave || menuCursor > kLeave) {
                m_resume = kGoing;
                continue;
            }
            // Preset so that an ending left over from an earlier dealing cannot decide this one. A
            // coroutine that wants Leave or Abort must set it.
            dealingEnd = DealingEnd::Menu;
            if (menuCursor == kRaid) {
                ShowPanels(false, false);
                Game::CpuAnswerNo = 0;
                // The stack depth tells whether MessageWindowOpen started a coroutine. If the
                // stack grew, the script has to wait for it; if not, the raid starts in this same
                // call.
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                m_resume = kDealing;
                if (GetCoroutines().Size() > depth) return true;
                continue;
            }
            subCursor = 0;
            if (menuCursor == kBuy) {
                ChgCoPanel(self, 0, 1, 8, 6, 7, 0);
            } else {
                ChgCoPanel(self, 1, 2, 9, 8, 5, 0);
                const int acting = GameWork::World().currentPlayer;
                // Selling works on the customer's pocket, so the items are put in order before the
                // sell lists are built. The index check skips this when there is no valid current
                // player.
                if (acting >= 0 && acting < GameWork::GetPlayerCount()) GameWork::Goods::GetInstance().SortItems(acting);
            }
            m_resume = kDealing;
            return true;
        case kDealing:
            // Set before StartCo so that the script wakes in kDealt once the dealing has finished,
            // with dealingEnd already filled in.
            m_resume = kDealt;
            if (menuCursor == kBuy)
                StartCo(MakeCo<CoBuy>(*this));
            else if (menuCursor == kSell)
                StartCo(MakeCo<CoSell>(*this));
            else
                StartCo(MakeCo<CoRaid>(*this));
            return true;
        case kDealt:
            // An abort skips FadeOutCounter and CloseCounter, unlike the normal way out through
            // kGoing and kGone.
            if (dealingEnd == DealingEnd::Abort) {
                m_resume = kFinished;
                return false;
            }
            m_resume = dealingEnd == DealingEnd::Leave ? kGoing : kMenu;
            continue;
        case kGoing:
            m_resume = kGone;
            if (FadeOutCounter(*this)) return true;
            continue;
        case kGone:
            CloseCounter(*this);
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

// Using a wish clears it, which keeps the computer customer from repeating the same dealing for
// ever. With both wishes set and nothing to buy, the first menu sells, the second raids and the
// third leaves.
void ShopMagic::CpuSelectMenu() {
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    if (work.magicStockWish != 0) {
        work.magicStockWish = 0;
        Game::CpuAnswerNo = kSell;
        return;
    }
    // Reached only when no stock wish is pending, so selling goes before the raid.
    if (work.magicBrowseWish != 0) {
        work.magicBrowseWish = 0;
        Game::CpuAnswerNo = kRaid;
        return;
    }
    Game::CpuAnswerNo = kLeave;
}

namespace ShopMagicLocal {

int Chosen(const CpuPurchase& choice, int& cpuPayIndex) {
    // A miss (-1) leaves cpuPayIndex alone. CoBuy relies on this when it compares the index before
    // and after a choice to see whether the payer has to change.
    if (choice.slot >= 0) cpuPayIndex = choice.payIndex;
    return choice.slot;
}

bool SellWish() {
    return GameWork::CpuWorkBlock.magicStockWish != 0;
}

} // namespace ShopMagicLocal

int ShopMagic::CpuSelectMagic() {
    return ShopMagicLocal::Chosen(
        CpuSelectFieldMagic(Game::MenuWork::Get().shopList, GameWork::World().currentPlayer, ShopMagicLocal::SellWish()),
        cpuPayIndex);
}

int ShopMagic::CpuSelectAttackMagic() {
    // The Shop:: prefix is needed because the member of the same name hides the free function;
    // without it the call would find this member, which takes no arguments.
    return ShopMagicLocal::Chosen(Shop::CpuSelectAttackMagic(Game::MenuWork::Get().shopList, GameWork::World().currentPlayer,
                                                             ShopMagicLocal::SellWish(), payer),
                                  cpuPayIndex);
}

int ShopMagic::CpuSelectDefenceMagic() {
    return ShopMagicLocal::Chosen(Shop::CpuSelectDefenceMagic(Game::MenuWork::Get().shopList,
                                                              GameWork::World().currentPlayer, ShopMagicLocal::SellWish()),
                                  cpuPayIndex);
}

// The slot that each choice returns is dropped on purpose: what counts here is the side effect on
// cpuPayIndex, which the payment question uses.
void ShopMagic::CpuChoosePurchase() {
    switch (subCursor) {
    case kFieldMagic: CpuSelectMagic(); break;
    case kAttackMagic: CpuSelectAttackMagic(); break;
    case kDefenceMagic: CpuSelectDefenceMagic(); break;
    default: break;
    }
}

void ShopMagic::BuildBuyList(TextID rowFormat, const std::vector<int>& categories, const std::vector<int>& ids,
                             int heldCategory, int heldId) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    RefreshCustomer();
    // Cash is recognised by address, not by amount: payMoney has to point at the customer's own
    // money field. Two accounts with equal balances are therefore never confused.
    const bool cash = customerParam && payMoney == &customerParam->money;
    // Without an account the balance counts as 0, so a row that needs more than that is shown in
    // colour 1.
    const std::int64_t balance = payMoney ? *payMoney : 0;
    const bool battle = heldCategory == GameWork::kGoodsAttackMagic || heldCategory == GameWork::kGoodsDefenceMagic;
    // Field magic has no trade-in, so its held price stays 0 and MagicBalanceNeeded is given a
    // held id of 0 too.
    const int heldPrice = battle ? goods.GetGoodsPrice(heldCategory, heldId, 0) : 0;
    listRows.clear();
    listItems.clear();
    // Stops at the shorter of the two vectors, so an unpaired category or id is ignored.
    for (std::size_t k = 0; k < categories.size() && k < ids.size(); ++k) {
        const int c = categories[k];
        const int i = ids[k];
        // The price kind is the payer plus one: payer 0 asks for kind 1. Kind 0 is used above for
        // the value of the held magic.
        const int p = goods.GetGoodsPrice(c, i, payer + 1);
        const std::int64_t needed = MagicBalanceNeeded(c, unsigned(i), p, cash, battle ? unsigned(heldId) : 0u, heldPrice);
        listRows.emplace_back(std::array<int, 2>{0, 0}, static_cast<unsigned>(goods.GetGoodsIcon(c, i)));
        const char* name = goods.GetGoodsName(c, i);
        // A balance equal to the need is enough: with 500 available, a row that needs 500 gets
        // colour 0 and one that needs 501 gets colour 1.
        listItems.push_back({GetText(rowFormat),
                             std::vector<QXFramework::String_Arg>{QXFramework::String_Arg(name ? name : ""),
                                                                  QXFramework::String_Arg::FromNumber(p)},
                             balance < needed ? 1 : 0});
    }
    // The window is looked up late and may be absent; the shop's row and item vectors are refilled
    // either way.
    if (auto window = GetSelectWindow(3)) {
        window->SetRows(listRows);
        window->SetItems(listItems);
    }
}

void ShopMagic::SetPropAnime(const Ptr&, int kind) {
    using namespace ShopMagicLocal;
    // The prop is placed at the keeper's present position on each change of sequence, so it
    // follows him after a move. If there is no keeper sprite, it goes to 0, 0.
    const auto* keeper = dynamic_cast<QXFramework::Position*>(GetObject(0).get());
    const int x = keeper ? keeper->GetX() : 0;
    const int y = keeper ? keeper->GetY() : 0;
    const auto prop = GetObject(kProp);
    switch (kind) {
    case kPropShown:
        // The sound plays only when the prop comes into view; showing it again while it is visible
        // stays silent.
        if (!prop || prop->GetVisible() == 0) QXFramework::PlaySE(kPropShownSE);
        CreateSpriteObjectAt(kProp, 1, 11, x, y, kPropFlags);
        break;
    case kPropIdle:
        CreateSpriteObjectAt(kProp, 1, 12, x, y, kPropFlags);
        break;
    case kPropAway:
        // Putting away does nothing for a missing or hidden prop, as it would otherwise flash into
        // view. The sprite is not hidden here: DrawHook does that when sequence 13 has ended.
        if (prop && prop->GetVisible() != 0) CreateSpriteObjectAt(kProp, 1, 13, x, y, kPropFlags);
        break;
    default:
        break;
    }
}

void ShopMagic::DrawHook(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopMagicLocal;
    auto* shop = dynamic_cast<ShopMagic*>(owner.get());
    // The hook is handed a plain behaviour, so an owner of another class is ignored.
    if (!shop) return;
    // The idle shopkeeper and his prop draw from the C generator, never from the shared one.
    if (shop->npcTalkState == 1 && State(shop->GetObject(0)) == kEnded) {
        // The state is read again before each try because a started animation is no longer ended.
        // About 1 time in 26 animation 1 starts, otherwise 1 time in 50 animation 3, and in the
        // remaining cases, about 94 in 100, the resting animation 0 starts again.
        if (std::rand() % 26 == 0) shop->SetNpcAnime(owner, 1);
        if (State(shop->GetObject(0)) == kEnded && std::rand() % 50 == 0) shop->SetNpcAnime(owner, 3);
        if (State(shop->GetObject(0)) == kEnded) shop->SetNpcAnime(owner, 0);
    }
    const auto prop = shop->GetObject(kProp);
    const auto* propSprite = dynamic_cast<const QXFramework::S2DObject*>(prop.get());
    // In pose 1 the prop stays out: its last frame is held until a 1 in 100 chance per draw plays
    // the idle sequence.
    if (ShopNpcPose == 1 && State(prop) == kEnded) {
        if (std::rand() % 100 == 0) shop->SetPropAnime(owner, 12);
    } else if (ShopNpcPose == 0 && prop && prop->GetVisible() == 0) {
        // In pose 0 a hidden prop is brought out now and then, at 1 in 512 per draw. When sequence
        // 11 ends, the next branch starts 13, and when that ends the prop is hidden again, ready
        // for another round.
        if (std::rand() % 512 == 0) shop->SetPropAnime(owner, 11);
    } else if (ShopNpcPose != 1 && State(prop) == kEnded) {
        if (propSprite && propSprite->GetSequence() == 13)
            prop->SetVisible(0);
        else
            shop->SetPropAnime(owner, 13);
    }
    // CoBuy sets this input state just before it waits for a key and clears it afterwards, so its
    // help text is refreshed only while the list takes input.
    if (Game::MenuWork::Get().inputState == Game::MenuWork::kInputOtherList)
        GameWork::GoodsHelp::DispGoodsHelp(*shop, ListHandle, 1, 0);
    // The virtual keys, the trail timers and the rest pose after a message.
    shop->StepKit(owner);
}

} // namespace Shop
