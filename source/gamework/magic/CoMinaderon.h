// Army Attack (GameWork::Magic::Minaderon): the current player calls monsters onto every village of
// its continent that monsters do not hold yet (owners 0-4, its own too), in index order: the view
// goes to each, the village flashes and shrinks back, and monsters take it.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoMinaderon : public CoPieceSpell {
public:
    CoMinaderon();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kPosed, kDarkened, kNext, kThere, kTaken, kEnd };
    int m_village = 0;
};

} // namespace GameWork
