// The stray dog (event 28): a dog walks in and asks to dig at the spot. Allowed, he digs up a
// treasure, the unwanted item, a bone, or a hole the player falls into (hit points or half the
// money lost). Refused, he wanders off or pees on the player, lowering attack and defence for a few
// days. Built on the scene frame of the travelling characters (backgrounds, money window, fade-in,
// the computer's keys, the goods help and the music duck).
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/rules/StrayDogRules.h"

#include <memory>

namespace Event {

class Event_36 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The dog's sprite objects: his body, his head layer and his wagging tail.
    static constexpr int kDogSprite = 40;
    static constexpr int kHeadSprite = 41;
    static constexpr int kTailSprite = 42;

    // What the dig found: the treasure id once a treasure has come up, else -1.
    int GetTreasure() const { return treasure; }
    // Where the dog stands (the x of his objects and the height of the dog).
    int GetDogX() const { return dogX; }
    int GetDogY() const { return dogY; }
    bool SprayShown() const { return sprayShown; }
    const StrayDogRules::Spray& GetSpray() const { return spray; }
    // The shake amplitude (-1: no shake).
    int GetShake() const { return shake; }

protected:
    Event_36(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void HookFirst() override { ShowGoodsHelp(); }
    void IdleEffects() override;

private:
    // Re-creates the body at the dog's place with the sequence and flags | 5, the head layer with
    // the sequence and flags 22.
    void SetDogSprite(int sequence, std::uint32_t flags);
    void SetDogSprite2(int sequence);
    void PlaceObjects() const;
    // One bobbing walk step of 2 to the left.
    void WalkStep();
    // One move of the dog's height by d.
    void MoveDog(int d);
    // The body has played through (or does not exist: a missing sheet waits for nothing).
    bool DogEnded() const;
    void Shake();

    StrayDogRules::Spray spray{};
    bool sprayShown = false;
    bool tailCycling = true;
    int shake = -1;
    int shakeCount = 0;
    int walkAngle = 0;
    int dogX = 0;
    int dogY = 0;
    int frames = 0;
    int treasure = -1;
    int fallKind = 0;
    int loss = 0;
    bool foundGood = false;
};

} // namespace Event
