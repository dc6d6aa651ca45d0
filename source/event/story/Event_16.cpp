/*
 * Runs the scene as a resumable step machine: operator() picks the chapter's script, and a call
 * that returns true is resumed later at the step stored in m_resume. Each step stores its
 * successor before it starts a message, so a resume goes on instead of repeating. Both scripts
 * open by taking shared input and finish through End, which releases it and unlocks the
 * achievement. The money steps write straight into the fighters' records between the god's lines.
 */
#include "event/story/Event_16.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/turn/TurnSteps.h"

#include <array>
#include <string>

namespace Event {

namespace Event_16Local {

constexpr int kMoneySE = 49;
constexpr TextID kGivenText = 3896, kTakenBackText = 3898, kRewardText = 3899;

constexpr std::array kLines09{VoicedLine(8160, 429, 1, 3893), PlainLine(AnnouncementLine::kNone, 3901)};

// A missing record gives an empty name, so the message can still be built.
std::string NameOf(const GameWork::Param* param) {
    return param ? param->name : std::string();
}

} // namespace Event_16Local

std::shared_ptr<EventBehaviour> Event_16::Create(int eventNo, int, int) {
    auto event = QXFramework::Behaviour::Create<Event_16>(eventNo);
    // The record is fixed here, whereas the reward step reads currentPlayer again; both must mean
    // the same fighter for the whole scene.
    event->speakerParam = Game::GetFighterParams(GameWork::World().currentPlayer).second;
    return event;
}

Event_16::Event_16(int eventNo) : Event_G1(eventNo) {}

bool Event_16::operator()(QXFramework::Behaviour::Ptr) {
    switch (GameWork::World().turn.story) {
    case 0:
        return Story00();
    case 9:
        return Story09();
    default:
        // Finishes without End, because no shared input was taken on this path and End would
        // unlock an achievement.
        m_resume = kFinished;
        return false;
    }
}

bool Event_16::Story09() {
    if (m_resume == kStart) {
        BeginLocalSharedInput();
        m_resume = 1;
        return GodIN(1, 0);
    }
    const int line = m_resume - 1;
    ++m_resume;
    if (SayLineAt(*this, Event_16Local::kLines09, line, false)) return true;
    return End(kPeaceAchievement);
}

bool Event_16::Story00() {
    switch (m_resume) {
    case kStart:
        BeginLocalSharedInput();
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            player.mdr = 0;
            player.mdrG = 0;
        }
        m_resume = kEntered;
        return GodIN(3, 0);
    case kEntered:
        m_resume = kTributes;
        return SayLine(*this, VoicedLine(0, 296, 3, 3892), false);
    case kTributes:
        m_resume = kAcceptGift;
        return SayLine(*this, PlainLine(AnnouncementLine::kNone, 3894), false);
    case kAcceptGift:
        m_resume = kGiven;
        return SayLine(*this, PlainLine(1, 3895), false);
    case kGiven:
        m_resume = kTooMuch;
        return MoneyMessage(Event_16Local::kGivenText, kGift, kGift);
    case kTooMuch:
        m_resume = kTakenBack;
        return SayLine(*this, PlainLine(1, 3897), false);
    case kTakenBack:
        m_resume = kReward500;
        return MoneyMessage(Event_16Local::kTakenBackText, -kTakeBack, kTakeBack);
    case kReward500: {
        const int current = GameWork::World().currentPlayer;
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            // If the speaker is an enemy record, no player index matches and every player is paid.
            if (p == current) continue;
            GameWork::Param& param = GameWork::GetPlayerParam(p).p;
            param.money = Game::ClampMoney(static_cast<std::int64_t>(param.money) + kReward);
        }
        textArgs = {QXFramework::String_Arg(Event_16Local::NameOf(speakerParam))};
        m_resume = kRewarded;
        return SayLine(*this, PlainLine(0, Event_16Local::kRewardText), false);
    }
    case kRewarded:
    default:
        return End(kGiftAchievement);
    }
}

bool Event_16::MoneyMessage(TextID text, int delta, int amount) {
    // The amount shown stays positive while delta carries the sign: taking back adds -998000 but
    // prints 998000. Unclamped, gift and return leave the speaker 2000 richer.
    giftAmount = amount;
    if (speakerParam)
        speakerParam->money = Game::ClampMoney(static_cast<std::int64_t>(speakerParam->money) + delta);
    QXFramework::PlaySE(Event_16Local::kMoneySE);
    textArgs = {QXFramework::String_Arg(Event_16Local::NameOf(speakerParam)), QXFramework::String_Arg::FromNumber(amount)};
    return MsgWait(text, 33, 1);
}

bool Event_16::End(int achievement) {
    EndLocalSharedInput();
    Game::Makers::unlockAchievement(achievement);
    m_resume = kFinished;
    return false;
}

} // namespace Event
