// The devil's Come Here: C'mere! brings every other player in play to the devil's square. The
// outcome goes to the devil's summonsResult: 1 when the devil then stands in an encounter, else 0
// (also when nobody could be summoned; the points stay spent).
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/devil/DevilSpellOpening.h"

namespace GameWork {

class CoDevilEvent07 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kNoTargetText = 2453;

    explicit CoDevilEvent07(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int result = 0;
    DevilSpellOpening opening{kNoTargetText};
};

} // namespace GameWork
