// Rebuilds the board's sprites from the game record whenever the board map is shown anew: the
// players' pieces and status icons (in the full rebuild), the map's villages with their guardians
// and decorations, the story boss, rocks, darkness, story blockades and gates (which also edit the
// loaded map's cells until it is read again), the marks (full rebuild) and the objects the story
// hides.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoInitSprite : public QXFramework::Behaviour::Co {
public:
    // Sprite ids.
    static constexpr int kFirstRock = 6;
    static constexpr int kFirstDark = 42;
    static constexpr int kGateA = 105;
    static constexpr int kGateB = 106;
    static constexpr int kGateC = 107;
    static constexpr int kFirstBlockade = 108;
    static constexpr int kLowerGate = 115;
    static constexpr int kUpperGate = 116;
    static constexpr int kFirstMapObject = 117;
    // Cell kinds the blockades and gates write.
    static constexpr int kBlockadeCell = 57;

    explicit CoInitSprite(bool full) : full(full) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    bool full;

private:
    void PlaceBoard(QXFramework::Behaviour& self);
    void PlaceMapObjects(QXFramework::Behaviour& self);
    void PlaceBlockades(QXFramework::Behaviour& self);
    void PlaceGates(QXFramework::Behaviour& self);
    void HideStoryObjects(QXFramework::Behaviour& self);

    int m_player = 0;
};

} // namespace Game
