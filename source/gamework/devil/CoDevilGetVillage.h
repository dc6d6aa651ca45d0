// Monsters take a village the devil has landed on: a monster of the village's continent that holds
// no other village of that continent (CRandom draws until one is free), its enemy record filled at
// the village, the mark on the board map, and the devil gains the monster's experience.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilGetVillage : public QXFramework::Behaviour::Co {
public:
    CoDevilGetVillage(int player, int village) : player(player), village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int village;
    // The monster that took the village, -1 before the draw.
    int monster = -1;

private:
    bool Wait(int frames, int next);

    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
};

} // namespace GameWork
