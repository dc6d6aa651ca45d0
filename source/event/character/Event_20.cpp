/*
 * Plays the doctor's scene as a step machine: Steps stores the next step before each call that may
 * wait, returns true to wait and loops on otherwise. The offer leads to payment, then to
 * CoGrifterReveal, which decides whether the treatment takes place at all. After that
 * CoSelectWindow supplies the row, the operation is animated, and either the acting player is
 * strengthened or the others are weakened one by one. IdleEffects animates the sprites beside this
 * and reads the pose and the reveal that Steps sets.
 */
#include "event/character/Event_20.h"

#include "event/character/CoGrifterReveal.h"
#include "event/character/CoSelectWindow.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "random/CRandom.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Event {

namespace Event_20Local {

// The values follow the full course of the scene. kEnd has no case of its own in Steps: it falls
// to the default, which ends the scene once the last message has been waited for.
enum Step : int {
    kGreeting = 0,
    kOffer,
    kAnswer,
    kAfterPayment,
    kChoice,
    kChosen,
    kOperation,
    kOperating,
    kFlash,
    kOuch,
    kEffect,
    kWeakening,
    kEnd,
};

constexpr int kSpriteX = 0, kSpriteY = 30;
constexpr std::uint32_t kLayerFlags = 0x17, kPoseFlags = 0x18, kOperationFlags = 0x508, kBlinkFlags = 0x406,
                        kEffectFlags = 0x105;
constexpr int kLayerSequence = 0, kBlinkSequence = 1, kOperationSequence = 3, kEffectSequence = 6;
// These numbers serve both as the pose and as the sprite sequence, since DispChara passes the pose
// on as the sequence.
constexpr int kStillPose = 2, kTreatedPose = 4;
// Sprite state of a sequence played once and held at its last frame.
constexpr int kHeldState = 3;
// The sprite objects that shrink away when the grifter shows himself: 40, 41 and 42.
constexpr int kFigures = 3;

constexpr int kPlateChars = 8;
constexpr TextID kPlate = 1825, kHey = 1833, kOfferText = 1812, kRefused = 1823, kPenniless = 1824,
                 kOptions = 1835, kChoiceRows = 1831, kCannotStrengthen = 1819, kWeakenChosen = 1830,
                 kStrengthenChosen = 1829, kUnderway = 1828, kOuchText = 1822, kStrengthened = 1817,
                 kWeakened = 1818, kDeedDone = 1816;
constexpr unsigned kSystemLine = 3;

constexpr int kOperationSE = 5, kFlashSE = 4;
constexpr int kVoice1 = 440, kVoice2 = 149, kVoiceGroup = 20;
// One chance in this many at each call of IdleEffects, so raising a number makes its animation
// rarer.
constexpr int kBlinkChance = 128, kEffectChance = 128;

// The choice window: slot 5 at (808, 168), wider outside Japanese.
constexpr int kChoiceX = 808, kChoiceY = 168;
constexpr unsigned kChoiceHeight = 144;
// The cursor row that CoSelectWindow reports is compared with these, so they must keep the order
// of the rows in the kChoiceRows text.
constexpr int kStrengthenRow = 0, kWeakenRow = 1;

bool Japanese() {
    return CurrentLanguage == 0;
}

} // namespace Event_20Local

std::shared_ptr<EventBehaviour> Event_20::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_20>(eventNo, bgNo);
}

