// The frame of the weekly world events: the picture in its frame, the event's sprites, the board map
// put aside while the scene shows, the shared acknowledgement input, the frame hook with its timed
// sound, and the guide's face messages. An event writes only its own steps (Steps), its sprite
// objects and its hook effects.
#pragma once

#include "event/base/EventBehaviour.h"
#include "kernel/memory/kstring.h"

#include <array>
#include <cstdint>

namespace Event {

class WorldEvent : public EventBehaviour {
public:
    // Background objects: 3 the picture, 4 the frame. Sprite objects from 40.
    static constexpr int kPictureBG = 3;
    static constexpr int kFrameBG = 4;
    static constexpr int kFirstSprite = 40;
    // The guide who speaks the announcements, and the map id while no board map shows.
    static constexpr int kGuideFace = 10;
    static constexpr int kNoMap = 9999;
    static constexpr std::int16_t kSoundTimerOff = -9999;

    // The timed sound of the frame hook: every period passes sound effect se, at once or (chance
    // not 0) only in a pass where rand() % chance is 0.
    struct TimedSound {
        int period; // 0: no timed sound
        int se;
        int chance;
    };

    // The frame around Steps: false once the closing has run.
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // One draw pass (hook 0): the timed sound, the event's effects, the computer players' keys.
    void FrameHook();
    // End of the draw pass (hook 1): the computer players' keys when the frame hook did not run in
    // this pass because a face message holds hook 0.
    void KeysIfHookBorrowed();

    int GetSavedMapNo() const { return savedMapNo; }
    std::int16_t GetSoundTimer() const { return soundTimer; }

protected:
    // Loads the frame, the event's picture (not for event 37) and its sprite file.
    explicit WorldEvent(int eventNo, TimedSound sound = {}, std::int16_t soundTimer = 0);

    // The event's own steps, one resume point per step (the `step` member); true while they run.
    virtual bool Steps(const QXFramework::Behaviour::Ptr& self) = 0;
    // Frame step 4: the event's sprite objects from sprite list entry 0.
    virtual void CreateSprites() {}
    // Per draw pass after the timed sound: sprite re-triggers and moving pieces with rand().
    virtual void HookEffects() {}
    // Whether the closing sums the village totals again (the events that changed villages).
    virtual bool ChangesVillages() const { return false; }

    // The message pattern: the event's voice keys for the next face message (group 15), then the
    // exclamation (flags 33) and the announcement (flags 4) spoken by the guide. True: the body
    // yields until the message has closed.
    static void SetFaceVoice(int key1, int key2);
    bool Exclaim(TextID text, int style);
    bool Announce(TextID text, int style, const TextArgs& args = {});

    // The string arguments of the current message.
    std::array<std::kstring, 5> texts;
    // The resume point of Steps (0 its first step).
    int step = 0;
    int savedMapNo = 0;
    std::int16_t soundTimer = 0;

private:
    TimedSound m_sound;
    bool m_hookRan = false;
};

} // namespace Event
