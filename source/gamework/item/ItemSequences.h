// The item sequences as one replaceable maker: every sequence method of GameWork::Item makes its
// coroutine here and pushes it. The default is the sequence's own class; a test replaces it for its
// own lifetime with a Maker::Scope (to see which sequences an item started, with their arguments).
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork::ItemSequences {

enum class Sequence {
    kKaihukuzai,
    kGennkidama,
    kCrystal,
    kKogane,
    kGettyu,
    kGettyu2,
    kToorena,
    kMatokku,
    kDassyutu,
    kPrin,
    kTrapStatus,
    kHennsou,
    kJump,
    kSiraha,
    kBannou,
    kOharai,
    kAmago,
    kConcent,
    kTosebon,
    kKierundes,
    kYokerunn,
    kMogumogu,
    kMakonde,
    kEngel,
};

// Whether the sequence's coroutine holds game-flag bit 0x20 cleared while it lives (all but the trap
// status, the Trap Dodger and the Hungry Homer).
bool ClearsFlag20(Sequence sequence);

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The coroutine of sequence with its arguments (a: the int argument or x, b: y; 0 when unused).
extern Game::Maker<CoPtr(Sequence sequence, int a, int b)> make;

} // namespace GameWork::ItemSequences
