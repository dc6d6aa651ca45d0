/*
 * Plays a short scripted scene while a draw hook animates a pulsing screen tint beside it. The
 * script in operator() and the hook FrameUpdate share pulseStep and pulseLevel: the script starts
 * the pulse by setting the step, the hook moves the level and turns the step round, and the script
 * stops it by setting the step to 0. Steps that show a message store the next resume point first,
 * so a suspended script carries on behind the message.
 */
#include "event/landing/Event_39.h"

#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"

namespace Event {

namespace Event_39Local {

// Resume points of the script.
enum Step : int {
    kOpen = 0,
    kGlitter,
    kGlitterWait,
    kAskedGlitter,
    kWhatIsThat,
    kVoiceSpoken,
    kPulseFalls,
    kFlashed,
    kEnd,
};

constexpr int kSceneY = 24;
constexpr std::uint32_t kFrontBGFlags = 30;
constexpr std::uint32_t kBackBGFlags = 17;
constexpr int kFadeInFrames = 32;
constexpr std::uint32_t kGlitterFlags = 1024;
constexpr int kGlitterY = -72;
constexpr int kGlitterSE = 14;
constexpr int kHumSE = 134;
constexpr int kFlashSE = 132;
constexpr int kFlashLevel = 250;
constexpr int kFlashFrames = 30;
constexpr int kHumFade = 5;
constexpr int kWindowSlots = 10;
constexpr TextID kGlitterLine = 2164;
constexpr TextID kWhatLine = 2165;
constexpr TextID kVoiceLine = 2166;
// A sprite that plays once and holds reports this state at its last frame.
constexpr int kSequenceDone = 3;

} // namespace Event_39Local

std::shared_ptr<EventBehaviour> Event_39::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_39>(eventNo, bgNo);
}

Event_39::Event_39(int eventNo, int bgNo) : EventBehaviour(eventNo) {
    PathList bgs;
    // The order matters: the scene creates its front from entry 1 and its back from entry 0 of
    // this list.
    bgs.push_back(MakeEventBGPath00(bgNo));
    bgs.push_back(MakeEventBGPath01(bgNo));
    LoadBGs(bgs);
    PathList sprites;
    sprites.push_back(MakeEventPath(eventNo, "N_O_28.spranm", true, false));
    LoadSpriteAnimes(sprites);
    this->bgNo = bgNo;
}

EventNo Event_39::FollowUp() const {
    return kUfoFollowUp;
}

bool Event_39::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_39Local;
    for (;;) {
        switch (m_resume) {
        case kOpen:
            FadeBlack();
            CreateBGObjectAt(kFrontBG, 1, 0, kSceneY, kFrontBGFlags);
            CreateBGObjectAt(kBackBG, 0, 0, kSceneY, kBackBGFlags);
            SetupEventBG();
            if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) {
                if (auto back = GetBGObject(kBackBG))
                    if (auto* object = dynamic_cast<QXFramework::BGObject*>(back.get()))
                        object->SetScreenPosition(0.0f, 0.0f);
            }
            DispMoney();
            SetDrawHooks(
                nullptr,
                [](QXFramework::Behaviour::Ptr owner) {
                    // The hook is set before the fade-in, but while pulseStep is 0 it only updates
                    // the computer players' keys.
                    if (auto* event = dynamic_cast<Event_39*>(owner.get())) event->FrameUpdate();
                },
                self);
            FadeIn(kFadeInFrames);
            m_resume = kGlitter;
            return true;
        case kGlitter:
            CreateSpriteObjectAt(kGlitterSprite, 0, 0, 0, kGlitterY, kGlitterFlags);
            QXFramework::PlaySE(kGlitterSE);
            m_resume = kGlitterWait;
            continue;
        case kGlitterWait: {
            // A glitter whose sheet is missing has nothing to play: the wait ends at once.
            auto glitter = GetObject(kGlitterSprite);
            if (glitter && glitter->GetVisible() != kSequenceDone) return true;
            if (glitter) glitter->SetVisible(0);
            m_resume = kAskedGlitter;
            if (MessageWait(kGlitterLine, 1)) return true;
            continue;
        }
        case kAskedGlitter:
            Game::LoadedMapId = GameWork::World().turn.season;
            // From here on the hook moves the tint. The level starts at 0, so the first rise to
            // 170 takes 17 frames.
            pulseStep = kPulseStep;
            restCounter = 0;
            pulseFlash.priority = 0;
            // One frame per flash, because FrameUpdate sets a new flash for each step of the
            // pulse.
            pulseFlash.frames = 1;
            QXFramework::PlaySE(kHumSE);
            m_resume = kWhatIsThat;
            if (MessageWait(kWhatLine, 3)) return true;
            continue;
        case kWhatIsThat:
            m_resume = kVoiceSpoken;
            if (MessageWait(kVoiceLine, 3)) return true;
            continue;
        case kVoiceSpoken:
            m_resume = kPulseFalls;
            continue;
        case kPulseFalls:
            // Holds the script only while the level is falling and still above -70, so a fall
            // under way is finished before the flash. A pulse that is rising or resting at the
            // bottom passes at once.
            if (pulseStep < 0 && pulseLevel > kPulseBottom) return true;
            // A step of 0 matches neither branch in FrameUpdate, so the pulse does not set its own
            // tint over the closing flash.
            pulseStep = 0;
            QXFramework::PlaySE(kFlashSE);
            m_resume = kFlashed;
            if (Flash(kFlashLevel, kFlashLevel, kFlashLevel, 0, kFlashFrames, 0)) return true;
            continue;
        case kFlashed:
            if (QXFramework::Main* main = GetMain()) main->HideObjects();
            // The hooks go before the script finishes, so FrameUpdate no longer runs for this
            // event.
            SetDrawHooks(nullptr, nullptr, nullptr);
            for (int slot = 0; slot < kWindowSlots; ++slot)
                QXFramework::Main::ClearWindow(slot);
            QXFramework::StopSE(kHumSE, kHumFade);
            m_resume = kEnd;
            return true;
        case kEnd:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

// Moves the level by one step per frame and turns round at the ends. A full cycle takes 59 frames:
// 24 up from -70 to 170, one in which only the direction changes, 24 down, and 10 at rest, the
// tenth of which sets the step upwards again.
void Event_39::FrameUpdate() {
    Game::CpuKeyUpdate();
    const int level = pulseLevel;
    const int step = pulseStep;
    const auto apply = [&] {
        for (int c = 0; c < 3; ++c) {
            // Each flash starts where the last one ended, so the tint changes without a jump.
            pulseFlash.from[c] = level;
            pulseFlash.to[c] = level + step;
        }
        pulseLevel = level + step;
        FlashSet(pulseFlash);
    };
    if (step > 0) {
        if (level < kPulseTop) {
            apply();
        } else {
            pulseStep = -kPulseStep;
        }
    } else if (step < 0) {
        if (level > kPulseBottom) {
            apply();
        } else if (++restCounter >= kRestFrames) {
            pulseStep = kPulseStep;
            restCounter = 0;
        }
    }
}

} // namespace Event
