// The earthquake (event 37): in one continent cities become towns, towns villages, and the players'
// villages are abandoned. The frame shows no picture; pieces of rubble fall through it.
#pragma once

#include "event/world/ContinentLevelEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_53 : public ContinentLevelEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // One falling piece: the steps it has fallen of its duration, from the start to the end point,
    // turning by spin / 4096 a step.
    struct FallingPiece {
        std::int16_t step = 0;
        std::int16_t duration = 0;
        std::int16_t startX = 0;
        std::int16_t startY = 0;
        std::int16_t endX = 0;
        std::int16_t endY = 0;
        std::int16_t spin = 0;
    };
    static constexpr int kPieces = 5;

protected:
    explicit Event_53(int eventNo);

    void CreateSprites() override;
    void Strike(int continent) override;
    void HookEffects() override;

private:
    void Fall(int k, int chance, int baseDuration, int sequence);

    std::array<FallingPiece, kPieces> pieces{};
};

} // namespace Event
