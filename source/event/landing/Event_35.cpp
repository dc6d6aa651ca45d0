/*
 * Plays both ends of a parcel delivery, the request and the arrival, and kPlate picks one by
 * whether turn.gokuhi is -1. Steps keeps its place in step and returns true while a line, an
 * animation or a frame count is still running. AnimateThen sends the script through
 * kAnimationWait, during which TalkingRule leaves the man's sprite alone, and afterAnimation tells
 * it where to go on. Both ends meet in kLeave, after which the leaving flag turns TalkingRule from
 * changing poses to moving him off.
 */
#include "event/landing/Event_35.h"

#include "event/base/EventWork.h"
#include "event/manager/EventChoosers.h"
#include "event/rules/ParcelRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/TreasureTable.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace Event {

namespace Event_35Local {

// Resume points of the steps.
enum Step : int {
    kPlate = 0,
    kAnimationWait,
    // The request.
    kYesYou,
    kStepUp,
    kFavour,
    kAsk,
    kOffer,
    kAnswer,
    kAccepted,
    kGive,
    kGiven,
    kRefused,
    kRefusedDone,
    // The arrival.
    kArrival,
    kHm,
    kItsYou,
    kOho,
    kWaiting,
    kReach,
    kHandOver,
    kHandedOver,
    kThanks,
    kReward,
    kRewarded,
    kFarewell,
    kMoveOn,
    kMovedOn,
    // Every path.
    kLeave,
    kWalkOff,
    kWalking,
};

// Sequences of the man's sheet.
enum Sequence : int {
    kStill = 0,
    kStepForward = 1,
    kIdle = 2,
    kTakeOut = 3,
    kHolding = 4,
    kPutAway = 5,
    kStepBack = 6,
    kNotice = 7,
    kTakeParcel = 8,
    kWaitIdle = 9,
    kWaitHolding = 10,
    kTurn = 11,
    kWalk = 12,
};

constexpr int kSheet = 0;
constexpr unsigned kLooping = 23, kOnce = 1031, kOnceHeld = 1287;
// The value GetVisible gives once a sequence has played to its end; a looping one does not get
// there.
constexpr int kFinished = 3;

constexpr int kPlateChars = 7;
constexpr TextID kPlateText = 2113;
constexpr TextID kHey = 2115, kYou = 2102, kAFavour = 2103, kDeliver = 2104, kObliged = 2118,
                 kAskSomeoneElse = 2112;
constexpr TextID kHmText = 2116, kItsYouText = 2109, kOhoText = 2117, kWaitingText = 2110,
                 kHandedText = 2108, kYoursText = 2114, kReceivedText = 2107, kOffText = 2105,
                 kMoveOnText = 2106;
constexpr TextID kVillageNames = 4547, kLevelWords = 4544;
constexpr int kLevelWordCount = 3;

constexpr int kVoiceGroup = 20;
constexpr int kRequestVoice1 = 689, kRequestVoice2 = 145;
constexpr int kArrivalVoice1 = 924, kArrivalVoice2 = 30;
constexpr int kHandOverVoice1 = 1044, kHandOverVoice2 = 83;

constexpr int kSpeech = 3, kCalling = 1;
constexpr int kNewPage = 1;
constexpr int kYesNo = 0x40;
// Game messages: clear the window, then type.
constexpr unsigned kSystemFlags = 3;
// The item scene's flags as the characters pass them.
constexpr int kItemFlags = 129;
constexpr int kItemCategory = 0;
constexpr int kWalkStep = 2;

} // namespace Event_35Local

std::shared_ptr<EventBehaviour> Event_35::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_35>(eventNo, bgNo);
}

