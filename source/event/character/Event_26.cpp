/*
 * Plays the scene as a resumable state machine: Steps returns true to wait and is entered again at
 * the point held in step, until it returns false. The figure grows out of the dark, speaks two
 * lines and slides off to the left; then a debt is drawn and taken from the player's money, and an
 * item follows. fadeStep and walk carry the two animations from one entry to the next. Before a
 * message or the item scene starts, step already names the point after it, so the next entry goes
 * on from there.
 */
#include "event/character/Event_26.h"

#include "event/character/CharacterRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Money.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"

namespace Event {

namespace Event_26Local {

// Resume points of the steps.
enum Step : int {
    kEntrance = 0,
    kFade,
    kPause,
    kGreeting,
    kPlea,
    kWalk,
    kDebt,
    kItemLine,
    kItem,
    // Has no case of its own: the default branch of Steps ends the scene.
    kEnd,
};

constexpr int kSheet = 0;
constexpr int kOwnLayer = 2;
constexpr int kFigureX = 0, kFigureY = 56;
constexpr std::uint32_t kFigureFlags = 0x17, kLayerFlags = 0x16;
constexpr int kLayerSequence = 1;
constexpr int kFrontY = -40, kBackY = 24;
constexpr std::uint32_t kFrontFlags = 30, kBackFlags = 17;

// The entrance: scale and grey level grow from 64/4096 to 1.0 in steps of 64, one a frame.
constexpr int kFadeStep = 64, kFadeOne = 4096, kGreyDivisor = 32;
constexpr int kPauseFrames = 2;
// The walk-off: this many frames, this far left each.
constexpr int kWalkFrames = 15, kWalkStep = 16;

constexpr int kNameSE = 62, kDebtSE = 49;
constexpr int kPlateChars = 12;
constexpr TextID kPlate = 1908, kHmm = 1910, kPleaLine = 1905, kSaddled = 1909, kReceived = 1906;
constexpr int kVoice1 = 0, kVoice2 = 77, kVoiceGroup = 26;
constexpr int kSpeech = 3, kTalking = 2, kNarration = 1;
constexpr int kClear = 1, kContinue = 0;
constexpr int kMoneyWindow = 1;
// The item scene's flags as the travelling characters pass them.
constexpr int kItemFlags = 129;

} // namespace Event_26Local

// The third argument belongs to the factory signature the events share and is left unread.
std::shared_ptr<EventBehaviour> Event_26::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_26>(eventNo, bgNo);
}

Event_26::Event_26(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_14.spranm", "N_N_02.mpd") {}

void Event_26::CreateSceneBG() {
    CreateBGObjectAt(kFrontBG, Event_26Local::kOwnLayer, 0, Event_26Local::kFrontY,
                     Event_26Local::kFrontFlags);
    CreateBGObjectAt(kBackBG, 0, 0, Event_26Local::kBackY, Event_26Local::kBackFlags);
    ScaleEventBG();
}

void Event_26::CreateCharacter() {
    // Ragtag comes in after the fade; until his first line the draw hook leaves him alone.
    SetWaitMode(0);
}

void Event_26::HookFirst() {
    // The pocket's discard list when item 50 does not fit: the help of the entry under the cursor.
    ShowGoodsHelp();
}

void Event_26::SetPose(int pose) {
    using namespace Event_26Local;
    CreateSpriteObjectAt(kCharacterSprite, kSheet, pose, kFigureX, kFigureY, kFigureFlags);
    // The entrance sets its pose before the still pose has made the second layer, so the lookup
    // below can come back empty and is tested.
    if (pose == kStillPose) {
        CreateSpriteObjectAt(kLayerSprite, kSheet, kLayerSequence, kFigureX, kFigureY, kLayerFlags);
    } else if (const std::shared_ptr<QXFramework::Object> layer = GetObject(kLayerSprite)) {
        layer->SetVisible(0);
    }
}

void Event_26::ShowTalkingPose() {
    // The second layer plays its sequence to the end and holds it while he talks.
    if (auto* layer = dynamic_cast<QXFramework::S2DObject*>(GetObject(kLayerSprite).get()))
        layer->SetAttr((layer->GetAttr() & ~QXFramework::S2DObject::kLoop) | QXFramework::S2DObject::kHold);
}

// Both values come from the one counter, so size and brightness rise together. At fadeStep 64 the
// scale is 64/4096 = 0.016 and the grey 64/32 = 2; at 4096 the scale is 1.0 and the grey 128,
// which gives the colour 0xFF808080.
void Event_26::ApplyFade() const {
    auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(kCharacterSprite).get());
    if (figure == nullptr) return;
    const float scale = float(fadeStep) / float(Event_26Local::kFadeOne);
    figure->SetScale(scale, scale);
    const std::uint32_t grey = std::uint32_t(fadeStep / Event_26Local::kGreyDivisor);
    figure->SetColor(0xFF000000u | grey << 16 | grey << 8 | grey);
}

