// The reset mode between an abandoned online game and the title.
// Stand-in until the title issue: it switches to the title at once (fade-in 1 frame, no fade-out,
// through black), without putting the matching layer back in order.
#pragma once

#include "screen/Mode.h"

#include <memory>

namespace Reset {

class CReset : public Mode {
public:
    static std::unique_ptr<Utility::Task<>> Create();
    void Update() override;

private:
    bool m_requested = false;
};

} // namespace Reset
