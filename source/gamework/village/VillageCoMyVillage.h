// The own-village screen (Village::MyVillage): the speaker greets the owner, takes a parcel, hands
// over the saved revenue (none while Friday's story event is pending) and a treasure the village
// found, asks for a donation to develop the village, then the village event and the farewell.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoMyVillage : public QXFramework::Behaviour::Co {
public:
    explicit CoMyVillage(Village& village) : m_village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step {
        kGreet,
        kGreeted,
        kNameClosed,
        kMoneyOpen,
        kParcelDone,
        kSteppedAside,
        kInfoTyped,
        kInfoOpen,
        kRevenueSaid,
        kRevenueShown,
        kTreasure,
        kTreasureSaid,
        kTreasureShown,
        kDevelop,
        kAsked,
        kAskedPose,
        kAnswered,
        kDonated,
        kFlashed,
        kDeveloped,
        kDevelopShown,
        kClose,
        kInfoClosed,
        kSteppedBack,
        kEventDone,
        kFarewell
    };
    bool Pose(int pose);
    bool TypeInfo();

    Village& m_village;
    int m_paid = 0;
};

} // namespace GameWork
