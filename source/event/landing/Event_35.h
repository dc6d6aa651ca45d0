// The mysterious man's parcel (event 27). Landed on, he asks the acting player to carry a parcel to a
// village some player owns; run again by the square dispatch when the carrier stops on that village,
// he takes the parcel and pays with a rare treasure, or now and then sends the carrier on to another
// village. TURN gokuhi tells the two apart: -1 while no parcel is out, else the destination.
// Built on the travelling-character frame (its opening, money window and talking rule).
#pragma once

#include "event/character/CharacterEvent.h"

#include <memory>

namespace Event {

class Event_35 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // A new destination: a village owned by a player other than the current one (one draw).
    static int ChooseDeliveryVillage();

    // The man's place on the screen, before he walks off.
    static constexpr int kManX = 210;
    static constexpr int kManY = 30;
    // Frames he walks off for at the end, two pixels to the left each.
    static constexpr int kLeavingFrames = 45;

    int GetLeaving() const { return leaving; }
    int GetHoldingParcel() const { return holdingParcel; }

protected:
    Event_35(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void TalkingRule() override;
    void ShowTalkingPose() override;
    void ShowStillPose() override;

private:
    // The man plays sequence with attribute word attr (looping, once, or once and held).
    void Animate(int sequence, unsigned attr);
    // Plays sequence once and resumes the steps at next once it has finished (or at once when the
    // man's sprite does not exist, as with a missing sheet).
    void AnimateThen(int sequence, unsigned attr, int next);
    bool ManFinished() const;
    // The text slots of a destination: its name and the word for its level.
    void NameDestination(int village);
    // Takes the parcel and pays the reward; the draw of the reward is made here.
    void SettleDelivery();

    int leaving = 0;
    int holdingParcel = 0;
    int relocate = 0;
    int afterAnimation = 0;
    int reward = 0;
};

} // namespace Event
