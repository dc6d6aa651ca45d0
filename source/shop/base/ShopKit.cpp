/*
 * Runs the common part of a shop scene: it loads the pictures and sprites named by the shop's
 * table row, animates the shopkeeper, shows money and carries out sales. Steps that last several
 * frames start as coroutines, which work on the kit's public fields and leave their outcome in
 * result for the script to read. Payment goes through payer, which DispPayMoney turns into a
 * pointer to the right sum. Selling equipment needs two passes over the same arms:
 * BuildArmsSellList fills the window, and CollectSellableArms fills the slots and prices that
 * SellChosenRow uses. StepKit is the per-frame part and also fades out what the panel menu leaves
 * behind.
 */
#include "shop/base/ShopKit.h"

#include "battle/load/FileBuilds.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FilesAhead.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "shop/base/SellRows.h"
#include "shop/base/ShopKitCoCrdWait.h"
#include "shop/base/ShopKitCoMPnlWait.h"
#include "shop/base/ShopKitCoMovWait.h"
#include "shop/base/ShopKitCoNpcMsgWait.h"
#include "shop/base/ShopKitCoSPnlWait.h"
#include "shop/base/ShopKitCoWntWait.h"
#include "shop/rules/ShopRules.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Shop {

std::int32_t ShopNpcPose = 0;
std::int32_t ListHandle = 0;

namespace ShopKitLocal {

constexpr int kListSlot = 3;
constexpr int kMoneySlot = 7;
constexpr unsigned int kPosterFlag = 0x10000;
constexpr std::uint32_t kOnceFlags = 0x50E;
constexpr std::uint32_t kLoopFlags = 0x51E;
constexpr std::uint32_t kClerkOnceFlags = 0x50C;
constexpr std::uint32_t kClerkLoopFlags = 0x51C;
constexpr std::uint32_t kItemCompanionFlags = 0x11D;
constexpr int kCompanion = 11;

// Gives null both for a missing object and for one that is not a Position, so callers need only
// one check before using the place.
QXFramework::Position* PositionOf(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

// The shop's backgrounds and sprite animations: built from the files read ahead where there are
// any, else read here.
void LoadBGs(QXFramework::Behaviour& shop, const QXFramework::Behaviour::PathList& paths) {
    // Paths are added one at a time, so the backgrounds keep the order of the list even when some
    // are built from memory and others are read from disk.
    for (const std::kstring& path : paths) {
        const auto file = Game::FilesAhead::Find(path.c_str());
        // The shared pointer in file keeps the bytes alive until the build is done, even if the
        // read-ahead store lets go of them.
        file ? shop.AddBGs({Battle::BuildBackground(*file)}) : shop.LoadBGs({path});
    }
}

void LoadSpriteAnimes(QXFramework::Behaviour& shop, const QXFramework::Behaviour::PathList& paths) {
    for (const std::kstring& path : paths) {
        const auto file = Game::FilesAhead::Find(path.c_str());
        file ? shop.AddSpriteAnimes({Battle::BuildSpriteAnime(*file)}) : shop.LoadSpriteAnimes({path});
    }
}

} // namespace ShopKitLocal

// The table row decides everything loaded here. Sprites go in as keeper sets first, then the
// poster, then the extra file.
ShopKit::ShopKit(ShopKind kind, int number) : table(GetShopTable(kind)), kind(kind), shopNo(number) {
    PathList bgs;
    bgs.push_back(ShopPath(table.folder, table.picture.name, table.picture.hd, table.picture.localized));
    bgs.push_back(ShopPath(table.folder, table.frame.name, table.frame.hd, table.frame.localized));
    ShopKitLocal::LoadBGs(*this, bgs);
    PathList sprites;
    for (int i = 0; i < table.keeperSetCount; ++i) {
        const ShopFile& file = table.keeperSets[std::size_t(i)];
        sprites.push_back(ShopPath(table.folder, file.name, file.hd, file.localized));
    }
    ShopKitLocal::LoadSpriteAnimes(*this, sprites);
    if (table.poster) {
        const int acting = GameWork::World().currentPlayer;
        // The poster shows the acting player unless his flag bit 0x10000 is set; then the low byte
        // of h_no names the player, so an h_no of 0x0302 gives player 2.
        posterPlayer = acting;
        if (acting >= 0 && acting < GameWork::GetPlayerCount()) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(acting);
            if (player.flg & ShopKitLocal::kPosterFlag) posterPlayer = player.h_no & 0xFF;
        }
        // kPosterTypes stays as the type when posterPlayer is not a valid player index, so the
        // poster path is still built from a defined value.
        unsigned int type = kPosterTypes;
        if (posterPlayer >= 0 && posterPlayer < GameWork::GetPlayerCount())
            type = GameWork::GetPlayerParam(posterPlayer).p.type;
        ShopKitLocal::LoadBGs(*this, {PosterPath(type, ".mpd")});
        ShopKitLocal::LoadSpriteAnimes(*this, {PosterPath(type, ".spranm")});
    }
    if (!table.extra.name.empty())
        ShopKitLocal::LoadSpriteAnimes(
            *this, {ShopPath(table.extraFolder, table.extra.name, table.extra.hd, table.extra.localized)});
}

