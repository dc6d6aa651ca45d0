// The peddler Gametz (event 25): a travelling merchant who holds a treasure flea market on Sundays,
// otherwise sells rare items or presents one special offer (which a hired grifter may turn into a
// swindle). In his menu the player buys, sells, robs him at rock-paper-scissors or leaves.
//
// The class is spread over several files by concern:
//   Event_33.cpp             the visit's flow, the special offer and its swindle, the computer's menu
//                            choice and offer answer, the flea-market draw
//   Event_33Sprites.cpp      the merchant's and the grifter's sprites and the per-frame hook
//   Event_33CoSetPanel.*     the panel row (slide in, collapse)
//   Event_33CoSelCsr.*       the panel cursor with its trail
//   Event_33CoMsgClose.*     closing the name plate and the message window
//   Event_33Lists.cpp        the list builders, the computer's buying and selling wishes and the
//                            description callbacks of the list window
//   Event_33CoBuyList.*      the rare-item list and the flea-market list
//   Event_33CoSellMenu.*     the sell menu and its four lists with the quantity window
//   Event_33CoRobbery.*      the robbery, its rounds, the prize and the wanted poster
// The tables and formulas without a scene are in PeddlerRules.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CoJankenRound.h"
#include "foundation/text/GameText.h"
#include "framework/window/SelectWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Event {

class CoGrifterReveal;

class Event_33 : public CharacterEvent {
public:
    class CoSetPanel;
    class CoSelCsr;
    class CoMsgClose;
    class CoBuyList;
    class CoSellMenu;
    class CoRobbery;

    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    ~Event_33() override;

    // Also saves the pad-glyph swap (the robbery changes it; the destructor puts it back): the
    // event joins Main on the game thread.
    void HoldInputFlag() override;

    // Sprite objects: the merchant (or the grifter), his fighting overlay, the panel cursor and its
    // trail copies, the panels and their labels.
    static constexpr int kMerchant = 40;
    static constexpr int kOverlay = 41;
    static constexpr int kCursor = 42;
    static constexpr int kFirstTrail = 43;
    static constexpr int kFirstPanel = 242;
    static constexpr int kFirstLabel = 252;
    // Sprite-list entries of the constructor.
    static constexpr int kMerchantSheet = 0;
    static constexpr int kCursorSheet = 1;
    static constexpr int kWantedSheet = 2;
    static constexpr int kGrifterSheetEntry = 3;
    static constexpr int kPanelSheet = 4;
    static constexpr int kLabelSheet = 5;
    // Background-list entry of the wanted poster's map.
    static constexpr int kWantedMap = 2;
    // The merchant's x while a list or a fight is on, and at rest.
    static constexpr int kAsideX = -104;
    static constexpr int kHomeX = 0;

    // ---- Sprites and the per-frame hook (Event_33Sprites.cpp) ----
    // Records the pose (0 normal, 1 annoyed, 2 gloating, 3 ready to fight) and redraws the
    // merchant still or talking.
    void DispChara(int pose, int still);
    // Redraws object 40 as the grifter with sequence.
    void DispGrifter(int sequence);
    // The per-frame work while the hook is installed: goods help, computer keys, the talking poses.
    void FrameUpdate(const QXFramework::Behaviour::Ptr& self);
    // Installs the hook (FrameUpdate as the second draw hook) or removes both hooks.
    void HooksOn(const QXFramework::Behaviour::Ptr& self);
    void HooksOff(const QXFramework::Behaviour::Ptr& self);
    // Moves the merchant (and his overlay) one step of 8 towards targetX; false once he stands
    // there. Call once a frame.
    bool SlideMerchant(int targetX);
    // The end-of-draw hook's body: FrameUpdate for the event that owns the pass.
    static void OnDrawEnd(QXFramework::Behaviour::Ptr owner);

