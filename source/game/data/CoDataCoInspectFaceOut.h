// Slides the Data screen's face portrait back out to the left, six steps of 53 sprite units, when an
// item is left; nothing moves when no face object stands.
#pragma once

#include "game/data/CoData.h"

namespace Game {

class CoData::CoInspectFaceOut : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frames = 0;
    int m_steps = 0;
};

} // namespace Game
