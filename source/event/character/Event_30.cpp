/*
 * Runs a treasure deal as a step machine: Steps draws a variant, grows the figure through PopUp,
 * makes one yes/no offer and settles it. Buying and returning share the steps from the answer on,
 * while a sale has its own. A step stores its successor before it starts a message, so returning
 * true suspends the scene and the next pass resumes behind that message; otherwise the loop runs
 * straight on. treasure and price are fixed when the offer is prepared and must not change until
 * the deal is done, because later steps read them again.
 */
#include "event/character/Event_30.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_30Local {

// Resume points of the steps.
enum Step : int {
    kEntrance = 0,
    kPopUp,
    kPause,
    kBuyOffer,
    kReturnOffer,
    kOfferAnswered,
    kRefused,
    kPaid,
    kThanks,
    kSold,
    kSaleOffer,
    kSaleAnswered,
    kSaleThanks,
    kEnd,
};

constexpr int kSheet = 0;
constexpr int kFigureX = 0, kFigureY = 48;
constexpr std::uint32_t kFigureFlags = 0x1B;

// The entrance: the figure grows by 128/4096 a frame from 0 to 4608, then settles from 4736 to 4096.
constexpr int kPopStep = 128;
constexpr int kPopTop = 4608;
constexpr int kPopOne = 4096;
// Both ends of the growth are shown, hence the extra frame: 4608 / 128 + 1 = 37 frames, numbered 0
// to 36.
constexpr int kGrowFrames = kPopTop / kPopStep + 1;
// Settling starts one step above the top: (4608 + 128 - 4096) / 128 + 1 = 6 frames, so the
// entrance lasts 43 in all.
constexpr int kSettleFrames = (kPopTop + kPopStep - kPopOne) / kPopStep + 1;
constexpr float kScaleUnit = 4096.0f;
constexpr int kPauseFrames = 2;

constexpr int kEntranceSE = 61;
constexpr int kPaidSE = 49;
constexpr int kMoneyWindow = 1;
constexpr int kPlateChars = 12;
constexpr int kVoiceGroup = 9;
constexpr TextID kPlate = 1983;
constexpr TextID kWhoa = 1989, kBuyLine = 1977;
constexpr TextID kWait = 1990, kReturnLine = 1985;
constexpr TextID kDeal = 1992, kHandedOver = 1986, kGrateful = 1987, kWontSell = 1980;
constexpr TextID kHey = 1991, kSaleLine = 1988, kBought = 1984, kGladLine = 1978, kTooPoor = 1982,
                 kNotInterested = 1981;

constexpr int kSpeech = 3;
constexpr int kNewPage = 1;
constexpr int kYesNo = 0x40;
// System messages: clear the window, then type.
constexpr unsigned kSystemFlags = 3;

} // namespace Event_30Local

std::shared_ptr<EventBehaviour> Event_30::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_30>(eventNo, bgNo);
}

