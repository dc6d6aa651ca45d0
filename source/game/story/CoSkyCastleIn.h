// Area 6's entrance: the sky castle comes down over square (10, 63) while its shadow grows.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoSkyCastleIn : public QXFramework::Behaviour::Co {
public:
    static constexpr int kSteps = 128;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    int m_step = 0;
};

} // namespace Game
