// The entrance of the participants at the start of a battle: the attacker's and every candidate's
// status window open, their face icons fall in from far above to their places, and with more than
// one candidate the first is pre-selected (the others greyed and dimmed).
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Battle {

class CoBselSlctIcnEntry : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_index = 0;
    int m_frames = 0;
    float m_full = 0;
    float m_distance = 0;
    std::array<int, 2> m_cell{};
};

} // namespace Battle
