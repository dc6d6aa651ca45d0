/*
 * Announces a thief and then visits the players in order, taking a share of each one's savings.
 * RobNext finds the next player with something to lose and opens the message; the money leaves
 * only on the following call to Steps, after the message has closed. Between those two calls
 * player and amount hold the pending theft, so nothing else may change them.
 */
#include "event/world/Event_57.h"

#include "event/world/WorldEventRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_57Local {

enum Step : int {
    kShriek = 0,
    kThief,
    kRob,
    kTaken,
};

constexpr WorldEvent::TimedSound kSound{300, 161, 256};
constexpr std::int16_t kSoundStart = 300;
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr TextID kShriekText = 2244, kThiefText = 2245, kStolen = 2246;
constexpr int kShriekStyle = 35, kThiefStyle = 3;
constexpr int kVoice1 = 203, kVoice2 = 115;
constexpr std::uint32_t kShareDraws = 10;
constexpr unsigned kMessageFlags = 0;

} // namespace Event_57Local

std::shared_ptr<EventBehaviour> Event_57::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_57>(eventNo);
}

Event_57::Event_57(int eventNo) : WorldEvent(eventNo, Event_57Local::kSound, Event_57Local::kSoundStart) {}

void Event_57::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, Event_57Local::kSpriteX, Event_57Local::kSpriteY, 27);
}

bool Event_57::RobNext() {
    while (player < GameWork::GetPlayerCount()) {
        // A draw for every player, before anything is known of its savings.
        draw = CRandom::Rand() % Event_57Local::kShareDraws;
        const GameWork::PlayerParam& robbed = GameWork::GetPlayerParam(player);
        amount = ThiefShare(robbed.savings, static_cast<int>(robbed.rank), draw);
        // A player with nothing to lose is passed over without a message.
        if (amount < 1) {
            ++player;
            continue;
        }
        texts[0] = robbed.p.name.c_str();
        texts[1] = std::to_string(amount).c_str();
        const TextArgs args{QXFramework::String_Arg(std::string(texts[0].c_str())),
                            QXFramework::String_Arg(std::string(texts[1].c_str()))};
        // Returns with player still on the one being robbed, since the next call needs that index
        // to take the money and move on.
        if (MessageWait(Event_57Local::kStolen, Event_57Local::kMessageFlags, args)) return true;
        // No message could be shown: the savings go all the same.
        GameWork::GetPlayerParam(player).savings = ReduceMoney(robbed.savings, amount);
        ++player;
    }
    return false;
}

bool Event_57::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_57Local::kShriek:
        SetFaceVoice(Event_57Local::kVoice1, Event_57Local::kVoice2);
        step = Event_57Local::kThief;
        if (Exclaim(Event_57Local::kShriekText, Event_57Local::kShriekStyle)) return true;
        [[fallthrough]];
    case Event_57Local::kThief:
        step = Event_57Local::kRob;
        // The round must start from the first player before RobNext runs.
        player = 0;
        if (Announce(Event_57Local::kThiefText, Event_57Local::kThiefStyle)) return true;
        [[fallthrough]];
    case Event_57Local::kRob:
        step = Event_57Local::kTaken;
        // Returned directly rather than falling through: the last case takes amount from player,
        // and that must follow a message RobNext has opened.
        return RobNext();
    default: {
        // The message has closed: the share leaves the savings.
        GameWork::PlayerParam& robbed = GameWork::GetPlayerParam(player);
        robbed.savings = ReduceMoney(robbed.savings, amount);
        ++player;
        step = Event_57Local::kTaken;
        // Once this returns false, player equals the player count and no longer names anyone, so
        // Steps must not be entered again.
        return RobNext();
    }
    }
}

} // namespace Event
