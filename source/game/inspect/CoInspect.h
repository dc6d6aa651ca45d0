// The Examine window of the board cursor: on a confirmed square of kind 10 or more it first shows
// the fighters standing there beside the acting player (CoInspectObject), then what the square is:
// a description, the price list of a weapon, item or magic shop with the business state, a temple's
// fees, every player's savings at a bank, the inn's price or a village's owner, size and revenue.
// It only reads the game record; windows 5, 6 and 7 are emptied before it ends. Its key waits read
// the acting player's pad, which online the board cursor's pad sync carries to every machine.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoInspect : public QXFramework::Behaviour::Co {
public:
    class CoInspectObject;
    class CoWindowIsBusiness;
    class CoWindowIsFree;

    // Window slots of the examine windows.
    static constexpr int kHeadSlot = 5;
    static constexpr int kTitleSlot = 6;
    static constexpr int kListSlot = 7;

    // skipFighters 0 shows the fighters at the cursor first.
    CoInspect(int kind, int skipFighters);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Kind() const { return m_kind; }

private:
    enum class ShopKind { Weapon, Item, Magic };
    bool StartShop(GameBehaviour& game);
    void WriteShopRows(GameBehaviour& game, int first, int count);
    void WriteWeaponRow(GameBehaviour& game, int row);
    void WriteGoodsRow(GameBehaviour& game, int row, std::uint32_t entry);
    void WriteTemple(GameBehaviour& game);
    void WriteBankRows(GameBehaviour& game);
    bool StartInn(GameBehaviour& game);
    bool Wait(int frames, int next);
    int Money() const;

    int m_frames = 0;
    int m_next = 0;
    int m_kind;
    int m_skipFighters;
    ShopKind m_shop = ShopKind::Weapon;
    // The pages of the view (the magic shop's field, attack and defence magic) and the one shown.
    int m_pages = 1;
    int m_page = 0;
    // The acting fighter's parameters, and its player record (null for an enemy).
    GameWork::Param* m_fighter = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_player = 0;
};

} // namespace Game
