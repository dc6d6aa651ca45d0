#include "gamework/item/ItemSequences.h"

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

Game::Maker<CoPtr(Sequence, int, int)> make{&ItemStandIns::MakeSequence};

} // namespace GameWork::ItemSequences
