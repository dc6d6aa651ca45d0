/*
 * Runs the shower one pass at a time: first at most one new pudding is started, then every live
 * slot is moved. The counter picks the slot and is advanced both by busy slots inside Pass and by
 * NextFrame, so it can outrun the frames.
 */
#include "event/rules/PuddingShower.h"

#include "random/CRandom.h"

namespace Event {

namespace PuddingShowerLocal {

constexpr std::uint32_t kStartChance = 6;

} // namespace PuddingShowerLocal

PuddingShower::PassResult PuddingShower::Pass() {
    return Pass(&CRandom::Rand);
}

PuddingShower::PassResult PuddingShower::Pass(const std::function<std::uint32_t()>& draw) {
    PassResult result;
    while (counter < kDrawLimit) {
        if (draw() % PuddingShowerLocal::kStartChance != 0) break;
        const int s = counter % kSlots;
        Slot& slot = slots[std::size_t(s)];
        if (slot.live) {
            // A busy slot: the next count draws again in this pass.
            ++counter;
            continue;
        }
        const Point base = kTargets[std::size_t(s)];
        const int tx = base.x + int(draw() % std::uint32_t(kSpread));
        const int ty = base.y + int(draw() % std::uint32_t(kSpread));
        // Starts at step 0, and the loop below already moves it to step 1 in this pass.
        slot = Slot{0, kDuration, kStartX, kStartY, std::int16_t(tx), std::int16_t(ty), true, kStartX, kStartY};
        result.started |= 1u << s;
        break;
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[std::size_t(i)];
        if (!slot.live) continue;
        ++slot.step;
        // Step 30 lands exactly on the target; the slot ends one pass later, at 31.
        if (slot.step > slot.duration) {
            slot.live = false;
            result.ended |= 1u << i;
            continue;
        }
        // Multiplying before dividing keeps the integer fraction: from -68 to -152 at step 15, 84
        // * 15 / 30 = 42 gives -110.
        slot.x = slot.startX - (slot.startX - slot.targetX) * slot.step / slot.duration;
        slot.y = slot.startY - (slot.startY - slot.targetY) * slot.step / slot.duration;
    }
    return result;
}

} // namespace Event
