// The god's scene after a chapter's boss has left (event 10). In chapter 0 the villain has fallen:
// the god gives the current character a gift, takes most of it back, hands every other player 500
// and unlocks achievement 1. In chapter 9 he praises the players and unlocks achievement 10. Any
// other chapter ends at once. Money stays within the nine-digit bounds; nothing is drawn from
// CRandom and every machine changes the money in the same order.
#pragma once

#include "event/god/Event_G1.h"
#include "event/story/AnnouncementLine.h"

#include <memory>

namespace GameWork {
class Param;
}

namespace Event {

class Event_16 : public Event_G1 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    static constexpr int kGift = 1000000;
    static constexpr int kTakeBack = 998000;
    static constexpr int kReward = 500;
    static constexpr int kGiftAchievement = 1;
    static constexpr int kPeaceAchievement = 10;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The current character's parameters when the event was made: a player, or from fighter 4 on
    // an enemy record.
    GameWork::Param* speakerParam = nullptr;
    // The amount of the last money message.
    int giftAmount = 0;

protected:
    explicit Event_16(int eventNo);

private:
    enum Step : int {
        kEntered = 1,
        kTributes,
        kAcceptGift,
        kGiven,
        kTooMuch,
        kTakenBack,
        kReward500,
        kRewarded,
    };

    bool Story00();
    bool Story09();
    // Adds delta to the speaker's money, plays the coin sound and shows `text` with the speaker's
    // name and the amount.
    bool MoneyMessage(TextID text, int delta, int amount);
    bool End(int achievement);
};

} // namespace Event
