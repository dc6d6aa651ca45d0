// The level-up of a player fighter after a won battle: the "LEVEL" sign and the message, then the
// two automatic raises per level of the fighter's class (and one per level from the companion who
// lends her power), then the points the player distributes over the five stats in the status
// window: decide adds a point to the row, cancel takes one back down to the row's value at the
// start of the distribution, button 0x80 starts the distribution again, and once no point is left
// the player confirms or starts again. A computer player's choices arrive as virtual presses.
#pragma once

#include "battle/rules/aftermath/LevelupRules.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoLevelupDrctn : public QXFramework::Behaviour::Co {
public:
    CoLevelupDrctn(int slot, int levels) : m_slot(slot), m_levels(levels) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Waits frames passes, then goes on at next.
    void Wait(int frames, int next);
    // Cursor row, points and colours back to the start of the distribution, the stats reread.
    void ResetAllocation(QXFramework::Behaviour& behaviour);
    // One answer of the key wait on the status window.
    void Apply(int code, int row);
    void Show(QXFramework::Behaviour& behaviour) const;
    bool Finish();

    int m_frames = 0;
    int m_slot;
    int m_levels;
    int m_extraRaises = 0;
    LevelupValues m_colour{};
    int m_pointsTotal = 0;
    int m_pointsLeft = 0;
    int m_classRow = 0;
    int m_stat = 0;
    LevelupValues m_raised{};
    LevelupValues m_value{};
    LevelupValues m_startValue{};
    LevelupValues m_startColour{};
    int m_selection = 0;
    int m_cursor = 0;
    int m_loop = 0;
    int m_code = 0;
    bool m_askedOnce = false;
    // Where a wait goes on.
    int m_next = 0;
};

} // namespace Battle
