// The own-village event (Village::MyVillageEvent), one per visit by a draw of 16: a rest that
// restores HP, two children asking for a parcel to be delivered, a city's request for repair money,
// or the chief's granddaughter asking to travel with the player. noFarewell is 1 only after the
// repair money was refused.
#pragma once

#include "gamework/item/EffectSetLoad.h"
#include "gamework/rules/VillageRules.h"
#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoMyVillageEvent : public QXFramework::Behaviour::Co {
public:
    explicit CoMyVillageEvent(Village& village) : m_village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step {
        kDraw,
        kRestSaid,
        kRestFlashed,
        kRestWait,
        kRestShown,
        kParcelWalkOff,
        kParcelLoaded,
        kParcelWalkedIn,
        kParcelHello,
        kParcelAsk,
        kParcelAnswered,
        kParcelAnswerSaid,
        kParcelGot,
        kRepairAsked,
        kRepairAnswered,
        kRepairDone,
        kGirlWalkOff,
        kGirlLoaded,
        kGirlWalkedIn,
        kGirlAsked,
        kGirlAnswered,
        kGirlShown,
        kGirlRise,
        kGirlSecond,
        kGirlDance,
        kGirlDanceWait,
        kGirlPause,
        kGirlSaid,
        kWalkOut,
        kWalkedOut,
        kWalkedIn,
        kEnd
    };
    bool Pose(int pose);
    bool Answer() const;
    void StartLoad(const char* thread, const char* file);

    Village& m_village;
    VillageRules::OwnEvent m_event = VillageRules::OwnEvent::None;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
    int m_girl = 0;
    int m_frames = 0;
    int m_dances = 0;
    bool m_joined = false;
    QXFramework::Behaviour::DrawHookSlot m_savedHook;
};

} // namespace GameWork
