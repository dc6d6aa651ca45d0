// Casting a field magic from the turn's Use command, once the use checks have let it through: the
// spell's effect runs, and its result becomes the magic-use outcome that the turn acts on (left in
// the goods and in Game::GoodsUseState): 0 cancelled (back to the list, the spell kept), 3 the
// caster's turn ends in a battle. C'mere! and Telekinesis mark the battles again, and a caster then
// in battle ends its turn.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoUseMagic : public QXFramework::Behaviour::Co {
public:
    static constexpr int kCmere = 23;
    static constexpr int kTelekinesis = 24;

    explicit CoUseMagic(int magic) : m_magic(magic) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Finish(int outcome);

    int m_magic;
    int m_caster = 0;
    int m_outcome = 0;
};

} // namespace GameWork
