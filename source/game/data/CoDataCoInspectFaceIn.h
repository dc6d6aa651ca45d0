// Slides the Data screen's face portrait (sequence 10 of the first face set) in from the left edge
// to its place, six steps of 53 sprite units, as an item's first page opens.
#pragma once

#include "game/data/CoData.h"

namespace Game {

class CoData::CoInspectFaceIn : public QXFramework::Behaviour::Co {
public:
    CoInspectFaceIn(int faceEntry, int x) : m_faceEntry(faceEntry), m_x(x) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_faceEntry;
    int m_x;
    int m_frames = 0;
    int m_steps = 0;
};

} // namespace Game
