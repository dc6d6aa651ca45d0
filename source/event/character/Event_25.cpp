/*
 * Brings a visitor on stage, lets him give the player money and ends the scene after his farewell.
 * Steps keeps its place in step and is entered again after each frame or message wait; the
 * entrance is driven by scaleStep, which ApplyScale turns into the figure's size. SetPose creates
 * the figure anew in the wanted pose, while IdleEffects adds a random glint and sparkles as long
 * as the wait mode allows them. The decorations draw from std::rand and change nothing in the
 * player's record.
 */
#include "event/character/Event_25.h"

#include "event/character/CharacterRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"

#include <cstdlib>

namespace Event {

namespace Event_25Local {

// Resume points of the steps.
enum Step : int {
    kEntrance = 0,
    kGrow,
    kSettle,
    kPause,
    kGreeting,
    kGift,
    kThanks,
    kEnd,
};

constexpr int kSheet = 0;
constexpr int kOwnLayer = 2;
constexpr int kFigureX = 0, kFigureY = 56;
constexpr std::uint32_t kFigureFlags = 0x17, kLayerFlags = 0x116, kSparkleFlags = 0x106;
constexpr int kLayerSequence = 1, kGlintSequence = 2, kSparkleSequence = 3;
constexpr int kFrontY = -40, kBackY = 24;
constexpr std::uint32_t kFrontFlags = 30, kBackFlags = 17;

constexpr int kEntranceSE = 82, kGiftSE = 49;
// The entrance's scale: up in steps of 128/4096 to 4608, then 4736 down to 4096 (1.0).
constexpr int kScaleStep = 128, kScaleTop = 4608, kScaleOvershoot = 4736, kScaleOne = 4096;
constexpr int kPauseFrames = 2;

constexpr int kPlateChars = 14;
constexpr TextID kPlate = 1903, kHello = 1904, kBoon = 1899, kReceived = 1901, kFarewell = 1900;
constexpr int kVoice1 = 458, kVoice2 = 179, kVoiceGroup = 26;
constexpr int kSpeech = 3, kNarration = 1;
constexpr int kClear = 1, kContinue = 0;
constexpr int kMoneyWindow = 1;

// Chances of the decorations per drawn frame: 1 in kGlintChance, 1 in kSparkleChance per sparkle.
constexpr int kGlintChance = 128, kSparkleChance = 64;

} // namespace Event_25Local

std::shared_ptr<EventBehaviour> Event_25::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_25>(eventNo, bgNo);
}

// The spots are used as screen positions as they stand, not as offsets from the figure at (0, 56).
// Each sparkle takes the entry of its own index, so the list must cover kSparkles entries.
Event_25::Event_25(int eventNo, int bgNo)
    : CharacterEvent(eventNo, bgNo, "N_O_12.spranm", "N_N_01.mpd"),
      sparkleSpots{
          {{-10, -52}, {2, -50}, {28, -50}, {-20, 0}, {-1, 1}, {-12, 8}, {-35, 20}, {6, 15}, {5, 20}}} {}

void Event_25::CreateSceneBG() {
    CreateBGObjectAt(kFrontBG, Event_25Local::kOwnLayer, 0, Event_25Local::kFrontY,
                     Event_25Local::kFrontFlags);
    CreateBGObjectAt(kBackBG, 0, 0, Event_25Local::kBackY, Event_25Local::kBackFlags);
    ScaleEventBG();
}

void Event_25::CreateCharacter() {
    // Dadah comes in after the fade; until his first line the draw hook leaves him alone.
    SetWaitMode(0);
}

void Event_25::SetPose(int pose) {
    CreateSpriteObjectAt(kCharacterSprite, Event_25Local::kSheet, pose, Event_25Local::kFigureX,
                         Event_25Local::kFigureY, Event_25Local::kFigureFlags);
    // The glint belongs to the still figure, so one that is still showing is hidden when he starts
    // to talk.
    if (pose == kTalkingPose && Showing(kGlintSprite)) GetObject(kGlintSprite)->SetVisible(0);
}

