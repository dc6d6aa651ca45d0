// The strange geezer (event 14): an old man begs the player for a quarter of his money. A giver is
// left with a nod or given an item or a field magic, unless the old man turns out to be the grifter
// a rival hired; one who refuses may be cursed and robbed of two thirds of his money.
#pragma once

#include "event/character/CharacterEvent.h"

#include <array>
#include <memory>

namespace Event {

class CoGrifterReveal;

class Event_22 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite objects: 40 the old man, 41 his face in the begging pose, 42 its blink.
    static constexpr int kFace = 41;
    static constexpr int kBlink = 42;

    // The old man's pose (0-3): sprite 40 plays its sequence; pose 3 (begging) adds his face and
    // its blink, the others hide them.
    void DispChara(int pose);

    int GetPose() const { return pose; }
    int GetChosenId() const { return chosenId; }
    // What he asked for.
    int GetPrice() const { return price; }

protected:
    Event_22(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override {}
    void HookFirst() override;
    void ShowTalkingPose() override;
    void ShowStillPose() override;
    void IdleEffects() override;

private:
    // The transformation into the rewarding or the mugging old man: one pass a call, true while it
    // runs; pose is the figure he ends in.
    bool Transform(int pose);
    void HideFigures();

    int pose = 0;
    int price = 0;
    int stolen = 0;
    // The gift (item or field magic) or the curse drawn.
    int chosenId = 0;
    bool chosenMagic = false;
    TextID effectText = 0;
    // The transformation's phase and the frame counter of the colour and scale loops.
    int transformPhase = 0;
    int frameStep = 0;
    std::shared_ptr<CoGrifterReveal> reveal;
};

} // namespace Event