Event_30::Event_30(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_26.spranm") {}

// Storing the expression lets ShowTalkingPose and ShowStillPose remake the same face. The glad
// figure, for example, uses sequence 2 * 2 + 0 = 4 while talking and 5 while still.
void Event_30::SetPose(int expression, int silent) {
    this->expression = expression;
    CreateSpriteObjectAt(kCharacterSprite, Event_30Local::kSheet, 2 * expression + silent,
                         Event_30Local::kFigureX, Event_30Local::kFigureY, Event_30Local::kFigureFlags);
}

// A player number below 0 or at or above the player count is ignored, so no record is looked up
// with it. The steps pass -1 to take a treasure and 1 to give one, and recalculate the fighter
// afterwards.
void Event_30::AddTreasureOwn(int player, int treasure, int n) {
    if (player < 0 || player >= GameWork::GetPlayerCount()) return;
    CollectorAddTreasureOwn(GameWork::GetPlayerParam(player), treasure, n);
}

// Must run after treasure is chosen and before the question opens, since the preset rule judges
// that treasure. A sale is left out because kSaleOffer presets its own rule.
void Event_30::CpuAnswer(CollectorVariant asked) {
    if (asked == CollectorVariant::kSale) return;
    // The lambda holds a copy of the number, so it depends neither on this object nor on a later
    // change of treasure.
    const int wanted = treasure;
    PresetCpuAnswerNo([wanted](std::uint32_t draw) { return CollectorCpuRefusesToSell(draw, wanted); });
}

// Sets one scale per call and advances popFrame, returning true for 43 calls and false from then
// on. kEntrance resets popFrame before the first call.
bool Event_30::PopUp() {
    using namespace Event_30Local;
    if (popFrame >= kGrowFrames + kSettleFrames) return false;
    // Frame 36 gives 4608, frame 37 gives 4608 + 128 = 4736, and frame 42 gives 4736 - 5 * 128 =
    // 4096, the final size.
    popScale = popFrame < kGrowFrames ? popFrame * kPopStep
                                      : kPopTop + kPopStep - (popFrame - kGrowFrames) * kPopStep;
    ++popFrame;
    // Without the sheet there is no figure: the entrance still takes its frames.
    if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get())) {
        // 4096 stands for a scale of 1, so the peak of 4736 draws the figure at about 1.16 times
        // its size.
        const float scale = static_cast<float>(popScale) / kScaleUnit;
        figure->SetScale(scale, scale);
    }
    return true;
}

