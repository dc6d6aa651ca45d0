/*
 * Plays a stray dog's visit: it walks in, sniffs twice and asks to dig, and the answer decides
 * between a harmless exit, a weakening, a find and a fall. Steps advances the script and returns
 * true while something is still moving or waiting, so a movement case does one small step per
 * call. The dog's body, head and tail are separate sprites that share dogX and dogY. IdleEffects
 * works beside the script on the tail, the spray and the shaking, steered by tailCycling,
 * sprayShown and shake, which Steps sets.
 */
#include "event/landing/Event_36.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/TreasureTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace Event {

namespace Event_36Local {

// Resume points of the steps.
enum Step : int {
    kWalkIn = 0,
    kAfterWalk,
    kSniff,
    kSniffAgain,
    kAnswer,
    // Refused.
    kRefusedPause,
    kRoll,
    kWanderOff,
    kWanderedOff,
    kPeeDown,
    kPeePause,
    kPeeRise,
    kSprayStart,
    kSpraying,
    kSprayDone,
    kWhoa,
    // Allowed.
    kDigPause,
    kDigDown,
    kDigging,
    kDug,
    kBoneUp,
    kTreasureUp,
    kTreasureSeen,
    kFall,
    kFallShaken,
    kFallLost,
    kFallUp,
    kFallPause,
    kItemOffered,
    kEnd,
};

constexpr int kSheet = 0;
// The start has to be a whole number of walking steps from 0, because the entrance stops on
// exactly 0: 260 in steps of 2 takes 130 steps. An odd start would pass 0 and walk on.
constexpr int kStartX = 260, kGroundY = 32;
constexpr int kWalkStep = 2, kBob = 4, kWalkTurn = 10, kEntranceAngle = 40;
constexpr int kWanderEndX = -273;
constexpr int kDownY = 136, kUpY = 24, kRiseTo = 135, kMoveStep = 4;
constexpr std::uint32_t kDogBaseFlags = 5, kHeadFlags = 22, kTailFlags = 1031;
// Looping and play-once forms of the body's sequences. DogEnded can be waited for only with the
// second.
constexpr std::uint32_t kLoop = 0x10, kHold = 0x400;
constexpr int kStand = 1, kHeadStill = 0, kHeadAsking = 2, kSniffing = 3, kTreasureFound = 4, kBoneFound = 5,
              kAshamed = 6, kSulking = 7, kHeadLifted = 8, kTail = 9, kTailWag = 10;

constexpr int kEntranceSE = 150, kSniffSE = 149, kSpraySE = 77, kDigSE = 31, kTreasureSE = 153;
constexpr int kFallSE = 8, kMoneySE = 49, kAshamedSE = 151;
constexpr int kRefusedFrames = 60, kPeePauseFrames = 60, kSprayFrames = 120, kDigPauseFrames = 90,
              kDigFrames = 120, kDigBeat = 30, kFallEndFrames = 120;
constexpr int kShakeStart = 16;
constexpr std::int64_t kMoneyLimit = 999'999'999;
constexpr int kTreasureLayer = 2, kTreasureY = -40;
constexpr std::uint32_t kTreasureLayerFlags = 30;
constexpr int kLinePriority = 4;
constexpr std::int32_t kLineMode = 0x40000000, kNearBlue = 192, kFarBlue = 128;
constexpr int kItemFlags = 129;

constexpr int kPlateChars = 9;
constexpr TextID kPlate = 2130, kMayI = 2131, kPloddedOff = 2121, kHuh = 2124, kWhoaText = 2133,
                 kWeakened = 2123, kSomething = 2126, kBone = 2120, kTreasureMaybe = 2132, kTreasureText = 2127,
                 kUnwanted = 2129, kAh = 2119, kLostMoney = 2125, kTookDamage = 2122;
// The question opens the message window; the later lines clear it and type.
constexpr unsigned kMessageFlags = 3, kQuestionFlags = 0x41;
constexpr int kMessageSlot = 0, kMoneySlot = 1;

// Height on the walk for an angle in degrees, cut to whole pixels: 90 gives 28, 270 gives 36, and
// the entrance angle of 40 gives 30.
int Bob(int angle) {
    return kGroundY - static_cast<int>(std::sin(double(angle) * std::numbers::pi / 180.0) * kBob);
}

} // namespace Event_36Local