Event_35::Event_35(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_17.spranm") {}

int Event_35::ChooseDeliveryVillage() {
    GameWork::WorldRecord& world = GameWork::World();
    // The present destination, or -1, goes into the choice. The result is returned without being
    // stored, so the caller writes it to turn.gokuhi, and it is negative when no village
    // qualifies.
    return ParcelRules::ChooseDeliveryVillage(world.villages, GameWork::GetPlayerCount(), world.turn.gokuhi);
}

void Event_35::CreateCharacter() {
    Animate(Event_35Local::kStill, Event_35Local::kLooping);
}

void Event_35::Animate(int sequence, unsigned attr) {
    CreateSpriteObjectAt(kCharacterSprite, Event_35Local::kSheet, sequence, kManX, kManY, attr);
}

// Overwrites step, so a case calls it last and then continues. The sequence must be one that plays
// once; with a looping one kAnimationWait would not end.
void Event_35::AnimateThen(int sequence, unsigned attr, int next) {
    Animate(sequence, attr);
    afterAnimation = next;
    step = Event_35Local::kAnimationWait;
}

bool Event_35::ManFinished() const {
    const std::shared_ptr<QXFramework::Object> man = GetObject(kCharacterSprite);
    // A man without a sprite counts as finished, otherwise the script would wait for an animation
    // that cannot play.
    return !man || man->GetVisible() == Event_35Local::kFinished;
}

void Event_35::TalkingRule() {
    // Moves the existing sprite instead of creating it again, so the walk started in kWalkOff
    // keeps running. At two pixels a frame for 45 frames he goes 90 pixels, from x 210 to 120.
    if (leaving != 0) {
        if (auto* man = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get()))
            man->MoveX(-Event_35Local::kWalkStep);
        return;
    }
    // While the script waits for one of his moves to play out, the talking poses would replace it
    // with a looping one that never finishes.
    if (step == Event_35Local::kAnimationWait) return;
    CharacterEvent::TalkingRule();
}

void Event_35::ShowTalkingPose() {
    // holdingParcel picks the pose with or without the parcel, so it has to change together with
    // the animations that take the parcel out or put it away.
    Animate(holdingParcel != 0 ? Event_35Local::kWaitHolding : Event_35Local::kWaitIdle, Event_35Local::kLooping);
}

void Event_35::ShowStillPose() {
    Animate(holdingParcel != 0 ? Event_35Local::kHolding : Event_35Local::kIdle, Event_35Local::kLooping);
}

void Event_35::NameDestination(int village) {
    using QXFramework::String_Arg;
    // Needs a valid village index; -1 must not get here.
    const GameWork::VILLAGE& record = GameWork::World().villages[village];
    // There are three level words, and a level beyond them falls back to the first: level 2 gives
    // text 4546, level 5 gives 4544.
    const int level = record.lv < static_cast<unsigned>(Event_35Local::kLevelWordCount) ? static_cast<int>(record.lv) : 0;
    SetTextArgs({String_Arg(TextID(Event_35Local::kVillageNames + village), std::string()),
                 String_Arg(TextID(Event_35Local::kLevelWords + level), std::string())});
}

void Event_35::SettleDelivery() {
    // Closes the delivery, so that the next landing on the man's square is a new request and not
    // an arrival.
    GameWork::World().turn.gokuhi = -1;
    const int player = GameWork::World().currentPlayer;
    if (playerParam != nullptr) {
        // Bounded by the array as well as by the count, so a count larger than the array cannot
        // lead the loop past its end.
        const unsigned held = std::min<unsigned>(playerParam->n_item, static_cast<unsigned>(playerParam->item.size()));
        for (unsigned k = 0; k < held; ++k) {
            // One parcel is removed, the first found. Its slot is set to 0, and SortItems is
            // called afterwards to put the list in order.
            if (playerParam->item[k] == static_cast<unsigned>(ParcelRules::kParcelItem)) {
                playerParam->item[k] = 0;
                break;
            }
        }
        GameWork::Goods::GetInstance().SortItems(player);
    }
    // Drawn even when there is no player record to receive it, because kRewarded uses the number
    // to look up the treasure's name.
    reward = ParcelRules::DrawReward();
    if (playerParam != nullptr) Game::AddTreasure(player, reward, 1);
}

