// The success roll of a field spell (GameWork::Magic::CheckProbality): a rock never dodges; any
// other target wakes up and then dodges unless Rand() % 100 lands below the chance in
// Game::SuccessChance plus a computer caster's bonus. A hit marks the caster as having acted and a
// player target as targeted; a dodge plays the target's dodge and says so. Leaves Magic::failed.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace GameWork {

class CoChkProb : public QXFramework::Behaviour::Co {
public:
    CoChkProb(int caster, int target) : m_caster(caster), m_target(target) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kDodged, kStood, kTold, kEnd };
    bool Finish(int failed);

    int m_caster;
    int m_target;
    std::string m_name;
};

} // namespace GameWork
