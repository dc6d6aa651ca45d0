// The stage of the angel direction: the spot of light rises out of the ground under the fallen
// fighter and settles on it, the light turns to fall from above, and the two light pillars stand
// over the spot. Started by CoBddInitDeadHuman::InitSpot.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoInitSpot : public QXFramework::Behaviour::Co {
public:
    explicit CoInitSpot(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kRise = kStart, kSettle };

    int m_frames = 0;
    int m_slot;
};

} // namespace Battle
