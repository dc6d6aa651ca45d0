// The pudding president (event 30): he walks in, greets the acting player and fills every free
// slot of the player's pocket with puddings after a shower of them; with the pocket already full he
// regrets it and leaves. Built on the travelling-character frame (scene, money window, talking
// rule); the shower's draws are the PuddingShower rule's.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/rules/PuddingShower.h"

#include <memory>

namespace Event {

class Event_38 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The pudding's item id.
    static constexpr int kPuddingItem = 65;
    // Sprite objects of the puddings: kFirstPudding + slot.
    static constexpr int kFirstPudding = 41;
    // Poses of the president (sprite 40); sequence 8 is the pudding.
    static constexpr int kWalkPose = 0, kHaltPose = 1, kBowPose = 2, kRisePose = 4, kOfferPose = 6;
    static constexpr int kWaitingPose = 3, kSpeakingPose = 7;
    static constexpr int kPuddingSequence = 8;

    // Puddings handed over so far.
    int GetGiven() const { return given; }
    // The shower as it stands (counter 0 before it starts).
    const PuddingShower& GetShower() const { return shower; }
    // Frames the shower ran (0 before it ends or without it).
    int GetShowerFrames() const { return showerFrames; }

protected:
    Event_38(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    // The talking rule: the waiting pose while the line waits for a key, the speaking pose while it
    // types.
    void ShowTalkingPose() override { SetPose(kWaitingPose); }
    void ShowStillPose() override { SetPose(kSpeakingPose); }

private:
    // The president's sprite re-created in pose with flags, at his place.
    void SetPose(int pose, unsigned flags = kLoopFlags);
    // Whether the president's current sequence has ended; also when his figure does not exist (a
    // missing sheet), so the scene never waits for it.
    bool PoseEnded() const;
    // One frame of the shower: its draws and steps, mirrored on the pudding objects.
    void ShowerPass();
    bool PocketFull() const;

    static constexpr unsigned kLoopFlags = 27;
    static constexpr unsigned kOnceFlags = 1035;

    int walkX = 0;
    int given = 0;
    int itemsBefore = 0;
    int showerFrames = 0;
    PuddingShower shower;
};

} // namespace Event