bool Event_26::Steps(const QXFramework::Behaviour::Ptr& self) {
    using namespace Event_26Local;
    for (;;) {
        switch (step) {
        case kEntrance:
            // No enemy ever meets him: for one the scene ends after its opening.
            if (playerParam == nullptr) return false;
            SetPose(kEntrancePose);
            fadeStep = kFadeStep;
            step = kFade;
            [[fallthrough]];
        case kFade:
            ApplyFade();
            // The test follows ApplyFade, so 4096 itself is shown too: the steps 64, 128 up to
            // 4096 make 64 passes. The first 63 give up the frame, and the last runs on into the
            // pause.
            if (fadeStep < kFadeOne) {
                fadeStep += kFadeStep;
                return true;
            }
            StartFrameWait(kPauseFrames);
            step = kPause;
            [[fallthrough]];
        case kPause:
            if (FrameWait()) return true;
            QXFramework::PlaySE(kNameSE);
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kVoice1, kVoice2, kVoiceGroup);
            SetPose(kStillPose);
            // A true result from MsgWait gives up the frame and a false one loops at once; both go
            // on at kGreeting.
            step = kGreeting;
            if (MsgWait(kHmm, kClear, kSpeech)) return true;
            continue;
        case kGreeting:
            step = kPlea;
            if (MsgWait(kPleaLine, kContinue, kTalking)) return true;
            continue;
        case kPlea:
            walk = 0;
            step = kWalk;
            [[fallthrough]];
        case kWalk:
            // Fifteen passes of 16 move the figure 240 to the left. The sixteenth entry hides both
            // sprites and runs on into the debt.
            if (walk < kWalkFrames) {
                ++walk;
                // Both sprites move by the same amount, which keeps the second layer on the
                // figure.
                for (int id : {int(kCharacterSprite), int(kLayerSprite)})
                    if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(GetObject(id).get()))
                        figure->MoveX(-kWalkStep);
                return true;
            }
            for (int id : {int(kCharacterSprite), int(kLayerSprite)})
                if (const std::shared_ptr<QXFramework::Object> figure = GetObject(id)) figure->SetVisible(0);
            step = kDebt;
            [[fallthrough]];
        case kDebt:
            // The debt is drawn and charged in a single pass that also moves step on, so waiting
            // for the message can't charge it twice. The money window is cleared and filled after
            // the change, and the message quotes the same stored sum.
            debt = DrawRagtagDebt(GameWork::GetPlayerCount(), int(playerParam->rank),
                                  GameWork::World().turn.week);
            Game::AddCurrentMoney(-debt);
            QXFramework::PlaySE(kDebtSE);
            WindowClear(kMoneyWindow);
            DispMoney();
            SetTextArgs({QXFramework::String_Arg::FromNumber(debt)});
            step = kItemLine;
            if (MsgWait(kSaddled, kClear, kNarration)) return true;
            continue;
        case kItemLine:
            SetTextArgs({QXFramework::String_Arg(GameWork::ItemTable[kRagtagItem].name, std::string())});
            step = kItem;
            if (MsgWait(kReceived, kClear, kNarration)) return true;
            continue;
        case kItem:
            step = kEnd;
            // True means the item scene has been started and must run first; the entry after it
            // finds kEnd.
            if (GameWork::GoodsScenes::GetItem(*self, GameWork::World().currentPlayer, kRagtagItem, 0, 0,
                                               kItemFlags))
                return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
