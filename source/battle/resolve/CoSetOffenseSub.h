// The offence of one action before its direction: the announcement, the weapon's light, the pose
// and the direction script of the acting command (left in OffenceScript), then a short hold.
#pragma once

#include "battle/rules/state/PL_ODER.h"
#include "battle/script/DirectionScript.h"
#include "framework/script/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Battle {

class CoSetAttackSelf;

// The offence and defence scripts that the two steps leave for Battle::CoBaMain.
extern const ScriptWord* OffenceScript;
extern const ScriptWord* DefenceScript;

class CoSetOffenseSub : public QXFramework::Behaviour::Co {
public:
    explicit CoSetOffenseSub(const PL_ODER& action) : m_action(action) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kAnnounced = 1, kLightShown, kChosen, kHolding };

    // Chooses the pose and script of the command; true when a coroutine was pushed.
    bool Choose(const QXFramework::Behaviour::Ptr& self);
    void Finish(const QXFramework::Behaviour::Ptr& self);

    PL_ODER m_action;
    int m_pose = 0;
    int m_magicFlag = 0;
    int m_wait = 0;
    const ScriptWord* m_script = nullptr;
    std::shared_ptr<CoSetAttackSelf> m_self;
    std::string m_name;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
