/*
 * Shows the details of one square as a coroutine stepped through m_resume. After a short wait and
 * an optional view of the fighters, the kind of square picks a branch: a message, the inn's price,
 * the village window, or the shop, temple and bank windows. These last share the steps that open
 * the windows, wait for a key and close up; the village has its own. The rows go into windows that
 * have to be created first, and StartShop has to run before the shop steps, as it sets the shop
 * and page count they use.
 */
#include "game/inspect/CoInspect.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/inspect/CoInspectCoInspectObject.h"
#include "game/inspect/CoInspectCoWindowIsBusiness.h"
#include "game/inspect/CoInspectCoWindowIsFree.h"
#include "game/inspect/InspectWindows.h"
#include "game/inspect/VillageDetail.h"
#include "game/rules/Fighters.h"
#include "game/rules/InspectRules.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "shop/rules/ShopStockTables.h"

#include <algorithm>
#include <string>

namespace Game {

namespace CoInspectLocal {

using QXFramework::String_Arg;

enum Step : int {
    kStart = 0,
    kWaiting,
    kFighters,
    kBranch,
    kFinish,
    // The shops, the temple and the bank.
    kShopBusiness,
    kShopRows,
    kBankRows,
    kOpen5,
    kOpen6,
    kOpen7,
    kKeyWait,
    kKey,
    kPageClosed,
    kPageWritten,
    kPageOpen7,
    kShopEnd,
    // The village.
    kVillageOpened,
    kVillageKey,
    kVillageClosed,
};

constexpr std::uint32_t kDecideOrCancel = 0x30;
constexpr std::uint32_t kCancel = 0x20;
constexpr int kPageFrames = 10;
constexpr int kCloseFrames = 2;
constexpr int kMagicPages = 3;

// The shops: the heading of window 5, the column titles of window 6, a row of window 7.
constexpr TextID kWeaponHeading = 3712, kWeaponTitles = 3713, kWeaponRow = 3714, kWeaponCompare = 3715;
constexpr TextID kItemHeading = 3756, kItemTitles = 3757, kItemRow = 3758;
constexpr TextID kMagicHeading = 3765, kMagicTitles = 3766, kMagicRow = 3767;
constexpr TextID kOffensiveTitle = 3768, kDefensiveTitle = 3769;
constexpr TextID kTempleHeading = 3731, kTempleTitles = 3732, kTempleStatuses = 3733, kTempleFee = 3734;
constexpr TextID kBankHeading = 3727, kBankTitles = 3728, kBankRow = 3729;
// The inn's message in three parts, the price in the middle.
constexpr TextID kInnStart = 3750, kInnPriceText = 2452, kInnEnd = 3751;
constexpr VillageDetailTexts kVillageTexts{3849, 3858, 3860, 3861, 3862, 3863};

const GameWork::Goods& Goods() {
    return GameWork::Goods::GetInstance();
}

} // namespace CoInspectLocal

CoInspect::CoInspect(int kind, int skipFighters) : m_kind(kind), m_skipFighters(skipFighters) {
    // The player is fixed at construction, so prices and worn equipment are judged for that player
    // even if the current player changes later. Both pointers are tested for null before use.
    m_player = GameWork::World().currentPlayer;
    const auto [player, fighter] = GetFighterParams(m_player);
    m_playerParam = player;
    m_fighter = fighter;
}

// Returns true so that a step can end with return Wait(...). The call itself yields once and
// kWaiting once per frame, so Wait(2, kFighters) yields three times before kFighters runs.
bool CoInspect::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoInspectLocal::kWaiting;
    return true;
}

int CoInspect::Money() const {
    return m_fighter ? m_fighter->money : 0;
}

