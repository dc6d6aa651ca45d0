// The selling script of the weapon, item and magic shops: the sell row (items, field magic,
// equipment) and the list of the chosen kind; each sale pays half the list price into the customer's
// cash. The lists stay open across sales until they are cancelled or empty; cancelling the row goes
// back to the main menu. Each shop's CoSell gives its texts and row formats, its own cursors, and
// the few steps it plays differently (panels, the list's help, the shopkeeper's prop).
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace Shop {

class ShopKit;

class CoShopSell : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The lists of the sell row, in panel order.
    enum List : int { kItems = 0, kMagic = 1, kEquipment = 2 };

    // The shop's own fields that the selling works on.
    struct Cursors {
        // The list chosen on the sell row.
        int& subCursor;
        // 0 until the opening pause of the open list has passed.
        int& listEntered;
        // The goods being sold.
        int& chosenGoods;
        int& listTop;
        int& listCursor;
    };

    // What the shops say and do differently.
    struct Style {
        // The shopkeeper's lines: nothing of the chosen kind, which one, and the sale question.
        TextID nothing = 0;
        TextID what = 0;
        TextID question = 0;
        // The row formats of the item and field-magic lists and of the equipment list.
        TextID pocketFormat = 0;
        TextID equipmentFormat = 0;
        // The menu work's input state while a pocket list waits for a key.
        int pocketInputState = 0;
        // The customer's items are put in order when the script starts.
        bool sortsItems = false;
        // The equipment list waits the opening pause of the pocket lists too.
        bool equipmentPause = false;
        // The input state goes back to none after a key wait of the equipment list too.
        bool equipmentClearsInput = false;
        // The chosen equipment row's goods id becomes chosenGoods.
        bool equipmentChoosesGoods = false;
    };

    bool operator()(QXFramework::Behaviour::Ptr owner) final;

protected:
    // The select window of the open list.
    static constexpr int kListSlot = 3;

    CoShopSell(ShopKit& shop, Cursors cursors, const Style& style)
        : m_kit(shop), m_cursors(cursors), m_style(style) {}

    // Shows or hides the panels of the sell row.
    virtual void ShowSellRow(bool shown) = 0;
    // Turns the sell row back into the main row.
    virtual void ChangeToMainRow(const Ptr& owner) = 0;
    // Marks the dealing as ended at the main menu.
    virtual void EndAtMenu() = 0;
    // Sets the open list's cursor callback, where the shop writes the description itself.
    virtual void SetListHelp() = 0;
    // Before the shopkeeper asks which one, and before he goes back to the panels.
    virtual void BeforeWhat(const Ptr&) {}
    virtual void BeforeLeaving(const Ptr&) {}

private:
    // The number of rows of the open list.
    int Count() const;
    void FillList();
    bool CloseList();

    ShopKit& m_kit;
    Cursors m_cursors;
    Style m_style;
    int m_frames = 0;
    bool m_sorted = false;
};

} // namespace Shop
