/*
 * Plays a walk-on scene as a resumable script: Steps returns true to suspend until its next call
 * and false once the last step is reached. Steps that open a message store their successor first,
 * so the next call carries on behind the message. SetPose and PoseEnded pace the figure's
 * entrance, and ShowerPass copies the slots of the shower rule onto sprites. PocketFull decides
 * both whether a shower happens at all and when the handing over stops.
 */
#include "event/landing/Event_38.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/goods/GoodsScenes.h"

namespace Event {

namespace Event_38Local {

// Resume points of the steps.
enum Step : int {
    kWalkIn = 0,
    kHalt,
    kBow,
    kRise,
    kOffer,
    kOfferEnd,
    kGreeting,
    kIntroduction,
    kChoice,
    kRegret,
    kFlash,
    kChant,
    kShower,
    kFilled,
    kLuck,
    kItems,
    kItemWait,
    kEnd,
};

constexpr int kSheet = 0;
constexpr int kFigureX = 0, kFigureY = 32;
// The C++ remainder keeps the sign of walkX, which is why kStepAt is negative. From -272 in steps
// of 2, walkX % 48 equals -18 at -258, -210, -162, -114, -66 and -18, so six footsteps sound. An
// odd start with the same step would hit none of them.
constexpr int kWalkStartX = -272, kWalkStep = 2, kStepEvery = 48, kStepAt = -18;
constexpr int kHaltFrames = 2, kOfferFrames = 26;
constexpr int kFootstepSE = 32, kPuddingSE = 32;
constexpr unsigned kPuddingFlags = 26;
constexpr int kPlateChars = 10;
constexpr TextID kPlate = 2160, kGreetingLine = 2163, kIntroLine = 2156, kFullLine = 2161,
                 kChantLine = 2162, kFilledLine = 2158, kLuckLine = 2157;
constexpr int kVoiceGroup = 26;
constexpr int kGreetingVoice1 = 1084, kGreetingVoice2 = 203;
constexpr int kChantVoice1 = 1362, kChantVoice2 = 77;
constexpr int kFlashR = 255, kFlashG = 0, kFlashB = 192, kFlashLayer = 0, kFlashFrames = 1, kFlashBack = 90;
constexpr int kSpeech = 3, kClear = 1, kContinue = 0;
constexpr unsigned kNarration = 3;
// The item scene's flags: a pudding into the pocket, with its line.
constexpr int kItemFlags = 0x81;

} // namespace Event_38Local

std::shared_ptr<EventBehaviour> Event_38::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_38>(eventNo, bgNo);
}

