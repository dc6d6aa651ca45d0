// The boss check at the start of every turn (after the rock check): the countdown of the area's
// darkness with the scene that clears it, the area-6 boss's choice of the village guard it copies,
// the villain's own action, and the boss entrance with what follows it (among which the road to the
// next area opens).
#pragma once

#include "framework/script/Behaviour.h"

#include <string>

namespace Game {

class CoCheckBoss : public QXFramework::Behaviour::Co {
public:
    // The darkness that never counts down.
    static constexpr int kEndlessDarkness = 100;
    // The passes of the darkness-clearing zoom: from 1.0 to 5.0 in steps of 128/4096.
    static constexpr int kClearingPasses = 129;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // How many boss appearances an area waits for before its boss comes in earnest, by
    // m_BattleConvention (0 and unknown values 4, 1 two, 2 one).
    static int RequiredAppearances(int battleConvention);
    // The villain acts on one in m turns, by m_WarusaCount (0 and unknown values 5, 1 six, 2 ten).
    static int WarusaModulus(int warusaCount);

private:
    // Makes the road-to-the-next-area scene and starts it on the behaviour's stack.
    static void RoadToNext(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
    // Makes the barrier scene for the pole at (column, row) on map and starts it.
    static void PoleOut(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int column, int row, int map,
                        int pole);
    class CoRoadToNext;
    class CoPoleOut;

    int m_entrance = 0;
    int m_workA = 0;
    int m_workB = 0;
    int m_picked = 0;
    int m_pickedIndex = 0;
    int m_actionResult = 0;
    std::string m_villageName;
    std::string m_sizeWord;
    std::string m_monsterName;
};

} // namespace Game