// Does nothing if the figure is absent. A newly created figure needs this call to take on the
// entrance's current size.
void Event_25::ApplyScale() const {
    auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get());
    if (figure == nullptr) return;
    const float scale = float(scaleStep) / float(Event_25Local::kScaleOne);
    figure->SetScale(scale, scale);
}

bool Event_25::Showing(int id) const {
    const std::shared_ptr<QXFramework::Object> object = GetObject(id);
    return object && object->GetVisible() != 0;
}

bool Event_25::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_25Local;
    for (;;) {
        switch (step) {
        case kEntrance:
            // No enemy ever meets him: for one the scene ends after its opening.
            if (playerParam == nullptr) return false;
            QXFramework::PlaySE(kEntranceSE);
            SetPose(kTalkingPose);
            scaleStep = 0;
            step = kGrow;
            [[fallthrough]];
        case kGrow:
            // Follows SetPose in the same call on the first pass, so the figure starts at scale 0
            // and is not left at full size for a frame. From 0 to 4608 there are 36 increases,
            // with the size applied before each one.
            ApplyScale();
            if (scaleStep < kScaleTop) {
                scaleStep += kScaleStep;
                return true;
            }
            // Jumps one step past the top, so kSettle begins at 4736 and needs five decreases to
            // reach 4096.
            scaleStep = kScaleOvershoot;
            step = kSettle;
            return true;
        case kSettle:
            ApplyScale();
            if (scaleStep > kScaleOne) {
                scaleStep -= kScaleStep;
                return true;
            }
            StartFrameWait(kPauseFrames);
            step = kPause;
            [[fallthrough]];
        case kPause:
            if (FrameWait()) return true;
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kVoice1, kVoice2, kVoiceGroup);
            SetPose(kStillPose);
            CreateSpriteObjectAt(kLayerSprite, kSheet, kLayerSequence, kFigureX, kFigureY, kLayerFlags);
            step = kGreeting;
            if (MsgWait(kHello, kClear, kSpeech)) return true;
            continue;
        case kGreeting:
            step = kGift;
            if (MsgWait(kBoon, kContinue, kSpeech)) return true;
            continue;
        case kGift:
            // The amount is drawn once from the player's rank and the current week and kept in
            // gift, so the sum paid and the sum named are the same. The step moves on before the
            // message wait, so resuming does not pay again.
            gift = DrawDadahGift(int(playerParam->rank), GameWork::World().turn.week);
            Game::AddCurrentMoney(gift);
            QXFramework::PlaySE(kGiftSE);
            // The money is already added here, so the cleared window is redrawn with the new
            // balance.
            WindowClear(kMoneyWindow);
            DispMoney();
            SetTextArgs({QXFramework::String_Arg::FromNumber(gift)});
            step = kThanks;
            if (MsgWait(kReceived, kClear, kNarration)) return true;
            continue;
        case kThanks:
            SetPose(kStillPose);
            step = kEnd;
            if (MsgWait(kFarewell, kClear, kSpeech)) return true;
            continue;
        default:
            return false;
        }
    }
}

void Event_25::IdleEffects() {
    using namespace Event_25Local;
    if (GetWaitMode() == 0) return;
    // The glint also needs wait mode 2 and must not be showing already; sparkles appear in any
    // mode but 0.
    if (std::rand() % kGlintChance == 0 && GetWaitMode() == 2 && !Showing(kGlintSprite))
        CreateSpriteObjectAt(kGlintSprite, kSheet, kGlintSequence, kFigureX, kFigureY, kSparkleFlags);
    for (int i = 0; i < kSparkles; ++i) {
        // Each sparkle has its own 1 in 64 chance per pass, and one still showing is left to
        // finish rather than restarted.
        if (std::rand() % kSparkleChance != 0 || Showing(kFirstSparkle + i)) continue;
        const Spot& spot = sparkleSpots[std::size_t(i)];
        CreateSpriteObjectAt(kFirstSparkle + i, kSheet, kSparkleSequence, spot.x, spot.y, kSparkleFlags);
    }
}

} // namespace Event
