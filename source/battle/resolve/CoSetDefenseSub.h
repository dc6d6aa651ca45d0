// The defence of one action before its direction: the announcement, the pose and the direction
// script of the defending command (left in DefenceScript), then a short hold.
#pragma once

#include "battle/script/DirectionScript.h"
#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoSetDefenseSub : public QXFramework::Behaviour::Co {
public:
    explicit CoSetDefenseSub(int side) : m_side(side) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kAnnounced = 1, kHolding };

    void Choose(const QXFramework::Behaviour::Ptr& self);

    int m_side;
    int m_pose = 0;
    int m_wait = 0;
    const ScriptWord* m_script = nullptr;
    std::string m_name;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