    // ---- Panels, cursor, window closer (pushed on the coroutine stack; yield until it is empty) ----
    void setPanel(std::int16_t collapse, std::int16_t p0, std::int16_t p1, std::int16_t p2, std::int16_t p3,
                  std::int16_t p4, const QXFramework::Behaviour::Ptr& self);
    void selCsr(std::int16_t cursor, std::int16_t count, std::int16_t x0, std::int16_t x1, std::int16_t x2,
                std::int16_t x3, const QXFramework::Behaviour::Ptr& self, bool sell);
    void msgClose(const QXFramework::Behaviour::Ptr& self);
    // Shows or hides panels first..last (0-4) with their labels.
    void ShowPanels(int first, int last, bool visible);

    // ---- The visit (Event_33.cpp) ----
    // One weighted draw from the flea-market stock.
    int DrawFleaGoods();
    // A computer player takes the special offer: room for it, not held yet, and money for it.
    bool CpuTakesOffer() const;
    // The robbery tells the visit its end: a fought robbery (won or lost) ends it, a declined one
    // goes back to the menu.
    void EndVisit() { visitEnded = true; }
    bool VisitEnded() const { return visitEnded; }
    // Panel objects 242 + k and labels 252 + k (k 0-4) and the cursor's stops.
    static constexpr int kPanelY = 74;
    static constexpr int kCursorY = 92;

    // ---- Trading lists (Event_33Lists.cpp, Event_33CoBuyList.*, Event_33CoSellMenu.*) ----
    // The lists of window 5 beside the merchant.
    enum class TradeList { RareItems, Flea, SellItems, SellMagic, SellArms, SellTreasures };
    static constexpr int kListSlot = 5;
    // A computer player's wish to buy (to sell a treasure); with choose, its row is preset. Always
    // true for a human.
    bool CpuWantsToBuy(bool choose);
    bool CpuWantsToSell(bool choose);
    // The row builders: each fills the list rows and items and hands them to window 5.
    void SetItemList(bool buy);
    void SetMagicList();
    void SetFleaList();
    void SetArmsList();
    void SetTreasureList();
    // Hands the built rows to the list window (when it is open).
    void PutRowsInWindow();
    void BuildTradeList(TradeList list);
    // Opening and closing a list: called by a coroutine step each pass while they return true,
    // phase starting at 0. The merchant steps aside, the operating player's pad is synchronised and
    // the window comes with its description callback; closing undoes it all.
    bool OpenTradeList(const QXFramework::Behaviour::Ptr& self, TradeList list, int& phase);
    bool CloseTradeList(const QXFramework::Behaviour::Ptr& self, int& phase);
    // After a purchase or sale that leaves rows: the rows again, the choice at the list cursor and
    // scroll with visibleRows shown (0 all), and the description of the row now under the cursor.
    void RebuildTradeList(TradeList list, int visibleRows);
    // The rows of list.
    int TradeListRows(TradeList list) const;
    // The money of a sale, with its sound and the money window.
    void ReceiveMoney(int amount);
    // Writes the description text (0: none) of the row under the list cursor into the message
    // window, with its help mode for the goods help's log.
    void ShowListHelp(int mode, int row, TextID text, const std::vector<QXFramework::String_Arg>& args);
    void DispGoodsText(const QXFramework::Behaviour::Ptr& self);
    void OnCursorWareItem(const QXFramework::Behaviour::Ptr& self);
    void OnCursorFleaTreasure(const QXFramework::Behaviour::Ptr& self);
    void OnCursorSellItem(const QXFramework::Behaviour::Ptr& self);
    void OnCursorSellMagic(const QXFramework::Behaviour::Ptr& self);
    void OnCursorSellTreasure(const QXFramework::Behaviour::Ptr& self);
    int ListCursor() const { return listCursor; }
    int ListScroll() const { return listScroll; }
    const std::vector<QXFramework::SelectRow>& ListRows() const { return listRows; }
    const std::vector<QXFramework::SelectItem>& ListItems() const { return listItems; }
    int ArmsCount() const { return armsCount; }
    int AttackMagicRow() const { return attackMagicRow; }
    int SaleQuantity() const { return saleQuantity; }
    // ---- end of the trading lists ----

