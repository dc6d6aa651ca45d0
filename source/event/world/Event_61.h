// The tornado: every village of one continent, owned or not, loses its stored income and its
// treasure; debris flies through the picture while the wind howls.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_61 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    static constexpr int kDebris = 5;

    // One flying piece (sprite objects 41-45).
    struct Debris {
        std::int16_t frame = 0;
        std::int16_t duration = 0;
        std::int16_t startX = 0, startY = 0;
        std::int16_t endX = 0, endY = 0;
        std::int16_t spin = 0;   // rotation per frame, in 1/4096
        std::int16_t shrink = 0; // scale lost per frame, in 1/4096
    };

protected:
    explicit Event_61(int eventNo);

    void BeforeWords() override;
    bool AfterWords(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;
    bool ChangesVillages() const override { return true; }

    std::array<Debris, kDebris> debris{};

private:
    void Launch(int i);
};

} // namespace Event
