// The Trap Dodger, started by the trap check after it has taken one Trap Dodger from the holder's
// pocket: the piece dodges, the trap snaps shut beside it, and the message tells of the dodger.
// It changes no record and draws nothing from CRandom.
#pragma once

#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoYokerunn : public CoItemScene {
public:
    bool operator()(Ptr self) override;
};

} // namespace GameWork
