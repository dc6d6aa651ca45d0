// The travelling blacksmith (event 23): on a first meeting he takes up one of the player's three
// equipment kinds; a player with nothing of it gets a free piece at once, one who holds a piece is
// asked its price to forge a better one. Days later he comes back with the piece, a failure or a
// request for half the last payment more. A rival's grifter may stand in his place and keep a
// payment.
#pragma once

#include "event/character/CharacterEvent.h"

#include <memory>
#include <string>

namespace Event {

class CoGrifterReveal;

class Event_31 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sequences of his sheet: 0 talking and 1 still (normal face), 2 talking and 3 still (sad face).
    static constexpr int kTalking = 0;
    static constexpr int kStill = 1;
    static constexpr int kSadTalking = 2;
    static constexpr int kSadStill = 3;

    // Records the sequence and makes sprite object 40 again with it (looped, layer 7) at (0, 28).
    void SetPose(int sequence);
    // Decides the piece to hand over from the kind, the held piece, the story chapter and `guts`;
    // 1 when nothing can be made, else 0.
    int ChooseWork();

    int GetSequence() const { return sequence; }
    int GetPrice() const { return price; }
    int GetKind() const { return kind; }
    int GetItem() const { return item; }
    int GetWork() const { return work; }
    int GetOutcome() const { return outcome; }
    int GetRevealed() const { return revealed; }
    const std::string& GetItemName() const { return itemName; }

protected:
    Event_31(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override { SetPose(kTalking); }
    void ShowTalkingPose() override { SetPose(sequence >= kSadTalking ? kSadTalking : kTalking); }
    void ShowStillPose() override { SetPose(sequence >= kSadTalking ? kSadStill : kStill); }

private:
    // Sets the offer (its text and price) and goes on to ask it.
    void Offer(TextID text, int amount);
    // The work is called off: no running work and nothing paid.
    void CancelWork();
    int DayNumber() const;

    int revealed = 0;
    int sequence = kTalking;
    int price = 0;
    int kind = 0;
    int item = 0;
    int work = 0;
    int outcome = 0;
    int offerPending = 0;
    TextID offerText = 0;
    std::string itemName;
    std::shared_ptr<CoGrifterReveal> reveal;
};

} // namespace Event
