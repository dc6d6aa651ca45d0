// The hitman (event 26): for a fee that grows with the week he hunts another player for one, two or
// three weeks; a player already hunted may pay three times the fee of that contract to turn it onto
// another player, or refuse and face the hunt. On map 6 he works for nothing. A payment may go to
// the grifter instead when another player has hired him against the acting player.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CoGrifterReveal.h"
#include "event/character/CoSelectWindow.h"

#include <array>
#include <memory>
#include <vector>

namespace Event {

class Event_34 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite sequences of the hitman's sheet: still (also while a line waits), talking, the flash.
    static constexpr int kStillPose = 0;
    static constexpr int kTalkingPose = 1;
    static constexpr int kFlash = 2;
    static constexpr int kFlashSprite = 41;

    EventNo FollowUp() const override { return followUp; }

    // The course row (0-2; 2 in the counter-offer), the chosen target (-1 none), and whether the
    // grifter took the money.
    int GetCourse() const { return course; }
    int GetTarget() const { return target; }
    bool Swindled() const { return swindled != 0; }

protected:
    Event_34(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void CreateSceneBG() override;
    // While a line waits for its key he stands still; while it types he talks.
    void ShowTalkingPose() override { SetHitmanSprite(kStillPose); }
    void ShowStillPose() override { SetHitmanSprite(kTalkingPose); }

private:
    void SetHitmanSprite(int pose);
    // Says line (a question when yesNo) with the talking pose first.
    bool Say(TextID line, bool yesNo = false);
    // Opens the course window; its answer is read by the next step.
    void SelCourse();
    // Draws the computer's target, asks question and opens the target window.
    bool SelPlayer(TextID question);
    // After the target window: the flash, "got it" and the target taken.
    bool TargetTaken();
    // Takes the fee of the course and says so; the grifter reveal follows in the next step.
    bool Payment();

    EventNo followUp = kNoFollowUp;
    std::array<int, 3> fees{};
    int course = 0;
    int target = -1;
    int drawnTarget = -1;
    int swindled = 0;
    std::vector<int> targetRows;
    std::shared_ptr<CoSelectWindow> window;
    std::shared_ptr<CoGrifterReveal> reveal;
    // The step the script goes on with once a payment has reached the hitman.
    int afterPayment = 0;
    // The step after the target window.
    int afterTarget = 0;
};

} // namespace Event
