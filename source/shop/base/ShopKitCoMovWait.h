// The shopkeeper's slide: one step a frame until the object's x is the target, then two frames.
// A step that would pass the target ends on it; a step of 0 or away from the target does not move.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoMovWait : public QXFramework::Behaviour::Co {
public:
    CoMovWait(ShopKit& shop, int object, int targetX, int step) : m_shop(shop), m_object(object), m_targetX(targetX), m_step(step) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    void MoveWithCompanions(int dx);

    ShopKit& m_shop;
    int m_object;
    int m_targetX;
    int m_step;
    int m_frames = 0;
};

} // namespace Shop
