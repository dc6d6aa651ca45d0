// Writes into the Examine window's heading (slot 5) whether the shop or bank is open today, from
// the world record's calendar and shop state (shopType 0 item shop, 1 magic shop, 2 weapon shop,
// 3 bank).
#pragma once

#include "game/inspect/CoInspect.h"

namespace Game {

class CoInspect::CoWindowIsBusiness : public QXFramework::Behaviour::Co {
public:
    explicit CoWindowIsBusiness(int shopType) : m_shopType(shopType) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_shopType;
};

} // namespace Game
