/*
 * Plays the hitman's visit as a resumable script. A case of Steps stores the next step, then
 * starts a line or window; true means the caller has to come back later, while false lets the loop
 * go straight on. Payment and SelPlayer begin stretches shared by several branches, so a branch
 * first sets afterPayment or afterTarget to say where the script continues behind them. The member
 * window serves the course list and then the target list, so the course is saved before the second
 * list replaces the first.
 */
#include "event/landing/Event_34.h"

#include "event/rules/HitmanRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"

#include <algorithm>
#include <string>

namespace Event {

namespace Event_34Local {

// Resume points of the steps.
enum Step : int {
    kHail = 0,
    kChoose,
    kFreeAnswered,
    kFreeTarget,
    kCounterAnswered,
    kCounterTarget,
    kCounterDone,
    kCourse,
    kCourseChosen,
    kCourseTarget,
    kCourseDone,
    kPaid,
    kRevealed,
    kTargetAsked,
    kTargetChosen,
    kEnd,
};

constexpr int kSheet = 0;
constexpr std::uint32_t kFigureFlags = 23;
constexpr std::uint32_t kFlashFlags = 6;
constexpr int kFigureX = 0, kFigureY = 40;
constexpr int kFlashX = -10, kFlashY = -40;
constexpr int kOwnLayer = 2;
constexpr int kFrontY = -40, kBackY = 24;
constexpr std::uint32_t kFrontFlags = 30, kBackFlags = 17;

constexpr int kPlateChars = 13;
constexpr TextID kPlate = 2094;
constexpr TextID kOffer = 2084;
constexpr TextID kCounterOffer = 2086;
constexpr TextID kCourses = 2087;
constexpr TextID kFreeOffer = 2088;
constexpr TextID kPlayerRow = 2090;
constexpr TextID kNobodyToHate = 2091;
constexpr TextID kSpareALife = 2092;
constexpr TextID kNoCoin = 2093;
constexpr TextID kGotIt = 2096;
constexpr TextID kPaidLine = 2097;
constexpr TextID kHailLine = 2098;
constexpr TextID kWhoToHunt = 2100;
constexpr TextID kWhoInstead = 2101;

constexpr int kVoice1 = 753, kVoice2 = 61, kVoiceGroup = 24;
constexpr int kClear = 1;
constexpr int kYesNo = 0x40;
constexpr int kSpeech = 3;
constexpr int kStill = 1;

// Position, size, text columns and rows, in the same order as the layout built in kTargetAsked;
// the three rows match the three fees.
constexpr CoSelectWindow::Layout kCourseWindow{640, 48, 456, 192, 17, 3};
constexpr int kTargetX = 808, kTargetY = 168;
constexpr unsigned kTargetWidth = 288;
constexpr int kRowHeight = 48;
constexpr int kTargetColumns = 10;

// The rows of the target window: one line of kPlayerRow per player, its page mark only once.
std::string TargetText(std::size_t rows) {
    // The mark is a backslash and a p, two characters, kept on the first row and cut from the
    // rest. With a line of mark plus X and three rows, the result is mark plus X, then X, then X,
    // joined by line breaks. A line without the mark is repeated whole, and zero rows give an
    // empty string.
    const std::string line = GetText(kPlayerRow);
    const std::string body = line.rfind("\\p", 0) == 0 ? line.substr(2) : line;
    std::string text;
    for (std::size_t i = 0; i < rows; ++i)
        text += (i == 0 ? line : "\n" + body);
    return text;
}

} // namespace Event_34Local

std::shared_ptr<EventBehaviour> Event_34::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_34>(eventNo, bgNo);
}