std::shared_ptr<EventBehaviour> Event_36::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_36>(eventNo, bgNo);
}

Event_36::Event_36(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_21.spranm", "N_N_01.mpd") {}

void Event_36::CreateCharacter() {
    using namespace Event_36Local;
    // The position is set before the sprites are created, as they take it from these members.
    dogX = kStartX;
    dogY = kGroundY;
    CreateSpriteObjectAt(kDogSprite, kSheet, kStand, dogX, dogY, kLoop | kDogBaseFlags);
    CreateSpriteObjectAt(kHeadSprite, kSheet, kHeadStill, dogX, dogY, kHeadFlags);
    CreateSpriteObjectAt(kTailSprite, kSheet, kTail, dogX, dogY, kTailFlags);
    QXFramework::PlaySE(kEntranceSE);
}

void Event_36::SetDogSprite(int sequence, std::uint32_t flags) {
    CreateSpriteObjectAt(kDogSprite, Event_36Local::kSheet, sequence, dogX, dogY, flags | Event_36Local::kDogBaseFlags);
}

void Event_36::SetDogSprite2(int sequence) {
    CreateSpriteObjectAt(kHeadSprite, Event_36Local::kSheet, sequence, dogX, dogY, Event_36Local::kHeadFlags);
}

// To be called after any change of dogX or dogY, so the three sprites stay together; one that does
// not exist is passed over.
void Event_36::PlaceObjects() const {
    for (int id : {kDogSprite, kHeadSprite, kTailSprite})
        if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(GetObject(id).get())) sprite->SetPosition(dogX, dogY);
}

void Event_36::WalkStep() {
    dogX -= Event_36Local::kWalkStep;
    // The height is taken with the present angle and the angle moves on afterwards, so the first
    // step of the entrance uses 40. The last uses 1330, the same as 250, and leaves dogY at 35
    // instead of 32.
    dogY = Event_36Local::Bob(walkAngle);
    walkAngle += Event_36Local::kWalkTurn;
    PlaceObjects();
}

void Event_36::MoveDog(int d) {
    dogY += d;
    PlaceObjects();
}

bool Event_36::DogEnded() const {
    const std::shared_ptr<QXFramework::Object> dog = GetObject(kDogSprite);
    // A missing sprite counts as ended, so the sniffing steps cannot wait for ever on a sheet that
    // failed to load.
    return !dog || dog->GetVisible() == 3;
}

