#pragma once

#include "framework/script/Behaviour.h"

namespace QXFramework {

// Scrolls Main's board map toward a target, one step per pass, and ends three passes after arrival.
class CoScrollBG : public Behaviour::Co {
public:
    CoScrollBG(int x, int y, int speed) : m_targetX(x), m_targetY(y), m_speed(speed) {}
    bool operator()(Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    int m_targetX;
    int m_targetY;
    int m_speed;
};

} // namespace QXFramework
