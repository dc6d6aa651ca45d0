// The frame of the travelling-character events: the scene's resources, its opening, the draw hook
// that animates the speaking character (or the grifter once he has taken its place), the computer
// player's yes/no preset, the payment and the frame wait. An event writes only its own steps
// (Steps) and the character's sprite objects and poses.
#pragma once

#include "event/base/EventBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class CharacterEvent : public EventBehaviour {
public:
    // Draw passes the music stays lowered after a fanfare.
    static constexpr int kDuckPasses = 160;
    // Sprite objects of the character: 40 its figure, 41-43 further layers.
    static constexpr int kCharacterSprite = 40;
    // Background objects: 3 the front layer, 4 the back layer.
    static constexpr int kFrontBG = 3;
    static constexpr int kBackBG = 4;

    // The opening, then the event's steps; false once they have ended.
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The acting fighter's records, taken by the opening (the PlayerParam is null for an enemy).
    GameWork::Param* GetParam() const { return param; }
    GameWork::PlayerParam* GetPlayerParam() const { return playerParam; }
    // Set once the grifter has taken the character's place.
    int GetGrifter() const { return grifter; }
    void SetGrifter() { grifter = 1; }
    // The sprite-list entry of the grifter's sheet (-1 until the reveal loads it).
    int GetGrifterSheet() const { return grifterSheet; }
    void SetGrifterSheet(int index) { grifterSheet = index; }

    // Draw passes left before the lowered music comes back to full volume (0: not lowered).
    int GetMusicDuck() const { return musicDuck; }

    // One draw pass: the music duck's countdown, the event's first work, the computer player's
    // keys, then the talking rule (the character's or the grifter's), then the event's idle effects.
    void DrawHook();

protected:
    // Loads the background layers of bgNo (and the event's own layer file of its folder when given)
    // and the character's sprite file of its folder; stores bgNo.
    CharacterEvent(int eventNo, int bgNo, std::string_view characterFile, std::string_view ownLayerFile = {});

    // The event's own steps after the opening, one resume point per step (the `step` member); true
    // while they run.
    virtual bool Steps(const QXFramework::Behaviour::Ptr& self) = 0;
    // Opening step 7: the character's sprite objects.
    virtual void CreateCharacter() = 0;
    // Opening steps 2-3: the two background layers and their adjustment. Events with their own
    // layer or a later front layer replace it.
    virtual void CreateSceneBG();
    // First in each draw pass, before the computer players' keys: the goods help of events with a
    // goods list (ShowGoodsHelp).
    virtual void HookFirst() {}
    // The help line of the goods list while a goods window is open.
    void ShowGoodsHelp();
    // Lowers the music for passes draw passes; the draw hook raises it again when they have passed,
    // and the end of the steps does so at once.
    void DuckMusic(int passes = kDuckPasses);
    // The talking rule of the character, run each draw pass until the grifter has taken its place:
    // by default the talking pose while a line of its own types or a yes/no is open, the still
    // pose after.
    virtual void TalkingRule();
    // The poses of the talking rule.
    virtual void ShowTalkingPose() {}
    virtual void ShowStillPose() {}
    // Per draw pass after the talking rule: blinks and the like, drawn with rand().
    virtual void IdleEffects() {}

    // The acting player is a computer player (PlayerParam `com` not 0; never for an enemy).
    bool ActingIsComputer() const;
    // Before a yes/no: for a computer acting player one CRandom draw decides whether it answers no
    // (Game::CpuAnswerNo); a human's answer is left alone and nothing is drawn.
    void PresetCpuAnswerNo(const std::function<bool(std::uint32_t draw)>& saysNo);
    // The operating player of selection windows: the player named in status 29 of the acting
    // fighter, else the current player.
    int OperatingPlayer() const;
    // Takes price from the acting fighter's money (debt allowed), with its sound and the money
    // window shown again.
    void PayCharacter(int price);
    // A wait of frames passes: call it from the step that starts the wait and again each pass while
    // it returns true.
    bool FrameWait();
    void StartFrameWait(int frames) { waitCounter = frames; }

    GameWork::Param* param = nullptr;
    GameWork::PlayerParam* playerParam = nullptr;
    // The resume point of Steps (0 its first step).
    int step = 0;
    int waitCounter = 0;
    int grifter = 0;
    int grifterSheet = -1;

private:
    void EndMusicDuck();

    int musicDuck = 0;
    void Opening(const QXFramework::Behaviour::Ptr& self);
    void GrifterTalking();
};

} // namespace Event
