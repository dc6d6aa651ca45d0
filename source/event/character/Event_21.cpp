/*
 * Sells a contract for one of three durations, again as a step machine that stores its next step
 * before it waits. Prices are fixed at the greeting, and the chosen row indexes both them and the
 * contract's days. A row the player cannot pay leads to a question that either ends the deal or
 * opens the window anew. Payment comes before CoGrifterReveal, and the contract is written only if
 * no grifter appears. IdleEffects keeps the figure floating meanwhile, and DispChara changes its
 * pose without moving it.
 */
#include "event/character/Event_21.h"

#include "event/character/CharacterRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "random/CRandom.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Event {

namespace Event_21Local {

// Resume points of the steps.
enum Step : int {
    kGreet = 0,
    kOffer,
    kOfferAnswered,
    kDuration,
    kDurationChosen,
    kCallOffAnswered,
    kPay,
    kRevealed,
    kThanks,
    kEnd,
};

constexpr std::uint32_t kFigureFlags = 0x17;
constexpr int kPlateChars = 10;
constexpr TextID kPlate = 1844;
constexpr TextID kYouRang = 1847;
constexpr TextID kOfferLine = 1836;
constexpr TextID kRefused = 1841;
constexpr TextID kTooPoor = 1842;
constexpr TextID kChoose = 1849;
constexpr TextID kDurations = 1839;
constexpr TextID kCannotPay = 1843;
constexpr TextID kPaid = 1846;
constexpr TextID kThanksLine = 1837;

constexpr int kClear = 1;
constexpr int kYesNo = 0x40;
constexpr int kSpeaking = 3;
constexpr int kNarration = 1;

// The duration window: three rows in slot 5.
constexpr CoSelectWindow::Layout kDurationWindow{640, 48, 456, 192, 17, 3};

// Questions of CpuAnswer.
constexpr int kAskOffer = 0;
constexpr int kAskCallOff = 1;
constexpr int kAskDuration = 2;

// The float: a sway of 16 to each side over 144 passes, a bob of 8 around y 40 over 72.
constexpr double kSwayWidth = 16.0;
constexpr double kBobHeight = 8.0;
constexpr double kFloatY = 40.0;
constexpr int kSwayTurn = 359;
constexpr int kBobStep = 5;

} // namespace Event_21Local

std::shared_ptr<EventBehaviour> Event_21::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_21>(eventNo, bgNo);
}

Event_21::Event_21(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_08.spranm") {}

void Event_21::CreateCharacter() {
    DispChara(kTalking);
}

// A new pose takes over the position of the figure it replaces, so the float does not jump. The
// first figure has none to follow and starts at 0, 0 until IdleEffects places it.
void Event_21::DispChara(int pose) {
    int x = 0;
    int y = 0;
    if (auto* old = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get())) {
        x = old->GetX();
        y = old->GetY();
    }
    CreateSpriteObjectAt(kCharacterSprite, 0, pose, x, y, Event_21Local::kFigureFlags);
}

void Event_21::IdleEffects() {
    if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get())) {
        // The sway angle counts half degrees: 180 gives the full 16 to one side and -180 the full
        // 16 to the other.
        const double sway = Event_21Local::kSwayWidth * std::sin(swayAngle * std::numbers::pi / 360.0);
        const double bob = Event_21Local::kBobHeight * std::sin(bobAngle * std::numbers::pi / 180.0) +
                           Event_21Local::kFloatY;
        figure->SetPosition(static_cast<int>(sway), static_cast<int>(bob));
    }
    swayAngle += swayStep;
    // At 359 half degrees the sine is almost back at 0, so restarting from 0 with the step
    // reversed carries the figure smoothly over to the other side.
    if (swayStep > 0 && swayAngle > Event_21Local::kSwayTurn) {
        swayAngle = 0;
        swayStep = -swayStep;
    } else if (swayStep < 0 && swayAngle < -Event_21Local::kSwayTurn) {
        swayAngle = 0;
        swayStep = -swayStep;
    }
    // The bob angle counts whole degrees: y is 48 at 90 and 32 at 270. After 355 comes 360, which
    // is past the limit and wraps to 0, making 72 values a turn.
    bobAngle += Event_21Local::kBobStep;
    if (bobAngle > Event_21Local::kSwayTurn) bobAngle = 0;
}

void Event_21::CpuAnswer(int question) {
    if (!ActingIsComputer()) return;
    switch (question) {
    case Event_21Local::kAskOffer:
        PresetCpuAnswerNo(&ZoridCpuRefuses);
        break;
    case Event_21Local::kAskCallOff:
        // In kCallOffAnswered a value of 0 calls the deal off, so the computer leaves there and
        // never meets a second window without a preset.
        Game::CpuAnswerNo = 0;
        break;
    case Event_21Local::kAskDuration:
        // The row is only kept here; CoSelectWindow presets it itself just before it waits for the
        // choice.
        cpuRow = ZoridCpuRow(CRandom::Rand());
        break;
    default:
        break;
    }
}

// The common way out for refusals and thanks. It returns whether the line must be waited for; if
// not, the caller's loop reaches kEnd at once and the default ends the scene.
bool Event_21::Farewell(TextID line) {
    DispChara(kStill);
    step = Event_21Local::kEnd;
    return MsgWait(line, Event_21Local::kClear, Event_21Local::kSpeaking);
}

