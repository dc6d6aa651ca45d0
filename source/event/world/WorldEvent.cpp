/*
 * Runs the common frame of a world event as a resumable body: open the scene, let Steps run until
 * it returns false, then close. The constructor loads the backgrounds and sprites that the opening
 * turns into objects. While the scene shows, two draw hooks run beside the body; FrameHook does
 * the timed sound, effects and computer keys, and m_hookRan tells KeysIfHookBorrowed whether those
 * keys were already fed in this pass.
 */
#include "event/world/WorldEvent.h"

#include "event/base/EventPaths.h"
#include "event/world/WorldEventRules.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"

#include <cstdlib>

namespace Event {

namespace WorldEventLocal {

// Resume points of the body.
enum Step : int {
    kOpen = 0,
    kSteps,
    kClosed,
};

constexpr std::uint32_t kPictureFlags = 30;
constexpr std::uint32_t kFrameFlags = 26;
constexpr int kPictureX = 16;
constexpr int kFadeInFrames = 32;
constexpr int kVoiceGroup = 15;
constexpr int kExclaimFlags = 33;
constexpr int kAnnounceFlags = 4;

} // namespace WorldEventLocal

WorldEvent::WorldEvent(int eventNo, TimedSound sound, std::int16_t soundTimer)
    : EventBehaviour(eventNo), soundTimer(soundTimer), m_sound(sound) {
    const std::optional<WorldEventFiles> files = WorldEventFilesFor(eventNo);
    PathList bgs;
    // The frame must go in first, since the opening addresses it as entry 0 whether or not a
    // picture follows.
    bgs.push_back(WorldFramePath());
    if (files && files->picture)
        bgs.push_back(MakeEventPath(eventNo, "I_G.mpd", false, files->localizedPicture));
    LoadBGs(bgs);
    if (files) {
        PathList sprites;
        sprites.push_back(MakeEventPath(eventNo, files->sprites, false, files->localizedSprites));
        LoadSpriteAnimes(sprites);
    }
}

bool WorldEvent::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case WorldEventLocal::kOpen:
        BeginCommonInput();
        // Saved before kNoMap overwrites it below; the closing puts it back.
        savedMapNo = Game::LoadedMapId;
        FadeBlack();
        // The frame is BG list entry 0; the picture, where the event has one, entry 1.
        if (GetBGs().size() > 1) CreateBGObjectAt(kPictureBG, 1, WorldEventLocal::kPictureX, 0, WorldEventLocal::kPictureFlags);
        CreateBGObjectAt(kFrameBG, 0, 0, 0, WorldEventLocal::kFrameFlags);
        CreateSprites();
        Game::LoadedMapId = kNoMap;
        // Hook 1 only stands in for the frame hook's key feed while a face message has borrowed
        // hook 0 for its lip sync: the computer players' keys must reach the message's key wait.
        SetDrawHooks(
            [](QXFramework::Behaviour::Ptr owner) {
                if (auto* event = dynamic_cast<WorldEvent*>(owner.get())) event->FrameHook();
            },
            [](QXFramework::Behaviour::Ptr owner) {
                if (auto* event = dynamic_cast<WorldEvent*>(owner.get())) event->KeysIfHookBorrowed();
            },
            self);
        FadeIn(WorldEventLocal::kFadeInFrames);
        m_resume = WorldEventLocal::kSteps;
        return true;
    case WorldEventLocal::kSteps:
        if (Steps(self)) return true;
        // The totals are summed after Steps has finished, when its changes to the villages are
        // complete.
        if (ChangesVillages()) Game::SumVillageValues();
        Game::LoadedMapId = savedMapNo;
        // Holds the timed sound back should the hook still run: from -9999 a period of 160 is
        // exceeded only after 10160 more passes.
        soundTimer = kSoundTimerOff;
        EndCommonInput();
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

void WorldEvent::FrameHook() {
    if (m_sound.period > 0) {
        soundTimer = static_cast<std::int16_t>(soundTimer + 1);
        // With a chance set, a failed draw leaves the timer above the period, so the draw is
        // repeated on the next pass until it succeeds.
        if (soundTimer > m_sound.period && (m_sound.chance == 0 || std::rand() % m_sound.chance == 0)) {
            QXFramework::PlaySE(m_sound.se);
            soundTimer = 0;
        }
    }
    HookEffects();
    Game::CpuKeyUpdate();
    m_hookRan = true;
}

void WorldEvent::KeysIfHookBorrowed() {
    if (!m_hookRan) Game::CpuKeyUpdate();
    // Cleared at the end of the pass so that the next one starts afresh; left set, a later pass
    // without FrameHook would go without keys.
    m_hookRan = false;
}

void WorldEvent::SetFaceVoice(int key1, int key2) {
    Game::MessageFaceVoice = {key1, key2, WorldEventLocal::kVoiceGroup};
}

bool WorldEvent::Exclaim(TextID text, int style) {
    return MessageFace(text, WorldEventLocal::kExclaimFlags, kGuideFace, style);
}

bool WorldEvent::Announce(TextID text, int style, const TextArgs& args) {
    return MessageFace(text, WorldEventLocal::kAnnounceFlags, kGuideFace, style, args);
}

} // namespace Event
