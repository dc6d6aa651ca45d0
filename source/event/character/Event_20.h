// The wandering doctor (event 12): for a fee that grows with the player's level he strengthens the
// player (every base stat +1 or +2) or weakens every other player (one stat each, -2 to -4). The
// grifter may stand in his place and keep the fee.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CharacterRules.h"

#include <memory>

namespace Event {

class CoGrifterReveal;
class CoSelectWindow;

class Event_20 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The doctor's sprite objects: 41 his lasting layer, 42 the blink, 43 the effect of pose 4;
    // 40 (the frame's figure) his pose.
    static constexpr int kLayerSprite = 41;
    static constexpr int kBlinkSprite = 42;
    static constexpr int kEffectSprite = 43;

    int GetPose() const { return pose; }
    int GetFee() const { return fee; }
    // The row the player chose (-1 before the choice).
    int GetRow() const { return row; }

protected:
    Event_20(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void IdleEffects() override;

private:
    // Sprite object 40 in the pose (sequence 2 or 4), looping.
    void DispChara(int newPose);
    // Before the offer: a computer player's answer to the yes/no.
    void CpuAnswerOffer();
    // The choice window, its computer preset and what it asks again.
    std::shared_ptr<CoSelectWindow> MakeChoice();
    // The weakening of the next player after `player` (false: none is left).
    bool WeakenNext();

    int pose = 2;
    int fee = 0;
    int row = -1;
    // The player the weakening has come to.
    int player = 0;
    bool grifterShown = false;
    std::shared_ptr<CoGrifterReveal> reveal;
    std::shared_ptr<CoSelectWindow> choice;
};

} // namespace Event
