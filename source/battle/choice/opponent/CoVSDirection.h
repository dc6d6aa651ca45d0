// The clash of the two chosen fighters' icons: they rush together, the VS mark goes with a white
// flash, and they fly apart growing until they leave the screen.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

class CoVSDirection : public QXFramework::Behaviour::Co {
public:
    // The script ids of the attacker's and the chosen candidate's icons.
    CoVSDirection(int idA, int idB) : m_idA(idA), m_idB(idB) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_idA;
    int m_idB;
    std::shared_ptr<QXFramework::Object> m_a;
    std::shared_ptr<QXFramework::Object> m_b;
};

} // namespace Battle
