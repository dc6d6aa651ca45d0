// What the goods scenes that make a player give something up share: who answers for the receiver,
// the pad that answer comes from, and the goods-list words of the board's menus that a scene
// borrows for its list and gives back.
#pragma once

#include <array>

namespace GameWork {

class GoodsReceiver {
public:
    // The player who chooses for receiver: the one in its Puppeteer slot (status 29) when set, else
    // the receiver itself.
    static int Controller(int receiver);
    // Makes the controller's pad the pad that is read (slot 5, the virtual pad, when it has none),
    // as a computer's when its `com` is set or its status 28 is 1.
    static void SetPadTarget(int receiver);
    // The words of Game::MenuWork a goods list sets, and putting them back.
    static std::array<int, 6> SaveListState();
    static void RestoreListState(const std::array<int, 6>& saved);
};

} // namespace GameWork
