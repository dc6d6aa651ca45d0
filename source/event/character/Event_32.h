// The archaeologist Excavato (event 24): he asks a village owner for leave to dig in one of the
// player's villages; on a later visit he has found a treasure, which he sells for half its price,
// or nothing. To an allied player with several kinds of treasure he offers a free appraisal. Which
// visit it is comes from the player's `kiton`, which the landing chooser sets.
#pragma once

#include "event/character/CharacterEvent.h"

#include <cstdint>
#include <memory>

namespace Event {

class Event_32 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite 40 his figure (0 talking, 1 still); sprite 41 his face, played once and held.
    static constexpr int kIdleSprite = 41;
    static constexpr int kTalkingPose = 0, kStillPose = 1;
    static constexpr int kPennilessFace = 2, kApologeticFace = 3, kNormalFace = 4;

    int GetIdlePose() const { return idlePose; }
    // The village chosen for the dig (-1 none), the find and its price (-1 and 0 before a find).
    int GetVillage() const { return village; }
    int GetTreasure() const { return treasure; }
    int GetPrice() const { return price; }

protected:
    Event_32(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void ShowTalkingPose() override { SetPose(kTalkingPose); }
    void ShowStillPose() override { SetPose(kStillPose); }
    void IdleEffects() override;

private:
    // Sprite 40 looping the sequence.
    void SetPose(int sequence);
    // Sprite 41 playing the face once and holding it; kept for the idle replay.
    void SetIdlePose(int sequence);
    // Before a question, for a computer player only: question 0 the dig, 1 buying the find.
    void CpuAnswer(int question);
    // The appraised flag on the acting player's treasure (the alliance's while allied).
    void Appraise(int id);
    // The player's kiton, cleared at the end of a visit.
    void ClearKiton();

    std::int16_t idlePose = kNormalFace;
    int price = 0;
    std::int16_t village = -1;
    std::int16_t treasure = -1;
    QXFramework::String_Arg text1;
    QXFramework::String_Arg text2;
};

} // namespace Event
