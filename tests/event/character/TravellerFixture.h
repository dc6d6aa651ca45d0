// The fixtures that the travelling characters' tests share: the rules' tables with a generator of
// their own, the events through the real game loop, and the events online beside a loopback peer.
#pragma once

#include "event/character/EventFrameFixture.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

// The rules with the game's generator saved before and restored after each test.
class TravellerRules : public ::testing::Test {
protected:
    void SetUp() override { CRandom::GetInstance()->GetState(m_saved); }
    void TearDown() override { CRandom::GetInstance()->SetState(m_saved); }

private:
    CRandom::State m_saved{};
};

// One event on the board mode, run through the real game loop (EventFrameTest::RunEvent).
class TravellerEvents : public EventFrameTest {};

// The same online: the tests make a BoardTest::OnlineBoard (game/BoardOnlineFixture.h) inside the
// test body, as the other online event tests do.
class TravellerEventsOnline : public EventFrameTest {};
