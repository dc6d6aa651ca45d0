#pragma once

#include "foundation/records/EnemyParam.h"
#include "foundation/save/Serializer.h"

namespace GameWork {

// One entry of the world's enemy table (character numbers 4 and up).
class Enemy : public Utility::Serializer {
public:
    EnemyParam m_param;

protected:
    void Register() override { AddElement("m_param", m_param); }
};

} // namespace GameWork
