// A cursed fighter's blow turns on itself: the camera on the fighter, the curse message, and the
// self-blow pose and script for the offence step.
#pragma once

#include "battle/script/DirectionScript.h"
#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoSetAttackSelf : public QXFramework::Behaviour::Co {
public:
    explicit CoSetAttackSelf(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Pose() const { return m_pose; }
    const ScriptWord* Script() const { return m_script; }

private:
    int m_slot;
    int m_pose = 0;
    const ScriptWord* m_script = nullptr;
    std::string m_name;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
