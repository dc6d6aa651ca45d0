// The bodyguard Zorid (event 13): a floating demon sells protection for one, two or three weeks at
// a price that grows with the game's week. A contract is kept as days of protection in the
// player's PlayerParam `ss` and replaces one that still runs. After the payment the grifter may
// take Zorid's place, keep the money and sell nothing.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CoGrifterReveal.h"
#include "event/character/CoSelectWindow.h"

#include <array>
#include <memory>

namespace Event {

class Event_21 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Zorid's sequences: 0 talking, 1 still.
    static constexpr int kTalking = 0;
    static constexpr int kStill = 1;

    // Sprite object 40 made again with pose as its sequence, where the old one stood ((0, 0) when
    // there was none).
    void DispChara(int pose);

    // The row chosen in the duration window (-1: no contract), and the prices it offered.
    int GetChosen() const { return chosen; }
    const std::array<int, 3>& GetPrices() const { return prices; }

protected:
    Event_21(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void ShowTalkingPose() override { DispChara(kTalking); }
    void ShowStillPose() override { DispChara(kStill); }
    // Zorid floats: a sideways sway and a bob, neither drawn at random.
    void IdleEffects() override;

private:
    // A computer player's answer: 0 the offer (one draw), 1 calling the deal off (yes, no draw),
    // 2 the duration row (one draw). Nothing for a human.
    void CpuAnswer(int question);
    // A line of Zorid's own in his still pose, that ends the scene.
    bool Farewell(TextID line);
    void OpenDurationWindow();

    std::array<int, 3> prices{};
    int chosen = -1;
    int swayStep = 5;
    int swayAngle = 0;
    int bobAngle = 0;
    int cpuRow = -1;
    std::shared_ptr<CoSelectWindow> window;
    std::shared_ptr<CoGrifterReveal> reveal;
};

} // namespace Event
