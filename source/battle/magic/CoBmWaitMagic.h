// The wait of BtMagic::BmWaitMagic: yields a frame, then ends once all four control records are
// idle or over (state -1). It always takes at least one frame.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBmWaitMagic : public QXFramework::Behaviour::Co {
public:
    bool operator()(std::shared_ptr<QXFramework::Behaviour> behaviour) override;
};

} // namespace Battle