bool Event_35::Steps(const QXFramework::Behaviour::Ptr& self) {
    using namespace Event_35Local;
    using QXFramework::String_Arg;
    GameWork::TURN& turn = GameWork::World().turn;
    const int player = GameWork::World().currentPlayer;
    for (;;) {
        switch (step) {
        case kPlate:
            OpenNameWindow(kPlateChars, kPlateText);
            // The test is made once, at the start. Later steps change gokuhi, but the script is by
            // then committed to its branch.
            if (turn.gokuhi != -1) {
                step = kArrival;
                continue;
            }
            QXFramework::PlayVoiceByKey(kRequestVoice1, kRequestVoice2, kVoiceGroup);
            step = kYesYou;
            if (MsgWait(kHey, kNewPage, kCalling)) return true;
            continue;
        case kAnimationWait:
            // Looked at again on each call until the sequence is over; then the step saved by
            // AnimateThen takes over.
            if (!ManFinished()) return true;
            step = afterAnimation;
            continue;

        case kYesYou:
            step = kStepUp;
            if (MsgWait(kYou, kNewPage, kCalling)) return true;
            continue;
        case kStepUp:
            AnimateThen(kStepForward, kOnce, kFavour);
            continue;
        case kFavour:
            Animate(kIdle, kLooping);
            step = kAsk;
            if (MsgWait(kAFavour, kNewPage, kSpeech)) return true;
            continue;
        case kAsk:
            AnimateThen(kTakeOut, kOnceHeld, kOffer);
            continue;
        case kOffer: {
            const int village = ChooseDeliveryVillage();
            if (village < 0) {
                // Nobody owns a village: there is nowhere to send a parcel.
                step = kLeave;
                continue;
            }
            // Recorded before he is answered. Each way in which the parcel does not change hands
            // therefore has to put -1 back, as kGiven and kRefusedDone do; a leftover value would
            // make the next visit an arrival.
            turn.gokuhi = village;
            holdingParcel = 1;
            Animate(kHolding, kLooping);
            // Presets a computer's answer to 0, which kAnswer takes as yes.
            Game::CpuAnswerNo = 0;
            NameDestination(village);
            step = kAnswer;
            if (MsgWait(kDeliver, kYesNo, kSpeech)) return true;
            continue;
        }
        case kAnswer:
            // 0 accepts. A refusal uses the held form of the animation, so his last picture stays
            // until kRefused replaces it.
            if (GetWaitValue() == 0)
                AnimateThen(kPutAway, kOnce, kAccepted);
            else
                AnimateThen(kStepBack, kOnceHeld, kRefused);
            continue;
        case kAccepted:
            // Cleared once the putting-away has played out, so the poses shown during the next
            // line are those with empty hands.
            holdingParcel = 0;
            Animate(kIdle, kLooping);
            step = kGive;
            if (MsgWait(kObliged, kNewPage, kSpeech)) return true;
            continue;
        case kGive:
            step = kGiven;
            // The step is already stored, so the item scene resumes at kGiven; without a player
            // record there is no scene and kGiven follows at once.
            if (playerParam != nullptr &&
                GameWork::GoodsScenes::GetItem(*self, player, ParcelRules::kParcelItem, 0, 0, kItemFlags))
                return true;
            continue;
        case kGiven:
            // The goods are searched instead of trusting that the item scene handed the parcel
            // over. If the player does not hold it, the delivery is called off.
            if (playerParam == nullptr ||
                GameWork::Goods::GetInstance().FindGoods(player, kItemCategory, ParcelRules::kParcelItem, 0) == 0)
                turn.gokuhi = -1;
            step = kLeave;
            continue;
        case kRefused:
            holdingParcel = 0;
            Animate(kIdle, kLooping);
            step = kRefusedDone;
            if (MsgWait(kAskSomeoneElse, kNewPage, kSpeech)) return true;
            continue;
        case kRefusedDone:
            turn.gokuhi = -1;
            step = kLeave;
            continue;

        case kArrival: {
            // Every continent is counted, whatever a chooser left selected, so that every machine
            // and a loaded game see the same count.
            Work.continentSel = -1;
            CountVillages();
            // The sum runs over the counts that CountVillages has just refilled, so the call has
            // to come first.
            const int owned = std::accumulate(Work.ownedVillages.begin(), Work.ownedVillages.end(), 0);
            // Drawn once and kept, since kItsYou reads it two steps later to choose between taking
            // the parcel and sending the carrier on.
            relocate = ParcelRules::DrawRelocation(owned) ? 1 : 0;
            AnimateThen(kNotice, kOnce, kHm);
            continue;
        }
        case kHm:
            QXFramework::PlayVoiceByKey(kArrivalVoice1, kArrivalVoice2, kVoiceGroup);
            step = kItsYou;
            if (MsgWait(kHmText, kNewPage, kCalling)) return true;
            continue;
        case kItsYou:
            // Both outcomes share this line and part after it: kOho leads to the reward, kMoveOn
            // to a new destination.
            step = relocate != 0 ? kMoveOn : kOho;
            if (MsgWait(kItsYouText, kNewPage, kCalling)) return true;
            continue;
        case kOho:
            QXFramework::PlayVoiceByKey(kHandOverVoice1, kHandOverVoice2, kVoiceGroup);
            step = kWaiting;
            if (MsgWait(kOhoText, kNewPage, kCalling)) return true;
            continue;
        case kWaiting:
            step = kReach;
            if (MsgWait(kWaitingText, kNewPage, kCalling)) return true;
            continue;
        case kReach:
            AnimateThen(kStepForward, kOnce, kHandOver);
            continue;
        case kHandOver:
            AnimateThen(kTakeParcel, kOnce, kHandedOver);
            continue;
        case kHandedOver: {
            const TextArgs args{String_Arg(param != nullptr ? param->name : std::string())};
            step = kThanks;
            if (MessageWait(kHandedText, kSystemFlags, args)) return true;
            continue;
        }
        case kThanks:
            AnimateThen(kStepBack, kOnceHeld, kReward);
            continue;
        case kReward:
            Animate(kIdle, kLooping);
            step = kRewarded;
            if (MsgWait(kYoursText, kNewPage, kSpeech)) return true;
            continue;
        case kRewarded: {
            // Has to run before the arguments are built, because it fills in reward, which picks
            // the name shown.
            SettleDelivery();
            const TextArgs args{String_Arg(param != nullptr ? param->name : std::string()),
                                String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(reward)].name, std::string())};
            step = kFarewell;
            if (MessageWait(kReceivedText, kSystemFlags, args)) return true;
            continue;
        }
        case kFarewell:
            Animate(kIdle, kLooping);
            step = kLeave;
            if (MsgWait(kOffText, kNewPage, kSpeech)) return true;
            continue;
        case kMoveOn:
            AnimateThen(kStepForward, kOnce, kMovedOn);
            continue;
        case kMovedOn: {
            // At least two owned villages were counted: another one exists.
            const int village = ChooseDeliveryVillage();
            // If the choice fails the old destination stands. This branch was entered with a
            // parcel out, so the index named below is not -1 in either case.
            if (village >= 0) turn.gokuhi = village;
            Animate(kIdle, kLooping);
            NameDestination(turn.gokuhi);
            step = kLeave;
            if (MsgWait(kMoveOnText, kNewPage, kSpeech)) return true;
            continue;
        }

        case kLeave:
            AnimateThen(kTurn, kOnce, kWalkOff);
            continue;
        case kWalkOff:
            // From here TalkingRule moves him and no longer picks poses, which would replace the
            // walking sequence.
            leaving = 1;
            Animate(kWalk, kLooping);
            // Started once, on entering; kWalking comes back to the same count on later calls, and
            // the scene ends when it runs out.
            StartFrameWait(kLeavingFrames);
            step = kWalking;
            [[fallthrough]];
        case kWalking:
            if (FrameWait()) return true;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event
