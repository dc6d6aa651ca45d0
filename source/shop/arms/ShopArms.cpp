/*
 * Runs a visit to the weapon shop as a state machine: the counter opens, the shopkeeper greets,
 * and a panel menu leads to buying, selling or an attack until the customer leaves. Each dealing
 * is a coroutine of its own that reports through dealingEnd where the visit goes next. For a
 * computer player, the CpuSelect methods fill in the answers before the menu is shown. DrawHook
 * works beside the states: it animates the shopkeeper and refreshes the help and comparison texts
 * according to the menu's input state.
 */
#include "shop/arms/ShopArms.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/VillageTexts.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "shop/arms/ShopArmsCoAttack.h"
#include "shop/arms/ShopArmsCoBuy.h"
#include "shop/arms/ShopArmsCoSell.h"
#include "shop/base/CounterSteps.h"
#include "shop/rules/CpuPurchaseChoice.h"
#include "shop/rules/ShopRules.h"
#include "shop/rules/ShopStockTables.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace Shop {

namespace ShopArmsLocal {

// The states follow this order once, except that kMenu to kDealt repeat for each dealing.
enum Step { kOpen, kWelcome, kWelcomed, kMoneyShown, kMenu, kMenuChosen, kDealing, kDealt, kGoing, kGone };

constexpr int kWelcomeText = 30;
constexpr int kMessageSlot = 0;
constexpr int kCompareSlot = 4;
constexpr int kLastMain = 3;
constexpr int kCompanion = 11;
constexpr unsigned int kItemIdMask = 0xFFFF;
// These three bound the equipped ids in CpuSelectMenu: an id at or above its bound counts as not
// improvable.
constexpr int kArmorEntries = 24;
constexpr int kShieldEntries = 16;
constexpr int kWeaponEntries = 35;
// Comparison texts.
constexpr TextID kAttackLine = 114;
constexpr TextID kDefenceLine = 115;
constexpr TextID kRaises = 116;
constexpr TextID kLowers = 117;
constexpr TextID kUnchanged = 118;
constexpr TextID kBuyPrompt = 18;
constexpr TextID kTradeInHelp = 23;
constexpr TextID kTradeInPrice = 24;

// The main menu's panels: (back id, front id, sequence, x); slot 3 at x 60 stays empty.
struct Panel {
    int back, front, sequence, x;
};
// A back id is its front id plus 10, which ShowPanels relies on. Front id 5 is missing here
// because it belongs to the sell row.
constexpr Panel kPanels[] = {{12, 2, 1, -120}, {13, 3, 2, -60}, {14, 4, 3, 0}, {16, 6, 4, 120}};
constexpr std::uint32_t kFirstPanelFlags = 277;

GameWork::PlayerParam* Acting() {
    const int acting = GameWork::World().currentPlayer;
    // Null when the current player's number is outside the players in the game, so callers must
    // test it.
    return acting >= 0 && acting < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(acting) : nullptr;
}

// The equipped piece of a category: its id, 0 for none or another category.
int Equipped(const GameWork::PlayerParam& player, int category) {
    switch (category) {
    case GameWork::kGoodsWeapon: return int(player.weapon);
    case GameWork::kGoodsArmor: return int(player.armor);
    case GameWork::kGoodsShield: return int(player.shield);
    default: return 0;
    }
}

std::string Bare(const char* text) {
    std::string_view t(text ? text : "");
    // Removes one leading marker of two characters, a backslash and a p, so that the text can
    // stand inside another; a null text gives an empty string.
    if (t.starts_with("\\p")) t.remove_prefix(2);
    return std::string(t);
}

// Types text into the message window from a hook or a window callback: the window types it itself,
// so that nothing is pushed on the script's stack.
void MessageText(QXFramework::Behaviour& self, TextID text, const std::vector<QXFramework::String_Arg>& args,
                 bool clear) {
    if (clear) self.WindowClear(kMessageSlot);
    if (auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessageSlot))) {
        message->hold = false;
        message->SetText(GetText(text), args, 0, QXFramework::Behaviour::GetMessageSpeed(), true);
    }
}

} // namespace ShopArmsLocal

