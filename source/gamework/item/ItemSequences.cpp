#include "gamework/item/ItemSequences.h"

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoMogumogu.h"
#include "gamework/standins/ItemSequenceStandIns.h"

namespace GameWork::ItemSequences {

bool ClearsFlag20(Sequence sequence) {
    switch (sequence) {
    case Sequence::kTrapStatus:
    case Sequence::kYokerunn:
    case Sequence::kMogumogu:
        return false;
    default:
        return true;
    }
}

namespace ItemSequencesLocal {

// The sequences whose pictures have landed; the others are still their stand-ins.
CoPtr MakeSequence(Sequence sequence, int a, int b) {
    if (sequence == Sequence::kMogumogu) return Game::GameBehaviour::MakeCo<CoMogumogu>();
    return ItemStandIns::MakeSequence(sequence, a, b);
}

} // namespace ItemSequencesLocal

Game::Maker<CoPtr(Sequence, int, int)> make{&ItemSequencesLocal::MakeSequence};

} // namespace GameWork::ItemSequences
