#include "gamework/item/ItemSequences.h"

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoCrystal.h"
#include "gamework/item/CoDassyutu.h"
#include "gamework/item/CoGennkidama.h"
#include "gamework/item/CoGettyu.h"
#include "gamework/item/CoGettyu2.h"
#include "gamework/item/CoJump.h"
#include "gamework/item/CoKaihukuzai.h"
#include "gamework/item/CoKogane.h"
#include "gamework/item/CoMogumogu.h"
#include "gamework/item/CoSiraha.h"
#include "gamework/item/Item.h"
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
    using Game::GameBehaviour;
    switch (sequence) {
    case Sequence::kKaihukuzai:
        return GameBehaviour::MakeCo<CoKaihukuzai>();
    case Sequence::kGennkidama:
        return GameBehaviour::MakeCo<CoGennkidama>(Item::GetInstance());
    case Sequence::kCrystal:
        return GameBehaviour::MakeCo<CoCrystal>(a);
    case Sequence::kKogane:
        return GameBehaviour::MakeCo<CoKogane>();
    case Sequence::kGettyu:
        return GameBehaviour::MakeCo<CoGettyu>(a);
    case Sequence::kGettyu2:
        return GameBehaviour::MakeCo<CoGettyu2>(a);
    case Sequence::kJump:
        return GameBehaviour::MakeCo<CoJump>(Item::GetInstance(), std::int16_t(a), std::int16_t(b));
    case Sequence::kSiraha:
        return GameBehaviour::MakeCo<CoSiraha>(std::int16_t(a), std::int16_t(b));
    case Sequence::kDassyutu:
        return GameBehaviour::MakeCo<CoDassyutu>(Item::GetInstance());
    case Sequence::kMogumogu:
        return GameBehaviour::MakeCo<CoMogumogu>();
    default:
        return ItemStandIns::MakeSequence(sequence, a, b);
    }
}

} // namespace ItemSequencesLocal

Game::Maker<CoPtr(Sequence, int, int)> make{&ItemSequencesLocal::MakeSequence};

} // namespace GameWork::ItemSequences
