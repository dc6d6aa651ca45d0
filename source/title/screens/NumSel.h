// The player count: the player picks the composition of a new game from a two-row grid (how many
// players, how many of them human and, online, how many sit at this machine). The compositions
// come from the play mode's list; the label windows and icons slide in from above and out to the
// left. A decided composition leaves its counts in the results and status 0; a cancelled screen
// leaves status -1 and the counts as they were.
#pragma once

#include "framework/script/Behaviour.h"
#include "title/shell/TitleGo.h"

#include <array>
#include <memory>

namespace Title {

class TitleGo::NumSel : public QXFramework::Behaviour::Co {
public:
    // A slide in layout units: position = from - (from - to) × elapsed ÷ duration; duration 0 at rest.
    struct Mover {
        int elapsed = 0;
        int duration = 0;
        int fromX = 0, fromY = 0;
        int toX = 0, toY = 0;
    };
    static constexpr int kMovers = 8;
    static constexpr int kSlideFrames = 15;

    // The player-count status: -1 when made, 0 when a composition was decided.
    static int s_result;
    // The composition under the cursor (0 when the screen starts).
    static int s_index;
    // The counts of the decided composition: all humans, all players, humans at this machine, guests.
    static int s_humans;
    static int s_total;
    static int s_localHumans;
    static int s_guests;

    // Makes the screen for the current play mode (s_result := -1).
    static std::shared_ptr<NumSel> Create();

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    // True while the screen waits for the player's next press.
    bool IsChoosing() const;

    // The movers, the behaviour's end-of-draw hook while the screen is open.
    void MoveWindows(QXFramework::Behaviour& behaviour);

    int GetCount() const { return m_count; }
    int GetMode() const { return m_mode; }
    const std::array<Mover, kMovers>& GetMovers() const { return m_movers; }

private:
    bool Finish();
    bool Wait(int frames, int next);
    void Tint(QXFramework::Behaviour& behaviour, int index, bool bright);
    bool Leave(QXFramework::Behaviour& behaviour);

    std::weak_ptr<NumSel> m_self;
    int m_mode = 0;
    int m_count = 0;
    int m_loop = 0;
    int m_column = 0, m_row = 0;
    int m_prevColumn = 0, m_prevRow = 0;
    int m_wait = 0;
    int m_next = 0;
    bool m_decided = false;
    std::array<Mover, kMovers> m_movers{};
};

} // namespace Title
