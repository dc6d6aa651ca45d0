// The goods of the players' pockets as the fighter rules read them: treasure prices and
// categories, whether an item or a field magic can be used now, and the sort of the item and magic
// slots. The goods masters are not in the game yet, so this is the version over empty tables:
// every price is 0, every treasure is of category 0, nothing can be used, and a sort only moves
// the empty slots behind the others, keeping their order. Tests that need other values bind their
// own goods through Utility::Service<GameWork::Goods>::Scope.
#pragma once

#include <string>

namespace GameWork {

class Goods {
public:
    virtual ~Goods() = default;

    // The bound goods (the empty tables when nothing is bound).
    static Goods& GetInstance();

    // Price and category (0-4) of treasure id 0-99 in the treasure master.
    virtual int TreasurePrice(int id) { return 0; }
    virtual int TreasureCategory(int id) { return 0; }

    // Whether the acting player may use an item (or a field magic) now: sets the use result (0
    // usable, -1 not) and returns the reason of a refusal in mode 0, "" otherwise.
    virtual std::string CheckUseItem(int item, int mode);
    virtual std::string CheckUseMagic(int magic, int mode);
    int GetUseResult() const { return m_useResult; }

    // Re-sort the 16 item (field-magic) slots of player 0-3 with the empty id 0 last, and recount
    // n_item (n_magic).
    virtual void SortItems(int player);
    virtual void SortMagic(int player);

protected:
    int m_useResult = 0;
};

} // namespace GameWork