bool Event_30::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_30Local;
    using QXFramework::String_Arg;
    for (;;) {
        switch (step) {
        case kEntrance:
            // He deals with players' treasures: an enemy on the square meets nobody.
            if (playerParam == nullptr) return false;
            variant = DrawCollectorVariant(playerParam->clctTrs);
            QXFramework::PlaySE(kEntranceSE);
            // He enters with the talking sequence. Falling through to PopUp sets the first scale,
            // 0, on the new sprite before this pass ends.
            SetPose(variant == CollectorVariant::kSale ? kGlad : kSurprised, 0);
            popFrame = 0;
            step = kPopUp;
            [[fallthrough]];
        case kPopUp:
            if (PopUp()) return true;
            // The wait is started once here and polled by kPause on each pass; the name window
            // stays closed until it is over.
            StartFrameWait(kPauseFrames);
            step = kPause;
            [[fallthrough]];
        case kPause:
            if (FrameWait()) return true;
            OpenNameWindow(kPlateChars, kPlate);
            switch (variant) {
            case CollectorVariant::kBuy:
                // He asks only for a treasure the player holds of its own: with none the scan would
                // never end, and he leaves at once.
                treasure = DrawCollectorRequest(*playerParam);
                if (treasure < 0) return false;
                // The variant goes into the price because buying and returning pay different
                // multiples.
                price = CollectorPrice(variant, treasure);
                QXFramework::PlayVoiceByKey(0, 34, kVoiceGroup);
                SetPose(kSurprised, 1);
                step = kBuyOffer;
                if (MsgWait(kWhoa, kNewPage, kSpeech)) return true;
                continue;
            case CollectorVariant::kReturn:
                // The request is for a treasure the player still holds; one that is gone (or a
                // damaged id) is not paid for, and the request stays for the chooser to drop.
                if (CollectorOwnCount(*playerParam, playerParam->clctTrs) == 0) return false;
                treasure = playerParam->clctTrs;
                price = CollectorPrice(variant, treasure);
                QXFramework::PlayVoiceByKey(134, 198, kVoiceGroup);
                SetPose(kSurprised, 1);
                step = kReturnOffer;
                if (MsgWait(kWait, kNewPage, kSpeech)) return true;
                continue;
            default:
                QXFramework::PlayVoiceByKey(432, 28, kVoiceGroup);
                SetPose(kGlad, 1);
                step = kSaleOffer;
                if (MsgWait(kHey, kNewPage, kSpeech)) return true;
                continue;
            }
        case kBuyOffer: {
            CpuAnswer(variant);
            const TextID name = GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name;
            // The name is passed twice, as two separate arguments of the same line.
            SetTextArgs({String_Arg(name, std::string()), String_Arg(name, std::string())});
            step = kOfferAnswered;
            if (MsgWait(kBuyLine, kYesNo, kSpeech)) return true;
            continue;
        }
        case kReturnOffer:
            CpuAnswer(variant);
            SetTextArgs({String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name,
                                    std::string())});
            step = kOfferAnswered;
            if (MsgWait(kReturnLine, kYesNo, kSpeech)) return true;
            continue;
        case kOfferAnswered:
            // Answer 0 is Yes. Both kinds of offer arrive here, and variant still tells them apart
            // when the request is settled.
            if (GetWaitValue() == 0) {
                SetPose(kGlad, 1);
                step = kPaid;
                if (MsgWait(kDeal, kNewPage, kSpeech)) return true;
                continue;
            }
            SetPose(kDisappointed, 1);
            step = kRefused;
            if (MsgWait(kWontSell, kNewPage, kSpeech)) return true;
            continue;
        case kRefused: {
            const GameWork::TURN& turn = GameWork::World().turn;
            // The refusal is settled with a running day number counted from week 1: week 3, day 2
            // gives (3 - 1) * 7 + 2 = 16.
            CollectorSettleRequest(*playerParam, variant, false, treasure, (turn.week - 1) * 7 + turn.day);
            return false;
        }
        case kPaid: {
            // The whole exchange happens in this one step, before the message reports it. As step
            // has moved on by the time the scene waits, a resumed pass does not pay again.
            Game::AddCurrentMoney(price);
            QXFramework::PlaySE(kPaidSE);
            // Clearing and redrawing follow the credit, so the window shows the new sum.
            WindowClear(kMoneyWindow);
            DispMoney();
            const int player = GameWork::World().currentPlayer;
            AddTreasureOwn(player, treasure, -1);
            // Comes after the change of holdings, so that the fighter is worked out from the
            // reduced count.
            Game::CalcFighterParam(player);
            const TextArgs args{
                String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name, std::string()),
                String_Arg(std::to_string(price))};
            step = kThanks;
            if (MessageWait(kHandedOver, kSystemFlags, args)) return true;
            continue;
        }
        case kThanks:
            SetPose(kGlad, 1);
            step = kSold;
            if (MsgWait(kGrateful, kNewPage, kSpeech)) return true;
            continue;
        case kSold:
            // A completed deal passes 0 for the day, where the refusal passes the current one.
            CollectorSettleRequest(*playerParam, variant, true, treasure, 0);
            return false;

        case kSaleOffer: {
            // One random draw picks the treasure; the price and the texts below depend on it, so
            // it has to come first.
            treasure = CollectorSaleTreasure(CRandom::Rand());
            price = CollectorPrice(variant, treasure);
            PresetCpuAnswerNo(&CollectorCpuRefusesToBuy);
            SetTextArgs(
                {String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name, std::string()),
                 String_Arg(std::to_string(price))});
            step = kSaleAnswered;
            if (MsgWait(kSaleLine, kYesNo, kSpeech)) return true;
            continue;
        }
        case kSaleAnswered: {
            // Money equal to the price is enough: at a price of 300, a player with 300 can buy and
            // one with 299 cannot. Turning back here leaves money and holdings untouched.
            if (GetWaitValue() != 0 || param->money < price) {
                SetPose(kDisappointed, 1);
                step = kEnd;
                // The answer is read again to pick the line. A refusal takes precedence, so a poor
                // player who says No is not told that he lacks the money.
                if (MsgWait(GetWaitValue() != 0 ? kNotInterested : kTooPoor, kNewPage, kSpeech)) return true;
                continue;
            }
            PayCharacter(price);
            const int player = GameWork::World().currentPlayer;
            AddTreasureOwn(player, treasure, 1);
            Game::CalcFighterParam(player);
            const TextArgs args{
                String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name, "Name"),
                String_Arg(std::to_string(price), "Price")};
            step = kSaleThanks;
            if (MessageWait(kBought, kSystemFlags, args)) return true;
            continue;
        }
        case kSaleThanks:
            SetPose(kGlad, 1);
            step = kEnd;
            if (MsgWait(kGladLine, kNewPage, kSpeech)) return true;
            continue;
        // kEnd has no case of its own and ends the scene here.
        default:
            return false;
        }
    }
}

} // namespace Event
