// The Travel Service (event 15): with a fanfare and falling confetti the host tells the player that
// they were picked from a pool of people and sends them on a trip without asking. Off the castle
// board the trip goes to one of the open destinations other than the last one and costs a sixth of
// the money; on the castle board it goes back to the revival square for free. The new square is
// written into the record; the board shows the piece there from its next map read.
#pragma once

#include "event/character/CharacterEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_23 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Host poses (sequences of the sheet).
    static constexpr int kSilentPose = 0;
    static constexpr int kTalkingPose = 4;
    // The confetti's sprite objects follow the host's.
    static constexpr int kFirstConfetti = kCharacterSprite + 1;
    static constexpr int kConfettiCount = 80;

    // Re-creates the host with the pose as its sequence, at its place.
    void SetPose(int pose);

    int GetPose() const { return pose; }
    int GetHostY() const { return hostY; }
    int GetPeople() const { return people; }
    int GetFare() const { return fare; }
    int GetDestination() const { return destination; }
    // Confetti pieces that are falling now.
    int ActiveConfetti() const;

protected:
    Event_23(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // The host comes on stage in the script's entry; the opening shows the scene only.
    void CreateCharacter() override {}
    void ShowTalkingPose() override { SetPose(kTalkingPose); }
    void ShowStillPose() override { SetPose(kSilentPose); }
    void IdleEffects() override;

private:
    struct Confetti {
        int xPeriod = 0;
        int xStep = 0;
        int xCounter = 0;
        int yPeriod = 0;
        int yStep = 0;
        int yCounter = 0;
        float rotationSpeed = 0.0f;
        int x = 0;
        int y = 0;
        int active = 0;
        float rotation = 0.0f;
    };

    void PlaceHost();
    // Makes the draws and writes the trip into the record; shows its announcement.
    bool Announce();
    void StartConfetti(int n);
    void MoveConfetti(int n);

    int people = 0;
    int fare = 0;
    std::int16_t destination = -1;
    int angle = 0;
    int pose = -1;
    int hostY = 0;
    std::array<Confetti, kConfettiCount> confetti{};
};

} // namespace Event
