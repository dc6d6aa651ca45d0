// The peddler's tests share one suite, PeddlerEvent: the event through the real game loop (the
// travelling characters' fixture), and helpers that meet him from the factory with a record made
// for the case.
#pragma once

#include "event/character/TravellerFixture.h"

class PeddlerEvent : public TravellerEvents {};
