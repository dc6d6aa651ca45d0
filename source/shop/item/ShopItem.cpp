/*
 * Runs a visit to the item shop as a resumable script: m_resume names the next step, returning
 * true hands control to whatever was just started, and continue goes straight on. The main menu
 * alternates with a dealing coroutine, which works on this object's shared fields and reports its
 * outcome in dealingEnd. Leaving may run the fusion first, then fades out and closes the counter.
 * Computer customers use the same menu, with their answer worked out before it opens. DrawHook
 * runs beside the script for the shopkeeper's idle motion and the list help.
 */
#include "shop/item/ShopItem.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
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
#include "shop/item/ShopItemCoAppraise.h"
#include "shop/item/ShopItemCoBuy.h"
#include "shop/item/ShopItemCoFusion.h"
#include "shop/item/ShopItemCoRaid.h"
#include "shop/item/ShopItemCoSell.h"
#include "shop/rules/CpuPurchaseChoice.h"
#include "shop/rules/ItemShopRules.h"
#include "shop/rules/ShopStockTables.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Shop {

namespace ShopItemLocal {

enum Step { kOpen, kWelcome, kWelcomed, kMoneyShown, kMenu, kMenuChosen, kDealing, kDealt, kLeaving, kGoing, kGone };

constexpr TextID kWelcomeText = 3110;
constexpr int kCompanion = 11;
constexpr int kMarkEntry = 5;

// The main row's panels: back id, front id, picture, x; the attribute words run from 277.
struct Panel {
    int back, front, sequence, x;
};
// Entries stand in the order of kBuy to kLeave, so an index here equals the menu result.
// ShowPanels relies on each back id being its front id plus 10, and the x values match the
// positions given to SelCoPanel.
constexpr Panel kPanels[] = {{12, 2, 1, -120}, {13, 3, 2, -60}, {14, 4, 6, 0}, {15, 5, 3, 60}, {16, 6, 4, 120}};
constexpr std::uint32_t kFirstPanelFlags = 277;

} // namespace ShopItemLocal

ShopItem::ShopItem(int shop) : ShopKit(ShopKind::Item, shop) {}