bool Event_36::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_36Local;
    using namespace StrayDogRules;
    for (;;) {
        switch (step) {
        case kWalkIn:
            // Only players meet the dog: an enemy on the square sees the scene open and close.
            if (playerParam == nullptr) return false;
            // Set once; the case below is then entered again on later calls without resetting the
            // angle.
            walkAngle = kEntranceAngle;
            step = kAfterWalk;
            [[fallthrough]];
        case kAfterWalk:
            if (dogX != 0) {
                WalkStep();
                return true;
            }
            step = kSniff;
            return true;
        case kSniff:
        case kSniffAgain:
            // frames serves here as a mark that the sniff has been started. Without it each call
            // would create the sprite afresh and its sequence would not reach the end.
            if (frames == 0) {
                SetDogSprite(kSniffing, kHold);
                QXFramework::PlaySE(kSniffSE);
                frames = 1;
            }
            if (!DogEnded()) return true;
            // Cleared so that the second pass starts its own sniff, and so that the counter is
            // left at 0 afterwards.
            frames = 0;
            if (step == kSniff) {
                step = kSniffAgain;
                continue;
            }
            SetDogSprite(kStand, kLoop);
            SetDogSprite2(kHeadAsking);
            OpenNameWindow(kPlateChars, kPlate);
            // Drawn for every player, so that every machine draws alike; a computer digs on 0.
            Game::CpuAnswerNo = DrawCpuAnswerNo();
            step = kAnswer;
            if (MessageWait(kMayI, kQuestionFlags)) return true;
            continue;
        case kAnswer:
            // 0 allows the digging.
            if (Game::YesNoResult == 0) {
                SetDogSprite(kStand, kLoop);
                SetDogSprite2(kHeadStill);
                StartFrameWait(kDigPauseFrames);
                step = kDigPause;
                continue;
            }
            WindowClear(kMessageSlot);
            SetDogSprite(kSulking, kLoop);
            SetDogSprite2(kHeadStill);
            // Stops IdleEffects from starting the tail again while the dog sulks.
            tailCycling = false;
            StartFrameWait(kRefusedFrames);
            step = kRefusedPause;
            [[fallthrough]];
        case kRefusedPause:
            if (FrameWait()) return true;
            step = kRoll;
            [[fallthrough]];
        case kRoll:
            if (DrawWandersOff()) {
                // The walk out starts its bobbing from level ground instead of going on from the
                // entrance angle.
                walkAngle = 0;
                step = kWanderOff;
            } else {
                step = kPeeDown;
            }
            continue;

        case kWanderOff:
            // From 0 the dog takes 137 steps and stops at -274, the first position below the
            // limit.
            if (dogX >= kWanderEndX) {
                WalkStep();
                return true;
            }
            step = kWanderedOff;
            return true;
        case kWanderedOff:
            step = kEnd;
            if (MessageWait(kPloddedOff, kMessageFlags)) return true;
            continue;

        case kPeeDown:
            // The test comes before the step, so the dog may end a little past the limit. From y
            // 35 it goes by fours to 135, is still above 136, and stops at 139.
            if (dogY < kDownY) {
                MoveDog(kMoveStep);
                return true;
            }
            StartFrameWait(kPeePauseFrames);
            step = kPeePause;
            [[fallthrough]];
        case kPeePause:
            if (FrameWait()) return true;
            // Body and tail are hidden and the head sprite alone shows the next picture.
            // PlaceObjects still moves the hidden ones, so all three positions agree.
            for (int id : {kDogSprite, kTailSprite})
                if (auto object = GetObject(id)) object->SetVisible(0);
            SetDogSprite2(kHeadLifted);
            step = kPeeRise;
            [[fallthrough]];
        case kPeeRise:
            if (dogY > kUpY) {
                MoveDog(-kMoveStep);
                return true;
            }
            step = kSprayStart;
            if (MessageWait(kHuh, kMessageFlags)) return true;
            continue;
        case kSprayStart:
            QXFramework::PlaySE(kSpraySE);
            // Lets IdleEffects draw the lines, while the case below moves them on; it is switched
            // off again when the count is reached.
            sprayShown = true;
            frames = 0;
            step = kSpraying;
            [[fallthrough]];
        case kSpraying:
            if (frames < kSprayFrames) {
                ++frames;
                StepSpray(spray);
                return true;
            }
            sprayShown = false;
            frames = 0;
            step = kSprayDone;
            [[fallthrough]];
        case kSprayDone:
            // For whole numbers this is the same limit as kDownY, since up to 135 means below 136.
            if (dogY <= kRiseTo) {
                MoveDog(kMoveStep);
                return true;
            }
            step = kWhoa;
            if (MessageWait(kWhoaText, kMessageFlags)) return true;
            continue;
        case kWhoa: {
            // One draw serves both statuses, so the two run for the same number of days. They are
            // set and not added to, which replaces any days left from before.
            const int days = DrawSprayDays();
            param->status[kAttackDownStatus] = days;
            param->status[kDefenceDownStatus] = days;
            step = kEnd;
            if (MessageWait(kWeakened, kMessageFlags)) return true;
            continue;
        }
        case kDigPause:
            if (FrameWait()) return true;
            step = kDigDown;
            [[fallthrough]];
        case kDigDown:
            if (dogY < kDownY) {
                MoveDog(kMoveStep);
                return true;
            }
            frames = 0;
            step = kDigging;
            [[fallthrough]];
        case kDigging:
            if (frames < kDigFrames) {
                // Sounds at counts 0, 30, 60 and 90, four times in the 120 frames.
                if (frames % kDigBeat == 0) QXFramework::PlaySE(kDigSE);
                ++frames;
                return true;
            }
            frames = 0;
            step = kDug;
            if (MessageWait(kSomething, kMessageFlags)) return true;
            continue;
        case kDug:
            // Drawn on every dig, before its outcome is known, though only the treasure branch
            // reads it. The number and order of draws up to here therefore do not depend on the
            // result.
            foundGood = DrawFoundGood(AnyPlayerHolds(kUnwantedItem));
            // Each outcome has to set step, because the continue below would otherwise come back
            // here and draw again.
            switch (DrawDig(param->hp, param->money)) {
            case Dig::Bone:
                SetDogSprite(kBoneFound, kLoop);
                step = kBoneUp;
                break;
            case Dig::HurtFall:
                fallKind = 0;
                step = kFall;
                break;
            case Dig::MoneyFall:
                fallKind = 1;
                step = kFall;
                break;
            case Dig::Treasure:
                SetDogSprite(kTreasureFound, kLoop);
                step = kTreasureUp;
                break;
            }
            continue;
        case kBoneUp:
            if (dogY > kGroundY) {
                MoveDog(-kMoveStep);
                return true;
            }
            step = kEnd;
            if (MessageWait(kBone, kMessageFlags)) return true;
            continue;
        case kTreasureUp:
            if (dogY > kGroundY) {
                MoveDog(-kMoveStep);
                return true;
            }
            step = kTreasureSeen;
            if (MessageWait(kTreasureMaybe, kMessageFlags)) return true;
            continue;
        case kTreasureSeen: {
            // A good find is handed over on the spot; the other find is named first and then
            // offered by the item scene in kItemOffered.
            if (foundGood) {
                CreateBGObjectAt(kFrontBG, kTreasureLayer, 0, kTreasureY, kTreasureLayerFlags);
                ScaleEventBG();
                // Kept in a member and used twice, for the gift and for the name in the message,
                // so it must not be drawn a second time.
                treasure = DrawTreasure();
                Game::AddTreasure(GameWork::World().currentPlayer, treasure, 1);
                DuckMusic();
                QXFramework::PlaySE(kTreasureSE);
                const TextID name = GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name;
                step = kEnd;
                if (MessageWait(kTreasureText, kMessageFlags, {QXFramework::String_Arg(name, std::string())})) return true;
                continue;
            }
            const TextID name = GameWork::ItemTable[static_cast<std::size_t>(kUnwantedItem)].name;
            step = kItemOffered;
            if (MessageWait(kUnwanted, kMessageFlags, {QXFramework::String_Arg(name, std::string())})) return true;
            continue;
        }
        case kFall:
            // Starts the shaking that Shake carries on by itself; the script does not wait for it,
            // and the message is shown meanwhile.
            shake = kShakeStart;
            shakeCount = 0;
            QXFramework::PlaySE(kFallSE);
            step = kFallShaken;
            if (MessageWait(kAh, kMessageFlags)) return true;
            continue;
        case kFallShaken:
            step = kFallLost;
            if (fallKind == 1) {
                loss = MoneyFallLoss(param->money);
                // Subtracted in 64 bits, so that the difference cannot overflow before the clamp
                // brings it back into the range of an int.
                param->money = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(param->money) - loss,
                                                                         -kMoneyLimit, kMoneyLimit));
                QXFramework::PlaySE(kMoneySE);
                // The money window is cleared and drawn again after the amount has changed, so it
                // shows the new figure.
                WindowClear(kMoneySlot);
                DispMoney();
                if (MessageWait(kLostMoney, kMessageFlags, {QXFramework::String_Arg::FromNumber(loss)})) return true;
            } else {
                loss = HurtFallLoss(param->lv, param->hp);
                // The loss stays in a member so that the amount taken and the amount named in the
                // message are the same.
                param->hp -= loss;
                if (MessageWait(kTookDamage, kMessageFlags, {QXFramework::String_Arg::FromNumber(loss)})) return true;
            }
            continue;
        case kFallLost:
            SetDogSprite(kStand, kLoop);
            step = kFallUp;
            [[fallthrough]];
        case kFallUp:
            if (dogY > kGroundY) {
                MoveDog(-kMoveStep);
                return true;
            }
            SetDogSprite(kAshamed, kLoop);
            QXFramework::PlaySE(kAshamedSE);
            StartFrameWait(kFallEndFrames);
            step = kFallPause;
            [[fallthrough]];
        case kFallPause:
            // This branch ends the scene itself once the pause is over and does not go through
            // kEnd.
            if (FrameWait()) return true;
            return false;
        case kItemOffered:
            // Stored before the item scene opens, so that the script ends when the scene returns
            // control.
            step = kEnd;
            if (GameWork::GoodsScenes::GetItem(*this, GameWork::World().currentPlayer, kUnwantedItem, 0, 0, kItemFlags))
                return true;
            continue;
        default:
            return false;
        }
    }
}

