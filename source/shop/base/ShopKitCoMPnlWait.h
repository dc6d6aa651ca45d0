// The panel menu: the cursor under panel cursor of count, slid one panel at a time by the acting
// player's input (a held direction repeats) or walked by the computer to its panel choice, with
// afterimages behind it; the chosen index, or -1 on cancel, goes to the shop's result.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoMPnlWait : public QXFramework::Behaviour::Co {
public:
    CoMPnlWait(ShopKit& shop, int cursor, int count, std::array<int, 5> x) : m_shop(shop), m_cursor(cursor), m_count(count), m_x(x) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool Poll(const QXFramework::Behaviour::Ptr& owner);
    bool Slide(const QXFramework::Behaviour::Ptr& owner);
    int CursorX() const;

    ShopKit& m_shop;
    int m_cursor;
    int m_count;
    std::array<int, 5> m_x;
    int m_step = 0;
    int m_direction = 0;
    // The right slide that follows a left one in the same poll.
    bool m_thenRight = false;
    std::uint32_t m_trigger = 0;
    std::uint32_t m_hold = 0;
    int m_frames = 0;
};

} // namespace Shop
