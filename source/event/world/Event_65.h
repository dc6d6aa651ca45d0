// The cold snap: snow drives across the picture, and for the rest of the week rolls are shortened and
// movement items refused on the world maps.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_65 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    static constexpr int kSnowflakes = 160;

    // One snowflake (sprite object 40 + its index): it drifts from its start to its end.
    struct Snowflake {
        std::int16_t frame = 0;
        std::int16_t duration = 0;
        std::int16_t startX = 0, startY = 0;
        std::int16_t endX = 0, endY = 0;
    };

protected:
    explicit Event_65(int eventNo);

    bool AfterWords(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;

    std::array<Snowflake, kSnowflakes> snowflakes{};

private:
    void Drift(int i);
};

} // namespace Event
