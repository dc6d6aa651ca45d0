// The phantom thief (event 41): every player in turn loses a half, a third or a quarter of its
// savings, the share drawn by chance and weighted by rank.
#pragma once

#include "event/world/WorldEvent.h"

#include <cstdint>
#include <memory>

namespace Event {

class Event_57 : public WorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_57(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;

private:
    // Draws for the players from `player` on until one loses something: true with its message
    // shown, false once every player has been visited.
    bool RobNext();

    int player = 0;
    std::uint32_t draw = 0;
    std::int64_t amount = 0;
};

} // namespace Event
