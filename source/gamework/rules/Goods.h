// The rules every subsystem applies to goods (items, field magic, weapons, armour, shields, attack
// and defence magic, treasures; see GoodsCategory.h): names, prices with the sale and card
// modifiers, icon marks, strengths, grudge, cursed equipment, the sort of the pocket lists, finding
// and removing pocket entries, and the rock records that follow a player. They read the goods
// masters (ItemTable.h ... TreasureTable.h) and the players' records.
//
// The bound goods (GetInstance) are these rules unless a test binds its own through
// Utility::Service<GameWork::Goods>::Scope; the virtual operations are the ones tests replace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace GameWork {

class Goods {
public:
    // The kind of the board square (x, y) of the board map that is shown; squares off the map are
    // asked for too, and answer what the map gives them.
    using SquareKinds = std::function<unsigned int(int x, int y)>;

    virtual ~Goods() = default;

    // The bound goods (these rules when nothing is bound).
    static Goods& GetInstance();

    // The name text of (category, id) in the current language (the Japanese text when it has none);
    // null for an unknown category or id.
    const char* GetGoodsName(int category, int id) const;
    // The price of (category, id): mode 0 the list price, 1 paying cash (halved in the clearance-sale
    // week, else three quarters on a Saturday), 2 paying by card (the cash price plus 30 %). Treasures
    // and unknown goods cost 0.
    int GetGoodsPrice(int category, int id, int mode) const;
    // The item group, magic group, weapon type, armour mark offset, shield shape, attack-magic group
    // or defence-magic group; 0 for treasures and unknown goods.
    int GetGoodsType(int category, int id) const;
    // The icon mark; 0 for treasures and unknown goods. A debit card shows its owner's mark.
    int GetGoodsIcon(int category, int id) const;
    // Weapon attack, armour defence, shield strength or attack-magic power; 0 for the others.
    int GetGoodsPower(int category, int id) const;
    // Adds the grudge of using an item or field magic of user on target to the target's grudge and
    // returns the amount added. Enemies (4 and above) gather no grudge.
    int AddGrudge(int category, int id, int user, int target);
    // Cursed equipment: it cannot be taken off once worn.
    bool IsSpecialArms(int category, int id) const;
    // The character type that shows board enemy record enemy, by its rank; -1 for another rank.
    int GetEnemyJob(int enemy) const;
    // -1 for the items that shops and the flea market never buy, else 0.
    int IsExcludedGoods(int id) const;

    // Sort the 16 item (field-magic) slots of player 0-3 by price, equal prices keeping their order
    // and empty slots last, and recount n_item (n_magic). The item sort first prices the Magic Meds
    // from the player's money when the player holds one.
    virtual void SortItems(int player);
    virtual void SortMagic(int player);
    // Looks for item or field magic id (category 0 or 256) among the held slots of player 0-3. Mode 0
    // finds it; mode 1 removes the first one and sorts again; mode 2 finds one that can be used now.
    // 1 when found (removed), else 0.
    int FindGoods(int player, int category, int id, int mode);

    // Places rock record from player's square: its map, a lifetime of 4 or 5 turns per player (one
    // draw) and the kinds of the squares above, below, left and right of it.
    void PlaceRock(const SquareKinds& kinds, int player, int record);
    // The rocks that follow the players (records 4-7): placed again on each player's square while
    // the player is a rock (status 18) on boardMap, cleared otherwise.
    void UpdatePlayerRocks(const SquareKinds& kinds, int boardMap);

    // Price and kind (0-4) of treasure id 0-99 in the treasure master; 0 for another id.
    virtual int TreasurePrice(int id);
    virtual int TreasureCategory(int id);

    // Whether the current fighter (0-3 a player, 4 and above enemy record n - 4) may use an item
    // (or a field magic) now: sets the use result (0 usable, -1 not) and returns the reason of a
    // refusal in quiet mode 0, "" otherwise. Quiet mode 1 (the use list marking its entries) also
    // counts the uses that would have no effect as usable; the computer players pass 2.
    virtual std::string CheckUseItem(int item, int quiet);
    virtual std::string CheckUseMagic(int magic, int quiet);
    // Refuses a use: the use result becomes -1; the text of reason in quiet mode 0, else "".
    std::string NotUseReason(int reason, int quiet);

    int GetUseResult() const { return m_useResult; }
    // The outcome of the last item use and of the last field-magic use, which the turn acts on.
    int GetUseState() const { return m_itemUseState; }
    int GetMagicUseState() const { return m_magicUseState; }
    void SetUseState(int state) { m_itemUseState = state; }
    void SetMagicUseState(int state) { m_magicUseState = state; }

    // The board map on show (-1 none), which the heavy-snow rule of the movement items reads: the
    // board mode points it at its loaded-map word; null reads as no map.
    static void SetBoardMapWord(const std::int32_t* word) { s_boardMap = word; }
    static const std::int32_t* BoardMapWord() { return s_boardMap; }
    static int BoardMap() { return s_boardMap ? int(*s_boardMap) : -1; }

protected:
    int m_useResult = 0;
    int m_itemUseState = 0;
    int m_magicUseState = 0;

private:
    static inline const std::int32_t* s_boardMap = nullptr;
};

} // namespace GameWork
