/*
 * Runs a smith's commission that can span several visits, with the player's record carrying it
 * between them. guts counts the commissions given for the current work and is 0 when there is
 * none, equKd holds the kind of gear, equG a sum of money and gutsTn the day. From guts, Steps
 * opens a first meeting or a return visit, which then hands over a piece, reports failure or asks
 * for money through Offer. A step that shows a message stores its successor first, so a resumed
 * pass does not repeat it. Work that is finished, failed or turned down goes through CancelWork.
 */
#include "event/character/Event_31.h"

#include "event/character/BlacksmithRules.h"
#include "event/character/CoGrifterReveal.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "gamework/goods/GoodsScenes.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_31Local {

// Resume points of the steps.
enum Step : int {
    kPlate = 0,
    kFirstMeeting,
    kFreeLine,
    kFreeCommission,
    kReturnVisit,
    kOutcome,
    kFailedLine,
    kFailedDuck,
    kFailedEnd,
    kHandOver,
    kReceived,
    kAfterReceipt,
    kWalkOff,
    kGive,
    kGiven,
    kAsk,
    kAnswered,
    kPaid,
    kCommission,
    kPaidLine,
    kEnd,
};

constexpr int kFigureX = 0, kFigureY = 28;
constexpr std::uint32_t kFigureFlags = 0x17;
constexpr int kWalkStep = 8;
constexpr int kWalkEnd = -80;
constexpr int kMessageWindow = 0;
// He is the only figure that shrinks away when the grifter shows himself.
constexpr int kFigures = 1;

constexpr int kPlateChars = 13;
constexpr TextID kPlateText = 2003;
constexpr TextID kHmm = 2012, kHeyYou = 2011, kSorry = 2013, kPardon = 2014, kHey = 2015;
constexpr TextID kNotSoGood = 1999, kRusty = 2000, kDoneIt = 2005, kReceivedText = 1996;
constexpr TextID kMoreMoney = 1998, kRefused = 2001, kNoGold = 2002, kLeaveItToMe = 2017, kPaidText = 2006;

constexpr int kVoiceGroup = 22;
constexpr int kFailSE = 25, kFanfareSE = 153;
constexpr unsigned kSystemLine = 3;
constexpr int kClear = 1, kContinue = 0, kYesNo = 0x40;
constexpr int kSpeaking = 3, kPlain = 1;

// The free-item line and the offer line of a kind.
TextID FreeLine(int kind) {
    switch (kind) {
    case kBlacksmithArmor:
        return 1993;
    case kBlacksmithShield:
        return 2007;
    default:
        return 2009;
    }
}

TextID OfferLine(int kind) {
    switch (kind) {
    case kBlacksmithArmor:
        return 1994;
    case kBlacksmithShield:
        return 2008;
    default:
        return 2010;
    }
}

// Handed to the rules as a function, so that they make their own draws instead of receiving one
// number.
std::uint32_t RandDraw() {
    return CRandom::Rand();
}

} // namespace Event_31Local

std::shared_ptr<EventBehaviour> Event_31::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_31>(eventNo, bgNo);
}

