// Area 9: the beaten boss flees one floor up (level 0, 1 or 2) with a line by level; at level 2 it
// is shown again on map 29, the top floor.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoBubbleUp : public QXFramework::Behaviour::Co {
public:
    explicit CoBubbleUp(int level) : m_level(level) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_level;
    int m_frame = 0;
};

} // namespace Game
