/*
 * Runs one character encounter as a state machine that can leave and come back at any wait. Each
 * case of Steps sets the next step, then starts a text, window or pad call; true from that call
 * returns to the caller, otherwise the loop goes straight on. After the walk-in the flow splits: a
 * first visit leads to a gift or to a paid job whose target is stored in cheatTo, a return visit
 * names that target and pays out gold. TalkingRule changes the figure's pose beside this flow,
 * steered by waitMode and waitMode2.
 */
#include "event/character/Event_29.h"

#include "event/character/GrifterRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace Event {

namespace Event_29Local {

// Resume points of the steps.
enum Step : int {
    kEntrance = 0,
    kWalk,
    kPause,
    kGreet,
    kGiftLine,
    kGiftItem,
    kOfferAnswered,
    kFeeAnswered,
    kPaid,
    kTargetWindow,
    kTargetRows,
    kTargetPad,
    kTargetChosen,
    kTargetClosed,
    kTargetPadReleased,
    kPrank,
    kReturnThanks,
    kReturnBonus,
    kPayOut,
    kReturnFarewell,
    kEnd,
};

// The walk-in: from x 208 to 0, two a frame, bobbing 4 around y 40.
constexpr int kWalkStartX = 208;
// Must divide kWalkStartX exactly, because the walk ends only when x equals 0; a step of 3 would
// pass from 1 to -2 and go on.
constexpr int kWalkStep = 2;
constexpr double kWalkY = 40.0;
constexpr double kBob = 4.0;
constexpr int kStartPhase = 40;
// Degrees a frame, so one bob takes 36 frames.
constexpr int kPhaseStep = 10;
constexpr std::uint32_t kWalkFlags = 23;
constexpr int kFigureY = 40;
constexpr std::uint32_t kLoopFlags = 23;
constexpr std::uint32_t kOnceFlags = 1031;

constexpr int kPlateChars = 11;
constexpr TextID kPlate = 1969;
constexpr TextID kWhatHere = 1974, kLuckyClient = 1975;
constexpr TextID kGiftTalk = 1961, kHomerReceived = 1964;
constexpr TextID kOfferLine = 1958, kFeeLine = 1976;
constexpr TextID kBusy = 1967, kTooRich = 1968;
constexpr TextID kPaidLine = 1970, kWhoToSwindle = 1973, kTargetRow = 1966, kHiredLine = 1971;
constexpr TextID kPrankLine = 1972;
constexpr TextID kReturnLine = 1959, kBonusLine = 1960, kReceivedGold = 1963, kFarewellLine = 1962;

constexpr int kGroup = 26;
constexpr int kFirstVoice1 = 727, kFirstVoice2 = 88;
constexpr int kReturnVoice1 = 885, kReturnVoice2 = 119;
constexpr int kPaySE = 49;
constexpr int kFanfareSE = 153;

// MsgWait flags: 1 a new page, 0 the page goes on, 0x40 a yes/no after the text.
constexpr int kClear = 1, kContinue = 0, kYesNo = 0x40;
constexpr int kSpeech = 3, kTalking = 2, kNarration = 1;
constexpr unsigned kSystemLine = 3;

// The target window: slot 5, one row of 48 a player.
constexpr int kSlot = 5;
constexpr int kWindowX = 808, kWindowY = 168;
constexpr unsigned kWindowWidth = 288;
// Used for both the row positions and the window height, so the two have to change together.
constexpr int kRowHeight = 48;
constexpr int kCursorColumns = 10;
constexpr int kOpenNoWait = 0x8000;
constexpr int kCloseFlags = 0x4000;

constexpr int kGoodsFlags = 129;

// Questions of CpuAnswer.
constexpr int kAskOffer = 0;
constexpr int kAskTarget = 1;
constexpr int kTargetPreset = 2;

} // namespace Event_29Local

std::shared_ptr<EventBehaviour> Event_29::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_29>(eventNo, bgNo);
}

