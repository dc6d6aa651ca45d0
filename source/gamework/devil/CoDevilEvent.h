// The devil's event menu: the ten events with their Dark Aura costs, the gauge of the points held,
// the refusals (too few points; Land Warp while fewer than two continents are open), the
// confirmation, and then the chosen event. The points are taken only after the confirmation was
// answered yes. A computer devil picks the event of the CPU work block's useItemIndex; when the
// menu refuses its pick, the menu ends as if cancelled (nothing charged, result 0).
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilEvent : public QXFramework::Behaviour::Co {
public:
    static constexpr int kTopSlot = 5;
    static constexpr int kListSlot = 6;
    static constexpr int kInfoSlot = 9;

    explicit CoDevilEvent(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int result = 0;
    // The menu's cursor (the event chosen) and the key wait's second word.
    int selected = 0;
    int secondWord = 0;

private:
    bool Wait(int frames, int next);

    int m_slot = 0;
    int m_frames = 0;
    int m_next = 0;
};

} // namespace GameWork
