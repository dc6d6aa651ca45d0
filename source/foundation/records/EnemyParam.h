#pragma once

#include "foundation/records/Param.h"
#include "foundation/save/Serializer.h"

namespace GameWork {

// A monster or board opponent as a combatant.
class EnemyParam : public Utility::Serializer {
public:
    Param p;
    int rank = 0;

protected:
    void Register() override {
        AddElement("p", p);
        AddElement("rank", rank);
    }
};

} // namespace GameWork
