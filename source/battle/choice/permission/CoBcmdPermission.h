// The plea for mercy before the first move: a monster in slot 1 that is much weaker than the
// fighter of slot 0 may beg (Battle::CheckPermission); slot 0's player is asked whether to spare it.
// A spared monster vanishes, usually leaving a gift for slot 0, and the battle's skip flag becomes
// 1: the fight does not take place. Otherwise the skip flag is 0.
//
// A test that scripts the skip flag (Battle::Makers::skipFight other than Makers::kNotScripted)
// gets that flag without the plea.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <vector>

namespace GameWork {
class Param;
}

namespace Battle {

class CoBcmdPermission : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The gift of the last spared monster (goods code), -1 none; for the tests.
    std::int32_t Gift() const { return m_gift; }

private:
    enum Resume : int { kAnswered = 1, kWindow1Closed, kWindow2Closed, kGiftTyped, kSettled, kClosed };

    bool Close(QXFramework::Behaviour& self);
    bool Finish();

    std::uint8_t m_skip = 0;
    GameWork::Param* m_attacker = nullptr;
    GameWork::Param* m_monster = nullptr;
    std::int32_t m_gift = -1;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