// Points the customer fields at the live records, so a write through them changes the player
// himself. An acting index out of range leaves both pointers as they were, which is null if no
// earlier call succeeded.
void ShopKit::RefreshCustomer() {
    const int acting = GameWork::World().currentPlayer;
    if (acting < 0 || acting >= GameWork::GetPlayerCount()) return;
    customerPlayerParam = &GameWork::GetPlayerParam(acting);
    customerParam = &customerPlayerParam->p;
}

// ---- The shopkeeper ----

void ShopKit::ShowCoNpcMsg(const Ptr& owner, TextID text, int flags, int voice) {
    StartCo(MakeCo<CoNpcMsgWait>(*this, text, flags, voice));
}

void ShopKit::ShowCoNpcMove(const Ptr& owner, int object, int targetX, int step) {
    StartCo(MakeCo<CoMovWait>(*this, object, targetX, step));
}

// Looks up the entry for the current pose and kind in the table row and replaces object 0 with it.
// Values outside the table and entries of -1 leave the shopkeeper as he is.
void ShopKit::SetNpcAnime(const Ptr& owner, int kind) {
    if (table.npcStyle == NpcStyle::Bank) {
        // Poses 0 to 3 go to clerk 0 and 4 to 7 to clerk 1; pose 5, for example, gives 5 / 4 = 1.
        SetNpcAnime(owner, ShopNpcPose / 4, kind);
        return;
    }
    if (ShopNpcPose < 0 || ShopNpcPose >= table.poseCount || kind < 0 || kind >= table.kindCount) return;
    const int entry = table.poses[std::size_t(ShopNpcPose)][std::size_t(kind)];
    if (entry == -1) return;
    // An entry that is already playing is not created again; otherwise StepKit, which asks for the
    // rest pose on every frame of a waiting message, would restart it each time.
    if (table.npcStyle == NpcStyle::Magic && entry == lastNpcAnime) return;
    if (table.npcStyle == NpcStyle::Arms && kind == 3)
        if (auto companion = GetObject(ShopKitLocal::kCompanion)) companion->SetVisible(0);
    if (table.npcStyle == NpcStyle::Arms && kind == 4) return;
    // The place is read before object 0 is replaced, so a shopkeeper who was moved keeps his
    // position in the new animation.
    const auto* keeper = ShopKitLocal::PositionOf(GetObject(0));
    const int x = keeper ? keeper->GetX() : 0;
    const int y = keeper ? keeper->GetY() : 0;
    const bool loops = kind == 2 || (table.npcStyle == NpcStyle::Magic && ShopNpcPose == 3);
    // In the Item style an entry packs two numbers as set * 16 + sequence: 35 means set 2,
    // sequence 3. In the other styles the entry is the sequence itself and the set is 0.
    const int set = table.npcStyle == NpcStyle::Item ? entry / 16 : 0;
    const int sequence = table.npcStyle == NpcStyle::Item ? entry % 16 : entry;
    CreateSpriteObjectAt(0, set, sequence, x, y, loops ? ShopKitLocal::kLoopFlags : ShopKitLocal::kOnceFlags);
    if (table.npcStyle == NpcStyle::Magic) lastNpcAnime = entry;
    if (table.npcStyle == NpcStyle::Item) {
        auto companion = GetObject(ShopKitLocal::kCompanion);
        // The companion belongs to pose 3 alone. It is created anew only when it exists but is
        // hidden, so repeated calls do not restart a visible one, and a companion that was never
        // made is not made here.
        if (ShopNpcPose == 3) {
            if (companion && companion->GetVisible() == 0)
                CreateSpriteObjectAt(ShopKitLocal::kCompanion, 0, 9, x, y, ShopKitLocal::kItemCompanionFlags);
        } else if (companion) {
            companion->SetVisible(0);
        }
    }
}

