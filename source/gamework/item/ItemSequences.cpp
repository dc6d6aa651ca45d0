/*
 * Turns a Sequence value and two ints into a new coroutine, and tells which sequences clear flag
 * 0x20. Callers go through make, which starts out holding MakeSequence; that function picks the
 * class and passes on as many of the two ints as the class takes. The coroutine is returned
 * without being started, so pushing it is the caller's job. The enum, the cases in MakeSequence
 * and the exceptions in ClearsFlag20 have to be kept in step when a sequence is added.
 */
#include "gamework/item/ItemSequences.h"

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoAmago.h"
#include "gamework/item/CoBannou.h"
#include "gamework/item/CoConcent.h"
#include "gamework/item/CoCrystal.h"
#include "gamework/item/CoDassyutu.h"
#include "gamework/item/CoEngel.h"
#include "gamework/item/CoGennkidama.h"
#include "gamework/item/CoGettyu.h"
#include "gamework/item/CoGettyu2.h"
#include "gamework/item/CoHennsou.h"
#include "gamework/item/CoJump.h"
#include "gamework/item/CoKaihukuzai.h"
#include "gamework/item/CoKierundes.h"
#include "gamework/item/CoKogane.h"
#include "gamework/item/CoMakonde.h"
#include "gamework/item/CoMatokku.h"
#include "gamework/item/CoMogumogu.h"
#include "gamework/item/CoOharai.h"
#include "gamework/item/CoPrin.h"
#include "gamework/item/CoSiraha.h"
#include "gamework/item/CoToorena.h"
#include "gamework/item/CoTosebon.h"
#include "gamework/item/CoTrapStatus.h"
#include "gamework/item/CoYokerunn.h"
#include "gamework/item/Item.h"

namespace GameWork::ItemSequences {

// The switch lists the exceptions, so a value added to Sequence counts as clearing the flag until
// it is named here.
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

// Every sequence's own coroutine.
CoPtr MakeSequence(Sequence sequence, int a, int b) {
    using Game::GameBehaviour;
    // There is no default case, so a compiler that checks enum switches can report a Sequence
    // value that has no case here.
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
        // The coordinates are narrowed to 16 bits: values from -32768 to 32767 pass unchanged,
        // while 40000 would arrive as -25536. kSiraha narrows its pair the same way.
        return GameBehaviour::MakeCo<CoJump>(Item::GetInstance(), std::int16_t(a), std::int16_t(b));
    case Sequence::kSiraha:
        return GameBehaviour::MakeCo<CoSiraha>(std::int16_t(a), std::int16_t(b));
    case Sequence::kDassyutu:
        return GameBehaviour::MakeCo<CoDassyutu>(Item::GetInstance());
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
    }
    // Reached by a value that matches no case; the caller then gets an empty pointer instead of a
    // coroutine.
    return nullptr;
}

} // namespace ItemSequencesLocal

// A replacement receives a and b as the full ints the caller gave, because the narrowing for kJump
// and kSiraha happens inside MakeSequence.
Game::Maker<CoPtr(Sequence, int, int)> make{&ItemSequencesLocal::MakeSequence};

} // namespace GameWork::ItemSequences
