// The collector Getz (event 22): he pops up before a player with treasure and asks to buy one of
// them at three times its price, comes back to offer five times after a refusal, or sells one of
// five cheap treasures at its price. Built on the travelling-character frame; the rules are in
// CollectorRules.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CollectorRules.h"

#include <cstdint>
#include <memory>

namespace Event {

class Event_30 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Expressions of the figure; each has a talking sequence (2 × expression) and a still one
    // (2 × expression + 1).
    static constexpr int kSurprised = 0;
    static constexpr int kDisappointed = 1;
    static constexpr int kGlad = 2;

    // Sprite object 40 made again in expression, talking (silent 0) or still (silent 1).
    void SetPose(int expression, int silent);

    // Adds n to player's own entry of treasure (never the alliance's), within 0-99, keeping the
    // appraised flag.
    static void AddTreasureOwn(int player, int treasure, int n);

    CollectorVariant GetVariant() const { return variant; }
    // The deal's treasure and price (-1 and 0 until chosen).
    int GetTreasure() const { return treasure; }
    int GetPrice() const { return price; }
    int GetExpression() const { return expression; }

protected:
    Event_30(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // He pops up after the fade-in: the opening makes no sprite.
    void CreateCharacter() override {}
    void ShowTalkingPose() override { SetPose(expression, 0); }
    void ShowStillPose() override { SetPose(expression, 1); }

private:
    // A computer player's answer to a buy offer: one draw against the treasure's sell chance.
    void CpuAnswer(CollectorVariant asked);
    // The entrance's scale step of this frame; false once the figure has settled.
    bool PopUp();

    int expression = kSurprised;
    int price = 0;
    int treasure = -1;
    CollectorVariant variant = CollectorVariant::kBuy;
    int popFrame = 0;
    int popScale = 0;
};

} // namespace Event
