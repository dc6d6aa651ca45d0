#include "gamework/item/ItemSequences.h"

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoAmago.h"
#include "gamework/item/CoBannou.h"
#include "gamework/item/CoConcent.h"
#include "gamework/item/CoEngel.h"
#include "gamework/item/CoHennsou.h"
#include "gamework/item/CoKierundes.h"
#include "gamework/item/CoMakonde.h"
#include "gamework/item/CoMatokku.h"
#include "gamework/item/CoMogumogu.h"
#include "gamework/item/CoOharai.h"
#include "gamework/item/CoPrin.h"
#include "gamework/item/CoToorena.h"
#include "gamework/item/CoTosebon.h"
#include "gamework/item/CoTrapStatus.h"
#include "gamework/item/CoYokerunn.h"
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
    case Sequence::kMogumogu:
        return GameBehaviour::MakeCo<CoMogumogu>();
    case Sequence::kToorena:
        return GameBehaviour::MakeCo<CoToorena>();
    case Sequence::kMatokku:
        return GameBehaviour::MakeCo<CoMatokku>();
    case Sequence::kBannou:
        return GameBehaviour::MakeCo<CoBannou>();
    case Sequence::kOharai:
        return GameBehaviour::MakeCo<CoOharai>();
    case Sequence::kAmago:
        return GameBehaviour::MakeCo<CoAmago>();
    case Sequence::kConcent:
        return GameBehaviour::MakeCo<CoConcent>(a);
    case Sequence::kPrin:
        return GameBehaviour::MakeCo<CoPrin>();
    case Sequence::kTrapStatus:
        return GameBehaviour::MakeCo<CoTrapStatus>();
    case Sequence::kHennsou:
        return GameBehaviour::MakeCo<CoHennsou>();
    case Sequence::kMakonde:
        return GameBehaviour::MakeCo<CoMakonde>();
    case Sequence::kEngel:
        return GameBehaviour::MakeCo<CoEngel>();
    case Sequence::kYokerunn:
        return GameBehaviour::MakeCo<CoYokerunn>();
    case Sequence::kTosebon:
        return GameBehaviour::MakeCo<CoTosebon>();
    case Sequence::kKierundes:
        return GameBehaviour::MakeCo<CoKierundes>();
    default:
        return ItemStandIns::MakeSequence(sequence, a, b);
    }
}

} // namespace ItemSequencesLocal

Game::Maker<CoPtr(Sequence, int, int)> make{&ItemSequencesLocal::MakeSequence};

} // namespace GameWork::ItemSequences
