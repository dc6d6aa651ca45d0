// Mystery's outcome 1 (GameWork::Magic::bibi_01): up to 8 traps (no more than there are free trap
// records) appear on squares drawn among the trap squares of the continent's open areas, set by the
// villain; message 2354 with their number.
#pragma once

#include "gamework/magic/CoBibiOutcome.h"

namespace GameWork {

class CoBibi_01 : public CoBibiOutcome {
public:
    explicit CoBibi_01(int freeTraps) : m_free(freeTraps) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kPosed, kEnd };
    int m_free;
    int m_count = 0;
};

} // namespace GameWork
