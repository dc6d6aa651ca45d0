// The god's reward scene: the god comes in, the current player spins the kind roulette, and the
// reward is handed over. In a story stage the god gives it himself; otherwise the others give: a
// share of everyone's money or savings, one piece of goods from everyone, or (chosen by the giver
// roulette) one rival's treasure, equipment, village or savings. When the givers have nothing, the
// god says so and gives the reward himself. Every draw comes from CRandom in a fixed order.
#pragma once

#include "event/reward/Event_12.h"

namespace Event {

class Event_12::CoGod : public QXFramework::Behaviour::Co {
public:
    explicit CoGod(Event_12& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Who gives: the current player stands for the god himself, -1 for everyone.
    int Giver() const { return m_giver; }
    // Set once the god has stepped in for givers who had nothing.
    bool StandIn() const { return m_standIn != 0; }

private:
    // The steps of the gifts from other players; each returns true when it yields.
    bool GiftTreasure();
    bool GiftShares(bool savings);
    bool GiftSpoils(const QXFramework::Behaviour::Ptr& self);
    bool GiftPower(const QXFramework::Behaviour::Ptr& self);
    bool GiftVillage();
    bool GiftSavingsOfOne();
    // The god's own gift.
    bool GodsGift(const QXFramework::Behaviour::Ptr& self);
    // The god steps in: his pose 0, the line, and his own gift after the closing.
    bool Fallback(TextID line, bool withGiverName);
    // "How lovely for you" and "Quite generous", each continuing at next.
    bool HowLovely(int next);
    bool Generous(int next);

    Event_12& m_event;
    int m_step = 0;
    int m_giver = 0;
    int m_index = 0;
    int m_loopIndex = 0;
    int m_payers = 0;
    int m_standIn = 0;
    long long m_amount = 0;
    int m_count = 0;
    int m_goodsId = 0;
    bool m_lovelyShown = false;
};

} // namespace Event
