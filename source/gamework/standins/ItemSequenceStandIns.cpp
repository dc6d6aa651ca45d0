/*
 * Makes a one-step coroutine for an item sequence, with or without the flag effect, and applies
 * the two record changes the game needs even without pictures.
 */
#include "gamework/standins/ItemSequenceStandIns.h"

#include "foundation/records/WorldRecord.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include <string>

namespace GameWork::ItemStandIns {

namespace ItemSequenceStandInsLocal {

using ItemSequences::Sequence;

// Ends at once; the warp jump first puts the acting player's piece on its target square, and the
// Heaven Horn revives its holder.
class CoSequence : public Game::EndsAtFirstStep {
public:
    CoSequence(Sequence sequence, int a, int b)
        : EndsAtFirstStep("GameWork::ItemStandIns::MakeSequence " + std::to_string(static_cast<int>(sequence))),
          m_sequence(sequence), m_a(a), m_b(b) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        // The holder is the current player; numbers from 4 up are enemies, which have no
        // PlayerParam, so the revival is skipped for them.
        if (m_sequence == Sequence::kEngel && World().currentPlayer < 4) {
            PlayerParam& holder = GetPlayerParam(World().currentPlayer);
            holder.p.hp = holder.p.max_hp;
            holder.p.status[0] = 0;
            holder.prize = 0;
        }
        if (m_sequence == Sequence::kJump) {
            const int user = World().currentPlayer;
            // Fighters 0-3 are players and the rest enemies counted from 0, so fighter 5 is enemy
            // 1.
            Param& p = user > 3 ? GetEnemy(user - 4).p : GetPlayerParam(user).p;
            p.cx = decltype(p.cx)(m_a);
            p.cy = decltype(p.cy)(m_b);
            // Runs after cx and cy are written, for players only; an enemy gets just the new
            // position in its record.
            if (self && user < 4) Game::PlayerObject(*self, user, Game::CoPlayerObject::kOrdinaryPose, 0);
        }
        return EndsAtFirstStep::operator()(std::move(self));
    }

private:
    Sequence m_sequence;
    int m_a;
    int m_b;
};

// Carries the flag effect as a base class, so MakeSequence has to choose between two types when it
// creates the object.
class CoClearingSequence : public CoSequence, public Game::ClearsFlag20 {
public:
    using CoSequence::CoSequence;
};

} // namespace ItemSequenceStandInsLocal

ItemSequences::CoPtr MakeSequence(ItemSequenceStandInsLocal::Sequence sequence, int a, int b) {
    if (ItemSequences::ClearsFlag20(sequence))
        return Game::GameBehaviour::MakeCo<ItemSequenceStandInsLocal::CoClearingSequence>(sequence, a, b);
    return Game::GameBehaviour::MakeCo<ItemSequenceStandInsLocal::CoSequence>(sequence, a, b);
}

} // namespace GameWork::ItemStandIns