Event_29::Event_29(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_16.spranm") {}

void Event_29::CreateCharacter() {
    // With mode 0 TalkingRule returns at once and leaves the walking figure alone. The sprite
    // itself is made in the kEntrance step.
    waitMode = 0;
}

// The silent pose gets the loop flags and every other sequence the once flags. TalkingRule needs
// this: it waits for a talking sequence to play out before it starts the next one.
void Event_29::DispChara(int sequence) {
    CreateSpriteObjectAt(kCharacterSprite, 0, sequence, 0, Event_29Local::kFigureY,
                         sequence == kSilent ? Event_29Local::kLoopFlags : Event_29Local::kOnceFlags);
}

// Modes: 0 leaves the figure alone, 2 is talking, 3 is silent again after talking. A non-zero
// waitMode2 counts as talking even when no text runs. When speech starts in mode 3, the mode
// becomes 2, the figure is marked as played out, and the last block makes a talking sequence in
// the same call.
void Event_29::TalkingRule() {
    if (waitMode == 0) return;
    const bool talking = IsTalking() || waitMode2 != 0;
    const std::shared_ptr<QXFramework::Object> figure = GetObject(kCharacterSprite);
    if (waitMode != 2 && talking) {
        waitMode = 2;
        // Played out: the next check makes a talking sequence at once.
        if (figure) figure->SetVisible(3);
    } else if (waitMode == 2 && !talking) {
        waitMode = 3;
        // The silent pose cuts in at once, even in the middle of a talking sequence.
        DispChara(kSilent);
        return;
    }
    if (waitMode == 2) {
        const std::shared_ptr<QXFramework::Object> now = GetObject(kCharacterSprite);
        // Drawn anew each time a sequence has played out: about one in 16 is the blinking one.
        if (now && now->GetVisible() == 3) DispChara(std::rand() % 16 != 0 ? kTalk : kTalkBlink);
    }
}

// Has to be called before the wait it answers, since it only leaves a preset behind. For a human
// player it does nothing.
void Event_29::CpuAnswer(int question) {
    if (!ActingIsComputer()) return;
    switch (question) {
    case Event_29Local::kAskOffer:
        PresetCpuAnswerNo(&GrifterCpuRefuses);
        break;
    case Event_29Local::kAskTarget:
        // The row is an index into the target list, which kTargetWindow builds later with the same
        // call. Both calls have to give the same list for the row to fit.
        cpuRow = GrifterCpuTargetRow(playerParam->rank, static_cast<int>(GrifterTargets(GameWork::World().currentPlayer).size()));
        break;
    case Event_29Local::kTargetPreset:
        // The row drawn with the Yes is preset only now, so that a player who cannot pay the fee
        // leaves no preset behind for the next list wait.
        if (cpuRow >= 0) Game::GameBehaviour::SetCpuChoice(cpuRow);
        // Back to -1, the value for no row, so that one draw presets one list wait at most.
        cpuRow = -1;
        break;
    default:
        break;
    }
}

// Shared by a No to the offer, a No to the fee and too little money. The step is set before the
// text starts, so kPrank follows whether or not the text has to wait; the result tells the caller
// which of the two it is.
bool Event_29::Decline(TextID line) {
    DispChara(kSilent);
    step = Event_29Local::kPrank;
    return MsgWait(line, Event_29Local::kClear, Event_29Local::kSpeech);
}

// Returns true while a row's text still needs a wait, and false once all rows are written. The
// caller stays on kTargetRows meanwhile and calls again.
bool Event_29::WriteTargetRows() {
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    while (listRow < static_cast<int>(targetList.size())) {
        // Advanced before the output, so a wait in row 0 resumes at row 1 and no row is written
        // twice. Rows 0, 1 and 2 lie at y 0, 48 and 96.
        const int row = listRow++;
        const GameWork::Param& other = GameWork::GetPlayerParam(targetList[static_cast<std::size_t>(row)]).p;
        WindowAddMark(Event_29Local::kSlot, 0, Event_29Local::kRowHeight * row, static_cast<int>(other.type), &other);
        if (WindowTextOutIdLayout(Event_29Local::kSlot, Event_29Local::kTargetRow, {QXFramework::String_Arg(other.name)},
                                  speed, 0, 0.0f, 0.0f))
            return true;
    }
    return false;
}

// Local variables are lost at every return, so whatever a later step needs is kept in members,
// such as fee, target, window, phase and listRow. A result of false ends the run.
bool Event_29::Steps(const QXFramework::Behaviour::Ptr& self) {
    for (;;) {
        switch (step) {
        case Event_29Local::kEntrance:
            // Hires and pay-outs live in a player's record: an enemy fighter meets nobody.
            if (playerParam == nullptr) return false;
            returnVisit = GrifterReturnVisit(*playerParam);
            // The y of 0 is never left standing: kWalk runs in the same call and moves the figure
            // to x 206, y 37 (40 - 4 * sin 40°, cut to a whole number).
            CreateSpriteObjectAt(kCharacterSprite, 0, kTalkBlink, 0, 0, Event_29Local::kWalkFlags);
            if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get()))
                figure->SetX(Event_29Local::kWalkStartX);
            phase = Event_29Local::kStartPhase;
            step = Event_29Local::kWalk;
            continue;
        // One move a call, 104 in all, with y between 36 and 44. The last move has phase 1070,
        // which equals -10°, so y is 40.69, cut to 40. That is the height DispChara uses, so the
        // change to the silent pose makes no jump. Changing the start, the step or the phase can
        // break this match.
        case Event_29Local::kWalk: {
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get());
            if (figure && figure->GetX() != 0) {
                const double y = Event_29Local::kWalkY - Event_29Local::kBob * std::sin(phase * std::numbers::pi / 180.0);
                figure->SetPosition(figure->GetX() - Event_29Local::kWalkStep, static_cast<int>(y));
                phase += Event_29Local::kPhaseStep;
                return true;
            }
            step = Event_29Local::kPause;
            return true;
        }
        case Event_29Local::kPause:
            OpenNameWindow(Event_29Local::kPlateChars, Event_29Local::kPlate);
            if (returnVisit) {
                QXFramework::PlayVoiceByKey(Event_29Local::kReturnVoice1, Event_29Local::kReturnVoice2, Event_29Local::kGroup);
                DispChara(kSilent);
                step = Event_29Local::kReturnThanks;
                if (MsgWait(Event_29Local::kLuckyClient, Event_29Local::kClear, Event_29Local::kSpeech)) return true;
                continue;
            }
            QXFramework::PlayVoiceByKey(Event_29Local::kFirstVoice1, Event_29Local::kFirstVoice2, Event_29Local::kGroup);
            DispChara(kSilent);
            step = Event_29Local::kGreet;
            if (MsgWait(Event_29Local::kWhatHere, Event_29Local::kClear, Event_29Local::kSpeech)) return true;
            continue;
        case Event_29Local::kGreet:
            // Alone on the board there is nobody to swindle: he leaves after the greeting.
            if (GrifterTargets(GameWork::World().currentPlayer).empty()) return false;
            if (!GrifterMakesOffer()) {
                SetTextArgs({QXFramework::String_Arg(param->name)});
                step = Event_29Local::kGiftLine;
                if (MsgWait(Event_29Local::kGiftTalk, Event_29Local::kContinue, Event_29Local::kTalking)) return true;
                continue;
            }
            // Set once from the money held now and kept for the question, the check and the
            // payment, so all three use the same sum.
            fee = GrifterFee(param->money);
            CpuAnswer(Event_29Local::kAskOffer);
            SetTextArgs({QXFramework::String_Arg(param->name), QXFramework::String_Arg(param->name)});
            step = Event_29Local::kOfferAnswered;
            if (MsgWait(Event_29Local::kOfferLine, Event_29Local::kYesNo, Event_29Local::kTalking)) return true;
            continue;
        case Event_29Local::kGiftLine:
            SetTextArgs({QXFramework::String_Arg(GameWork::ItemTable[kHungryHomer].name, std::string())});
            step = Event_29Local::kGiftItem;
            if (MsgWait(Event_29Local::kHomerReceived, Event_29Local::kClear, Event_29Local::kNarration)) return true;
            continue;
        case Event_29Local::kGiftItem:
            // Set before the item is handed over, because that call may wait and the gift must not
            // be given again on return.
            step = Event_29Local::kEnd;
            if (GameWork::GoodsScenes::GetItem(*this, GameWork::World().currentPlayer, kHungryHomer, 0, 0,
                                               Event_29Local::kGoodsFlags))
                return true;
            continue;
        case Event_29Local::kOfferAnswered:
            // A wait value of 0 is Yes; everything else declines.
            if (GetWaitValue() != 0) {
                if (Decline(Event_29Local::kBusy)) return true;
                continue;
            }
            CpuAnswer(Event_29Local::kAskTarget);
            SetTextArgs({QXFramework::String_Arg::FromNumber(fee)});
            step = Event_29Local::kFeeAnswered;
            if (MsgWait(Event_29Local::kFeeLine, Event_29Local::kClear | Event_29Local::kYesNo, Event_29Local::kTalking))
                return true;
            continue;
        case Event_29Local::kFeeAnswered:
            // A Yes without enough money counts as a refusal: with a fee of 300 and 200 in hand
            // nothing is paid. The computer's drawn row is dropped as well.
            if (GetWaitValue() != 0 || param->money < fee) {
                cpuRow = -1;
                if (Decline(Event_29Local::kTooRich)) return true;
                continue;
            }
            // Paid before the target is picked. As the list accepts no cancel, the payment is
            // followed by a choice.
            PayCharacter(fee);
            SetTextArgs({QXFramework::String_Arg::FromNumber(fee)});
            step = Event_29Local::kPaid;
            if (MsgWait(Event_29Local::kPaidLine, Event_29Local::kClear, Event_29Local::kNarration)) return true;
            continue;
        case Event_29Local::kPaid:
            SetTextArgs({QXFramework::String_Arg(param->name)});
            step = Event_29Local::kTargetWindow;
            if (MsgWait(Event_29Local::kWhoToSwindle, Event_29Local::kClear, Event_29Local::kTalking)) return true;
            continue;
        case Event_29Local::kTargetWindow:
            // Keeps him in the talking pose while the list is open and no text runs; kTargetClosed
            // takes it back.
            waitMode2 = 1;
            targetList = GrifterTargets(GameWork::World().currentPlayer);
            // The height follows the number of players, not of rows: with 4 players it is 192 even
            // if the list is shorter.
            WindowCreate(Event_29Local::kSlot, Event_29Local::kWindowX, Event_29Local::kWindowY, Event_29Local::kWindowWidth,
                         static_cast<unsigned>(Event_29Local::kRowHeight * GameWork::GetPlayerCount()), 0);
            listRow = 0;
            step = Event_29Local::kTargetRows;
            continue;
        case Event_29Local::kTargetRows:
            if (WriteTargetRows()) return true;
            WindowEnable(Event_29Local::kSlot, Event_29Local::kOpenNoWait);
            step = Event_29Local::kTargetPad;
            // Started for the operating player and matched by the Stop in kTargetClosed; a new way
            // out of the list has to pass through that step too.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), OperatingPlayer(), false)) return true;
            continue;
        case Event_29Local::kTargetPad:
            window = SelWinAlloc(Event_29Local::kSlot, 1, 1, Event_29Local::kCursorColumns,
                                 static_cast<int>(targetList.size()), 0, 0);
            CpuAnswer(Event_29Local::kTargetPreset);
            step = Event_29Local::kTargetChosen;
            if (CommandKeyWait(window, 0)) return true;
            continue;
        case Event_29Local::kTargetChosen: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            // Only a decision picks: a cancel waits again.
            if (result.code != Game::KeyWaitCode::kDecided || result.cursor < 0 ||
                result.cursor >= static_cast<int>(targetList.size())) {
                // The step stays kTargetChosen, so the next result is tested here again.
                if (CommandKeyWait(window, 0)) return true;
                continue;
            }
            // Turns the row into a player number: with targets 0, 2 and 3, cursor 1 gives player
            // 2.
            target = targetList[static_cast<std::size_t>(result.cursor)];
            Game::GameBehaviour::SelWinFree(window);
            step = Event_29Local::kTargetClosed;
            if (WindowDisable(Event_29Local::kSlot, Event_29Local::kCloseFlags)) return true;
            continue;
        }
        case Event_29Local::kTargetClosed:
            waitMode2 = 0;
            step = Event_29Local::kTargetPadReleased;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case Event_29Local::kTargetPadReleased:
            // Recorded only after the window is closed and the pad released. A later return visit
            // takes the name for its thanks from here.
            playerParam->cheatTo = target;
            SetTextArgs({QXFramework::String_Arg(GameWork::GetPlayerParam(target).p.name)});
            step = Event_29Local::kEnd;
            if (MsgWait(Event_29Local::kHiredLine, Event_29Local::kClear, Event_29Local::kTalking)) return true;
            continue;
        case Event_29Local::kPrank:
            step = Event_29Local::kEnd;
            if (!GrifterPranks(*playerParam)) continue;
            // He is gone, and the player believes everything with him; nothing is taken.
            if (auto figure = GetObject(kCharacterSprite)) figure->SetVisible(0);
            // Without this TalkingRule could make the figure anew during the message, although he
            // has just been hidden.
            waitMode = 0;
            followUp = kWhiteFlashEnd;
            if (MessageWait(Event_29Local::kPrankLine, Event_29Local::kSystemLine)) return true;
            continue;
        case Event_29Local::kReturnThanks: {
            const int client = playerParam->cheatTo;
            // A stored number outside the current players gives an empty name instead of a lookup
            // with a bad index.
            const bool known = client >= 0 && client < GameWork::GetPlayerCount();
            SetTextArgs({QXFramework::String_Arg(known ? GameWork::GetPlayerParam(client).p.name : std::string())});
            step = Event_29Local::kReturnBonus;
            if (MsgWait(Event_29Local::kReturnLine, Event_29Local::kContinue, Event_29Local::kSpeech)) return true;
            continue;
        }
        case Event_29Local::kReturnBonus:
            DuckMusic(kDuckPasses);
            QXFramework::PlaySE(Event_29Local::kFanfareSE);
            step = Event_29Local::kPayOut;
            if (MsgWait(Event_29Local::kBonusLine, Event_29Local::kContinue, Event_29Local::kTalking)) return true;
            continue;
        case Event_29Local::kPayOut: {
            const int gold = GrifterPayOut(*playerParam);
            Game::AddCurrentMoney(gold);
            QXFramework::PlaySE(Event_29Local::kPaySE);
            // Comes after the money is added, so that the new sum is shown.
            DispMoney();
            SetTextArgs({QXFramework::String_Arg::FromNumber(gold)});
            // From here on the field holds the sum paid out, not a fee asked.
            fee = gold;
            step = Event_29Local::kReturnFarewell;
            if (MsgWait(Event_29Local::kReceivedGold, Event_29Local::kClear, Event_29Local::kNarration)) return true;
            continue;
        }
        case Event_29Local::kReturnFarewell:
            SetTextArgs({QXFramework::String_Arg(param->name)});
            step = Event_29Local::kEnd;
            if (MsgWait(Event_29Local::kFarewellLine, Event_29Local::kClear, Event_29Local::kTalking)) return true;
            continue;
        // kEnd has no case of its own and lands here, which finishes both kinds of visit.
        default:
            return false;
        }
    }
}

} // namespace Event