std::shared_ptr<ShopItem> ShopItem::Create(int shop) {
    if (shop < 0 || shop >= kItemShops) {
        std::fprintf(stderr, "Shop: item shop %d has no stock; the visit ends at once\n", shop);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<ShopItem>(shop);
}

void ShopItem::ShowPanels(bool shown, bool sellRow) {
    for (int id = 2; id <= (sellRow ? 5 : 6); ++id) {
        if (auto front = GetObject(id)) front->SetVisible(shown ? 1 : 0);
        if (auto back = GetObject(id + 10)) back->SetVisible(shown ? 1 : 0);
    }
}

int ShopItem::CountUnappraised() {
    RefreshCustomer();
    // The Shop:: prefix is needed: without it the name finds this member, which takes no
    // arguments, instead of the free function. A missing player record counts as none.
    return customerPlayerParam ? Shop::CountUnappraised(*customerPlayerParam) : 0;
}

bool ShopItem::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopItemLocal;
    for (;;) {
        RefreshCustomer();
        switch (m_resume) {
        case kOpen: {
            BeginCounterOpening(*this);
            if (auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
                frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
                frame->SetPosition(0, 0);
            ShopNpcPose = 2;
            CreateSpriteObjectAt(0, 0, 0, 0, 20, 1294);
            if (auto companion = CreateSpriteObjectAt(kCompanion, 0, 9, 0, 20, 285)) companion->SetVisible(0);
            SetNpcAnime(self, 0);
            CreateSpriteObjectAt(kCounterSign, 1, 10, 0, -94, 17);
            EndCounterOpening(*this, self, &ShopItem::DrawHook);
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
                const std::uint32_t flags = kFirstPanelFlags + std::uint32_t(p);
                CreateSpriteObjectAt(kPanels[p].back, 2, kPanels[p].sequence, kPanels[p].x, kPanelY, flags);
                CreateSpriteObjectAt(kPanels[p].front, 3, kPanels[p].sequence, kPanels[p].x, kPanelY, flags);
            }
            // The mark is created only when there is something to appraise, so later uses must
            // test GetObject for null.
            if (CountUnappraised() != 0) CreateSpriteObjectAt(kNewMark, kMarkEntry, 1, 170, 215, 20);
            menuCursor = 0;
            m_resume = kMoneyShown;
            if (OpenMoneyWindow(*this, self)) return true;
            continue;
        case kMoneyShown:
        case kMenu:
            // Run on every pass; only automatic input reads the answer.
            if (CpuSelectGoods() == -1)
                CpuSelectMenu();
            else
                Game::CpuAnswerNo = kBuy;
            // The payer goes back to 0 before the money is redrawn, so a payer picked in an
            // earlier purchase does not carry over to the next dealing.
            payer = 0;
            DispPayMoney(self);
            ShowPanels(true, false);
            if (CountUnappraised() != 0)
                if (auto mark = GetObject(kNewMark)) mark->SetVisible(1);
            SelCoPanel(self, menuCursor, 5, -120, -60, 0, 60, 120);
            m_resume = kMenuChosen;
            return true;
        case kMenuChosen: {
            menuCursor = result;
            if (menuCursor == -1) {
                // The cancel button only moves the cursor to the leave panel.
                menuCursor = kLeave;
                m_resume = kMenu;
                continue;
            }
            if (menuCursor < 0 || menuCursor >= kLeave) {
                m_resume = kLeaving;
                continue;
            }
            if (menuCursor != kSell) ShowPanels(false, false);
            if (auto mark = GetObject(kNewMark)) mark->SetVisible(0);
            // Reset before each dealing, so one that sets nothing returns to the main menu.
            dealingEnd = DealingEnd::Menu;
            if (menuCursor == kSell) {
                subCursor = 0;
                ChgCoPanel(self, 1, 2, 9, 8, 5, 0);
                m_resume = kDealing;
                return true;
            }
            if (menuCursor == kBuy) Game::MenuWork::Get().helpMode = GameWork::GoodsHelp::kItemShop;
            if (menuCursor == kRaid) Game::CpuAnswerNo = 0;
            // A larger coroutine stack after MessageWindowOpen shows that it started a wait, and
            // the script must then return so that the wait can run. With the stack unchanged the
            // dealing starts at once.
            const std::size_t depth = GetCoroutines().Size();
            MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kDealing;
            if (GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kDealing:
            m_resume = kDealt;
            switch (menuCursor) {
            case kBuy: StartCo(MakeCo<CoBuy>(*this)); break;
            case kSell: StartCo(MakeCo<CoSell>(*this)); break;
            case kAppraise: StartCo(MakeCo<CoAppraise>(*this)); break;
            // Only kRaid is left here: kMenuChosen has sent kLeave and numbers out of range to
            // kLeaving.
            default: StartCo(MakeCo<CoRaid>(*this)); break;
            }
            return true;
        case kDealt:
            // Abort ends the script without the fade or CloseCounter. Leave goes to kGoing and so
            // passes over kLeaving and its fusion; Menu opens the main row again.
            if (dealingEnd == DealingEnd::Abort) {
                m_resume = kFinished;
                return false;
            }
            m_resume = dealingEnd == DealingEnd::Leave ? kGoing : kMenu;
            continue;
        case kLeaving:
            m_resume = kGoing;
            // An allied customer's treasures are never fused.
            if (customerPlayerParam && customerPlayerParam->union_p == -1) {
                // CoFusion takes both fields as its starting point and moves them on, so they must
                // be reset before it starts.
                loopIndex = 0;
                fusionWalkedIn = false;
                StartCo(MakeCo<CoFusion>(*this));
                return true;
            }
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

void ShopItem::CpuSelectMenu() {
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    int* wishes[] = {&work.itemStockWish, &work.treasureSaleWish, &work.itemBrowseWish};
    const int panels[] = {kSell, kAppraise, kRaid};
    // The first wish that is set wins and is cleared, so each return to the menu takes the next
    // one. With the first and third set, and nothing to buy, the answers are kSell (1), then kRaid
    // (3), then kLeave (4).
    for (std::size_t k = 0; k < std::size(wishes); ++k) {
        if (*wishes[k] != 0) {
            *wishes[k] = 0;
            Game::CpuAnswerNo = panels[k];
            return;
        }
    }
    Game::CpuAnswerNo = kLeave;
}

int ShopItem::CpuSelectGoods() {
    const GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    const CpuPurchase choice = CpuSelectItemGoods(Game::MenuWork::Get().shopList, GameWork::World().currentPlayer,
                                                  work.itemStockWish != 0, work.treasureSaleWish != 0);
    // Stored only when a purchase was found. CoBuy compares the value before and after this call
    // to see whether the next purchase needs another payer.
    if (choice.slot >= 0) cpuPayIndex = choice.payIndex;
    return choice.slot;
}

void ShopItem::BuildBuyList(TextID rowFormat) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    // goodsCategory and goodsId must be filled first. Rows and items are built in step, so entry k
    // of both lists is stock slot k.
    listRows.clear();
    listItems.clear();
    for (std::size_t k = 0; k < goodsCategory.size(); ++k) {
        const int c = int(goodsCategory[k]);
        const int i = int(goodsId[k]);
        const int p = goods.GetGoodsPrice(c, i, payer + 1);
        // Exactly enough money counts as enough: at a price of 500, holding 500 leaves the row
        // normal and 499 greys it. Without a payer's purse every row is greyed.
        const bool short_ = !payMoney || *payMoney < p;
        listRows.emplace_back(std::array<int, 2>{0, 0}, static_cast<unsigned>(goods.GetGoodsIcon(c, i)));
        const char* name = goods.GetGoodsName(c, i);
        listItems.push_back({GetText(rowFormat),
                             std::vector<QXFramework::String_Arg>{QXFramework::String_Arg(name ? name : ""),
                                                                  QXFramework::String_Arg::FromNumber(p)},
                             short_ ? 1 : 0});
    }
    if (auto window = GetSelectWindow(3)) {
        window->SetRows(listRows);
        window->SetItems(listItems);
    }
}

void ShopItem::DrawHook(QXFramework::Behaviour::Ptr owner) {
    auto* shop = dynamic_cast<ShopItem*>(owner.get());
    if (!shop) return;
    // The idle shopkeeper draws from the C generator, never from the shared one. A sprite whose
    // sequence has ended holds its last frame in state 3.
    constexpr int kEnded = 3;
    // The random draw comes after the state test, so it happens only on draws where the sequence
    // has ended. The motion then starts with a chance of 1 in 128 while npcTalkState is 1.
    auto* keeper = dynamic_cast<QXFramework::S2DObject*>(shop->GetObject(0).get());
    if (keeper && keeper->GetVisible() == kEnded && std::rand() % 128 == 0 && shop->npcTalkState == 1)
        shop->SetNpcAnime(owner, 1);
    // Looked up again because SetNpcAnime above may have changed the state of object 0.
    keeper = dynamic_cast<QXFramework::S2DObject*>(shop->GetObject(0).get());
    if (keeper && keeper->GetVisible() == kEnded) {
        const auto& table = shop->table;
        // A pose outside the table gives -1, which skips the return to rest. Otherwise the entry's
        // remainder by 16 is the resting sequence: 35 means sequence 3. If the sequence that ended
        // is a different one, the resting one is started.
        const int entry = ShopNpcPose >= 0 && ShopNpcPose < table.poseCount ? table.poses[std::size_t(ShopNpcPose)][0] : -1;
        if (entry >= 0 && keeper->GetSequence() != entry % 16) {
            keeper->SetVisible(1);
            shop->SetNpcAnime(owner, 0);
        }
    }
    // CoBuy sets this state only around its key wait, so its messages and questions do not bring
    // up the help.
    if (Game::MenuWork::Get().inputState == Game::MenuWork::kInputOtherList)
        GameWork::GoodsHelp::DispGoodsHelp(*shop, ListHandle, 1, 0);
    // The virtual keys, the trail timers and the rest pose after a message.
    shop->StepKit(owner);
}

} // namespace Shop
