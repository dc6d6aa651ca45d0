/*
 * Runs a begging scene as a resumable state machine: an old man fades in, asks for money, and the
 * answer splits the scene into a paying and a refusing branch. Steps does the sequencing; it
 * stores the next step before each wait, so the pass after the wait resumes there. A payer may
 * meet the grifter, get a nod, or see the figure transform and hand over a gift; a refuser may see
 * him shuffle off, or transform, curse and rob. Transform and the opening fades share frameStep,
 * so they must not overlap. Outcome draws come from CRandom, while the idle blink uses std::rand.
 */
#include "event/character/Event_22.h"

#include "event/character/CharacterRules.h"
#include "event/character/CoGrifterReveal.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"
#include "gamework/goods/GoodsScenes.h"
#include "random/CRandom.h"

#include <cstdlib>

namespace Event {

namespace Event_22Local {

// Resume points of the steps.
enum Step : int {
    kBlackIn = 0,
    kFadeToGrey,
    kGreyIn,
    kPlea,
    kAsk,
    kAnswered,
    kPaid,
    kRewardLayer,
    kGift,
    kReceive,
    // From here to kRobbed the steps belong to a refusal, while kPaid to kReceive belong to a
    // payment. kEnd has no case of its own in Steps and lands in the default, which ends the
    // scene.
    kRefused,
    kMugLine,
    kMugFlash,
    kCurseCast,
    kCursed,
    kRobbed,
    kEnd,
};

// Phases of the transformation.
enum Phase : int {
    // Transform falls through these phases in this order, so a new phase needs its place in both
    // the enum and the switch.
    kWhiteStart = 0,
    kWhiten,
    kSquash,
    kStretch,
    kTransformed,
};

constexpr int kFigure = CharacterEvent::kCharacterSprite;
constexpr int kFigureY = 32;
constexpr std::uint32_t kLoopFlags = 0x17;
constexpr std::uint32_t kFaceFlags = 0x16;
constexpr std::uint32_t kBlinkFlags = 0x406;
constexpr std::uint32_t kStrikeFlags = 0x1507;
// Indexed by the pose: begging (3) plays sequence 6 and mugging (2) plays sequence 3.
constexpr std::array<int, 4> kPoseSequences{0, 1, 3, 6};
constexpr int kDarkSequence = 8;
constexpr int kGreySequence = 9;
constexpr int kTalkingSequence = 2;
constexpr int kStrikeSequence = 4;
constexpr int kFaceSequence = 7;
constexpr int kBlinkSequence = 10;

constexpr int kBegging = 3;
constexpr int kRewarding = 1;
constexpr int kMugging = 2;

constexpr TextID kPlate = 1860;
constexpr TextID kHail = 1867, kPleaText = 1850, kTooPoor = 1859, kNod = 1870, kKindFools = 1869;
constexpr TextID kReceived = 1854, kShuffles = 1857, kIngrate = 1858, kCast = 1855, kStole = 1865;
constexpr int kPlateChars = 8;
constexpr int kOwnLayer = 2;
constexpr int kOwnLayerY = -40;
constexpr std::uint32_t kOwnLayerFlags = 30;
constexpr std::uint32_t kGoodsFlags = 129;
constexpr int kEndedState = 3;

// Colour words: alpha in the top byte, then blue, green and red.
constexpr std::uint32_t Colour(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Colour(40, 40, 40, 0) gives 0x00282828. Each part must fit in a byte, or it spills into its
    // neighbour.
    return (a << 24) | (b << 16) | (g << 8) | r;
}

// Lets the rule functions receive the generator itself instead of one number drawn beforehand.
std::uint32_t RandDraw() {
    return CRandom::Rand();
}

} // namespace Event_22Local

std::shared_ptr<EventBehaviour> Event_22::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_22>(eventNo, bgNo);
}

