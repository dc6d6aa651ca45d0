// The introduction of the fighters. Stand-in of the choice steps: slot 1 takes the chosen opponent
// (controller kind and slot filled); no partners unless a test's maker adds them. The once-per-battle
// status check of the two fighters runs as the real introduction runs it: slot 0, then slot 1.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoIntroduction : public QXFramework::Behaviour::Co {
public:
    explicit CoIntroduction(int chosen) : m_chosen(chosen) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kFirstChecked, kSecondChecked };

    int m_chosen;
};

} // namespace Battle
