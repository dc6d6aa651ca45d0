// Walks a sprite of the village screen horizontally (Village::CharacterMoveVillage): each frame by
// step, the object id + 11 along with it, until its x reaches or passes the target; then two frames
// of rest. A target off the step grid ends where the walk passes it.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoCharacterMoveVillage : public QXFramework::Behaviour::Co {
public:
    CoCharacterMoveVillage(Village& village, int id, int targetX, int step)
        : m_village(village), m_id(id), m_targetX(targetX), m_step(step) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kMove, kRest };
    Village& m_village;
    int m_id;
    int m_targetX;
    int m_step;
    int m_frames = 0;
};

} // namespace GameWork
