// Mystery's outcome 4 (GameWork::Magic::bibi_04): five stat symbols grow and sink over the caster
// one by one, and the caster's five base stats fall by 1 (never below 1); message 2357.
#pragma once

#include "gamework/magic/CoBibiOutcome.h"

namespace GameWork {

class CoBibi_04 : public CoBibiOutcome {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kSymbol, kSinking, kEnd };
};

} // namespace GameWork
