// The monsters' timed states at the start of every turn: poison hurts once per pass through the
// players (on player 0's turn), every timed change of a stat counts down, sleep wears off, and each
// state that ends is announced with the view on the monster: the first announcement of a monster
// brings the view to it, the later ones reuse it, and the view fades out after its last one.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace GameWork {
class Param;
}

namespace Game {

class CoCheckEnStatus : public QXFramework::Behaviour::Co {
public:
    class CoEnemyCheckStatusMessage;

    // The timed status slots in the order they count down, with the text that tells their end.
    struct TimedSlot {
        int slot;
        int text;
    };
    static const TimedSlot kTimedSlots[10];

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Shows text of the enemy (name and number as its two arguments), bringing the view to the
    // enemy first unless *viewShown; sets *viewShown. Pushed on the behaviour; the caller yields.
    static bool EnemyCheckStatusMessage(QXFramework::Behaviour& behaviour, int text, bool* viewShown,
                                        GameWork::Param* enemy, const std::string& name,
                                        const std::string& number);

private:
    bool Announce(QXFramework::Behaviour& self, int text);

    int m_enemy = 0;
    int m_slot = 0;
    bool m_viewShown = false;
    bool m_medicineShown = false;
    std::string m_name;
    std::string m_number;
    GameWork::Param* m_param = nullptr;
};

} // namespace Game
