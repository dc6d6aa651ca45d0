// Casting a field magic from the turn's Use command, once the use checks have let it through: the
// spell's effect runs, and its result becomes the magic-use outcome that the turn acts on (left in
// the goods and in Game::GoodsUseState): 0 cancelled (back to the list, the spell kept), 3 the
// caster's turn ends in a battle. What a few spells leave behind is settled here: Assault summons a
// monster onto the player on the square it chose, Local Assault and Army Attack put monsters into
// the villages the spell gave them, and after C'mere!, Telekinesis and the overruns the battles are
// marked again: a caster then in battle ends its turn.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace GameWork {

class CoUseMagic : public QXFramework::Behaviour::Co {
public:
    static constexpr int kCmere = 23;
    static constexpr int kTelekinesis = 24;
    static constexpr int kAssault = 25;
    static constexpr int kLocalAssault = 26;
    static constexpr int kArmyAttack = 27;

    explicit CoUseMagic(int magic) : m_magic(magic) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Finish(int outcome);
    // The monster Assault summons onto the player on its square; the message to show then.
    void Summon(QXFramework::Behaviour& b);
    // The monsters of the overrun villages; the message to show then.
    void Overrun();

    int m_magic;
    int m_caster = 0;
    int m_outcome = 0;
    // The message shown once the board sprites are rebuilt (0 none) and its arguments.
    int m_text = 0;
    std::string m_name;
    int m_village = -1;
};

} // namespace GameWork
