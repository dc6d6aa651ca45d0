// The script of the reset mode. It stops the music; with the matching layer open it reopens a lost
// connection with the same matching type (closing the layer again when it stays lost) or leaves the
// group the machine is still in; then it asks the title to resume the automatic save when that is a
// group slot (21-60) whose file still exists, forgets the slot when its file is gone, and requests
// the title mode with no fade-out and a one-frame fade-in from black.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Reset {

class CoReset : public QXFramework::Behaviour {
public:
    static constexpr int kFirstGroupSlot = 21;
    static constexpr int kLastGroupSlot = 60;

    static std::shared_ptr<CoReset> Create();

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // The matching type kept across the close and the reopening.
    int SavedType() const { return m_savedType; }

protected:
    CoReset() = default;

private:
    enum Step : int {
        kBegin = 0,
        kReopen,
        kAfterReopen,
        kAfterLeave,
        kResume,
    };
    // The resume decision and the switch to the title.
    bool Finish();

    int m_savedType = 0;
};

} // namespace Reset
