// The pudding shower of the pudding president's scene: twelve pudding slots fly from his hand to
// points around the player's pocket. The rule keeps the slots itself, so the draws do not depend on
// whether the pudding sheet could be loaded: every machine of an online game draws alike.
//
// Each frame (a pass), while the counter is below kDrawLimit, one CRandom draw mod 6 decides whether
// a pudding starts; a 0 picks slot counter % 12. A busy slot advances the counter and draws again at
// once, in the same pass; a free one starts with two more draws (its target's x, then y). Then every
// live slot moves one step along its line and ends after its duration. The shower ends when the
// counter has passed kLastCount.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace Event {

class PuddingShower {
public:
    static constexpr int kSlots = 12;
    static constexpr int kDrawLimit = 150;
    static constexpr int kLastCount = 180;
    static constexpr int kDuration = 30;
    static constexpr int kStartX = -68, kStartY = -24;
    // Targets spread up to this much right of and below the slot's base target.
    static constexpr int kSpread = 32;
    // A pudding's scale in sixteenths: 1 when it starts, one more each step.
    static constexpr int kScaleUnits = 16;

    struct Point {
        int x, y;
    };
    // The base targets of the slots.
    static constexpr std::array<Point, kSlots> kTargets{{{-152, -16},
                                                        {-32, -80},
                                                        {-104, 24},
                                                        {-16, -16},
                                                        {-136, -80},
                                                        {-64, -88},
                                                        {-32, 16},
                                                        {-104, -88},
                                                        {-152, -48},
                                                        {-64, 24},
                                                        {-136, 16},
                                                        {-16, -48}}};

    struct Slot {
        std::int16_t step = 0, duration = 0, startX = 0, startY = 0, targetX = 0, targetY = 0;
        bool live = false;
        // Where the slot's last step put it.
        int x = 0, y = 0;
    };

    // Whether the shower has ended (the counter has passed kLastCount).
    bool Done() const { return counter > kLastCount; }
    // One pass: the start draws, then one step of every live slot. Returns the slots started and the
    // slots ended in it as bit sets (bit s for slot s).
    struct PassResult {
        std::uint32_t started = 0, ended = 0;
    };
    PassResult Pass();
    // The same with the draws taken from draw (one CRandom::Rand value each).
    PassResult Pass(const std::function<std::uint32_t()>& draw);
    // After the pass's frame.
    void NextFrame() { ++counter; }

    int GetCounter() const { return counter; }
    const Slot& GetSlot(int s) const { return slots[std::size_t(s)]; }
    // The slot's scale in sixteenths.
    int ScaleUnits(int s) const { return 1 + slots[std::size_t(s)].step; }

private:
    int counter = 0;
    std::array<Slot, kSlots> slots{};
};

} // namespace Event