bool CoInspect::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoInspectLocal;
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // Without a GameBehaviour or a fighter the view ends at once, before a window is opened.
    if (!game || !m_fighter) {
        m_resume = kFinished;
        return false;
    }
    // Returning true yields until the next run, false ends the coroutine, and continue goes on to
    // the stored step in the same run. m_resume is set before a call that may wait, because the
    // run after the wait starts from it.
    for (;;) {
        switch (m_resume) {
        case kStart:
            return Wait(2, kFighters);
        case kWaiting:
            if (m_frames-- > 0) return true;
            m_resume = m_next;
            continue;
        case kFighters:
            m_resume = kBranch;
            if (m_skipFighters == 0) return game->StartCo(GameBehaviour::MakeCo<CoInspectObject>());
            continue;
        case kBranch:
            switch (SquareViewOf(m_kind)) {
            case SquareView::Description:
            case SquareView::HighDescription:
                m_resume = kFinish;
                if (game->MessageWait(SquareDescriptionText(m_kind), 0x80)) return true;
                continue;
            case SquareView::Inn:
                m_resume = kFinish;
                if (StartInn(*game)) return true;
                continue;
            case SquareView::Temple:
                // The temple's text is all written in this one step, so it joins the shops where
                // the windows are opened.
                WriteTemple(*game);
                m_resume = kOpen5;
                continue;
            case SquareView::Bank:
                // Sized with the same cap on players as WriteBankRows, so the window and its rows
                // agree.
                CreateInspectWindows(*game, kHeadSlot,
                                     BankWindows(std::min(GameWork::GetPlayerCount(), kPlayerSlots)));
                game->WindowTextOutTimedId(kHeadSlot, kBankHeading, {}, 0);
                m_resume = kBankRows;
                return game->StartCo(GameBehaviour::MakeCo<CoWindowIsBusiness>(kBankShopType));
            case SquareView::Village:
                WriteVillageDetail(*game, m_kind - kFirstVillageKind, kVillageTexts);
                m_resume = kVillageOpened;
                if (game->WindowEnable(kListSlot, 2)) return true;
                continue;
            case SquareView::WeaponShop:
            case SquareView::ItemShop:
            case SquareView::MagicShop:
                m_resume = kShopBusiness;
                if (StartShop(*game)) return true;
                continue;
            case SquareView::None:
                break;
            }
            m_resume = kFinish;
            continue;
        case kFinish:
            m_resume = kFinished;
            return false;

        // ---- The shops, the temple and the bank ----
        case kShopBusiness:
            m_resume = kShopRows;
            return game->StartCo(GameBehaviour::MakeCo<CoWindowIsBusiness>(m_shop == ShopKind::Item    ? 0
                                                                           : m_shop == ShopKind::Magic ? 1
                                                                                                       : 2));
        case kShopRows:
            game->WindowTextOutTimedId(kTitleSlot,
                                       m_shop == ShopKind::Weapon ? kWeaponTitles
                                       : m_shop == ShopKind::Item ? kItemTitles
                                                                  : kMagicTitles,
                                       {}, 0);
            // All three shops write kMagicFieldStock rows here, from the first entry. For the
            // magic shop this is the first page; its attack and defence magic follow on later
            // ones.
            WriteShopRows(*game, 0, ::Shop::kMagicFieldStock);
            m_resume = kOpen5;
            continue;
        case kBankRows:
            WriteBankRows(*game);
            m_resume = kOpen5;
            continue;
        case kOpen5:
            m_resume = kOpen6;
            if (game->WindowEnable(kHeadSlot, 3)) return true;
            continue;
        case kOpen6:
            m_resume = kOpen7;
            if (game->WindowEnable(kTitleSlot, 4)) return true;
            continue;
        case kOpen7:
            m_resume = kKeyWait;
            if (game->WindowEnable(kListSlot, 2)) return true;
            continue;
        case kKeyWait:
            m_resume = kKey;
            // KeyWait leaves its result in KeyWaitButtons, which kKey reads, so the step has to
            // yield between the two.
            game->KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kKey:
            // Cancel ends the view from any page and is tested first, so it leaves m_page alone.
            // Otherwise the page advances: with m_pages at 1 the first decide ends the view, while
            // the magic shop's 3 allows pages 1 and 2 before the third one does.
            if (QXFramework::Behaviour::KeyWaitButtons == kCancel || ++m_page >= m_pages) {
                m_resume = kShopEnd;
                continue;
            }
            // The magic shop's next page: its attack magic, then its defence magic.
            m_resume = kPageClosed;
            if (game->WindowDisable(kTitleSlot, 0)) return true;
            continue;
        case kPageClosed:
            // The list window is released and later made again in a shorter form, while the title
            // window is only disabled, then cleared and written again.
            game->WindowRelease(kListSlot);
            return Wait(kPageFrames, kPageWritten);
        case kPageWritten: {
            const bool attack = m_page == 1;
            game->WindowClear(kTitleSlot);
            game->WindowTextOutTimedId(kTitleSlot, attack ? kOffensiveTitle : kDefensiveTitle, {}, 0);
            CreateInspectWindow(*game, kListSlot, ShortListWindow(InspectLanguage()));
            // The offset picks the page's block in the shop's stock: attack on page 1, defence on
            // page 2, with kMagicBattleStock rows each.
            WriteShopRows(*game, attack ? ::Shop::kMagicFirstAttack : ::Shop::kMagicFirstDefence,
                          ::Shop::kMagicBattleStock);
            m_resume = kPageOpen7;
            if (game->WindowEnable(kTitleSlot, 0)) return true;
            continue;
        }
        case kPageOpen7:
            m_resume = kKeyWait;
            if (game->WindowEnable(kListSlot, 0)) return true;
            continue;
        case kShopEnd:
            m_resume = kFinish;
            return game->StartCo(GameBehaviour::MakeCo<CoWindowIsFree>());

        // ---- The village ----
        case kVillageOpened:
            m_resume = kVillageKey;
            game->KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kVillageKey:
            m_resume = kVillageClosed;
            // Both buttons close the village, so KeyWaitButtons isn't looked at.
            if (CloseInspectWindow(*game, kListSlot, 0x4002)) return true;
            continue;
        case kVillageClosed:
            return Wait(kCloseFrames, kFinish);
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// The result says whether the heading has to be waited for. m_shop later picks the titles, the row
// writer and the stock table, so this must run before WriteShopRows.
bool CoInspect::StartShop(GameBehaviour& game) {
    using namespace CoInspectLocal;
    const SquareView view = SquareViewOf(m_kind);
    // Whatever isn't a weapon or item shop counts as magic, which holds because kBranch calls this
    // for the three shop views alone.
    m_shop = view == SquareView::WeaponShop ? ShopKind::Weapon
             : view == SquareView::ItemShop ? ShopKind::Item
                                            : ShopKind::Magic;
    m_pages = m_shop == ShopKind::Magic ? kMagicPages : 1;
    CreateInspectWindows(game, kHeadSlot, ShopWindows(InspectLanguage()));
    const TextID heading = m_shop == ShopKind::Weapon ? kWeaponHeading
                           : m_shop == ShopKind::Item ? kItemHeading
                                                      : kMagicHeading;
    return game.WindowTextOutTimedId(kHeadSlot, heading, {}, 0);
}

// first matters to the magic shop alone; the others start at entry 0. A stock table is indexed by
// the square's kind less the first kind of that shop, so m_kind has to fit m_shop.
void CoInspect::WriteShopRows(GameBehaviour& game, int first, int count) {
    for (int row = 0; row < count; ++row) {
        if (m_shop == ShopKind::Weapon)
            WriteWeaponRow(game, row);
        else if (m_shop == ShopKind::Item)
            WriteGoodsRow(game, row,
                          ::Shop::ItemStockTable[std::size_t(m_kind - kFirstItemShopKind)][std::size_t(row)]);
        else
            WriteGoodsRow(
                game, row,
                ::Shop::MagicStockTable[std::size_t(m_kind - kFirstMagicShopKind)][std::size_t(first + row)]);
    }
}

void CoInspect::WriteWeaponRow(GameBehaviour& game, int row) {
    using namespace CoInspectLocal;
    const std::uint32_t entry =
        ::Shop::ArmsStockTable[std::size_t(m_kind - kFirstWeaponShopKind)][std::size_t(row)];
    const int category = int(entry & GameWork::kGoodsCategoryMask);
    const int id = int(entry & GameWork::kGoodsIdMask);
    const int price = Goods().GetGoodsPrice(category, id, 1);
    game.WindowAddMark(kListSlot, 0, row * 48, Goods().GetGoodsIcon(category, id), nullptr);
    // Against the piece worn in the same place.
    unsigned worn = 0;
    // Without a player record worn stays 0 and the comparison is made with id 0 of the category. A
    // category that is neither armour nor shield is compared with the weapon.
    if (m_playerParam)
        worn = category == GameWork::kGoodsArmor    ? m_playerParam->armor
               : category == GameWork::kGoodsShield ? m_playerParam->shield
                                                    : m_playerParam->weapon;
    const EquipmentComparison compare = CompareEquipment(category, Goods().GetGoodsPower(category, id),
                                                         Goods().GetGoodsPower(category, int(worn)));
    // Colour 1 marks a price above the player's money; having exactly the price still gives colour
    // 0. The text uses the same 48 step as the mark, so the two stay on one line.
    PanelText()
        .Add(kWeaponRow, {GoodsNameArg(category, id), String_Arg::FromNumber(price)}, Money() < price ? 1 : 0)
        .Add(kWeaponCompare, {String_Arg(compare.label, {}), String_Arg::FromNumber(compare.difference)},
             compare.type)
        .WriteTo(game, kListSlot, 0, row * 48);
}

// Shared by the item and magic shops, which differ here in the row text only. The purpose text
// takes the place of the weapon row's comparison.
void CoInspect::WriteGoodsRow(GameBehaviour& game, int row, std::uint32_t entry) {
    using namespace CoInspectLocal;
    const int category = int(entry & GameWork::kGoodsCategoryMask);
    const int id = int(entry & GameWork::kGoodsIdMask);
    const int price = Goods().GetGoodsPrice(category, id, 1);
    const TextID purpose = GoodsPurposeText(Goods().GetGoodsType(category, id));
    game.WindowAddMark(kListSlot, 0, row * 48, Goods().GetGoodsIcon(category, id), nullptr);
    PanelText()
        .Add(m_shop == ShopKind::Item ? kItemRow : kMagicRow,
             {GoodsNameArg(category, id), String_Arg::FromNumber(price), String_Arg(purpose, {})},
             Money() < price ? 1 : 0)
        .WriteTo(game, kListSlot, 0, row * 48);
}

void CoInspect::WriteTemple(GameBehaviour& game) {
    using namespace CoInspectLocal;
    CreateInspectWindows(game, kHeadSlot, TempleWindows(InspectLanguage()));
    // The temple's name is picked by offset, so the name texts must run in the same order as the
    // temple kinds: the third kind takes kFirstTempleName + 2.
    game.WindowTextOutTimed(kHeadSlot, GetText(kTempleHeading),
                            {String_Arg(kFirstTempleName + (m_kind - kFirstTempleKind), {})}, 0);
    game.WindowTextOutTimedId(kTitleSlot, kTempleTitles, {}, 0);
    game.WindowTextOutTimedId(kListSlot, kTempleStatuses, {}, 0);
    // kTempleFees sets the number of rows and its index also picks from kTempleMarks, so each fee
    // needs a mark at the same position.
    for (std::size_t row = 0; row < kTempleFees.size(); ++row) {
        const int fee = kTempleFees[row];
        PanelText()
            .Add(kTempleFee, {String_Arg::FromNumber(fee)}, Money() < fee ? 1 : 0)
            .WriteTo(game, kListSlot, 0, int(row) * 48);
        game.WindowAddMark(kListSlot, 0, int(row) * 48, kTempleMarks[row], nullptr);
    }
}

void CoInspect::WriteBankRows(GameBehaviour& game) {
    using namespace CoInspectLocal;
    game.WindowTextOutTimedId(kTitleSlot, kBankTitles, {}, 0);
    // The bank is picked by the kind's offset from the first bank kind. Its totals are indexed by
    // player number like the parameters, so the savings and the total in a row belong to the same
    // player.
    const GameWork::BANK& bank = GameWork::World().banks[m_kind - kFirstBankKind];
    const int players = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    for (int i = 0; i < players; ++i) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
        game.WindowAddMark(kListSlot, 0, i * 48, GameWork::PlayerParam::GetIconNo(pp), &pp.p);
        PanelText()
            .Add(kBankRow, {String_Arg(pp.p.name), String_Arg::FromNumber(pp.savings),
                            String_Arg::FromNumber(bank.total[std::size_t(i)])})
            .WriteTo(game, kListSlot, 0, i * 48);
    }
}

bool CoInspect::StartInn(GameBehaviour& game) {
    using namespace CoInspectLocal;
    // The price filled in, in colour 1 when the acting player cannot pay it.
    std::string price = GetText(kInnPriceText);
    // The price goes in by hand, as the message is passed on as one finished string. A text
    // without %d is left as it is.
    if (const std::size_t at = price.find("%d"); at != std::string::npos)
        price.replace(at, 2, std::to_string(kInnPrice));
    const std::string colour = Money() < kInnPrice ? "%1c" : "%0c";
    // The second %0c sets the colour back after the price, so the last part isn't drawn in the
    // price's colour.
    return game.MessageWaitString(GetText(kInnStart) + colour + price + "%0c" + GetText(kInnEnd), 0);
}

} // namespace Game
