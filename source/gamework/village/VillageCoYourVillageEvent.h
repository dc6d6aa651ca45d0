// How another player's village reacts to the visitor (Village::YourVillageEvent), by a draw of 8:
// the villagers offer to sell the village for ten days of income, or chase the visitor away with an
// ailment. Companion 1 widens the offer, companion 2 the chasing away. villageEventResult: 0 nothing,
// 1 offered and not bought, 2 bought, 3 chased away.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoYourVillageEvent : public QXFramework::Behaviour::Co {
public:
    explicit CoYourVillageEvent(Village& village) : m_village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step {
        kDraw,
        kSaleNameClosed,
        kSaleMoneyOpen,
        kSaleAsked,
        kSaleAnswered,
        kSaleSaid,
        kSaleMoneyClosed,
        kSaleNameOpen,
        kChaseSaid,
        kChaseFlashed,
        kChaseWait,
        kEnd
    };
    void Pose(int pose);

    Village& m_village;
    int m_result = 0;
    int m_price = 0;
    int m_e = 0;
    int m_frames = 0;
};

} // namespace GameWork