Event_22::Event_22(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_10.spranm", "N_N_01.mpd") {}

namespace Event_22Local {

// Null when the id has no object or the object is no S2DObject, so callers test it. The pointer
// owns nothing; fetch it again after a create call for the same id.
QXFramework::S2DObject* Sprite(QXFramework::Behaviour& b, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(b.GetObject(id).get());
}

} // namespace Event_22Local

// Stores the pose first, because the talking, still and idle hooks read it later to pick their
// pictures.
void Event_22::DispChara(int newPose) {
    pose = newPose;
    // The mask keeps the table index in 0-3 whatever number is passed in; the stored pose itself
    // is not masked.
    CreateSpriteObjectAt(kCharacterSprite, 0,
                         Event_22Local::kPoseSequences[static_cast<std::size_t>(pose & 3)], 0,
                         Event_22Local::kFigureY, Event_22Local::kLoopFlags);
    if (pose == Event_22Local::kBegging) {
        CreateSpriteObjectAt(kFace, 0, Event_22Local::kFaceSequence, 0, Event_22Local::kFigureY,
                             Event_22Local::kFaceFlags);
        CreateSpriteObjectAt(kBlink, 0, Event_22Local::kBlinkSequence, 0, Event_22Local::kFigureY,
                             Event_22Local::kBlinkFlags);
        return;
    }
    // Face and blink are separate sprites, so they would stay on top of the new figure if they
    // were not hidden here.
    for (int id : {kFace, kBlink})
        if (auto object = GetObject(id)) object->SetVisible(0);
}

void Event_22::HideFigures() {
    for (int id : {kCharacterSprite, kFace, kBlink})
        if (auto object = GetObject(id)) object->SetVisible(0);
}

void Event_22::HookFirst() {
    ShowGoodsHelp();
}

// Only the mugging pose has a talking sequence of its own; the other poses change the attributes
// of the sprite already on stage.
void Event_22::ShowTalkingPose() {
    if (pose == Event_22Local::kMugging) {
        CreateSpriteObjectAt(kCharacterSprite, 0, Event_22Local::kTalkingSequence, 0, Event_22Local::kFigureY,
                             Event_22Local::kLoopFlags);
        return;
    }
    // The other poses hold the last picture of their sequence while he speaks.
    if (auto* figure = Event_22Local::Sprite(*this, kCharacterSprite))
        figure->SetAttr((figure->GetAttr() & ~QXFramework::S2DObject::kLoop) | QXFramework::S2DObject::kHold);
}

// Begging renews just the face and leaves body and blink as they are. The other poses make the
// figure again with the loop flags, which ends the hold set by ShowTalkingPose.
void Event_22::ShowStillPose() {
    if (pose == Event_22Local::kBegging) {
        CreateSpriteObjectAt(kFace, 0, Event_22Local::kFaceSequence, 0, Event_22Local::kFigureY,
                             Event_22Local::kFaceFlags);
        return;
    }
    CreateSpriteObjectAt(kCharacterSprite, 0,
                         Event_22Local::kPoseSequences[static_cast<std::size_t>(pose & 3)], 0,
                         Event_22Local::kFigureY, Event_22Local::kLoopFlags);
}

void Event_22::IdleEffects() {
    if (waitMode == 0 || pose != Event_22Local::kBegging) return;
    // A blink now and then once the last one has played out (an absent blink counts as played out).
    const auto blink = GetObject(kBlink);
    if (blink && blink->GetVisible() != Event_22Local::kEndedState) return;
    // One pass in 64 on average starts a new blink. std::rand keeps this decoration apart from the
    // CRandom draws that decide the outcome.
    if (std::rand() % 64 != 0) return;
    CreateSpriteObjectAt(kBlink, 0, Event_22Local::kBlinkSequence, 0, Event_22Local::kFigureY,
                         Event_22Local::kBlinkFlags);
}

// Whitens and squashes the old figure, swaps it for the new pose while squashed, then stretches
// that back to normal. transformPhase and frameStep hold the place between calls, so the caller
// sets the phase to kWhiteStart beforehand and calls once a pass until the result is false. Later
// calls then return false and change nothing.
bool Event_22::Transform(int newPose) {
    auto* figure = Event_22Local::Sprite(*this, kCharacterSprite);
    switch (transformPhase) {
    case Event_22Local::kWhiteStart:
        CreateSpriteObjectAt(kCharacterSprite, 0, Event_22Local::kGreySequence, 0, Event_22Local::kFigureY,
                             Event_22Local::kLoopFlags);
        for (int id : {kFace, kBlink})
            if (auto object = GetObject(id)) object->SetVisible(0);
        if (auto* made = Event_22Local::Sprite(*this, kCharacterSprite)) made->SetShaderKind(1);
        frameStep = 5;
        transformPhase = Event_22Local::kWhiten;
        [[fallthrough]];
    case Event_22Local::kWhiten:
        // On the first pass the pointer fetched at the top dates from before the grey sprite was
        // made, so it is fetched again.
        figure = Event_22Local::Sprite(*this, kCharacterSprite);
        if (frameStep <= 31) {
            // frameStep runs from 5 to 31, so the grey climbs from 40 to 248 in 27 passes; full
            // 255 is set once the loop is over.
            const auto grey = static_cast<std::uint32_t>(8 * frameStep);
            if (figure) figure->SetColor(Event_22Local::Colour(grey, grey, grey, 0));
            ++frameStep;
            return true;
        }
        if (figure) figure->SetColor(Event_22Local::Colour(255, 255, 255, 0));
        QXFramework::PlaySE(9);
        frameStep = 0;
        transformPhase = Event_22Local::kSquash;
        [[fallthrough]];
    case Event_22Local::kSquash:
        if (frameStep < 15) {
            if (figure) {
                // Fifteen passes add up to 1.40625 in width, -0.9375 in height and 30 in y. The
                // swap below relies on these totals.
                figure->AddScale(0.09375f, -0.0625f);
                figure->MoveY(2);
            }
            ++frameStep;
            return true;
        }
        if (figure) {
            figure->SetShaderKind(0);
            figure->SetColor(0xFFFFFFFFu);
        }
        DispChara(newPose);
        figure = Event_22Local::Sprite(*this, kCharacterSprite);
        if (figure) {
            // The new sprite gets the whole squash at once, 15 times the step above, so it takes
            // over in the shape and place the old one had reached.
            figure->AddScale(1.40625f, -0.9375f);
            figure->MoveY(30);
        }
        frameStep = 0;
        transformPhase = Event_22Local::kStretch;
        [[fallthrough]];
    case Event_22Local::kStretch:
        if (frameStep < 30) {
            if (figure) {
                // Thirty passes at half the squash speed undo exactly that: 30 * 0.046875 =
                // 1.40625, 30 * 0.03125 = 0.9375 and 30 * 1 = 30. Change the pass count or a step
                // on one side and the figure ends misshapen or displaced.
                figure->AddScale(-0.046875f, 0.03125f);
                figure->MoveY(-1);
            }
            ++frameStep;
            return true;
        }
        transformPhase = Event_22Local::kTransformed;
        return false;
    default:
        return false;
    }
}

// True means the scene waits for another pass, false that it is over. Where MsgWait returns false
// there is nothing to wait for, and the loop goes on to the stored step at once.
bool Event_22::Steps(const QXFramework::Behaviour::Ptr&) {
    for (;;) {
        switch (step) {
        case Event_22Local::kBlackIn:
            // He comes to players only: an enemy acting in a player's place has no record for him to
            // ask, pay or reward, so the scene ends after the opening and changes nothing.
            if (playerParam == nullptr || param == nullptr) return false;
            // Zero marks the first pass: the sprite is made once, and the counter then starts at
            // 1.
            if (frameStep == 0) {
                CreateSpriteObjectAt(kCharacterSprite, 0, Event_22Local::kDarkSequence, 0,
                                     Event_22Local::kFigureY, Event_22Local::kLoopFlags);
                frameStep = 1;
            }
            if (frameStep <= 31) {
                // Shifting by 27 puts 8 * frameStep in the alpha byte and leaves the colours 0:
                // pass 1 gives 0x08000000 and pass 31 gives 0xF8000000, a black shape growing
                // solid.
                if (auto* figure = Event_22Local::Sprite(*this, kCharacterSprite))
                    figure->SetColor(static_cast<std::uint32_t>(frameStep) << 27);
                ++frameStep;
                return true;
            }
            step = Event_22Local::kFadeToGrey;
            continue;
        case Event_22Local::kFadeToGrey:
            CreateSpriteObjectAt(kCharacterSprite, 0, Event_22Local::kGreySequence, 0,
                                 Event_22Local::kFigureY, Event_22Local::kLoopFlags);
            // The counter runs at twice the grey level's rate, so this starts at level 5.
            frameStep = 5 * 2;
            step = Event_22Local::kGreyIn;
            continue;
        case Event_22Local::kGreyIn:
            // Each grey lasts two passes.
            if (frameStep < 32 * 2) {
                // Integer division repeats each level: 10 and 11 give 40, 62 and 63 give 248. The
                // fade takes 54 passes, and full white follows it.
                const auto grey = static_cast<std::uint32_t>(8 * (frameStep / 2));
                if (auto* figure = Event_22Local::Sprite(*this, kCharacterSprite))
                    figure->SetColor(0xFF000000u + grey * 0x010101u);
                ++frameStep;
                return true;
            }
            if (auto* figure = Event_22Local::Sprite(*this, kCharacterSprite)) figure->SetColor(0xFFFFFFFFu);
            step = Event_22Local::kPlea;
            continue;
        case Event_22Local::kPlea:
            // Fixed here once, so the sum named in the plea, the one checked and the one paid are
            // the same.
            price = GeezerPrice(param->money);
            OpenNameWindow(Event_22Local::kPlateChars, Event_22Local::kPlate);
            QXFramework::PlayVoiceByKey(1227, 342, 20);
            DispChara(Event_22Local::kBegging);
            step = Event_22Local::kAsk;
            if (MsgWait(Event_22Local::kHail, 1, 3)) return true;
            continue;
        case Event_22Local::kAsk:
            PresetCpuAnswerNo([](std::uint32_t draw) { return draw % 2u != 0u; });
            SetTextArgs({QXFramework::String_Arg::FromNumber(price)});
            step = Event_22Local::kAnswered;
            if (MsgWait(Event_22Local::kPleaText, 0x40, 3)) return true;
            continue;
        case Event_22Local::kAnswered:
            // Zero is consent; any other answer is a refusal.
            if (GetWaitValue() != 0) {
                step = Event_22Local::kRefused;
                continue;
            }
            if (param->money < price) {
                step = Event_22Local::kEnd;
                if (MsgWait(Event_22Local::kTooPoor, 1, 3)) return true;
                continue;
            }
            PayCharacter(price);
            // Kept in a member because kPaid asks it for the result after the wait. The payment
            // has already been made by then, so a revealed grifter ends the scene with the money
            // gone.
            reveal = std::make_shared<CoGrifterReveal>(price, 3);
            step = Event_22Local::kPaid;
            StartCo(reveal);
            return true;
        case Event_22Local::kPaid:
            if (reveal && reveal->Revealed()) return false;
            // Without a reward the figure goes before the narration, and the payer gets nothing
            // more.
            if (!GeezerRewards(CRandom::GetInstance()->Next(0x7fffffffu))) {
                HideFigures();
                step = Event_22Local::kEnd;
                if (MsgWait(Event_22Local::kNod, 1, 1)) return true;
                continue;
            }
            // Transform is called again on each pass of the next step, so its phase is set here,
            // outside that step; resetting it there would restart the change every pass.
            transformPhase = Event_22Local::kWhiteStart;
            step = Event_22Local::kRewardLayer;
            continue;
        case Event_22Local::kRewardLayer:
            if (Transform(Event_22Local::kRewarding)) return true;
            CreateBGObjectAt(kFrontBG, Event_22Local::kOwnLayer, 0, Event_22Local::kOwnLayerY,
                             Event_22Local::kOwnLayerFlags);
            ScaleEventBG();
            step = Event_22Local::kGift;
            if (MsgWait(Event_22Local::kKindFools, 1, 3)) return true;
            continue;
        case Event_22Local::kGift: {
            DuckMusic();
            QXFramework::PlaySE(153);
            const GeezerGift gift = GeezerDrawGift(Event_22Local::RandDraw);
            // The draw is stored because the gift is handed over in the next step, after its name
            // has been shown.
            chosenId = gift.id;
            chosenMagic = gift.magic;
            SetTextArgs({QXFramework::String_Arg(GeezerGiftName(gift), std::string{})});
            step = Event_22Local::kReceive;
            if (MsgWait(Event_22Local::kReceived, 1, 1)) return true;
            continue;
        }
        case Event_22Local::kReceive: {
            const int player = GameWork::World().currentPlayer;
            // Set before the call, since a goods scene that was pushed returns to this behaviour
            // at the stored step. If none was pushed, the loop reaches the end directly.
            step = Event_22Local::kEnd;
            const bool pushed = chosenMagic ? GameWork::GoodsScenes::GetMagic(*this, player, chosenId, 0, 0,
                                                                              Event_22Local::kGoodsFlags)
                                            : GameWork::GoodsScenes::GetItem(*this, player, chosenId, 0, 0,
                                                                             Event_22Local::kGoodsFlags);
            if (pushed) return true;
            continue;
        }
        case Event_22Local::kRefused:
            if (!GeezerMugs(param->money, Event_22Local::RandDraw)) {
                HideFigures();
                step = Event_22Local::kEnd;
                if (MsgWait(Event_22Local::kShuffles, 1, 1)) return true;
                continue;
            }
            transformPhase = Event_22Local::kWhiteStart;
            step = Event_22Local::kMugLine;
            continue;
        case Event_22Local::kMugLine:
            if (Transform(Event_22Local::kMugging)) return true;
            step = Event_22Local::kMugFlash;
            if (MsgWait(Event_22Local::kIngrate, 1, 3)) return true;
            continue;
        case Event_22Local::kMugFlash:
            CreateSpriteObjectAt(kCharacterSprite, 0, Event_22Local::kStrikeSequence, 0,
                                 Event_22Local::kFigureY, Event_22Local::kStrikeFlags);
            QXFramework::PlaySE(50);
            step = Event_22Local::kCurseCast;
            if (Flash(200, 200, 0, 0, 6, 75)) return true;
            continue;
        case Event_22Local::kCurseCast:
            // Drawn from the player's present status and kept, so the curse named in this message
            // is the one applied in the next step. It is named as a magic, hence the true.
            chosenId = GeezerDrawCurse(param->status, Event_22Local::RandDraw);
            SetTextArgs({QXFramework::String_Arg(GeezerGiftName({true, chosenId}), std::string{})});
            step = Event_22Local::kCursed;
            if (MsgWait(Event_22Local::kCast, 1, 1)) return true;
            continue;
        case Event_22Local::kCursed:
            HideFigures();
            effectText = GeezerApplyCurse(chosenId, param->status, Event_22Local::RandDraw);
            SetTextArgs({QXFramework::String_Arg(param->name)});
            step = Event_22Local::kRobbed;
            // An effect text of 0 means there is no line to show; the robbery follows either way.
            if (effectText != 0 && MsgWait(effectText, 1, 1)) return true;
            continue;
        case Event_22Local::kRobbed:
            stolen = GeezerStolen(param->money);
            // Widened before the sign is changed. The theft is worked out from the money held at
            // this moment and deducted before DispMoney, so the display shows what is left.
            Game::AddCurrentMoney(-static_cast<std::int64_t>(stolen));
            QXFramework::PlaySE(49);
            WindowClear(1);
            DispMoney();
            SetTextArgs({QXFramework::String_Arg::FromNumber(stolen)});
            step = Event_22Local::kEnd;
            if (MsgWait(Event_22Local::kStole, 1, 1)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