    // ---- What tests and the record read ----
    int CurrentPose() const { return currentPose; }
    int MarketMode() const { return marketMode; }
    int MainChoice() const { return mainChoice; }
    int SellChoice() const { return sellChoice; }
    int GoodsCount() const { return goodsCount; }
    const std::array<std::int16_t, 8>& FleaGoods() const { return fleaGoods; }
    int OfferId() const { return offerId; }
    int Price() const { return price; }
    int PrizeKind() const { return prizeKind; }
    int PrizeId() const { return prizeId; }
    bool MenuOpen() const { return menuOpen; }
    int Sunday() const { return sunday; }
    // Whether the merchant has turned into the grifter.
    bool GrifterShown() const { return grifterShown != 0; }

protected:
    Event_33(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void HookFirst() override;

private:
    // The talking rule of the merchant, and of the grifter once he has shown himself.
    void MerchantTalking();
    void GrifterTalking();
    // Step helpers of the flow.
    void MenuTarget();
    void PeddlerPlate();
    void ChooseOffer();

private:
    // The visit.
    std::int16_t grifterShown = 0;
    std::int16_t currentPose = 0;
    // In the menu: 1 flea market, 0 ordinary visit; in the special offer: 0 item, 2 field magic.
    std::int16_t marketMode = 0;
    std::int32_t listScroll = 0;
    std::int32_t listCursor = 0;
    std::int32_t price = 0;
    std::int32_t quantityScroll = 0;
    std::int32_t quantityCursor = 0;
    std::array<std::int16_t, 8> fleaGoods{};
    std::int16_t goodsCount = 0;
    std::int16_t listWindowValue = 0;
    std::int16_t offerId = 0;
    // 0 buy, 1 sell, 2 rob, 3 leave, -1 cancelled.
    std::int16_t mainChoice = 0;
    // 0 items, 1 magic, 2 equipment, 3 treasures, -1 cancelled.
    std::int16_t sellChoice = 0;
    std::int16_t frameCounter = 0;
    std::int16_t loopIndex = 0;
    std::int16_t keyResult = 0;
    std::int16_t selectedGoods = 0;
    std::int32_t sellListValue = 0;
    std::int32_t quantityValue = 0;
    // The equipment list: rows, the equipment field of each row, its sale price, the attack magic's
    // row (-1 none).
    std::int16_t armsCount = 0;
    std::array<unsigned int*, 5> armsSlot{};
    std::array<std::int32_t, 5> armsPrice{};
    std::int16_t attackMagicRow = -1;
    std::int16_t treasureWord = 0;
    std::int16_t saleQuantity = 0;
    // Rock-paper-scissors: hands 0-2, hand h beats hand (h + 1) % 3.
    int playerHand = 0;
    int peddlerHand = 0;
    // The robbery's prize: 0 item, 1 field magic, 2 treasure.
    std::int16_t prizeKind = 0;
    std::int16_t prizeId = 0;
    std::int16_t sunday = 0;
    bool menuOpen = false;
    TextID offerName = 0;
    TextID offerText = 0;
    // A computer player's planned hand and its delay.
    int plannedHand = -1;
    int handDelay = -1;
    std::vector<QXFramework::SelectRow> listRows;
    std::vector<QXFramework::SelectItem> listItems;
    bool savedGlyphSwap = false;
    bool glyphSwapSaved = false;
    bool visitEnded = false;
    // The grifter's reveal after the special offer's payment (null before).
    std::shared_ptr<CoGrifterReveal> reveal;

    // ---- Robbery (Event_33CoRobbery.*) ----
public:
    int PlayerHand() const { return playerHand; }
    int PeddlerHand() const { return peddlerHand; }
    // The rock-paper-scissors round of the robbery being played or played last (null before the
    // first), and the rounds begun in this visit.
    const CoJankenRound* RobberyRound() const { return robberyRound.get(); }
    int RobberyRounds() const { return robberyRounds; }

private:
    std::shared_ptr<CoJankenRound> robberyRound;
    int robberyRounds = 0;
};

} // namespace Event
