// The sports day: a coin flip picks the shopping race (bring a number of one item or field magic to
// the castle, starting at the castle) or the footrace (first to the castle, starting at the Arena,
// without movement items or field magic). Every player who may run is put on the start square and
// the race holds as the week's state until the castle has a winner or the next week begins.
#pragma once

#include "event/world/WorldEvent.h"
#include "event/world/WorldEventRules.h"

#include <memory>

namespace Event {

class Event_63 : public WorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_63(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;

    // kFootrace or kShoppingRace, and where the runners start.
    int raceKind = kShoppingRace;
    Square startSquare{};

private:
    // The rules of the drawn race; true while its message shows.
    bool ShowRules();
    // Puts every player who may run on the start square.
    void LineUp() const;
};

} // namespace Event
