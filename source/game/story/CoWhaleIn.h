// Area 4's entrance: three flashes, the whale surfaces at square (54, 35) with the boss and its
// companion, the boss speaks and is gone. The whale's animation is loaded for the scene and erased
// at its end.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstddef>

namespace Game {

class CoWhaleIn : public QXFramework::Behaviour::Co {
public:
    static constexpr const char* kWhalePath = "/Field/Whale/WHALE_00.spranm";

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    // The whale's entry in the behaviour's sprite list.
    std::size_t m_whale = 0;
};

} // namespace Game
