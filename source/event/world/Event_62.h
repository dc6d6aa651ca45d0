// The autumn festival: every player is paid a bonus for the villages, towns and cities they own,
// growing with the week; fireworks burst over the picture.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_62 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_62(int eventNo);

    bool AfterWords(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;

    // The bonus of players 0-3, and the player being paid.
    std::array<std::int64_t, 4> amounts{};
    int loopIndex = 0;
};

} // namespace Event
