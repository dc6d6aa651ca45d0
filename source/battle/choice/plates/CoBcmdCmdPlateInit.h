// The set-up of the command plates before the second exchange: the two fighters' status windows,
// the plates with both masks, the stat panel, then the cards spin in until side 0's card faces the
// camera.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Battle {

class CoBcmdCmdPlateInit : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Frames the cards have turned so far.
    int frameCounter = 0;
    std::array<int, 2> cell{};

private:
    enum Step : int { kFirstWindow = 1, kSecondWindow, kSpin };
};

} // namespace Battle