void Event_21::OpenDurationWindow() {
    std::vector<QXFramework::String_Arg> args;
    for (int price : prices)
        args.push_back(QXFramework::String_Arg::FromNumber(price));
    DispChara(kTalking);
    // The computer's row is drawn for the first ask only: it never asks again (it calls the deal
    // off when it cannot pay its row).
    if (!window) CpuAnswer(Event_21Local::kAskDuration);
    window = MakeCo<CoSelectWindow>(Event_21Local::kDurationWindow, GetText(Event_21Local::kDurations),
                                    std::move(args), OperatingPlayer(), cpuRow);
    // The window has already taken its copy of the row. Cleared here, the preset cannot reach a
    // window opened later.
    cpuRow = -1;
    StartCo(window);
}

bool Event_21::Steps(const QXFramework::Behaviour::Ptr&) {
    for (;;) {
        switch (step) {
        case Event_21Local::kGreet:
            // The contract lives in a player's record: an enemy fighter is offered nothing.
            if (playerParam == nullptr) return false;
            // Fixed once for the scene, so the window, the money tests and the payment use the
            // same sums.
            prices = ZoridPrices(GameWork::World().turn.week);
            OpenNameWindow(Event_21Local::kPlateChars, Event_21Local::kPlate);
            QXFramework::PlayVoiceByKey(0, 345, 20);
            DispChara(kStill);
            step = Event_21Local::kOffer;
            if (MsgWait(Event_21Local::kYouRang, Event_21Local::kClear, Event_21Local::kSpeaking))
                return true;
            continue;
        case Event_21Local::kOffer:
            CpuAnswer(Event_21Local::kAskOffer);
            step = Event_21Local::kOfferAnswered;
            if (MsgWait(Event_21Local::kOfferLine, Event_21Local::kYesNo, Event_21Local::kSpeaking))
                return true;
            continue;
        case Event_21Local::kOfferAnswered:
            if (GetWaitValue() != 0) {
                if (Farewell(Event_21Local::kRefused)) return true;
                continue;
            }
            // Only the first price is tested here; the chosen row is tested later. With prices of
            // 100, 200 and 300 and 150 in hand the player gets to choose, but row 1 then leads to
            // the kCannotPay question.
            if (param->money < prices[0]) {
                if (Farewell(Event_21Local::kTooPoor)) return true;
                continue;
            }
            DispChara(kStill);
            step = Event_21Local::kDuration;
            if (MsgWait(Event_21Local::kChoose, Event_21Local::kClear, Event_21Local::kSpeaking)) return true;
            continue;
        case Event_21Local::kDuration:
            OpenDurationWindow();
            step = Event_21Local::kDurationChosen;
            return true;
        case Event_21Local::kDurationChosen: {
            const int row = window->Row();
            // This window has no answer check, so a cancel arrives here as a code other than 0.
            // The range test protects the price lookups that use the row.
            if (window->Code() != 0 || row < 0 || row >= static_cast<int>(prices.size())) {
                chosen = -1;
                if (Farewell(Event_21Local::kRefused)) return true;
                continue;
            }
            if (param->money < prices[static_cast<std::size_t>(row)]) {
                CpuAnswer(Event_21Local::kAskCallOff);
                DispChara(kStill);
                step = Event_21Local::kCallOffAnswered;
                if (MsgWait(Event_21Local::kCannotPay, Event_21Local::kClear | Event_21Local::kYesNo,
                            Event_21Local::kSpeaking))
                    return true;
                continue;
            }
            chosen = row;
            step = Event_21Local::kPay;
            continue;
        }
        case Event_21Local::kCallOffAnswered:
            // The sense is the reverse of the offer's: here 0 ends the deal, and any other value
            // goes back to the durations.
            if (GetWaitValue() == 0) {
                chosen = -1;
                if (Farewell(Event_21Local::kRefused)) return true;
                continue;
            }
            DispChara(kStill);
            step = Event_21Local::kDuration;
            if (MsgWait(Event_21Local::kChoose, Event_21Local::kClear, Event_21Local::kSpeaking)) return true;
            continue;
        case Event_21Local::kPay: {
            // chosen is a valid index, because kDurationChosen is the only way to this step and
            // has tested the row.
            const int price = prices[static_cast<std::size_t>(chosen)];
            PayCharacter(price);
            reveal = MakeCo<CoGrifterReveal>(price, 1);
            step = Event_21Local::kRevealed;
            StartCo(reveal);
            return true;
        }
        case Event_21Local::kRevealed:
            // The grifter kept the money: no contract.
            if (reveal->Revealed()) return false;
            // Written after the reveal so that a grifter leaves the record untouched. The field is
            // a signed char, so a contract must not exceed 127 days.
            playerParam->ss = static_cast<signed char>(ZoridContractDays(chosen));
            SetTextArgs({QXFramework::String_Arg::FromNumber(prices[static_cast<std::size_t>(chosen)])});
            step = Event_21Local::kThanks;
            if (MsgWait(Event_21Local::kPaid, Event_21Local::kClear, Event_21Local::kNarration)) return true;
            continue;
        case Event_21Local::kThanks:
            if (Farewell(Event_21Local::kThanksLine)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
