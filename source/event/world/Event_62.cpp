/*
 * Pays village owners a festival bonus and shows the amounts one message at a time, over a picture
 * with a crowd and recurring fireworks. CreateSprites sets the scene up once, and HookEffects then
 * runs on the draw passes beside the payout. AfterWords is a resumable body: it returns true when
 * a message has to be waited for and picks up again from phase, amounts and loopIndex, so these
 * members must keep their values between calls.
 */
#include "event/world/Event_62.h"

#include "event/world/WorldEventRules.h"
#include "event/world/WorldSprite.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"

#include <string>

namespace Event {

namespace Event_62Local {

constexpr int kFirework = WorldEvent::kFirstSprite;
constexpr std::uint32_t kFireworkFlags = 1036, kCrowdFlags = 27;
constexpr int kSpriteY = 40;
constexpr int kDrumSE = 74, kFireworkSE = 75;
constexpr int kFireworkChance = 128;
// A cheer, then: the world's autumn festival has come.
constexpr AnnouncedWorldEvent::Words kWords{0, 103, 2252, 34, 2253, 2};
constexpr TextID kEarned = 2254;
constexpr int kResultFlags = 0; // open, show, close: the text waits for the key itself
constexpr int kMoneyDigits = 9, kDebtAllowed = 1;

} // namespace Event_62Local

std::shared_ptr<EventBehaviour> Event_62::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_62>(eventNo);
}

Event_62::Event_62(int eventNo) : AnnouncedWorldEvent(eventNo, Event_62Local::kWords) {}

void Event_62::CreateSprites() {
    CreateSpriteObjectAt(Event_62Local::kFirework + 1, 0, 1, 0, Event_62Local::kSpriteY,
                         Event_62Local::kCrowdFlags);
    CreateSpriteObjectAt(Event_62Local::kFirework + 2, 0, 2, 0, Event_62Local::kSpriteY,
                         Event_62Local::kCrowdFlags);
    QXFramework::PlaySE(Event_62Local::kDrumSE);
}

bool Event_62::AfterWords(const QXFramework::Behaviour::Ptr&) {
    if (phase == 0) {
        phase = 1;
        // The bonuses are worked out once, behind the phase test, so a resumed call pays from the
        // same list. In week 5 an owner of two level 0 villages and one of level 2 gets 5 * (1000
        // + 1000 + 3000) = 25000.
        amounts = FestivalBonus(GameWork::World().villages, GameWork::GetPlayerCount(),
                                GameWork::World().turn.week);
        loopIndex = 0;
    }
    // Player index order, whatever the turn order; nobody without villages hears of it.
    while (loopIndex < static_cast<int>(amounts.size())) {
        // The index moves on before the message is shown; otherwise the resumed call would pay the
        // same player again.
        const int i = loopIndex++;
        const std::int64_t amount = amounts[static_cast<std::size_t>(i)];
        // amounts has four entries even in a smaller game, so the count test keeps GetPlayerParam
        // to players who take part.
        if (amount == 0 || i >= GameWork::GetPlayerCount()) continue;
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        Game::AddCapped(player.p.money, amount, Event_62Local::kMoneyDigits, Event_62Local::kDebtAllowed);
        texts[0] = std::kstring(std::string_view(player.p.name));
        texts[1] = std::kstring(std::string_view(std::to_string(amount)));
        if (MessageWait(Event_62Local::kEarned, Event_62Local::kResultFlags,
                        {QXFramework::String_Arg(std::string(texts[0])),
                         QXFramework::String_Arg(std::string(texts[1]))}))
            return true;
    }
    return false;
}

void Event_62::HookEffects() {
    // A firework from the start, then again now and then once the last has burnt out.
    if (!SpriteDueAgain(*this, Event_62Local::kFirework, Event_62Local::kFireworkChance)) return;
    CreateSpriteObjectAt(Event_62Local::kFirework, 0, 0, 0, Event_62Local::kSpriteY,
                         Event_62Local::kFireworkFlags);
    QXFramework::PlaySE(Event_62Local::kFireworkSE);
}

} // namespace Event
