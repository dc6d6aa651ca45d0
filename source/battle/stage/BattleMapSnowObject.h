// The snow's entry in the Main's 3D list: draws the flakes its snow wrote. Once the snow has gone it
// ends (Draw returns false) and the Main drops it.
#pragma once

#include "battle/stage/BattleMapSnow.h"
#include "framework/object/Object.h"

namespace Battle {

class BattleMapSnow::SnowObject : public QXFramework::Object {
public:
    explicit SnowObject(const BattleMapSnow* snow) : m_snow(snow) {}
    bool Draw() override;
    void Detach() { m_snow = nullptr; }
    const BattleMapSnow* Owner() const { return m_snow; }

private:
    const BattleMapSnow* m_snow;
};

} // namespace Battle
