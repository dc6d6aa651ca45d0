// Money taken by one fighter from another, with its message: the amount moves from the victim to
// the thief, both staying within -999999999 .. 999999999 (the victim may fall into debt); an amount
// below 1 moves nothing and says the victim had no money. Started by Battle::BaZenitakeCom.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Battle {

class CoBaZenitakeCom : public QXFramework::Behaviour::Co {
public:
    CoBaZenitakeCom(GameWork::Param* thief, GameWork::Param* victim, int amount);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    GameWork::Param* m_thief;
    GameWork::Param* m_victim;
    int m_amount;
};

} // namespace Battle