Event_38::Event_38(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_27.spranm") {}

void Event_38::CreateCharacter() {
    // He walks in after the fade; until his first line the draw hook leaves him alone.
    SetWaitMode(0);
}

// Reuses one sprite id, so GetObject(kCharacterSprite) finds the newest pose. A position set on
// the earlier sprite does not carry over: he stands at kFigureX, kFigureY again.
void Event_38::SetPose(int pose, unsigned flags) {
    CreateSpriteObjectAt(kCharacterSprite, Event_38Local::kSheet, pose, Event_38Local::kFigureX,
                         Event_38Local::kFigureY, flags);
}

bool Event_38::PoseEnded() const {
    const std::shared_ptr<QXFramework::Object> figure = GetObject(kCharacterSprite);
    // Steps asks this only after poses set with kOnceFlags, which play through once and hold.
    return !figure || figure->GetVisible() == 3;
}

bool Event_38::PocketFull() const {
    // No enemy has a pocket: for one he regrets it as for a full pocket.
    return playerParam == nullptr || playerParam->n_item >= playerParam->m_item;
}

void Event_38::ShowerPass() {
    const PuddingShower::PassResult pass = shower.Pass();
    for (int s = 0; s < PuddingShower::kSlots; ++s) {
        const std::uint32_t bit = 1u << s;
        const int id = kFirstPudding + s;
        // Creation comes before the lookup below, so a pudding that starts in this pass also gets
        // its position and scale in this pass.
        if ((pass.started & bit) != 0) {
            CreateSpriteObjectAt(id, Event_38Local::kSheet, kPuddingSequence, PuddingShower::kStartX,
                                 PuddingShower::kStartY, Event_38Local::kPuddingFlags);
            QXFramework::PlaySE(Event_38Local::kPuddingSE);
        }
        auto* pudding = dynamic_cast<QXFramework::S2DObject*>(GetObject(id).get());
        if (pudding == nullptr) continue;
        // Tested before the live flag, so a slot that ended in this pass is hidden and not moved
        // once more.
        if ((pass.ended & bit) != 0) {
            pudding->SetVisible(0);
        } else if (shower.GetSlot(s).live) {
            const PuddingShower::Slot& slot = shower.GetSlot(s);
            pudding->SetPosition(slot.x, slot.y);
            // Both sides are cast to float first; an integer division would give 0 for any scale
            // below full size.
            const float scale = float(shower.ScaleUnits(s)) / float(PuddingShower::kScaleUnits);
            pudding->SetScale(scale, scale);
        }
    }
}

bool Event_38::Steps(const QXFramework::Behaviour::Ptr& self) {
    using namespace Event_38Local;
    for (;;) {
        switch (step) {
        case kWalkIn:
            SetPose(kWalkPose);
            // SetPose has just placed him at x 0, so the start position must be set in the same
            // pass or he would show at his final place.
            walkX = kWalkStartX;
            if (auto figure = GetObject(kCharacterSprite))
                if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(figure.get()))
                    sprite->SetX(walkX);
            step = kHalt;
            [[fallthrough]];
        case kHalt:
            // The walk takes 136 passes (272 / 2) and ends with walkX at exactly 0, the x at which
            // SetPose draws the halt pose.
            if (walkX < 0) {
                if (walkX % kStepEvery == kStepAt) QXFramework::PlaySE(kFootstepSE);
                walkX += kWalkStep;
                if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get()))
                    sprite->SetX(walkX);
                return true;
            }
            SetPose(kHaltPose);
            StartFrameWait(kHaltFrames);
            step = kBow;
            [[fallthrough]];
        case kBow:
            if (FrameWait()) return true;
            SetPose(kBowPose, kOnceFlags);
            step = kRise;
            [[fallthrough]];
        case kRise:
            if (!PoseEnded()) return true;
            SetPose(kRisePose, kOnceFlags);
            step = kOffer;
            [[fallthrough]];
        case kOffer:
            if (!PoseEnded()) return true;
            SetPose(kOfferPose, kOnceFlags);
            StartFrameWait(kOfferFrames);
            step = kOfferEnd;
            [[fallthrough]];
        case kOfferEnd:
            // This step is entered again while the offer pose is still playing. The counter test
            // keeps the frame wait and its sound apart from the wait for the pose, which may last
            // longer.
            if (waitCounter >= 0) {
                if (FrameWait()) return true;
                QXFramework::PlaySE(kFootstepSE);
            }
            if (!PoseEnded()) return true;
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kGreetingVoice1, kGreetingVoice2, kVoiceGroup);
            SetPose(kSpeakingPose);
            step = kGreeting;
            if (MsgWait(kGreetingLine, kClear, kSpeech)) return true;
            continue;
        case kGreeting:
            step = kIntroduction;
            if (MsgWait(kIntroLine, kContinue, kSpeech)) return true;
            continue;
        case kIntroduction:
            // Checked before the chant, so a full pocket skips flash, shower and item scenes and
            // goes straight to the regret line.
            if (PocketFull()) {
                SetPose(kSpeakingPose);
                step = kRegret;
                if (MsgWait(kFullLine, kClear, kSpeech)) return true;
                continue;
            }
            QXFramework::PlayVoiceByKey(kChantVoice1, kChantVoice2, kVoiceGroup);
            step = kFlash;
            if (Flash(kFlashR, kFlashG, kFlashB, kFlashLayer, kFlashFrames, kFlashBack)) return true;
            continue;
        case kRegret:
            SetPose(kWaitingPose);
            step = kEnd;
            continue;
        case kFlash:
            SetPose(kSpeakingPose);
            step = kChant;
            if (MsgWait(kChantLine, kClear, kSpeech)) return true;
            continue;
        case kChant:
            SetPose(kWaitingPose);
            step = kShower;
            [[fallthrough]];
        case kShower:
            // One pass of the rule per call, drawn before the rule advances to its next frame. The
            // pose is set in the step before, so it is not re-created on every frame of the
            // shower.
            if (!shower.Done()) {
                ShowerPass();
                shower.NextFrame();
                ++showerFrames;
                return true;
            }
            step = kFilled;
            if (MessageWait(kFilledLine, kNarration)) return true;
            continue;
        case kFilled:
            SetPose(kSpeakingPose);
            step = kLuck;
            if (MsgWait(kLuckLine, kClear, kSpeech)) return true;
            continue;
        case kLuck:
            step = kItems;
            [[fallthrough]];
        case kItems:
            // Asked again before each pudding, so the loop ends by itself: with 5 of 8 slots
            // taken, three item scenes run, the count reaches 8 and given ends at 3. It also
            // guards the pointer, as playerParam is not null beyond this test.
            if (PocketFull()) {
                SetPose(kWaitingPose);
                step = kEnd;
                continue;
            }
            itemsBefore = int(playerParam->n_item);
            step = kItemWait;
            if (GameWork::GoodsScenes::GetItem(*self, GameWork::World().currentPlayer, kPuddingItem, 0, 0,
                                               kItemFlags))
                return true;
            continue;
        case kItemWait:
            // A pudding that did not go in (a pocket the item scene would not fill) ends the handing
            // over instead of asking again for ever.
            if (int(playerParam->n_item) <= itemsBefore) {
                SetPose(kWaitingPose);
                step = kEnd;
                continue;
            }
            // Adds the measured growth of the pocket, not a fixed 1, so given agrees with what
            // really went in.
            given += int(playerParam->n_item) - itemsBefore;
            step = kItems;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