ShopArms::ShopArms(int shop) : ShopKit(ShopKind::Arms, shop) {}

std::shared_ptr<ShopArms> ShopArms::Create(int shop) {
    // The number later indexes the stock table, so one outside it must not become a shop.
    if (shop < 0 || shop >= kArmsShops) {
        std::fprintf(stderr, "Shop: weapon shop %d has no stock; the visit ends at once\n", shop);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<ShopArms>(shop);
}

void ShopArms::ShowPanels(bool shown, bool sellRow) {
    // Ids 2, 3 and 4 are common to both rows, and the last is 5 for selling or 6 for the main
    // menu. ShowPanels(true, false) thus shows 2, 3, 4, 6 and their backs 12, 13, 14, 16.
    for (const int id : {2, 3, 4, sellRow ? 5 : 6}) {
        if (auto front = GetObject(id)) front->SetVisible(shown ? 1 : 0);
        if (auto back = GetObject(id + 10)) back->SetVisible(shown ? 1 : 0);
    }
}

bool ShopArms::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopArmsLocal;
    // A continue enters the next state in the same call, return true waits for the next one, and
    // return false ends the visit. Each state therefore sets m_resume before it leaves.
    for (;;) {
        RefreshCustomer();
        switch (m_resume) {
        case kOpen: {
            BeginCounterOpening(*this);
            if (auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
                frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
                frame->SetPosition(0, 0);
            // DrawHook looks up the resting sequence under this pose number.
            ShopNpcPose = 2;
            CreateSpriteObjectAt(0, 0, 7, 0, 21, 1294);
            CreateSpriteObjectAt(kCompanion, 1, 9, -57, -44, 29);
            SetNpcAnime(self, 0);
            CreateSpriteObjectAt(kCounterSign, 1, 8, 0, -94, 17);
            EndCounterOpening(*this, self, &ShopArms::DrawHook);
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
                // The flags count up with the slot, not the panel: 277, 278, 279, then 281, since
                // the empty slot's 280 is passed over.
                const std::uint32_t flags = kFirstPanelFlags + (p == 3 ? 4u : std::uint32_t(p));
                CreateSpriteObjectAt(kPanels[p].back, 2, kPanels[p].sequence, kPanels[p].x, kPanelY, flags);
                CreateSpriteObjectAt(kPanels[p].front, 3, kPanels[p].sequence, kPanels[p].x, kPanelY, flags);
            }
            menuCursor = 0;
            m_resume = kMoneyShown;
            // True means the opening has to be waited for; otherwise the menu follows in the same
            // call.
            if (OpenMoneyWindow(*this, self)) return true;
            continue;
        case kMoneyShown:
        case kMenu:
            if (Game::AutoInputFlag != 0) {
                // A purchase comes before the other wishes: CpuSelectMenu is asked only when no
                // goods suit, which -1 tells.
                if (CpuSelectGoods() == -1)
                    CpuSelectMenu();
                else
                    Game::CpuAnswerNo = kBuy;
            }
            // Every return to the menu puts the payer back to 0, the customer's own money,
            // whatever the last dealing chose.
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
                m_resume = kMenu;
                continue;
            }
            // A result beyond the last main panel also counts as leaving.
            if (menuCursor == kLeave || menuCursor > kLastMain) {
                m_resume = kGoing;
                continue;
            }
            // Reset for each dealing, so one that sets nothing returns to the menu and an earlier
            // Leave or Abort cannot carry over.
            dealingEnd = DealingEnd::Menu;
            // Buying goes straight to this state. Selling and attacking replace it with kDealing,
            // because a panel change or a message window comes before their coroutine.
            m_resume = kDealt;
            if (menuCursor == kBuy) {
                ShowPanels(false, false);
                StartCo(MakeCo<CoBuy>(*this));
                return true;
            }
            if (menuCursor == kSell) {
                subCursor = 0;
                ChgCoPanel(self, 1, 2, 7, 6, 5, 0);
                m_resume = kDealing;
                return true;
            }
            ShowPanels(false, false);
            // Clears the menu answer chosen for a computer player before the attack begins.
            Game::CpuAnswerNo = 0;
            {
                // A deeper coroutine stack after the call shows that the window's opening must be
                // waited for. If the depth is unchanged, the attack starts in the same call.
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                m_resume = kDealing;
                if (GetCoroutines().Size() > depth) return true;
            }
            continue;
        case kDealing:
            m_resume = kDealt;
            // menuCursor still holds the choice made before the wait, and only selling and
            // attacking come this way.
            if (menuCursor == kSell)
                StartCo(MakeCo<CoSell>(*this));
            else
                StartCo(MakeCo<CoAttack>(*this));
            return true;
        case kDealt:
            // An abort ends the visit here, without the fade-out and counter closing that leaving
            // goes through.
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

void ShopArms::CpuSelectMenu() {
    using namespace ShopArmsLocal;
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    // Each wish is cleared as it is used, so a computer player does not repeat it. With both set
    // and nothing to buy, the first menu sells, the second attacks or leaves, and a third would
    // leave.
    if (work.armsStockWish != 0) {
        work.armsStockWish = 0;
        Game::CpuAnswerNo = kSell;
        return;
    }
    if (work.armsBrowseWish != 0) {
        work.armsBrowseWish = 0;
        const GameWork::PlayerParam* player = Acting();
        // All three pieces must be below their bounds: weapon 34 still passes, while weapon 35
        // makes the player leave whatever the armour and shield. No acting player also means
        // leaving.
        const bool improvable = player && player->weapon < unsigned(kWeaponEntries) && player->armor < unsigned(kArmorEntries) &&
                                player->shield < unsigned(kShieldEntries);
        Game::CpuAnswerNo = improvable ? kAttack : kLeave;
        return;
    }
    Game::CpuAnswerNo = kLeave;
}

int ShopArms::CpuSelectGoods() {
    // Reads armsStockWish without clearing it, so this must run before CpuSelectMenu, which does.
    const CpuPurchase choice = CpuSelectArmsGoods(Game::MenuWork::Get().shopList, GameWork::World().currentPlayer,
                                                  GameWork::CpuWorkBlock.armsStockWish != 0);
    // Without a choice, cpuPayIndex keeps its earlier value and must not be read as a new answer.
    if (choice.slot >= 0) cpuPayIndex = choice.payIndex;
    return choice.slot;
}

void ShopArms::BuildBuyList(TextID rowFormat, const std::vector<int>& categories, const std::vector<int>& ids) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    RefreshCustomer();
    std::map<int, int> tradeInValues;
    if (customerPlayerParam) {
        // The trade-in values depend only on what the customer wears, so they are worked out once
        // per category before the rows.
        for (const int category : {GameWork::kGoodsWeapon, GameWork::kGoodsArmor, GameWork::kGoodsShield}) {
            const int equipped = ShopArmsLocal::Equipped(*customerPlayerParam, category);
            tradeInValues[category] = SalePrice(goods.GetGoodsPrice(category, equipped, 0));
        }
    }
    listRows.clear();
    listItems.clear();
    // The lists are read in pairs, and entries beyond the shorter one are dropped.
    for (std::size_t k = 0; k < categories.size() && k < ids.size(); ++k) {
        const int c = categories[k];
        const int i = ids[k];
        const int p = goods.GetGoodsPrice(c, i, payer + 1);
        bool short_ = false;
        if (payer == 0) {
            const auto found = tradeInValues.find(c);
            // The worn piece of the same category pays part of the price. At price 1000 and
            // trade-in 300 the need is 700, so 650 gold is short. Other categories have no
            // trade-in and need the full price.
            const std::int64_t need = std::int64_t(p) - (found != tradeInValues.end() ? found->second : 0);
            short_ = customerParam && customerParam->money < need;
        } else if (payer <= GameWork::GetPlayerCount()) {
            // Payer n stands for player n - 1, whose savings must cover the full price; no
            // trade-in is taken off here.
            short_ = GameWork::GetPlayerParam(payer - 1).savings < p;
        }
        // Row and item are added together, so one index serves both lists and matches the pair it
        // came from.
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

void ShopArms::ShowItemHelp() {
    // Clearing comes first, so an empty or invalid row leaves no help from the row before.
    WindowClear(ShopArmsLocal::kMessageSlot);
    RefreshCustomer();
    const int row = GetSelCursor(3);
    if (!customerPlayerParam || row < 0 || std::size_t(row) >= customerPlayerParam->item.size()) return;
    // Only the low 16 bits are the item's id; the bits above must go before it is compared or used
    // as an index. 0x10040 gives 64.
    const unsigned int id = customerPlayerParam->item[std::size_t(row)] & ShopArmsLocal::kItemIdMask;
    if (id == 0 || id >= unsigned(GameWork::kItemCount)) return;
    const GameWork::TURN& turn = GameWork::World().turn;
    // Item 64 takes its village from another field of the turn than the other items do.
    const int village = id == 64 ? turn.gokuhi : turn.nimotu;
    std::vector<QXFramework::String_Arg> args;
    // Without a valid village the description is still shown, but with no arguments.
    if (village >= 0 && village < GameWork::WorldRecord::kVillageCount)
        args = {QXFramework::String_Arg(ShopArmsLocal::Bare(GetText(Game::VillageNameText(village)))),
                QXFramework::String_Arg(ShopArmsLocal::Bare(GetText(Game::VillageSizeText(GameWork::World().villages[village].lv))))};
    ShopArmsLocal::MessageText(*this, GameWork::ItemTable[id].description, args, false);
}

void ShopArms::ShowMagicHelp() {
    WindowClear(ShopArmsLocal::kMessageSlot);
    RefreshCustomer();
    const int row = GetSelCursor(3);
    if (!customerPlayerParam || row < 0 || std::size_t(row) >= customerPlayerParam->magic.size()) return;
    const unsigned int id = customerPlayerParam->magic[std::size_t(row)];
    if (id == 0 || id >= unsigned(GameWork::kMagicCount)) return;
    ShopArmsLocal::MessageText(*this, GameWork::MagicTable[id].description, {}, false);
}

void ShopArms::WriteComparison() {
    using namespace ShopArmsLocal;
    Game::MenuWork& work = Game::MenuWork::Get();
    const int row = GetSelCursor(ListHandle);
    // The hook calls this again and again, so an unchanged row returns before any window is
    // touched. helpRow is stored only at the end, so a call that finds no customer is tried again.
    if (row == work.helpRow) return;
    RefreshCustomer();
    if (!customerPlayerParam) return;
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    WindowClear(kCompareSlot);
    const int shop = work.shopList;
    shownCategory = 0;
    shownId = 0;
    // A row or shop outside the stock table keeps category and id at 0, which leads to the plain
    // buying prompt.
    if (shop >= 0 && shop < kArmsShops && row >= 0 && row < kArmsStock) {
        const std::uint32_t code = ArmsStockTable[std::size_t(shop)][std::size_t(row)];
        shownCategory = code & GameWork::kGoodsCategoryMask;
        shownId = code & GameWork::kGoodsIdMask;
    }
    statNow = statNew = 0;
    const int category = int(shownCategory);
    const int equipped = Equipped(*customerPlayerParam, category);
    const bool attack = category == GameWork::kGoodsWeapon;
    if (attack || category == GameWork::kGoodsArmor || category == GameWork::kGoodsShield) {
        statNow = attack ? customerParam->atk : customerParam->def;
        // The worn piece's power is replaced by the new one's. Attack 50 with a worn power of 12
        // and a new one of 20 gives 58.
        statNew = statNow + goods.GetGoodsPower(category, int(shownId)) - goods.GetGoodsPower(category, equipped);
        WindowTextOutIdLayout(kCompareSlot, attack ? kAttackLine : kDefenceLine,
                              {QXFramework::String_Arg::FromNumber(statNow), QXFramework::String_Arg::FromNumber(statNew)}, 0,
                              0, 0.0f, 0.0f);
    }
    if (equipped != 0) {
        const char* name = goods.GetGoodsName(category, equipped);
        // The first text clears the window and the second does not, so the trade-in question and
        // its price stand together.
        MessageText(*this, kTradeInHelp,
                    {QXFramework::String_Arg(Bare(GetText(EquipmentDescription(category, int(shownId))))),
                     QXFramework::String_Arg(Bare(name))},
                    true);
        MessageText(*this, kTradeInPrice,
                    {QXFramework::String_Arg::FromNumber(SalePrice(goods.GetGoodsPrice(category, equipped, 0)))}, false);
    } else {
        MessageText(*this, kBuyPrompt, {}, true);
    }
    // Goods that are not weapon, armour or shield leave both values at 0 and so also get the
    // unchanged line.
    if (statNew == statNow) {
        statDiff = 0;
        WindowTextOutStringId(kCompareSlot, kUnchanged, 0, 0, 0.0f, 0.0f);
    } else {
        // The difference is shown without a sign because the chosen text tells the direction: 50
        // to 58 raises by 8, 58 to 50 lowers by 8.
        statDiff = std::abs(statNew - statNow);
        WindowTextOutIdLayout(kCompareSlot, statNew > statNow ? kRaises : kLowers,
                              {QXFramework::String_Arg::FromNumber(statDiff)}, 0, 0, 0.0f, 0.0f);
    }
    work.helpRow = row;
}

void ShopArms::DrawHook(QXFramework::Behaviour::Ptr owner) {
    // The hook is given the general behaviour type; an owner of another class is left alone.
    auto* shop = dynamic_cast<ShopArms*>(owner.get());
    if (!shop) return;
    // The idle shopkeeper draws from the C generator, never from the shared one. A sprite whose
    // sequence has ended holds its last frame in state 3.
    constexpr int kEnded = 3;
    const auto keeperState = [&shop] {
        const auto keeper = shop->GetObject(0);
        return keeper ? keeper->GetVisible() : 0;
    };
    // (A message's end puts him back to rest in StepKit.)
    if (keeperState() == kEnded && std::rand() % 128 == 0 && shop->npcTalkState == 1) shop->SetNpcAnime(owner, 1);
    // The state is read afresh, since the line before may just have started another animation.
    if (keeperState() == kEnded && shop->npcTalkState == 1) shop->SetNpcAnime(owner, 3);
    // This one does not wait for a sequence to end: on average one call in twenty starts it while
    // npcTalkState is 1.
    if (std::rand() % 20 == 0 && shop->npcTalkState == 1) shop->SetNpcAnime(owner, 4);
    if (auto* rest = dynamic_cast<QXFramework::S2DObject*>(shop->GetObject(0).get())) {
        const auto& table = shop->table;
        // A pose outside the table gives -1, which switches off the return to rest below.
        const int entry = ShopNpcPose >= 0 && ShopNpcPose < table.poseCount ? table.poses[std::size_t(ShopNpcPose)][0] : -1;
        // Once another sequence has ended, the sprite is made to run again and goes back to rest.
        // If it already holds the resting sequence nothing happens, or it would restart on every
        // call.
        if (rest->GetVisible() == kEnded && entry >= 0 && rest->GetSequence() != entry) {
            rest->SetVisible(1);
            shop->SetNpcAnime(owner, 0);
        }
    }
    const int input = Game::MenuWork::Get().inputState;
    // The two input states exclude each other, so a call refreshes either the goods help or the
    // comparison, or neither.
    if (input == 5) GameWork::GoodsHelp::DispGoodsHelp(*shop, ListHandle, 1, 0);
    if (input == 2) shop->WriteComparison();
    // The virtual keys, the trail timers and the rest pose after a message.
    shop->StepKit(owner);
}

} // namespace Shop
