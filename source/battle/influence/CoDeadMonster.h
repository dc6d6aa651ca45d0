// A fallen monster's end: it comes down to the floor while the screen darkens and the camera
// closes in; three monster rows speak their last words (row 180 only late in the story); with
// sound 143 and its shadow gone, the model bursts part by part into flying polygons with a burst
// sprite at each part, two frames apart; the tint lifts and a wait of 60 frames divided by the
// frame divisor ends it. The broken model stays hidden until the battle scene goes.
#pragma once

#include "framework/script/Behaviour.h"
#include "kernel/graphics/CMatrix.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace QX3D {
class Polygon;
}

namespace Battle {

class CoDeadMonster : public QXFramework::Behaviour::Co {
public:
    explicit CoDeadMonster(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // The slot of the monster that falls.
    int Slot() const { return m_slot; }
    // Every part has burst and the tint has lifted: the last wait runs.
    bool AllPartsBurst() const;

private:
    // The words, the sound and the parts taken apart; false when every part has burst.
    void BeginBurst();
    bool BurstNextPart(const QXFramework::Behaviour::Ptr& self);

    int m_slot;
    int m_wait = 0;
    std::size_t m_part = 0;
    std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<QX3D::Polygon>>>> m_groups;
};

} // namespace Battle