Event_31::Event_31(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_20.spranm") {}

// Makes the sprite again at its starting place, so a call after the walk-off would put him back at
// x = 0.
void Event_31::SetPose(int newSequence) {
    sequence = newSequence;
    CreateSpriteObjectAt(kCharacterSprite, 0, sequence, Event_31Local::kFigureX, Event_31Local::kFigureY,
                         Event_31Local::kFigureFlags);
}

// Returns 1 when the rules find nothing to make, leaving item and work as they were, and 0 after
// filling both. kind must be set first, since the held piece is looked up by it. The story stage
// and the number of commissions also enter the choice.
int Event_31::ChooseWork() {
    const int held = BlacksmithHeldId(*playerParam, kind);
    const BlacksmithWork chosen =
        BlacksmithChooseWork(kind, held, GameWork::World().turn.story, playerParam->guts);
    if (chosen.none) return 1;
    item = chosen.item;
    work = chosen.work;
    return 0;
}

// Gives the day that both commission steps write into gutsTn.
int Event_31::DayNumber() const {
    const GameWork::TURN& turn = GameWork::World().turn;
    return BlacksmithDayNumber(turn.week, turn.day);
}

// Prepares the question without asking it: step becomes kAsk, so the caller's greeting is shown
// first and the question follows. A caller that set step afterwards would skip the offer.
void Event_31::Offer(TextID text, int amount) {
    price = amount;
    offerText = text;
    offerPending = 1;
    step = Event_31Local::kAsk;
}

// With guts at 0 the next visit is a first meeting again. equKd and gutsTn keep their old values
// until a new commission overwrites them.
void Event_31::CancelWork() {
    playerParam->guts = 0;
    playerParam->equG = 0;
}

bool Event_31::Steps(const QXFramework::Behaviour::Ptr&) {
    for (;;) {
        switch (step) {
        case Event_31Local::kPlate:
            // He works for players only: an enemy in a player's place has no equipment record of
            // his, and the scene ends after the opening.
            if (playerParam == nullptr || param == nullptr) return false;
            OpenNameWindow(Event_31Local::kPlateChars, Event_31Local::kPlateText);
            step = playerParam->guts == 0 ? Event_31Local::kFirstMeeting : Event_31Local::kReturnVisit;
            continue;
        case Event_31Local::kFirstMeeting: {
            price = 0;
            // A player who holds the last piece of every kind leaves him nothing to take up.
            const std::optional<int> drawn = DrawBlacksmithKind(*playerParam, Event_31Local::RandDraw);
            if (!drawn) return false;
            kind = *drawn;
            const int held = BlacksmithHeldId(*playerParam, kind);
            SetPose(kStill);
            // An id of 0 means that the player has no piece of this kind and leads to the free
            // item; otherwise the held piece enters the price.
            if (held == 0) {
                QXFramework::PlayVoiceByKey(243, 44, Event_31Local::kVoiceGroup);
                step = Event_31Local::kFreeLine;
                if (MsgWait(Event_31Local::kHmm, Event_31Local::kClear, Event_31Local::kSpeaking))
                    return true;
                continue;
            }
            QXFramework::PlayVoiceByKey(0, 143, Event_31Local::kVoiceGroup);
            Offer(Event_31Local::OfferLine(kind), BlacksmithPrice(kind, held));
            if (MsgWait(Event_31Local::kHeyYou, Event_31Local::kClear, Event_31Local::kSpeaking)) return true;
            continue;
        }
        case Event_31Local::kFreeLine:
            step = Event_31Local::kFreeCommission;
            if (MsgWait(Event_31Local::FreeLine(kind), Event_31Local::kContinue, Event_31Local::kSpeaking))
                return true;
            continue;
        case Event_31Local::kFreeCommission:
            // The free piece is recorded like a paid commission and declared finished at once, so
            // it uses the normal hand-over. The count must rise before kOutcome, where ChooseWork
            // reads it, and equKd must be set because kOutcome takes kind from it.
            playerParam->guts += 1;
            playerParam->equKd = kind;
            playerParam->gutsTn = DayNumber();
            outcome = kBlacksmithFinished;
            step = Event_31Local::kOutcome;
            continue;
        case Event_31Local::kReturnVisit:
            // The draw depends on the number of commissions and the sum on record. Besides
            // finished and failed, any other outcome is handled as a demand for more money.
            outcome = DrawBlacksmithOutcome(playerParam->guts, playerParam->equG, Event_31Local::RandDraw);
            step = Event_31Local::kOutcome;
            continue;
        case Event_31Local::kOutcome:
            // On a return visit kind has not been set in this scene yet, so it comes from the
            // record before ChooseWork or a new commission uses it.
            kind = playerParam->equKd;
            if (outcome == kBlacksmithFinished) {
                // Nothing left to improve: the work has failed.
                if (ChooseWork() != 0) {
                    // step stays at kOutcome, so the loop enters this case again and now takes the
                    // failure branch.
                    outcome = kBlacksmithFailed;
                    continue;
                }
                QXFramework::PlayVoiceByKey(372, 88, Event_31Local::kVoiceGroup);
                SetPose(kStill);
                step = Event_31Local::kHandOver;
                if (MsgWait(Event_31Local::kSorry, Event_31Local::kClear, Event_31Local::kSpeaking))
                    return true;
                continue;
            }
            if (outcome == kBlacksmithFailed) {
                QXFramework::PlayVoiceByKey(560, 72, Event_31Local::kVoiceGroup);
                SetPose(kSadStill);
                step = Event_31Local::kFailedLine;
                if (MsgWait(Event_31Local::kPardon, Event_31Local::kClear, Event_31Local::kSpeaking))
                    return true;
                continue;
            }
            QXFramework::PlayVoiceByKey(722, 42, Event_31Local::kVoiceGroup);
            SetPose(kStill);
            // Each further demand is half the sum on record: 1000 leads to 500, then to 250. The
            // half is stored before the player answers.
            playerParam->equG /= 2;
            Offer(Event_31Local::kMoreMoney, playerParam->equG);
            if (MsgWait(Event_31Local::kHey, Event_31Local::kClear, Event_31Local::kSpeaking)) return true;
            continue;
        case Event_31Local::kFailedLine:
            SetPose(kSadStill);
            step = Event_31Local::kFailedDuck;
            if (MsgWait(Event_31Local::kNotSoGood, Event_31Local::kContinue, Event_31Local::kSpeaking))
                return true;
            continue;
        case Event_31Local::kFailedDuck:
            // The music is lowered first so that the effect can be heard over it.
            DuckMusic();
            QXFramework::PlaySE(Event_31Local::kFailSE);
            step = Event_31Local::kFailedEnd;
            if (MsgWait(Event_31Local::kRusty, Event_31Local::kContinue, Event_31Local::kSpeaking))
                return true;
            continue;
        case Event_31Local::kFailedEnd:
            // The record is cleared only after the last failure line, and the money already paid
            // is not returned.
            CancelWork();
            return false;
        case Event_31Local::kHandOver:
            // The name is kept in a member because kReceived needs it again after the wait.
            itemName = GetText(BlacksmithItemName(kind, item));
            SetTextArgs({QXFramework::String_Arg(itemName)});
            step = Event_31Local::kReceived;
            if (MsgWait(Event_31Local::kDoneIt, Event_31Local::kContinue, Event_31Local::kSpeaking))
                return true;
            continue;
        case Event_31Local::kReceived:
            DuckMusic();
            QXFramework::PlaySE(Event_31Local::kFanfareSE);
            step = Event_31Local::kAfterReceipt;
            if (MessageWait(Event_31Local::kReceivedText, Event_31Local::kSystemLine,
                            {QXFramework::String_Arg(itemName)}))
                return true;
            continue;
        case Event_31Local::kAfterReceipt:
            SetPose(kTalking);
            // work was set by ChooseWork; every value but 2 goes straight to the gift with him
            // still on stage.
            if (work != 2) {
                step = Event_31Local::kGive;
                continue;
            }
            // A forged piece: he walks off to the left, one step a pass after a pass's wait.
            step = Event_31Local::kWalkOff;
            return true;
        case Event_31Local::kWalkOff: {
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get());
            if (figure != nullptr) {
                // From x = 0, ten steps of 8 reach -80, which is no longer greater than kWalkEnd,
                // so the tenth pass moves on. Without a figure the walk is skipped, and the scene
                // does not get stuck here.
                figure->MoveX(-Event_31Local::kWalkStep);
                if (figure->GetX() > Event_31Local::kWalkEnd) return true;
            }
            WindowClear(Event_31Local::kMessageWindow);
            step = Event_31Local::kGive;
            continue;
        }
        case Event_31Local::kGive:
            step = Event_31Local::kGiven;
            // OR joins kind and item into one id, which works only as long as the two share no
            // bits.
            if (GameWork::GoodsScenes::GetArms(*this, GameWork::World().currentPlayer, kind | item, 0, 0))
                return true;
            continue;
        case Event_31Local::kGiven:
            // Clearing waits until the piece has been handed over, so the commission is still on
            // record when GetArms is called.
            CancelWork();
            return false;
        case Event_31Local::kAsk:
            // A computer player always takes the offer.
            if (ActingIsComputer()) Game::CpuAnswerNo = 0;
            SetTextArgs({QXFramework::String_Arg::FromNumber(price)});
            step = Event_31Local::kAnswered;
            if (MsgWait(offerText, Event_31Local::kYesNo, Event_31Local::kSpeaking)) return true;
            continue;
        case Event_31Local::kAnswered:
            offerPending = 0;
            // Any answer but 0 is a refusal. It ends the whole work, on a return visit too, and
            // earlier payments are not given back.
            if (GetWaitValue() != 0) {
                CancelWork();
                SetPose(kStill);
                step = Event_31Local::kEnd;
                if (MsgWait(Event_31Local::kRefused, Event_31Local::kClear, Event_31Local::kSpeaking))
                    return true;
                continue;
            }
            // Debt counts as too little money; what was paid before is lost with the work.
            if (param->money < price) {
                CancelWork();
                SetPose(kStill);
                step = Event_31Local::kEnd;
                if (MsgWait(Event_31Local::kNoGold, Event_31Local::kClear, Event_31Local::kSpeaking))
                    return true;
                continue;
            }
            // Without a payment there is nothing for the grifter to take, so the reveal is skipped
            // as well.
            if (price == 0) {
                step = Event_31Local::kCommission;
                continue;
            }
            PayCharacter(price);
            // reveal is a member because its result is read in kPaid, on a later pass. step has to
            // be set before this pass returns, or the scene would resume in kAnswered and charge
            // the player again.
            reveal = MakeCo<CoGrifterReveal>(price, Event_31Local::kFigures);
            step = Event_31Local::kPaid;
            StartCo(reveal);
            return true;
        case Event_31Local::kPaid:
            // The grifter kept the payment: the work's record stays as it was before it.
            if (reveal->Revealed()) {
                // Ending here skips kCommission, so guts does not rise: after a first meeting it
                // is still 0, and the next visit starts afresh.
                revealed = 1;
                return false;
            }
            step = Event_31Local::kCommission;
            continue;
        case Event_31Local::kCommission:
            // guts goes from 0 to 1 with the first deal and to 2 after one further payment; being
            // above 0, it makes the next visit a return visit. equG takes the sum of this deal,
            // not a running total, and is the figure halved by the next demand.
            playerParam->guts += 1;
            playerParam->equKd = kind;
            playerParam->equG = price;
            playerParam->gutsTn = DayNumber();
            SetPose(kStill);
            step = Event_31Local::kPaidLine;
            if (MsgWait(Event_31Local::kLeaveItToMe, Event_31Local::kClear, Event_31Local::kSpeaking))
                return true;
            continue;
        case Event_31Local::kPaidLine:
            step = Event_31Local::kEnd;
            // step is already kEnd, so a price of 0 leaves out the payment message and the scene
            // ends through the default case.
            if (price == 0) continue;
            SetTextArgs({QXFramework::String_Arg::FromNumber(price)});
            if (MsgWait(Event_31Local::kPaidText, Event_31Local::kClear, Event_31Local::kPlain)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