// Handles only kinds 0 to 2; any other kind changes nothing. Clerk 0 reads the table's poses,
// while any other value takes the built-in table of the second clerk.
void ShopKit::SetNpcAnime(const Ptr& owner, int clerk, int kind) {
    if (kind < 0 || kind > 2) return;
    if (clerk == 0) {
        // Rows 0-3 for poses 0-3, row 2 for pose 5, row 3 for pose 4 and 6 upward.
        const int row = ShopNpcPose <= 3 ? ShopNpcPose : ShopNpcPose == 5 ? 2 : 3;
        if (row < 0) return;
        const int entry = table.poses[std::size_t(row)][std::size_t(kind)];
        if (entry == -1) return;
        const auto* keeper = ShopKitLocal::PositionOf(GetObject(0));
        CreateSpriteObjectAt(0, 0, entry, keeper ? keeper->GetX() : 0, keeper ? keeper->GetY() : 0,
                             kind == 2 ? ShopKitLocal::kLoopFlags : ShopKitLocal::kOnceFlags);
        return;
    }
    // Rows stand for poses 4 to 6 and columns for the kind, packed as set * 16 + sequence. Pose 6
    // with kind 0 gives 24, so set 1, sequence 8; -1 means that clerk has no such animation.
    static constexpr std::array<std::array<int, 3>, 3> kSecondClerk{
        {{11, 13, 12}, {14, -1, 15}, {24, -1, -1}}};
    const int row = ShopNpcPose - 4;
    if (row < 0 || row > 2) return;
    const int entry = kSecondClerk[std::size_t(row)][std::size_t(kind)];
    if (entry == -1) return;
    const auto* clerkPlace = ShopKitLocal::PositionOf(GetObject(1));
    // 160, 29 is the second clerk's place when object 1 does not exist yet; afterwards he stays
    // where he is.
    CreateSpriteObjectAt(1, entry / 16, entry % 16, clerkPlace ? clerkPlace->GetX() : 160,
                         clerkPlace ? clerkPlace->GetY() : 29,
                         kind == 2 ? ShopKitLocal::kClerkLoopFlags : ShopKitLocal::kClerkOnceFlags);
}

// ---- Panels ----

void ShopKit::SelCoPanel(const Ptr& owner, int cursor, int count, int x0, int x1, int x2, int x3, int x4) {
    StartCo(MakeCo<CoMPnlWait>(*this, cursor, count, std::array<int, 5>{x0, x1, x2, x3, x4}));
}

void ShopKit::ChgCoPanel(const Ptr& owner, int front, int s0, int s1, int s2, int s3, int s4) {
    StartCo(MakeCo<CoSPnlWait>(*this, front, std::array<int, 5>{s0, s1, s2, s3, s4}));
}

