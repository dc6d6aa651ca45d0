// The free cursor over the board. It stays at the centre of the screen while the board map scrolls
// under it, one square at a time, inside the map's margins; it snaps to a neighbouring square when
// decided on a road cell, jumps between fighters with the shoulder buttons, opens the world map
// (mode 0) and hands the decision to the scene of its mode:
//   0 examine the square, 1 pick the destination of an automatic walk, 2 pick the target of an
//   attack spell, 3 pick the destination of a jump or warp spell.
// Its outcome is left in CursorResult: -1 cancelled; mode 1 0 when the piece moved; mode 2 the
// chosen fighter; mode 3 the jump destination. Computer players in modes 2 and 3 get the cursor
// put on their chosen target and a decide press queued. Offline it keeps fast-forward off while
// it lives.
#pragma once

#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QX2D {
class FieldMap;
}

namespace GameWork {
class Param;
}

namespace Game {

// The outcome of the last board cursor, -1 while nothing was chosen.
extern std::int32_t CursorResult;
// The square a mode-3 cursor with argument 4 starts from (set by the field-magic effect).
extern std::int32_t SavedCursorColumn;
extern std::int32_t SavedCursorRow;
// A computer player's chosen target, written by its decisions before it uses an aimed item or
// spell and read by the board cursor and the target list: 0-3 a player, 4-99 an enemy-table
// fighter, 100 and up a village (target - 100).
extern std::int32_t CpuChosenTarget;

class CoCursorMove : public QXFramework::Behaviour::Co, public NoSkipOffline {
public:
    struct Step {
        int cellStep, dx, dy, column, row;
    };
    // Sprite ids and looks.
    static constexpr int kCursorSprite = 4;
    static constexpr int kFirstCandidate = 350;
    static constexpr int kHelpWindow = 10;
    // Buttons.
    static constexpr std::uint32_t kDecide = 0x10;
    static constexpr std::uint32_t kCancel = 0x20;
    static constexpr std::uint32_t kInspect = 0x40;
    static constexpr std::uint32_t kFast = 0x80;
    static constexpr std::uint32_t kPrevious = 0x500;
    static constexpr std::uint32_t kNext = 0xA00;
    static constexpr std::uint32_t kWorldMap = 0xC000;
    // The cursor keeps this many squares from the map's top, bottom, left and right edges.
    static constexpr int kTopRow = 5;
    static constexpr int kBottomMargin = 6;
    static constexpr int kLeftColumn = 7;
    static constexpr int kRightMargin = 8;

    class CoCurLR;

    CoCursorMove(int mode, int a, int b, int c);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The snap order of the neighbours of a road cell (up, down, left, right, up-left, up-right,
    // down-left, down-right) for a map of `columns`.
    static std::array<Step, 8> Steps(int columns);

    int mode;
    int a;
    int b;
    int c;

private:
    bool Finish();
    int KindAt(int column, int row) const;
    void MakeCursorSprite(QXFramework::Behaviour& self, int sequence);
    void RemoveMarks(QXFramework::Behaviour& self);
    bool ScrollTo(QXFramework::Behaviour& self, int column, int row, int speed);
    bool MoveStep(QXFramework::Behaviour& self);

    std::shared_ptr<QX2D::FieldMap> m_map;
    GameWork::Param* m_fighter = nullptr;
    std::array<Step, 8> m_steps{};
    int m_columns = 0;
    int m_rows = 0;
    int m_right = 0;
    int m_bottom = 0;
    bool m_noCancel = false;
    int m_kindSeen = 0;
    int m_kindBefore = 0;
    int m_action = 0;
    int m_speed = 4;
    std::uint32_t m_trigger = 0;
    std::uint32_t m_held = 0;
    int m_counter = 0;
    int m_snap = -1;
    int m_fighterIndex = 0;
    int m_candidates = 0;
    // The cursor square kept while the world map is open.
    BoardSquare m_kept{};
};

// Moves the cursor to the next fighter (step +1) or the previous one (-1) on the acting fighter's
// map: the players by index, then the story boss while it is up; a player taken by the UFO and a
// fighter on another map are passed over.
class CoCursorMove::CoCurLR : public QXFramework::Behaviour::Co {
public:
    CoCurLR(int* index, int step) : m_index(index), m_step(step) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int* m_index;
    int m_step;
    int m_column = 0;
    int m_row = 0;
};

} // namespace Game
