// The script the four season events share: the season picture fades in inside the event frame with
// its decoration, an ambient sound plays now and then, one line announces the season, and the event
// asks the manager for another weekly choice. It changes nothing in the game record and draws
// nothing from CRandom: its decoration runs on the C library generator.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/season/DriftSprite.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Event {

// What tells one season from the others.
struct SeasonLook {
    std::string_view spriteFile; // in the event's folder
    int spriteId;                // the season sprite, -1 for none
    int spriteX, spriteY;
    std::int16_t ambientStart;
    std::int16_t ambientThreshold;
    int ambientSE;
    bool ambientByChance; // the sound also needs a 1-in-256 chance
    TextID text;
};

class SeasonEvent : public EventBehaviour {
public:
    // The script's resume points.
    enum Step : int { kBegin = kStart, kDecorate, kFadedIn, kWindowOpen, kTyped, kClosed };
    // Sprite ids: the season sprite of spring and autumn, the first drifting sprite.
    static constexpr int kSeasonSprite = 99;
    static constexpr int kFirstDrift = 100;
    // The ambient counter once the script has ended: no sound plays any more.
    static constexpr std::int16_t kAmbientOff = -9999;

    ~SeasonEvent() override;

    EventNo FollowUp() const override { return kWeeklyAgain; }
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // Runs at the end of every drawing pass while the event is in Main (draw hook 1).
    void FrameHook();

    std::int16_t ambientTimer;
    // One record per drifting sprite; record k drives sprite kFirstDrift + k.
    std::vector<DriftSprite> drifts;

protected:
    SeasonEvent(int eventNo, const SeasonLook& look);

    // Step k of the decoration (k = 0, 1, ...): true when the script waits a frame and comes back
    // for step k + 1, false when the decoration is complete.
    virtual bool Decorate(int k);
    // Whether the pads are not read while the decoration is made.
    virtual bool PadOffWhileDecorating() const { return false; }
    // The periods a drift takes when it wraps round to the left / top edge.
    virtual int NextPeriodX(int k, int period) { return period; }
    virtual int NextPeriodY(int k, int period) { return period; }
    // The season's own part of the frame hook, after the drifts.
    virtual void SeasonHook() {}

    // A sprite of the event's own sprite sheet.
    void MakeSprite(int id, int sequence, int x, int y, std::uint32_t flags);

private:
    void PlayAmbient();
    void MoveDrifts();
    void PadReading(bool on);

    const SeasonLook& m_look;
    int m_decoration = 0;
    bool m_padOff = false;
};

} // namespace Event