// ---- Paying ----

void ShopKit::SelCoCard(const Ptr& owner) {
    StartCo(MakeCo<CoCrdWait>(*this));
}

void ShopKit::DispPayMoney(const Ptr& owner) {
    RefreshCustomer();
    // payer is 0 for the customer's own money and otherwise a player index plus one: 3 means the
    // savings of player 2. A number above the player count falls back to the customer's money.
    if (payer == 0 || payer > GameWork::GetPlayerCount()) {
        payMoney = customerParam ? &customerParam->money : nullptr;
    } else {
        payMoney = &GameWork::GetPlayerParam(payer - 1).savings;
    }
    // An existing window is emptied before the new line is added, or the old amount would remain
    // beside it; the window is created only when it is not open.
    if (QXFramework::Main::GetWindow(ShopKitLocal::kMoneySlot)) WindowClear(ShopKitLocal::kMoneySlot);
    if (!IsWindowOpen(ShopKitLocal::kMoneySlot)) {
        WindowCreate(ShopKitLocal::kMoneySlot, 184, 48, 360, 96, 0);
        WindowEnable(ShopKitLocal::kMoneySlot, 0x8000);
    }
    const int amount = payMoney ? *payMoney : 0;
    WindowAddString(ShopKitLocal::kMoneySlot, GetText(table.moneyFormat),
                    {QXFramework::String_Arg::FromNumber(amount)}, {amount < 0 ? 1 : 0, 0}, {0, 0});
}

void ShopKit::CoWanted(const Ptr& owner) {
    StartCo(MakeCo<CoWntWait>(*this));
}

// ---- Sell lists ----

void ShopKit::HandListToWindow() {
    // Without a list window the rows simply stay in listRows and listItems. Both vectors are
    // handed over together because they describe the same lines.
    if (auto window = GetSelectWindow(ShopKitLocal::kListSlot)) {
        window->SetRows(listRows);
        window->SetItems(listItems);
    }
}

void ShopKit::BuildItemSellList(TextID rowFormat, const std::array<unsigned int, 16>& slots,
                                unsigned int count) {
    // The rows are filled into a fresh SellRows and then moved over, so nothing of the previous
    // list is left in the kit.
    SellRows out;
    FillItemSellRows(out, rowFormat, slots, count);
    listRows = std::move(out.rows);
    listItems = std::move(out.items);
    HandListToWindow();
}

void ShopKit::BuildMagicSellList(TextID rowFormat, const std::array<unsigned int, 16>& slots,
                                 unsigned int count) {
    SellRows out;
    FillMagicSellRows(out, rowFormat, slots, count);
    listRows = std::move(out.rows);
    listItems = std::move(out.items);
    HandListToWindow();
}

namespace ShopKitLocal {

enum SellList : int { kSellItems = 0, kSellMagic = 1, kSellEquipment = 2 };
constexpr int kSaleSE = 49;

} // namespace ShopKitLocal

