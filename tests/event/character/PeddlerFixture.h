// The suites that the peddler's test files share. A suite must have one fixture class in the whole
// test program, so the files of his visit, his lists and his robbery all take these:
//   PeddlerEvent      his rules (the generator is saved before and restored after each test) and
//                     his visit through the real game loop (RunEvent);
//   TravellersOnline  the travelling characters online beside a loopback peer.
#pragma once

#include "event/character/TravellerFixture.h"

class PeddlerEvent : public TravellerEvents {
protected:
    void SetUp() override {
        TravellerEvents::SetUp();
        CRandom::GetInstance()->GetState(m_savedRandom);
    }
    void TearDown() override {
        TravellerEvents::TearDown();
        CRandom::GetInstance()->SetState(m_savedRandom);
    }

private:
    CRandom::State m_savedRandom{};
};

class TravellersOnline : public TravellerEventsOnline {};
