// Pops up a player's status icons around its piece: one icon per set status entry 2-9, placed by
// the number of icons shown, four frames apart. The player's old icons are hidden first; a player
// in a battle, on another map or taken away by the UFO shows none.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <utility>

namespace Game {

class CoEntryStatusObject : public QXFramework::Behaviour::Co {
public:
    static constexpr int kIcons = 8;
    static constexpr int kFirstStatus = 2;
    // Sprite ids: player * 8 + 10 + icon order.
    static constexpr int kFirstSprite = 10;
    static constexpr int kSpriteList = 6;
    static constexpr unsigned kFlags = 48;
    static constexpr int kCurrentPriority = 4;
    static constexpr int kOtherPriority = 5;
    static constexpr int kFramesApart = 4;

    explicit CoEntryStatusObject(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The offset of icon `order` from the piece when `count` icons (1-8) are shown.
    static std::pair<int, int> IconOffset(int count, int order);
    // The number of set status entries 2-9 of the player.
    static int IconCount(int player);

    int player;

private:
    int m_count = 0;
    int m_order = 0;
    int m_status = 0;
    int m_wait = 0;
};

} // namespace Game
