// The rule of a field item used on the board: looks the item up in ItemEffectTable, changes the
// records (hit points, money, statuses, traps, position, goods), runs the item's own sequence and
// shows its messages, removes the used item from the user's pocket and leaves the outcome in the
// Item singleton's resultWord (0 kept, 1 used, 2 used and *result holds the spaces to move, 3 used
// and the user was moved, 4 used and the user leaves the area or signed the Contract). The user is
// the current player. Every chance value is drawn from CRandom in a fixed order, so that online
// machines stay in step.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace GameWork {

class Item;
class Param;
class PlayerParam;

class CoEffectItem : public QXFramework::Behaviour::Co {
public:
    // The window slots of the choices and of the spaces left.
    static constexpr int kChoiceSlot = 5;
    static constexpr int kSpacesSlot = 8;
    // Items with rules of their own.
    static constexpr int kPotion = 1;
    static constexpr int kBlackmail = 53;
    // How often a Grab Robot tries to find a victim.
    static constexpr int kGrabTries = 3;

    CoEffectItem(Item& item, int id, int* result);

    // The coroutine of item id with its result word (the default of GameWork::UseSteps::effectItem).
    static std::shared_ptr<QXFramework::Behaviour::Co> Make(int id, int* result);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Finish();
    // Removes one of the item from the user's pocket and ends.
    bool UseUp();
    // Leaves the pocket as it is and ends with resultWord 0.
    bool Keep();
    void Fetch();
    void SetResult(int value);
    int Result() const;
    // One draw: rand % 3 + base.
    static int StatusDays(int base);
    std::vector<QXFramework::String_Arg> NameArg() const;

    Item& m_item;
    int m_id;
    int* m_result;
    // Stands for the result word when the caller gives none.
    int m_scratch = 0;
    int m_user = 0;
    int m_kind = 0;
    int m_param = 0;
    Param* m_p = nullptr;
    PlayerParam* m_pp = nullptr;
    // Frames waited, the Grab Robot's try or the aura in turn, the shops or other players counted
    // (the money the Grab Robot G takes), the Cash Spin's amount within the money limit.
    int m_frames = 0;
    int m_index = 0;
    int m_count = 0;
    int m_draw = 0;
    // Message arguments: [0] starts as the user's name.
    std::array<std::string, 5> m_text{};
    // A choice's cursor and result code; for the cursor items the chosen column and row; for the
    // Grab Robot the robbed slot.
    int m_cursor = 0;
    int m_code = 0;
    // The player robbed or handed the Blackmail, and the goods stolen.
    int m_target = -1;
    int m_goods = 0;
    bool m_magicTheft = false;
    // The medicine brought HP to the maximum.
    bool m_full = false;
    int m_savedLucky = 0;
    // The message of a timed status.
    int m_message = 0;
    // The other players in player order, for the Blackmail's choice.
    std::array<int, 4> m_others{};
};

} // namespace GameWork