Event_34::Event_34(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_15.spranm", "N_N_02.mpd") {}

void Event_34::CreateSceneBG() {
    CreateBGObjectAt(kFrontBG, Event_34Local::kOwnLayer, 0, Event_34Local::kFrontY, Event_34Local::kFrontFlags);
    CreateBGObjectAt(kBackBG, 0, 0, Event_34Local::kBackY, Event_34Local::kBackFlags);
    ScaleEventBG();
}

void Event_34::CreateCharacter() {
    SetHitmanSprite(kStillPose);
    OpenNameWindow(Event_34Local::kPlateChars, Event_34Local::kPlate);
}

void Event_34::SetHitmanSprite(int pose) {
    CreateSpriteObjectAt(kCharacterSprite, Event_34Local::kSheet, pose, Event_34Local::kFigureX,
                         Event_34Local::kFigureY, Event_34Local::kFigureFlags);
}

// The flags come to 1 for a plain line and 0x41 for a question. The result is MsgWait's own: on
// true the caller returns and is resumed at the step it has already stored, so step must be set
// before this call.
bool Event_34::Say(TextID line, bool yesNo) {
    SetHitmanSprite(kTalkingPose);
    return MsgWait(line, Event_34Local::kClear | (yesNo ? Event_34Local::kYesNo : 0), Event_34Local::kSpeech);
}

void Event_34::SelCourse() {
    std::vector<QXFramework::String_Arg> args;
    // One argument per fee, in the order of the array, so that row n of the list and fees[n] mean
    // the same course.
    for (int fee : fees)
        args.push_back(QXFramework::String_Arg::FromNumber(fee));
    // A row of -1 presets nothing and leaves the choice to the person; a computer's row is worked
    // out from its money and the fees.
    const int cpuRow = ActingIsComputer() ? HitmanRules::CpuCourse(param->money, fees) : -1;
    SetHitmanSprite(kStillPose);
    window = MakeCo<CoSelectWindow>(Event_34Local::kCourseWindow, GetText(Event_34Local::kCourses), std::move(args),
                                    OperatingPlayer(), cpuRow);
    StartCo(window);
}

bool Event_34::SelPlayer(TextID question) {
    // Drawn for people as well as computers. kTargetAsked turns the draw into a window row for a
    // computer and leaves it unused for a person.
    drawnTarget = HitmanRules::DrawTarget(GameWork::World().currentPlayer);
    step = Event_34Local::kTargetAsked;
    return Say(question);
}

bool Event_34::Payment() {
    // Needs course to be 0 to 2 and afterPayment to be set. With fees of 100, 200 and 300 and
    // course 1, 200 is taken and named in the line; kPaid then hands the same 200 to the grifter
    // reveal before afterPayment is followed.
    const int fee = fees[std::size_t(course)];
    PayCharacter(fee);
    SetTextArgs({QXFramework::String_Arg::FromNumber(fee)});
    step = Event_34Local::kPaid;
    return MsgWait(Event_34Local::kPaidLine, Event_34Local::kClear, Event_34Local::kStill);
}

bool Event_34::TargetTaken() {
    // The upper bound is at least 0 here, because kTargetAsked ends the scene when there are no
    // rows and so opens no window.
    const int row = std::clamp(window->Row(), 0, int(targetRows.size()) - 1);
    target = targetRows[std::size_t(row)];
    CreateSpriteObjectAt(kFlashSprite, Event_34Local::kSheet, kFlash, Event_34Local::kFlashX, Event_34Local::kFlashY,
                         Event_34Local::kFlashFlags);
    step = afterTarget;
    return Say(Event_34Local::kGotIt);
}

bool Event_34::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_34Local;
    // A case that ends in continue has to change step first; otherwise the same case would run
    // again at once.
    for (;;) {
        switch (step) {
        case kHail:
            // The contract lives in a player's record: an enemy fighter is offered nothing.
            if (playerParam == nullptr) return false;
            // Worked out once per visit and kept, so the fee shown, the fee taken and the fee
            // written into the contract agree.
            fees = HitmanRules::Fees(GameWork::World().turn.week);
            QXFramework::PlayVoiceByKey(kVoice1, kVoice2, kVoiceGroup);
            step = kChoose;
            if (Say(kHailLine)) return true;
            continue;
        case kChoose:
            if (Game::LoadedMapId == HitmanRules::kFreeMap) {
                step = kFreeAnswered;
                if (MsgWait(kFreeOffer, kClear | kYesNo, kSpeech)) return true;
                continue;
            }
            if (playerParam->mdr != 0) {
                // The counter-offer borrows row 2 and overwrites its fee, so that Payment and the
                // reveal find the price through fees[course] just as they do for an ordinary
                // course.
                course = 2;
                fees[2] = HitmanRules::CounterOfferFee(playerParam->mdrG);
                SetTextArgs({QXFramework::String_Arg(param->name), QXFramework::String_Arg::FromNumber(fees[2])});
                step = kCounterAnswered;
                if (MsgWait(kCounterOffer, kClear | kYesNo, kSpeech)) return true;
                continue;
            }
            step = kCourse;
            if (MsgWait(kOffer, kClear, kSpeech)) return true;
            continue;
        case kFreeAnswered:
            // An answer of 0 is yes; other values refuse.
            if (GetWaitValue() != 0) {
                step = kEnd;
                if (Say(kNobodyToHate)) return true;
                continue;
            }
            afterTarget = kFreeTarget;
            if (SelPlayer(kWhoInstead)) return true;
            continue;
        case kFreeTarget:
            GameWork::GetPlayerParam(target).mdr = HitmanRules::kFreeContractDays;
            step = kEnd;
            continue;
        case kCounterAnswered:
            if (GetWaitValue() != 0) {
                // Stored before the line is spoken, since the script ends right after it; FollowUp
                // then returns this event.
                followUp = kWhiteFlashEnd2;
                step = kEnd;
                if (Say(kSpareALife)) return true;
                continue;
            }
            afterPayment = kCounterTarget;
            if (Payment()) return true;
            continue;
        case kCounterTarget:
            afterTarget = kCounterDone;
            if (SelPlayer(kWhoInstead)) return true;
            continue;
        case kCounterDone: {
            // The contract moves rather than being copied: the payer's own days and fee are
            // cleared, then the new target gets both. The raised fee is what is recorded, so a
            // further counter-offer is reckoned from it and not from the first price.
            playerParam->mdr = 0;
            playerParam->mdrG = 0;
            GameWork::PlayerParam& hunted = GameWork::GetPlayerParam(target);
            hunted.mdr = HitmanRules::kRedirectedDays;
            hunted.mdrG = fees[2];
            step = kEnd;
            continue;
        }
        case kCourse:
            course = 0;
            SelCourse();
            step = kCourseChosen;
            return true;
        case kCourseChosen:
            // Read before the target window takes the place of this one. The clamp keeps the index
            // valid even when the window was cancelled, which the code below tests.
            course = std::clamp(window->Row(), 0, 2);
            if (window->Code() != 0) {
                step = kEnd;
                if (Say(kNobodyToHate)) return true;
                continue;
            }
            // Money equal to the fee is enough: 200 pays a fee of 200, 199 does not.
            if (param->money < fees[std::size_t(course)]) {
                step = kEnd;
                if (Say(kNoCoin)) return true;
                continue;
            }
            afterPayment = kCourseTarget;
            if (Payment()) return true;
            continue;
        case kCourseTarget:
            afterTarget = kCourseDone;
            if (SelPlayer(kWhoToHunt)) return true;
            continue;
        case kCourseDone: {
            GameWork::PlayerParam& hunted = GameWork::GetPlayerParam(target);
            hunted.mdr = HitmanRules::ContractDays(course);
            // Kept beside the days because kChoose works out a counter-offer from it if the hunted
            // player lands here.
            hunted.mdrG = fees[std::size_t(course)];
            step = kEnd;
            continue;
        }
        case kPaid:
            reveal = MakeCo<CoGrifterReveal>(fees[std::size_t(course)], 1);
            step = kRevealed;
            StartCo(reveal);
            return true;
        case kRevealed:
            swindled = reveal->Revealed() ? 1 : 0;
            // The grifter kept the money: no contract, and he has the last word.
            if (swindled != 0) return false;
            step = afterPayment;
            continue;
        case kTargetAsked: {
            const int acting = GameWork::World().currentPlayer;
            targetRows = HitmanRules::TargetRows(acting);
            const int rows = int(targetRows.size());
            // Alone on the board there is nobody to name: the payment, if any, is simply kept.
            if (rows == 0) {
                step = kEnd;
                continue;
            }
            // The draw is a player number while the window wants a row. With rows for players 0, 2
            // and 3, a draw of 2 becomes row 1; a draw that is not listed becomes -1.
            const auto found = std::find(targetRows.begin(), targetRows.end(), drawnTarget);
            const int cpuRow = ActingIsComputer() && found != targetRows.end() ? int(found - targetRows.begin()) : -1;
            // The height allows 48 for every player in the game, 192 for four, while the last
            // field is the number of names listed.
            const CoSelectWindow::Layout layout{kTargetX, kTargetY, kTargetWidth,
                                                unsigned(kRowHeight * GameWork::GetPlayerCount()), kTargetColumns,
                                                rows};
            std::vector<QXFramework::String_Arg> names;
            for (int player : targetRows)
                names.push_back(QXFramework::String_Arg(GameWork::GetPlayerParam(player).p.name));
            window = MakeCo<CoSelectWindow>(layout, TargetText(targetRows.size()), std::move(names), OperatingPlayer(),
                                            cpuRow);
            for (int row = 0; row < rows; ++row) {
                const GameWork::Param& p = GameWork::GetPlayerParam(targetRows[std::size_t(row)]).p;
                window->AddRowMark(0, kRowHeight * row, int(p.type), &p);
            }
            // cpuRow is captured by value because the check is called after this call of Steps has
            // returned and its locals are gone.
            window->SetAnswerCheck([cpuRow](int, int code) {
                // A cancel does not count: the window asks again until a row is chosen.
                return CoSelectWindow::AskAgain{code != 0, -1, cpuRow};
            });
            SetHitmanSprite(kStillPose);
            StartCo(window);
            step = kTargetChosen;
            return true;
        }
        case kTargetChosen:
            if (TargetTaken()) return true;
            continue;
        // kEnd has no case of its own and arrives here, which leaves the figure in its still pose.
        default:
            SetHitmanSprite(kStillPose);
            return false;
        }
    }
}

} // namespace Event
