// A player's slot loses one piece of equipment, chosen by one Battle::PickRandom draw among its
// weapon, shield and armour in that order; the piece shatters and the loss is told. No equipment:
// "Nothing happened!" and no draw. A fighter of class 8 keeps a chosen weapon ("no effect"). A
// monster slot loses nothing and draws nothing.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtLostWeapon : public QXFramework::Behaviour::Co {
public:
    explicit CoBtLostWeapon(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_slot;
};

} // namespace Battle