void Event_36::IdleEffects() {
    using namespace Event_36Local;
    // The tail plays its sequence once, and when it has ended a new one is started at the dog's
    // present place. One time in four, when the remainder is 0, it is the wagging one. std::rand
    // is separate from the draws that decide the scene.
    if (tailCycling) {
        const std::shared_ptr<QXFramework::Object> tail = GetObject(kTailSprite);
        // The tail wags now and then; the choice is decoration only.
        if (tail && tail->GetVisible() == 3)
            CreateSpriteObjectAt(kTailSprite, kSheet, std::rand() % 4 == 0 ? kTailWag : kTail, dogX, dogY, kTailFlags);
    }
    if (sprayShown)
        for (const StrayDogRules::SprayLine& s : spray) {
            if (s.active == 0) continue;
            // A pale yellow streak, lighter at its near end.
            const GLINE line{kLineMode, s.x0, s.y0, s.x1, s.y1, s.c1, s.c1, kNearBlue, s.c2, s.c2, kFarBlue};
            DrawLine(line, kLinePriority);
        }
    Shake();
}

// Moves the background by one small offset per call, in a cycle of six whose offsets add up to
// zero, so the picture ends where it began. With shake at 16 they are (-1,-2), (2,0), (-1,2),
// (-1,2), (2,0) and (-1,-2).
void Event_36::Shake() {
    // A negative value means no shaking. The count falls from 16 to -1 over 17 cycles, 102 calls
    // in all.
    if (shake < 0) return;
    // The strength loses its sideways part below 16 and its upright part below 8: at 15 the
    // offsets are 0 and 1, and from 7 down the picture stands still while the count runs out.
    const int a = shake;
    int dx = 0, dy = 0;
    switch (shakeCount % 6) {
    case 0:
        dx = -(a >> 4);
        dy = -(a >> 3);
        break;
    case 1:
    case 4:
        dx = 2 * (a >> 4);
        break;
    case 2:
    case 3:
        dx = -(a >> 4);
        dy = a >> 3;
        break;
    // Remainder 5, the last of the cycle. The strength drops only here, because a change in
    // mid-cycle would leave the offsets unbalanced and the picture displaced.
    default:
        dx = -(a >> 4);
        dy = -(a >> 3);
        --shake;
        break;
    }
    ++shakeCount;
    MoveBGObject(kFrontBG, dx, dy, 0, 0);
    // At the high setting the back layer moves three times as far as the front: an offset of
    // (-1,-2) moves it by (-3,-6). Being added to the present position, these moves cancel out
    // over a cycle too.
    if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) {
        if (auto* back = dynamic_cast<QXFramework::BGObject*>(GetBGObject(kBackBG).get()))
            back->SetScreenPosition(back->GetScreenX() + float(3 * dx), back->GetScreenY() + float(3 * dy));
    } else {
        MoveBGObject(kBackBG, dx, dy, 0, 0);
    }
}

} // namespace Event
