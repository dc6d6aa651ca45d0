// The village-freed event: the village picture rises into the event frame, fireworks, shooting
// stars and a zooming title celebrate, and the player who freed the village on their square gets
// the money and the treasure kept there and becomes its owner. A decide or cancel press shortens the
// celebration to its final picture. Its decoration runs on the C library generator: the event draws
// nothing from CRandom.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/season/DriftSprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace GameWork {
class Param;
class VILLAGE;
} // namespace GameWork

namespace Event {

class Event_11 : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The script's resume points, one phase after the other.
    enum Step : int {
        kBegin = kStart,
        kFadedIn,
        kRiseStart,
        kRise,
        kRiseWaited,
        kFireworks,
        kFireworkWaited,
        kStars,
        kStarsWaited,
        kTitle,
        kTitleShown,
        kZoom,
        kZoomWaited,
        kOneshotStopped,
        kCongratulated,
        kHandedOver,
    };
    // Sprite ids: the title, the village's name plate, the first star, firework and confetti.
    static constexpr int kTitleSprite = 40, kPlate = 41, kFirstStar = 42, kFirstFirework = 45, kFirstConfetti = 48;
    static constexpr int kStarCount = 3, kFireworkCount = 3, kConfettiSlots = 80;
    static constexpr int kRiseFrames = 118, kZoomFrames = 32;

    // Follow-up: 6 when the manager ran this event for a request of event 6, else none.
    EventNo FollowUp() const override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // Runs at the end of every drawing pass from the first message on (draw hook 1).
    void FrameHook();

    // Record k drives shooting star kFirstStar + k.
    std::vector<DriftSprite> drifts;
    // Slot a drives confetti sprite kFirstConfetti + a.
    std::array<DriftSprite, kConfettiSlots> confetti{};
    int swayOn = 0;
    int skipRequested = 0;
    int frameCount = 0;
    int madeCount = 0;
    int aliveCount = 0;
    GameWork::VILLAGE* village = nullptr;
    GameWork::Param* fighter = nullptr;
    std::int16_t swayStepX = 10;
    int swayAngleX = 0;
    int swayAngleY = 0;

protected:
    explicit Event_11(int eventNo);

private:
    void SkipTest();
    void MakeSprite(int id, int sequence, int x, int y, std::uint32_t flags);
    void MakeStar();
    void MoveStars();
    void MoveConfetti();
    void StartConfetti(int slot);
    void FireworksAgain();
    void Sway();
    bool Congratulate();
    bool HandOverMessage();
    void HandOver();
    bool Finish();

    int m_villageNo = -1;
};

} // namespace Event
