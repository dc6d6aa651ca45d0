// Mystery's outcome 0 (GameWork::Magic::bibi_00): a glow rises over the caster, five stat symbols
// float up one by one, and the caster's five base stats rise by 3 (999 at most); message 2353.
#pragma once

#include "gamework/magic/CoBibiOutcome.h"

namespace GameWork {

class CoBibi_00 : public CoBibiOutcome {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kGlowed, kGlowing, kSymbol, kRising, kSymbolShown, kFaded, kEnd };
};

} // namespace GameWork
