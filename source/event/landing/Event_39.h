// The UFO sighting (event 31): something glitters in the sky, a light pulses over the board and a
// machine voice announces the capture of specimens. The event only sets the loaded map to the
// season's board; the abduction itself is the UFO scene the manager plays on the follow-up -5.
#pragma once

#include "event/base/EventBehaviour.h"

#include <memory>

namespace Event {

class Event_39 : public EventBehaviour {
public:
    static constexpr int kGlitterSprite = 40;
    static constexpr int kFrontBG = 3;
    static constexpr int kBackBG = 4;
    // The tint range of the pulse and its step per frame.
    static constexpr int kPulseTop = 170;
    static constexpr int kPulseBottom = -70;
    static constexpr int kPulseStep = 10;
    static constexpr int kRestFrames = 10;

    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    EventNo FollowUp() const override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // The end-of-draw hook: the computer players' keys, then one frame of the pulse.
    void FrameUpdate();

    int GetPulseStep() const { return pulseStep; }
    int GetPulseLevel() const { return pulseLevel; }

protected:
    Event_39(int eventNo, int bgNo);

private:
    int pulseStep = 0;
    int pulseLevel = 0;
    int restCounter = 0;
    FlashParam pulseFlash{};
};

} // namespace Event
