// The alliance result screen: the participants' pieces stand on a diamond, arrows run from each
// player to the player it named, and pairs who named each other are marked. With four participants
// one player, drawn from CRandom, is revealed first. The screen changes no game record.
#pragma once

#include "event/alliance/Event_40.h"
#include "game/script/Maker.h"
#include "graphics_core/resource/ResourceFile.h"

#include <string>
#include <vector>

namespace Event {

// Reads the result screen's files ("/Event/EVUNION/"), by default as read ahead; replaceable for tests.
extern Game::Maker<QX2D::ResourceBytes(const std::string& path)> readUnionFile;
// The result screen's files (background, then sprite sheet) at the current settings, for the
// start-up loader to read ahead (the reader's default takes them from there).
std::vector<std::string> UnionResultPaths();

class Event_40::CoResult : public QXFramework::Behaviour::Co {
public:
    // Sprite ids of the screen.
    static constexpr int kBoard = 40;
    static constexpr int kCover = 41;
    static constexpr int kFirstMarker = 42;
    static constexpr int kFirstCell = 46;
    static constexpr int kCells = 40;

    explicit CoResult(Event_40& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The layout-unit position of an arrow cell 0-39.
    static Point CellPosition(int cell);
    // The revealed player and the player it named (-1 before the reveal or with three).
    int Revealed() const { return m_a; }
    int RevealedChoice() const { return m_b; }

private:
    void CreateCell(int cell);
    void RemoveCells();
    void CreateMarker(int player, int slot);
    int PiecePriority(int slot, int others) const;
    void PutAt(int player, int animation, int others);

    Event_40& m_event;
    int m_wait = 0;
    int m_loop = 0;
    int m_cell = 0;
    int m_a = -1;
    int m_b = -1;
};

} // namespace Event
