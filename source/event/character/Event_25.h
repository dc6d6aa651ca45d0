// Dadah the millionaire (event 17): he pities the player and gives money, more to the lower ranks,
// growing with the week. The player has no choice. Built on the travelling-character frame, with
// its own front layer, a glint and nine sparkles about the figure.
#pragma once

#include "event/character/CharacterEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_25 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Poses of the figure (sprite 40): still, and talking (also the entrance).
    static constexpr int kStillPose = 0;
    static constexpr int kTalkingPose = 4;
    // The figure's second layer, the glint and the first of the nine sparkles.
    static constexpr int kLayerSprite = 41;
    static constexpr int kGlintSprite = 42;
    static constexpr int kFirstSparkle = 43;
    static constexpr int kSparkles = 9;

    // The gift handed over (0 until then).
    std::int64_t GetGift() const { return gift; }

protected:
    Event_25(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void CreateSceneBG() override;
    void ShowTalkingPose() override { SetPose(kTalkingPose); }
    void ShowStillPose() override { SetPose(kStillPose); }
    void IdleEffects() override;

private:
    // The figure in pose; the talking pose puts out a showing glint.
    void SetPose(int pose);
    // The figure's scale from the entrance's step (1/4096 units).
    void ApplyScale() const;
    bool Showing(int id) const;

    // Where each sparkle shows (x, y).
    struct Spot {
        short x;
        short y;
    };
    std::array<Spot, kSparkles> sparkleSpots{};
    // The entrance's scale step, 1/4096 units.
    int scaleStep = 0;
    std::int64_t gift = 0;
};

} // namespace Event
