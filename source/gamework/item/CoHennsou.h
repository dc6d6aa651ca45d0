// The Costume Set: the acting player dresses up as another player drawn from CRandom; the piece
// takes that player's present character type (a disguised player passes on the disguise), and the
// records keep whom the player imitates and, from the first costume on, the player's own type.
// In a game of one player there is nobody to imitate: the picture plays and nothing is drawn or
// changed.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoHennsou : public CoItemScene, public Game::ClearsFlag20 {
public:
    // The bit of PlayerParam::flg that a worn costume sets.
    static constexpr unsigned kCostumeFlag = 0x10000;

    // Dresses player up as the other player `imitated`.
    static void Disguise(int player, int imitated);

    bool operator()(Ptr self) override;

private:
    int m_imitated = -1;
};

} // namespace GameWork