void ShopKit::SellChosenRow(const Ptr& owner, int list, int cursor, int goodsId) {
    using namespace ShopKitLocal;
    // The answer to the question must still be in result, so nothing that writes result may run
    // between the question and this call.
    if (result != 0 || !customerParam || !customerPlayerParam) return;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const int acting = GameWork::World().currentPlayer;
    // The row is held within 0 to 15: a cursor of 20 counts as 15, and -1 as 0.
    const auto row = std::size_t(std::clamp(cursor, 0, 15));
    if (list == kSellEquipment) {
        // The slot, category and price come from the last CollectSellableArms, so its rows must
        // match the list on screen. The slot pointer leads into the player's record, and writing 0
        // there takes the piece away.
        if (row < std::size_t(sellCount)) {
            *sellSlot[row] = 0;
            if (goodsCategory[row] == std::uint32_t(GameWork::kGoodsAttackMagic)) customerParam->m_atk_n = 0;
            Game::AddCapped(customerParam->money, sellPrice[row], 9, 1);
        }
    } else {
        const int category = list == kSellItems ? GameWork::kGoodsItem : GameWork::kGoodsMagic;
        // The price follows from goodsId and not from the row, so the caller must pass the id that
        // stands in that row.
        Game::AddCapped(customerParam->money, SalePrice(goods.GetGoodsPrice(category, goodsId, 0)), 9, 1);
    }
    QXFramework::PlaySE(kSaleSE);
    // Comes after the price has been added, so that the window reads the new sum.
    DispPayMoney(owner);
    if (list == kSellEquipment) {
        // With the slot emptied, the fighter's values are worked out again and the arms collected
        // anew, so the next sale does not use the old slots and prices.
        Game::CalcFighterParam(acting);
        CollectSellableArms();
    } else if (list == kSellItems) {
        // The row serves directly as the slot index, so the list must show the slots in their
        // stored order. Sorting comes last, because it may move the pieces and the index would
        // then point at another one.
        customerPlayerParam->item[row] = 0;
        goods.SortItems(acting);
    } else {
        customerPlayerParam->magic[row] = 0;
        goods.SortMagic(acting);
    }
}

void ShopKit::CollectSellableArms() {
    RefreshCustomer();
    // The count is reset before the customer is checked, so without a customer the list is empty
    // and SellChosenRow finds no row to sell.
    sellCount = 0;
    if (!customerPlayerParam) return;
    // sellSlot and sellPrice have room for five entries, which is the most SellableArms may
    // return.
    for (const SellableArm& arm : SellableArms(*customerPlayerParam)) {
        const auto n = std::size_t(sellCount);
        goodsCategory[n] = static_cast<std::uint32_t>(arm.category);
        goodsId[n] = *arm.slot;
        sellSlot[n] = arm.slot;
        sellPrice[n] = arm.price;
        ++sellCount;
    }
}

// Takes the arms from the same function as CollectSellableArms, so row numbers agree as long as
// the equipment has not changed in between. It fills only the window's lists, not the sale slots;
// without a customer the list is empty.
void BuildArmsSellList(ShopKit& shop, TextID rowFormat) {
    shop.RefreshCustomer();
    SellRows out;
    if (shop.customerPlayerParam) FillArmsSellRows(out, rowFormat, SellableArms(*shop.customerPlayerParam));
    shop.listRows = std::move(out.rows);
    shop.listItems = std::move(out.items);
    shop.HandListToWindow();
}

void ShopKit::ShowArmsHelp() {
    // The help window is cleared first, so a cursor outside the list or a piece without a
    // description leaves it blank.
    WindowClear(0);
    const int row = GetSelCursor(ShopKitLocal::kListSlot);
    if (row < 0 || row >= sellCount) return;
    const int text = EquipmentDescription(static_cast<int>(goodsCategory[std::size_t(row)]),
                                          static_cast<int>(goodsId[std::size_t(row)]));
    if (text != 0) WindowTextOutStringId(0, text, 0, 0, 0.0f, 0.0f);
}

// ---- The per-frame hook part ----

void ShopKit::StepKit(const Ptr& owner) {
    Game::CpuKeyUpdate();
    for (int s = 0; s < kTrailCount; ++s) {
        // Timer s belongs to object 40 - s, so timer 0 drives object 40 and timer 19 object 21. A
        // timer set to 8 hides its sprite on the eighth call, and at 0 the sprite is hidden on
        // every call.
        int& timer = trailTimer[std::size_t(s)];
        if (timer != 0) --timer;
        if (timer == 0)
            if (auto trail = GetObject(kLastTrailId - s)) trail->SetVisible(0);
    }
    if (npcTalkState == 3 && npcTalking == 0) {
        if (table.npcStyle == NpcStyle::Bank)
            SetNpcAnime(owner, ShopNpcPose / 4, 0);
        else
            SetNpcAnime(owner, 0);
    }
}

} // namespace Shop