Event_20::Event_20(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_13.spranm") {}

void Event_20::CreateCharacter() {
    CreateSpriteObjectAt(kLayerSprite, 0, Event_20Local::kLayerSequence, Event_20Local::kSpriteX,
                         Event_20Local::kSpriteY, Event_20Local::kLayerFlags);
    DispChara(Event_20Local::kStillPose);
}

void Event_20::DispChara(int newPose) {
    pose = newPose;
    CreateSpriteObjectAt(kCharacterSprite, 0, pose, Event_20Local::kSpriteX, Event_20Local::kSpriteY,
                         Event_20Local::kPoseFlags);
}

void Event_20::IdleEffects() {
    // There is no reveal before the payment, hence the null test first. Once the grifter has shown
    // himself each call returns here, so neither the blink nor the effect is created again.
    if (reveal && reveal->Revealed()) {
        // The blink is made to stand still once, so that it is not made anew while it shrinks
        // away with the doctor.
        if (!grifterShown)
            if (auto blink = GetObject(kBlinkSprite)) blink->SetVisible(1);
        grifterShown = true;
        return;
    }
    // A missing blink is made at once. One that exists is restarted by a draw of 1 in 128, and
    // only when it has been played to its held last frame, so a running blink is not cut short.
    const std::shared_ptr<QXFramework::Object> blink = GetObject(kBlinkSprite);
    if (!blink ||
        (std::rand() % Event_20Local::kBlinkChance == 0 && blink->GetVisible() == Event_20Local::kHeldState))
        CreateSpriteObjectAt(kBlinkSprite, 0, Event_20Local::kBlinkSequence, Event_20Local::kSpriteX,
                             Event_20Local::kSpriteY, Event_20Local::kBlinkFlags);
    // The effect belongs to the treated pose alone, and a new one waits until the last object is
    // gone.
    if (pose == Event_20Local::kTreatedPose && !GetObject(kEffectSprite) &&
        std::rand() % Event_20Local::kEffectChance == 0)
        CreateSpriteObjectAt(kEffectSprite, 0, Event_20Local::kEffectSequence, Event_20Local::kSpriteX,
                             Event_20Local::kSpriteY, Event_20Local::kEffectFlags);
}

void Event_20::CpuAnswerOffer() {
    PresetCpuAnswerNo(DoctorCpuRefuses);
}

std::shared_ptr<CoSelectWindow> Event_20::MakeChoice() {
    const bool japanese = Event_20Local::Japanese();
    CoSelectWindow::Layout layout;
    layout.x = Event_20Local::kChoiceX;
    layout.y = Event_20Local::kChoiceY;
    layout.width = japanese ? 288u : 312u;
    layout.height = Event_20Local::kChoiceHeight;
    layout.columns = japanese ? 10 : 11;
    layout.rows = 2;
    const bool computer = ActingIsComputer();
    // A row of -1 tells CoSelectWindow to set no preset, which leaves the choice to a human
    // player.
    const int cpuRow = computer ? DoctorCpuRow(playerParam->rank) : -1;
    auto window =
        MakeCo<CoSelectWindow>(layout, GetText(Event_20Local::kChoiceRows),
                               std::vector<QXFramework::String_Arg>{QXFramework::String_Arg(param->name)},
                               OperatingPlayer(), cpuRow);
    window->AddRowMark(0, 0, static_cast<int>(param->type), param);
    // The check takes copies of the record pointer and the computer flag, not the event itself.
    // The record is read anew at each answer. The pointer is not null here, because kGreeting ends
    // the scene without a player record.
    GameWork::PlayerParam* acting = playerParam;
    window->SetAnswerCheck([acting, computer](int chosen, int code) {
        CoSelectWindow::AskAgain next;
        if (code != 0) {
            // A cancel takes nothing: the same question again.
            next.again = true;
        } else if (chosen == Event_20Local::kStrengthenRow && DoctorCannotStrengthen(*acting)) {
            next.again = true;
            next.message = Event_20Local::kCannotStrengthen;
            // The refused row used up the computer's preset; it weakens the others instead of
            // waiting for a choice that never comes.
            if (computer) next.cpuRow = Event_20Local::kWeakenRow;
        }
        // Left at its defaults, the result accepts the answer: the weaken row, or the strengthen
        // row when the player can still be strengthened.
        return next;
    });
    return window;
}

bool Event_20::WeakenNext() {
    const int acting = GameWork::World().currentPlayer;
    const int count = GameWork::GetPlayerCount();
    while (player < count) {
        // The counter moves on before any test, so the next call starts after this player whether
        // he was skipped or weakened. With four players, player 1 acting and all others open to
        // weakening, the calls treat 0, 2 and 3, and the fourth returns false.
        const int target = player++;
        if (target == acting) continue;
        GameWork::PlayerParam& victim = GameWork::GetPlayerParam(target);
        const DoctorWeakening weakening = DoctorChooseWeakening(victim);
        // An amount of 0 means there is nothing to take from this player; he is passed over
        // without a message.
        if (weakening.amount == 0) continue;
        DoctorWeaken(victim, weakening);
        const TextArgs args{QXFramework::String_Arg(victim.p.name),
                            QXFramework::String_Arg(DoctorStatName(weakening.kind), std::string()),
                            QXFramework::String_Arg::FromNumber(weakening.amount)};
        // The wait's result is not needed. The step remains kWeakening, so the caller returns and
        // comes back here for the next player.
        MessageWait(Event_20Local::kWeakened, Event_20Local::kSystemLine, args);
        return true;
    }
    return false;
}

bool Event_20::Steps(const QXFramework::Behaviour::Ptr&) {
    for (;;) {
        switch (step) {
        case Event_20Local::kGreeting:
            // The doctor treats players only: an enemy fighter has no player record to pay from or
            // to treat, and the scene ends untouched.
            if (playerParam == nullptr) return false;
            OpenNameWindow(Event_20Local::kPlateChars, Event_20Local::kPlate);
            QXFramework::PlayVoiceByKey(Event_20Local::kVoice1, Event_20Local::kVoice2,
                                        Event_20Local::kVoiceGroup);
            step = Event_20Local::kOffer;
            if (MsgWait(Event_20Local::kHey, 1, 1)) return true;
            continue;
        case Event_20Local::kOffer:
            // The computer's answer has to be in place before the yes/no message below starts to
            // wait for one.
            CpuAnswerOffer();
            // The fee is worked out once and kept, so the sum in the offer, the test of the
            // player's money and the payment all agree.
            fee = DoctorFee(param->lv, playerParam->rank);
            SetTextArgs({QXFramework::String_Arg::FromNumber(fee)});
            step = Event_20Local::kAnswer;
            if (MsgWait(Event_20Local::kOfferText, 0x40, 1)) return true;
            continue;
        case Event_20Local::kAnswer:
            // A wait value of 0 is the acceptance; anything else refuses.
            if (GetWaitValue() != 0) {
                step = Event_20Local::kEnd;
                if (MessageWait(Event_20Local::kRefused, Event_20Local::kSystemLine)) return true;
                continue;
            }
            // Debt counts as too little money.
            if (param->money < fee) {
                step = Event_20Local::kEnd;
                if (MessageWait(Event_20Local::kPenniless, Event_20Local::kSystemLine)) return true;
                continue;
            }
            // The fee is taken before the reveal, so it is gone whether the doctor or the grifter
            // stands there. Money exactly equal to the fee is enough to get here.
            PayCharacter(fee);
            reveal = MakeCo<CoGrifterReveal>(fee, Event_20Local::kFigures);
            step = Event_20Local::kAfterPayment;
            // Revealed() is read in the next step, after the coroutine has run, so this step must
            // return and not loop on.
            StartCo(reveal);
            return true;
        case Event_20Local::kAfterPayment:
            // The grifter took the fee and the scene is over.
            if (reveal->Revealed()) return false;
            step = Event_20Local::kChoice;
            if (MessageWait(Event_20Local::kOptions, Event_20Local::kSystemLine)) return true;
            continue;
        case Event_20Local::kChoice:
            choice = MakeChoice();
            step = Event_20Local::kChosen;
            StartCo(choice);
            return true;
        case Event_20Local::kChosen:
            // The code needs no test here, since the answer check turns a cancel into the same
            // question again.
            row = choice->Row();
            step = Event_20Local::kOperation;
            if (MessageWait(row == Event_20Local::kWeakenRow ? Event_20Local::kWeakenChosen
                                                             : Event_20Local::kStrengthenChosen,
                            Event_20Local::kSystemLine))
                return true;
            continue;
        case Event_20Local::kOperation:
            QXFramework::PlaySE(Event_20Local::kOperationSE);
            // The operation is not one of the poses; -1 stands until DispChara sets the treated
            // pose afterwards.
            pose = -1;
            CreateSpriteObjectAt(kCharacterSprite, 0, Event_20Local::kOperationSequence,
                                 Event_20Local::kSpriteX, Event_20Local::kSpriteY,
                                 Event_20Local::kOperationFlags);
            step = Event_20Local::kOperating;
            return true;
        case Event_20Local::kOperating: {
            // An operation that is not there (its sheet missing) has ended.
            const std::shared_ptr<QXFramework::Object> figure = GetObject(kCharacterSprite);
            // The step is unchanged, so each later call tests the figure again until its sequence
            // has been played to the end.
            if (figure && figure->GetVisible() != Event_20Local::kHeldState) return true;
            if (figure) figure->SetVisible(0);
            DispChara(Event_20Local::kTreatedPose);
            step = Event_20Local::kFlash;
            if (MessageWait(Event_20Local::kUnderway, Event_20Local::kSystemLine)) return true;
            continue;
        }
        case Event_20Local::kFlash:
            QXFramework::PlaySE(Event_20Local::kFlashSE);
            step = Event_20Local::kOuch;
            if (Flash(255, 0, 0, 0, 1, 30)) return true;
            continue;
        case Event_20Local::kOuch:
            step = Event_20Local::kEffect;
            if (MessageWait(Event_20Local::kOuchText, Event_20Local::kSystemLine)) return true;
            continue;
        case Event_20Local::kEffect: {
            if (row == Event_20Local::kWeakenRow) {
                // WeakenNext counts on from this member, so it has to start at the first player.
                player = 0;
                step = Event_20Local::kWeakening;
                continue;
            }
            // Drawn once and kept, so that the message names the same amount that was added to the
            // stats.
            const int amount = DoctorStrengthenAmount();
            DoctorStrengthen(*playerParam, amount);
            step = Event_20Local::kEnd;
            if (MessageWait(
                    Event_20Local::kStrengthened, Event_20Local::kSystemLine,
                    {QXFramework::String_Arg(param->name), QXFramework::String_Arg::FromNumber(amount)}))
                return true;
            continue;
        }
        case Event_20Local::kWeakening:
            // Each true is one weakened player and his message. When nobody is left, or nobody
            // could be weakened, the closing line follows.
            if (WeakenNext()) return true;
            step = Event_20Local::kEnd;
            if (MessageWait(Event_20Local::kDeedDone, Event_20Local::kSystemLine)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
