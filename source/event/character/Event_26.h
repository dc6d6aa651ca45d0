// Ragtag (event 18), ruined trying to get his rich friend out of debt: he begs, walks off, and the
// player is left with a debt, larger for the leaders, and an item in return. The player has no
// choice. Built on the travelling-character frame, with its own front layer.
#pragma once

#include "event/character/CharacterEvent.h"

#include <cstdint>
#include <memory>

namespace Event {

class Event_26 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Poses of the figure (sprite 40): still (with its second layer, sprite 41) and the entrance.
    static constexpr int kStillPose = 0;
    static constexpr int kEntrancePose = 2;
    static constexpr int kLayerSprite = 41;

    // The debt left (0 until then).
    std::int64_t GetDebt() const { return debt; }

protected:
    Event_26(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void CreateSceneBG() override;
    void HookFirst() override;
    void ShowTalkingPose() override;
    void ShowStillPose() override { SetPose(kStillPose); }

private:
    // The figure in pose: the still pose brings its second layer, any other hides it.
    void SetPose(int pose);
    // The entrance's fade step (1/4096 units) as the figure's scale and grey level.
    void ApplyFade() const;

    int fadeStep = 0;
    int walk = 0;
    std::int64_t debt = 0;
};

} // namespace Event
