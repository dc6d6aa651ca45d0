// The kit every shop class is built on: the shop's scene files by its table row, the shopkeeper's
// messages, moves and poses, the panel menu with its cursor trail, the panel row change, the payment
// choice with its money window, the theft check with the wanted poster, and the sell lists. What
// differs between the shops comes from their ShopTable row.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/window/SelectWindow.h"
#include "shop/base/PanelRow.h"
#include "shop/base/ShopBehaviour.h"
#include "shop/base/ShopTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Shop {

// The shopkeeper's pose that the shop scripts choose (other scenes use it as a work value too).
extern std::int32_t ShopNpcPose;
// The selection window of the shops' last list key wait (the payment list, then the goods list).
extern std::int32_t ListHandle;

class ShopKit : public ShopBehaviour {
public:
    class CoNpcMsgWait;
    class CoMovWait;
    class CoMPnlWait;
    class CoSPnlWait;
    class CoCrdWait;
    class CoWntWait;

    using Ptr = QXFramework::Behaviour::Ptr;
    static constexpr int kTrailCount = 20;
    static constexpr int kCursorId = 10;
    static constexpr int kFirstTrailId = 21;
    static constexpr int kLastTrailId = 40;
    static constexpr int kPanelY = PanelRow::kPanelY;
    static constexpr int kCursorY = PanelRow::kCursorY;

    // ---- The shopkeeper ----
    // Says text: the voice of entry voice (-1 none), the talking animation, the text with msgStrings
    // as its five arguments, then the key wait (0x20) or question (0x40, answer in result); the
    // window closes at the end when the low four bits are 0, 2 or 4.
    void ShowCoNpcMsg(const Ptr& owner, TextID text, int flags, int voice = -1);
    // Slides sprite object (and its companions) to targetX by step a frame, then waits two frames.
    void ShowCoNpcMove(const Ptr& owner, int object, int targetX, int step);
    // The shopkeeper plays kind (0 rest, 1 idle, 2 talk, 3 second idle, 4 nothing) of ShopNpcPose.
    void SetNpcAnime(const Ptr& owner, int kind);
    // The bank's clerks: clerk 0 (object 0) or 1 (object 1).
    void SetNpcAnime(const Ptr& owner, int clerk, int kind);

    // ---- Panels ----
    // The panel menu over count panels at x0..x4 from cursor; the choice (or -1) goes to result.
    void SelCoPanel(const Ptr& owner, int cursor, int count, int x0, int x1, int x2, int x3, int x4);
    // The row change: the panel of slot front to the front, the row collapses and the new row
    // (picture numbers s0..s4, 0 empty) fans out; 42 frames.
    void ChgCoPanel(const Ptr& owner, int front, int s0, int s1, int s2, int s3, int s4);

    // ---- Paying ----
    // Asks how to pay when the customer carries debit cards; result 0 (payer set) or 1 (cancelled).
    void SelCoCard(const Ptr& owner);
    // Points payMoney at the payer's money and rewrites the money window (slot 7).
    void DispPayMoney(const Ptr& owner);
    // The theft check of a purchase with another player's card; result 0 go on, -1 caught.
    void CoWanted(const Ptr& owner);

    // ---- Sell lists (SelectWindow 3) ----
    void BuildItemSellList(TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count);
    void BuildMagicSellList(TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count);
    void CollectSellableArms();
    // The sale of row `cursor` of a sell list once the customer said yes (result 0): the list (0 items,
    // 1 field magic, 2 equipment) gives up the piece and its price is paid (equipment at its listed
    // price, items and magic at the sale price of goodsId); the money window shows it and the list's
    // source is put in order again. Nothing on any other answer.
    void SellChosenRow(const Ptr& owner, int list, int cursor, int goodsId);
    // The equipment list's cursor callback: the description of the row under the cursor.
    void ShowArmsHelp();

    // ---- The per-frame part of every shop's draw hook ----
    // Feeds the automatic key queue, counts the trail timers down (hiding the afterimages whose timer
    // ran out) and, while a message waits for the player, holds the shopkeeper in his rest pose.
    void StepKit(const Ptr& owner);

    // The acting player's records, refreshed by the scripts at every step.
    void RefreshCustomer();

    // The computer's purchase choice, run before the payment key wait so that cpuPayIndex is fresh.
    virtual void CpuChoosePurchase() {}

    const ShopTable& table;
    const ShopKind kind;
    GameWork::Param* customerParam = nullptr;
    GameWork::PlayerParam* customerPlayerParam = nullptr;
    std::array<std::string, 5> msgStrings;
    int shopNo = 0;
    int result = 0;
    std::array<int, kTrailCount> trailTimer{};
    int payer = 0;
    int* payMoney = nullptr;
    int cpuPayIndex = 0;
    int posterPlayer = 0;
    // The magic shop's last played entry (-1 none).
    int lastNpcAnime = -1;

    std::vector<QXFramework::SelectRow> listRows;
    std::vector<QXFramework::SelectItem> listItems;
    int sellCount = 0;
    std::array<std::uint32_t, 8> goodsCategory{};
    std::array<std::uint32_t, 8> goodsId{};
    std::array<unsigned int*, 5> sellSlot{};
    std::array<int, 5> sellPrice{};

protected:
    ShopKit(ShopKind kind, int number);

private:
    friend void BuildArmsSellList(ShopKit& shop, TextID rowFormat);
    void HandListToWindow();
};

// Fills SelectWindow 3 with the customer's sellable equipment, row for row as CollectSellableArms.
void BuildArmsSellList(ShopKit& shop, TextID rowFormat);

} // namespace Shop
