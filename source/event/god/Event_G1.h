// The god's scene, the base of the events in which the god talks to the players: GodIN loads and
// shows him on his background (fading or zooming in), GodAnime changes his pose, and GodIdleHook,
// installed as draw hook 0, bobs him, lets his face blink, drives his speaking part from the message
// window and animates the rays and sparkles. The scene is presentation only: it plays no sound,
// draws nothing from the synchronised generator (its effects use the C library's) and sends nothing.
#pragma once

#include "event/base/EventBehaviour.h"

#include <array>
#include <memory>

namespace Event {

class Event_G1 : public EventBehaviour {
public:
    // Sprite ids of the god's scene.
    static constexpr int kFirstRay = 40;
    static constexpr int kRays = 12;
    static constexpr int kFigure = 52;
    static constexpr int kFace = 53;
    static constexpr int kMouth = 54;
    static constexpr int kFirstSparkle = 55;
    static constexpr int kLastSparkle = 69;
    static constexpr int kSceneBG = 3;
    // Face sequence by pose.
    static constexpr std::array<int, 5> kFaceSequence{3, 5, 6, 7, 8};
    // The zoom: 17 steps of 256 from nothing to full size, then 2 frames.
    static constexpr int kZoomStep = 256;
    static constexpr int kZoomAfter = 2;
    static constexpr int kFadeFrames = 32;

    ~Event_G1() override;

    // Sets the god's pose and re-creates his figure, face and speaking part (looping) where they
    // stood.
    void GodAnime(int pose);

    // Draw hook 0 of the god's scene; also called from the hooks of events that show him.
    static void GodIdleHook(QXFramework::Behaviour::Ptr owner);

    // The darkened scene (no rays, no sparkles, the screen darkened first): TURN `dark`.
    static bool IsDarkScene();

protected:
    // The appearance GodIN pushes.
    class CoGodIN;

    explicit Event_G1(int eventNo);

    // Loads and shows the god; zoom 0 fades in on him, otherwise the background fades in and he
    // zooms in. True: the appearance was pushed and the caller yields until the stack is empty.
    bool GodIN(int pose, int zoom);
    // The same, handing back the pushed appearance.
    std::shared_ptr<QXFramework::Behaviour::Co> StartGodIN(int pose, int zoom);

    // What the speaking rule asks of the speaking part this frame.
    enum class Speech { Keep, Stop, Restart };
    // The speaking rule: mode 3 at a key wait or with the speech stopped becomes 2 (the part
    // finishes its cycle and holds); mode 2 with neither becomes 3 (the figure is re-created).
    static Speech SpeakingRule(EventBehaviour& event);
    // Re-creates sprite id from the event's scene sheet at x 0 and the y it had (0 for a new one).
    void RecreateSprite(int id, int sequence, unsigned attr);
    // Switches a sprite to play once and hold its last frame, keeping its other attributes.
    void HoldSprite(int id);
    // The scale of the sprites first..last (absent ones skipped).
    void ScaleSprites(int first, int last, float scale);
    // The end of every event hook: the computer players' automatic keys and the goods help.
    static void EndOfFrameInput(QXFramework::Behaviour& owner);
};

} // namespace Event
