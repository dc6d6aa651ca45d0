// Mystery's outcome 2 (GameWork::Magic::bibi_02): the caster collects the stored revenue and the
// stored treasures of all its villages; message 2355.
#pragma once

#include "gamework/magic/CoBibiOutcome.h"

namespace GameWork {

class CoBibi_02 : public CoBibiOutcome {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kEnd };
};

} // namespace GameWork
